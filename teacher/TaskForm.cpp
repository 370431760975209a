#include "teacher/TaskForm.h"

#include "teacher/TicketModel.h"

#include "quiz/Ticket.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QMetaProperty>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace dorvela {

// Moves values between the model and the form's controls through each
// control's user property (a label shows the value as displayed). A value
// is written into a control only when it differs, so that a field being
// typed in keeps its cursor, and without the control's signals, so that
// showing a task is no edit. The controls say themselves when the teacher
// changed a value (TaskForm connects them to commitData); the delegate
// leaves their keys and focus alone.
class FieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QSignalBlocker quiet(editor);
        if (auto* label = qobject_cast<QLabel*>(editor)) {
            label->setText(index.data(Qt::DisplayRole).toString());
            return;
        }
        const QMetaProperty property = editor->metaObject()->userProperty();
        const QVariant value = index.data(Qt::EditRole);
        if (property.read(editor).toString() != value.toString())
            property.write(editor, value);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override { return false; }
};

// The checks below a field: a line each, cut short with "…" where the
// field is narrower (the whole text in its tooltip and in the field's
// accessible description). Its room is a line, or as many lines as it has
// held since the task was shown, so that a check that comes and goes as the
// teacher types moves nothing below it.
class CheckLines : public QLabel {
public:
    CheckLines()
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // A check quotes the ticket's own words, which are text, never markup.
        setTextFormat(Qt::PlainText);
        QPalette red = palette();
        red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
        setPalette(red);
    }

    // The checks shown; reset: the room shrinks to what they take.
    void setChecks(const QStringList& checks, bool reset)
    {
        setText(checks.join(QLatin1Char('\n')));
        setToolTip(checks.isEmpty() ? QString() : Qt::convertFromPlainText(text()));
        lines_ = reset ? int(checks.size()) : std::max(lines_, int(checks.size()));
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        return {0, std::max(1, lines_) * fontMetrics().lineSpacing()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics = fontMetrics();
        int y = 0;
        for (const QString& line : text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(line, Qt::ElideRight, width()));
            y += metrics.lineSpacing();
        }
    }

private:
    int lines_ = 0;
};

namespace {

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setAccessibleName(name);
    return widget;
}

QString labelOf(const TaskColumn& column)
{
    return QCoreApplication::translate("TaskColumn", column.label);
}

} // namespace

TaskForm::TaskForm(TicketModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , mapper_(new QDataWidgetMapper(this))
    , delegate_(new FieldDelegate(this))
    , layout_(new QFormLayout)
    , taskChoice_(named(new QComboBox, tr("Задание")))
    , graphButton_(named(new QPushButton(tr("Выбрать картинку &вопроса…")), tr("Выбрать картинку вопроса")))
    , pictureVariants_(named(new QCheckBox(tr("Варианты &картинкой")), tr("Варианты картинкой")))
    , varGraphButton_(named(new QPushButton(tr("Выбрать картинку в&ариантов…")), tr("Выбрать картинку вариантов")))
    , fit_(named(new QComboBox, tr("Как вписать картинку")))
    , taskMenu_(named(new QToolButton, tr("Действия с заданием")))
{
    mapper_->setModel(&model_);
    mapper_->setOrientation(Qt::Vertical); // a row a field, the current column the task
    mapper_->setItemDelegate(delegate_);

    for (int n = 1; n <= Ticket::TaskCount; ++n)
        taskChoice_->addItem(tr("Задание %1").arg(n));
    auto* taskLabel = new QLabel(tr("&Задание"));
    taskLabel->setBuddy(taskChoice_);
    taskMenu_->setText(tr("…"));
    taskMenu_->setToolTip(tr("Действия с заданием: копировать, вставить, выше, ниже, очистить"));
    // As wide as its longest line ("Задание 10 — есть ошибки"), whatever the marks.
    taskChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    taskChoice_->setMinimumContentsLength(24);
    taskChoice_->view()->setAccessibleName(tr("Задания"));
    taskMenu_->setPopupMode(QToolButton::InstantPopup);
    taskMenu_->setMenu(new QMenu(taskMenu_));
    auto* taskRow = new QHBoxLayout;
    taskRow->addWidget(taskChoice_, 1);
    taskRow->addWidget(taskMenu_);
    layout_->addRow(taskLabel, taskRow);
    focusChain_ << taskChoice_ << taskMenu_;
    for (const TaskColumn& column : taskColumns())
        addField(column);
    fit_->addItem(tr("вписать целиком"));
    fit_->addItem(tr("обрезать по краям"));
    auto* fitLabel = new QLabel(tr("Новые &картинки"));
    fitLabel->setBuddy(fit_);
    layout_->addRow(fitLabel, fit_);
    focusChain_ << fit_;
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Labels beside their fields always: where long rows wrap, QFormLayout
    // asks for less height than the wrapped rows take, and the scroll area
    // then squeezes a row to nothing.
    layout_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    auto* column = new QVBoxLayout(this);
    column->addLayout(layout_);
    column->addStretch(1);

    connect(taskChoice_, &QComboBox::currentIndexChanged, this, [this](int index) { emit taskChosen(index + 1); });
    connect(graphButton_, &QPushButton::clicked, this, &TaskForm::questionPictureWanted);
    connect(varGraphButton_, &QPushButton::clicked, this, &TaskForm::variantPicturesWanted);
    connect(pictureVariants_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            emit variantPicturesWanted();
        else
            emit variantPicturesCleared();
    });
}

TaskForm::~TaskForm() = default;

// A row of the form: the column's label, its control bound to the model,
// the checks below it.
void TaskForm::addField(const TaskColumn& column)
{
    if (!column.label)
        return;
    const QString name = labelOf(column).remove(QLatin1Char('&'));
    QWidget* control = nullptr;
    QWidget* shown = nullptr;
    switch (column.kind) {
    case TaskColumn::Kind::Paragraph: {
        auto* edit = named(new QPlainTextEdit, name);
        edit->setUndoRedoEnabled(false); // the ticket's undo stack holds the steps
        edit->setTabChangesFocus(true);
        edit->setMaximumHeight(90);
        connect(edit, &QPlainTextEdit::textChanged, delegate_, [this, edit] { emit delegate_->commitData(edit); });
        control = shown = edit;
        break;
    }
    case TaskColumn::Kind::Line: {
        auto* edit = named(new QLineEdit, name);
        // Typing is an edit; a text set by the program is none.
        connect(edit, &QLineEdit::textEdited, delegate_, [this, edit] { emit delegate_->commitData(edit); });
        control = shown = edit;
        break;
    }
    case TaskColumn::Kind::Number: {
        auto* spin = named(new QSpinBox, name);
        spin->setRange(1, 5); // the right answer: one of the five variants
        connect(spin, &QSpinBox::valueChanged, delegate_, [this, spin] { emit delegate_->commitData(spin); });
        control = shown = spin;
        break;
    }
    case TaskColumn::Kind::Picture:
        shown = pictureField(column);
        control = column.field == TaskField::VariantPicture ? varGraphButton_ : graphButton_;
        break;
    }
    focusChain_ << control;
    if (column.kind != TaskColumn::Kind::Picture) {
        mapper_->addMapping(control, int(column.field));
        control->installEventFilter(this);
    }

    auto* field = new QWidget;
    auto* box = new QVBoxLayout(field);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(shown);
    auto* check = named(new CheckLines, name + tr(": проверка"));
    box->addWidget(check);
    auto* caption = new QLabel(labelOf(column));
    caption->setBuddy(control);
    layout_->addRow(caption, field);
    controls_[size_t(column.field)] = control;
    checks_[size_t(column.field)] = check;
    rows_[size_t(column.field)] = field;
}

// A picture's row: its name, then the button that chooses it; before the
// picture of variants, whether the variants are one.
QWidget* TaskForm::pictureField(const TaskColumn& column)
{
    const bool variants = column.field == TaskField::VariantPicture;
    if (variants) {
        layout_->addRow(QString(), pictureVariants_);
        focusChain_ << pictureVariants_;
    }
    auto* name = named(new QLabel, labelOf(column));
    name->setTextFormat(Qt::PlainText); // a picture's name as the ticket gives it
    if (variants)
        varGraphName_ = name;
    mapper_->addMapping(name, int(column.field));
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(name, 1);
    rowLayout->addWidget(variants ? varGraphButton_ : graphButton_);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return row;
}

void TaskForm::showTask(int n)
{
    if (std::clamp(n, 1, int(Ticket::TaskCount)) != task_) {
        for (CheckLines* check : checks_) {
            if (check)
                check->setChecks({}, true);
        }
    }
    task_ = std::clamp(n, 1, int(Ticket::TaskCount));
    {
        const QSignalBlocker quiet(taskChoice_);
        taskChoice_->setCurrentIndex(task_ - 1);
    }
    mapper_->setCurrentIndex(task_ - 1);
    showPictures();
}

void TaskForm::setEditable(bool editable)
{
    editable_ = editable;
    for (const TaskColumn& column : taskColumns()) {
        QWidget* control = controls_[size_t(column.field)];
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setReadOnly(!editable);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
            text->setReadOnly(!editable);
        else if (control)
            control->setEnabled(editable);
    }
    pictureVariants_->setEnabled(editable);
    showPictures();
}

void TaskForm::showPictures()
{
    const bool pictures = !model_.value(task_, TaskField::VariantPicture).trimmed().isEmpty();
    {
        const QSignalBlocker quiet(pictureVariants_);
        pictureVariants_->setChecked(pictures);
    }
    varGraphButton_->setEnabled(editable_ && pictures);
    for (int v = 1; v <= 5; ++v) {
        if (auto* line = qobject_cast<QLineEdit*>(controls_[size_t(variantField(v))]))
            line->setPlaceholderText(pictures ? tr("картинка над вопросом для варианта %1").arg(v) : QString());
    }
    for (const TaskColumn& column : taskColumns()) {
        if (column.pictureVariantsOnly && rows_[size_t(column.field)])
            layout_->setRowVisible(rows_[size_t(column.field)], pictures);
    }
}

void TaskForm::setChecks(const QHash<TaskField, QStringList>& checks)
{
    for (const TaskColumn& column : taskColumns()) {
        CheckLines* check = checks_[size_t(column.field)];
        if (!check)
            continue;
        const QStringList texts = checks.value(column.field);
        check->setChecks(texts, false);
        controls_[size_t(column.field)]->setAccessibleDescription(texts.join(QLatin1Char(' ')));
    }
}

QString TaskForm::checkOf(TaskField field) const
{
    const CheckLines* check = checks_[size_t(field)];
    return check ? check->text() : QString();
}

namespace {

// A round mark of the colour of a readiness.
QIcon markOf(TaskReadiness readiness)
{
    const QColor colour = readiness == TaskReadiness::Ready      ? QColor(0x2e, 0x7d, 0x32)
                          : readiness == TaskReadiness::Faulty   ? QColor(0xb0, 0x00, 0x20)
                                                                 : QColor(0x9e, 0x9e, 0x9e);
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(mark);
}

} // namespace

void TaskForm::setReadiness(const std::array<std::optional<TaskReadiness>, 10>& marks)
{
    for (int n = 1; n <= Ticket::TaskCount; ++n) {
        const std::optional<TaskReadiness>& mark = marks[size_t(n - 1)];
        const QString text =
            mark ? tr("Задание %1 — %2").arg(n).arg(TaskChecks::nameOf(*mark)) : tr("Задание %1").arg(n);
        taskChoice_->setItemText(n - 1, text);
        taskChoice_->setItemIcon(n - 1, mark ? markOf(*mark) : QIcon());
        taskChoice_->setItemData(n - 1, text, Qt::AccessibleTextRole);
    }
}

QString TaskForm::choiceText(int n) const
{
    return taskChoice_->itemText(n - 1);
}

void TaskForm::setTaskActions(const QList<QAction*>& actions)
{
    taskMenu_->menu()->addActions(actions);
}

void TaskForm::setUndoActions(QAction* undo, QAction* redo)
{
    undo_ = undo;
    redo_ = redo;
}

// Undo and redo in a field are the ticket's: the field is told the key is
// taken (so the ticket's action gets it, not the field's own undo), and a
// key that still reaches it runs the action.
bool TaskForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* action = key->matches(QKeySequence::Undo) ? undo_ : key->matches(QKeySequence::Redo) ? redo_ : nullptr;
    if (!action)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes as a key press, handled below
        return true;
    }
    if (action->isEnabled())
        action->trigger();
    return true;
}

PictureFit TaskForm::fit() const
{
    return fit_->currentIndex() == 1 ? PictureFit::Crop : PictureFit::Fit;
}

bool TaskForm::isVariantsPart(const QWidget* widget) const
{
    return widget && (widget == varGraphName_ || widget == varGraphButton_ || widget == pictureVariants_);
}

} // namespace dorvela
