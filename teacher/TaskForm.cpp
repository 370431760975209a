#include "teacher/TaskForm.h"

#include "teacher/TicketModel.h"

#include "quiz/Ticket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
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
{
    mapper_->setModel(&model_);
    mapper_->setOrientation(Qt::Vertical); // a row a field, the current column the task
    mapper_->setItemDelegate(delegate_);

    for (int n = 1; n <= Ticket::TaskCount; ++n)
        taskChoice_->addItem(tr("Задание %1").arg(n));
    auto* taskLabel = new QLabel(tr("&Задание"));
    taskLabel->setBuddy(taskChoice_);
    layout_->addRow(taskLabel, taskChoice_);
    focusChain_ << taskChoice_;
    for (const TaskColumn& column : taskColumns())
        addField(column);
    fit_->addItem(tr("вписать целиком"));
    fit_->addItem(tr("обрезать по краям"));
    auto* fitLabel = new QLabel(tr("Новые &картинки"));
    fitLabel->setBuddy(fit_);
    layout_->addRow(fitLabel, fit_);
    focusChain_ << fit_;
    layout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout_->setRowWrapPolicy(QFormLayout::WrapLongRows); // labels above the fields on a narrow screen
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
    if (column.kind != TaskColumn::Kind::Picture)
        mapper_->addMapping(control, int(column.field));

    auto* field = new QWidget;
    auto* box = new QVBoxLayout(field);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(shown);
    auto* check = named(new QLabel, name + tr(": проверка"));
    check->setWordWrap(true);
    check->setStyleSheet(QStringLiteral("color: #b00020"));
    check->hide();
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
        QLabel* check = checks_[size_t(column.field)];
        if (!check)
            continue;
        const QStringList texts = checks.value(column.field);
        check->setText(texts.join(QLatin1Char('\n')));
        check->setVisible(!texts.isEmpty());
        controls_[size_t(column.field)]->setAccessibleDescription(texts.join(QLatin1Char(' ')));
    }
}

QString TaskForm::checkOf(TaskField field) const
{
    const QLabel* check = checks_[size_t(field)];
    return check && !check->isHidden() ? check->text() : QString();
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
