#include "teacher/TicketEditor.h"

#include "tickets/TicketCheck.h"

#include "teacher/TeacherLogging.h"

#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketPreview.h"
#include "quiz/TicketStore.h"
#include "toolkit/ScreenLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace dorvela {

namespace {

using Field = TicketEditor::Field;

// What the check of a text the quiz's screen cuts short says: the screen's
// size and what is seen (%1 × %2, %3); its words before %1 mark such a check.
QString screenCheckText()
{
    return TicketEditor::tr("Не помещается на экране %1 × %2: видно «%3».");
}

// One edit of one field of one task; typing into the same field merges.
class FieldEdit : public QUndoCommand {
public:
    FieldEdit(TicketEditor& editor, int task, Field field, QString before, QString after)
        : editor_(editor)
        , task_(task)
        , field_(field)
        , before_(std::move(before))
        , after_(std::move(after))
    {
        setText(TicketEditor::tr("Изменение"));
    }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const FieldEdit*>(other);
        if (next->task_ != task_ || next->field_ != field_ || field_ == Field::Graph || field_ == Field::VarGraph)
            return false;
        after_ = next->after_;
        return true;
    }
    void undo() override { editor_.applyField(task_, field_, before_); }
    void redo() override { editor_.applyField(task_, field_, after_); }

private:
    TicketEditor& editor_;
    int task_;
    Field field_;
    QString before_;
    QString after_;
};

const QList<QSize>& previewSizes()
{
    static const QList<QSize> sizes{{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},
                                    {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return sizes;
}

QString shortText(const QString& text)
{
    return text.size() > 60 ? text.left(59) + QChar(0x2026) : text;
}

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setAccessibleName(name);
    return widget;
}

} // namespace

TicketEditor::TicketEditor(const QString& appFolder, const QString& ticketFolder, const QString& password,
                           QWidget* parent)
    : QWidget(parent)
    , appFolder_(appFolder)
    , ticketFolder_(ticketFolder)
    , password_(password)
    , tickets_(named(new QListWidget, tr("Билеты")))
    , newButton_(named(new QPushButton(tr("&Новый билет")), tr("Новый билет")))
    , copyButton_(named(new QPushButton(tr("Сделать &копию")), tr("Сделать копию")))
    , deleteButton_(named(new QPushButton(tr("&Удалить")), tr("Удалить")))
    , saveButton_(named(new QPushButton(tr("&Сохранить")), tr("Сохранить")))
    , status_(named(new QLabel, tr("Состояние")))
    , taskChoice_(named(new QComboBox, tr("Задание")))
    , question_(named(new QPlainTextEdit, tr("Вопрос")))
    , graphName_(named(new QLabel, tr("Картинка вопроса")))
    , graphButton_(named(new QPushButton(tr("Выбрать картинку &вопроса…")),
                         tr("Выбрать картинку вопроса")))
    , pictureVariants_(named(new QCheckBox(tr("Варианты &картинкой")), tr("Варианты картинкой")))
    , varGraphName_(named(new QLabel, tr("Картинка вариантов")))
    , varGraphButton_(named(new QPushButton(tr("Выбрать картинку в&ариантов…")),
                            tr("Выбрать картинку вариантов")))
    , right_(named(new QSpinBox, tr("Правильный ответ")))
    , explanation_(named(new QPlainTextEdit, tr("Пояснение")))
    , fit_(named(new QComboBox, tr("Как вписать картинку")))
    , screenSize_(named(new QComboBox, tr("Размер экрана")))
    , afterAnswer_(named(new QCheckBox(tr("После &ответа")), tr("После ответа")))
    , preview_(named(new QLabel, tr("Предпросмотр")))
    , undo_(new QUndoStack(this))
    , previewTimer_(new QTimer(this))
    , checkTimer_(new QTimer(this))
{
    setAcceptDrops(true);
    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(tr("&Билеты"));
    listLabel->setBuddy(tickets_);
    left->addWidget(listLabel);
    left->addWidget(tickets_, 1);
    for (QPushButton* b : {newButton_, copyButton_, deleteButton_, saveButton_})
        left->addWidget(b);
    status_->setWordWrap(true);
    left->addWidget(status_);

    auto* form = new QFormLayout;
    for (int n = 1; n <= Ticket::TaskCount; ++n)
        taskChoice_->addItem(tr("Задание %1").arg(n));
    auto addRow = [&](const QString& label, QWidget* field, Field check) {
        auto* caption = new QLabel(label);
        caption->setBuddy(field);
        auto* box = new QVBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(field);
        auto* checkText = named(new QLabel, caption->text().remove(QLatin1Char('&')) + tr(": проверка"));
        checkText->setWordWrap(true);
        checkText->setStyleSheet(QStringLiteral("color: #b00020"));
        checkText->hide();
        box->addWidget(checkText);
        checks_.insert(check, checkText);
        form->addRow(caption, box);
    };
    auto* taskLabel = new QLabel(tr("&Задание"));
    taskLabel->setBuddy(taskChoice_);
    form->addRow(taskLabel, taskChoice_);
    question_->setTabChangesFocus(true);
    question_->setMaximumHeight(90);
    addRow(tr("&Вопрос"), question_, Field::Question);
    // A picture's row: its name, then the button that chooses it.
    auto pictureRow = [](QWidget* name, QWidget* button) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(name, 1);
        rowLayout->addWidget(button);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return row;
    };
    addRow(tr("Картинка вопроса"), pictureRow(graphName_, graphButton_), Field::Graph);
    form->addRow(QString(), pictureVariants_);
    addRow(tr("Картинка вариантов"), pictureRow(varGraphName_, varGraphButton_), Field::VarGraph);
    for (int v = 1; v <= 5; ++v) {
        variants_[size_t(v - 1)] = named(new QLineEdit, tr("Вариант %1").arg(v));
        addRow(tr("Вариант &%1").arg(v), variants_[size_t(v - 1)], Field(int(Field::Var1) + v - 1));
    }
    right_->setRange(1, 5);
    addRow(tr("&Правильный ответ"), right_, Field::Right);
    explanation_->setTabChangesFocus(true);
    explanation_->setMaximumHeight(90);
    addRow(tr("По&яснение"), explanation_, Field::Explanation);
    fit_->addItem(tr("вписать целиком"));
    fit_->addItem(tr("обрезать по краям"));
    auto* fitLabel = new QLabel(tr("Новые &картинки"));
    fitLabel->setBuddy(fit_);
    form->addRow(fitLabel, fit_);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows); // labels above the fields on a narrow screen
    auto* formWidget = new QWidget;
    auto* formColumn = new QVBoxLayout(formWidget);
    formColumn->addLayout(form);
    formColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(formWidget);
    scroll->setWidgetResizable(true);


    auto* right = new QVBoxLayout;
    auto* sizeRow = new QHBoxLayout;
    auto* sizeLabel = new QLabel(tr("&Экран"));
    sizeLabel->setBuddy(screenSize_);
    for (const QSize& size : previewSizes())
        screenSize_->addItem(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()), size);
    screenSize_->setCurrentIndex(2);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(screenSize_);
    sizeRow->addWidget(afterAnswer_);
    sizeRow->addStretch();
    right->addLayout(sizeRow);
    preview_->setMinimumSize(320, 240);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    right->addWidget(preview_, 1);

    auto* splitter = new QSplitter;
    auto* leftWidget = new QWidget;
    leftWidget->setLayout(left);
    auto* rightWidget = new QWidget;
    rightWidget->setLayout(right);
    splitter->addWidget(leftWidget);
    splitter->addWidget(scroll);
    splitter->addWidget(rightWidget);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 4);
    splitter->setSizes({180, 480, 440});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // Undo and redo while the tab has the focus.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this, [this] { undo_->undo(); });
    auto* redoKey = new QShortcut(QKeySequence::Redo, this, [this] { undo_->redo(); });
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* saveKey = new QShortcut(QKeySequence::Save, this, [this] { save(); });
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);

    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(150);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(600);
    connect(previewTimer_, &QTimer::timeout, this, [this] {
        updatePreview();
        updateChecks(false);
    });
    connect(checkTimer_, &QTimer::timeout, this, [this] { updateChecks(true); });

    connect(tickets_, &QListWidget::currentItemChanged, this, [this](const QListWidgetItem* item) {
        const QString file = item ? item->data(Qt::UserRole).toString() : QString();
        if (!applying_ && !file.isEmpty() && file != fileName_)
            openTicket(file);
    });
    connect(newButton_, &QPushButton::clicked, this, [this] { newTicket(); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { makeCopy(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTicket(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(taskChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!applying_)
            showTask(index + 1);
    });
    auto typed = [this](Field field, const QString& value) {
        if (!applying_)
            edit(field, value);
    };
    connect(question_, &QPlainTextEdit::textChanged, this, [=, this] { typed(Field::Question, question_->toPlainText()); });
    connect(explanation_, &QPlainTextEdit::textChanged, this,
            [=, this] { typed(Field::Explanation, explanation_->toPlainText()); });
    for (int v = 1; v <= 5; ++v)
        connect(variants_[size_t(v - 1)], &QLineEdit::textEdited, this,
                [=, this](const QString& text) { typed(Field(int(Field::Var1) + v - 1), text); });
    connect(right_, &QSpinBox::valueChanged, this, [=](int value) { typed(Field::Right, QString::number(value)); });
    connect(pictureVariants_, &QCheckBox::toggled, this, [this](bool on) {
        if (applying_)
            return;
        if (!on) {
            edit(Field::VarGraph, QString());
        } else {
            const QStringList files = QFileDialog::getOpenFileNames(
                this, tr("Картинка вариантов: одна полоса или пять картинок"), QString(),
                tr("Картинки (*.png *.jpg *.jpeg *.svg)"));
            if (files.isEmpty() || !importVariantPictures(files)) {
                const QSignalBlocker block(pictureVariants_);
                pictureVariants_->setChecked(false);
            }
        }
    });
    connect(graphButton_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Картинка вопроса"), QString(),
                                                          tr("Картинки (*.png *.jpg *.jpeg *.svg)"));
        if (!file.isEmpty())
            importQuestionPicture(file);
    });
    connect(varGraphButton_, &QPushButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(
            this, tr("Картинка вариантов: одна полоса или пять картинок"), QString(),
            tr("Картинки (*.png *.jpg *.jpeg *.svg)"));
        if (!files.isEmpty())
            importVariantPictures(files);
    });
    connect(screenSize_, &QComboBox::currentIndexChanged, this, [this] { scheduleUpdate(); });
    connect(afterAnswer_, &QCheckBox::toggled, this, [this] { scheduleUpdate(); });
    connect(undo_, &QUndoStack::cleanChanged, this, [this] { setStatus(QString()); });

    // The keyboard goes from the list through the buttons and the form to
    // the preview's settings.
    QList<QWidget*> order{tickets_, newButton_, copyButton_, deleteButton_, saveButton_, taskChoice_, question_,
                          graphButton_, pictureVariants_, varGraphButton_};
    for (QLineEdit* v : variants_)
        order << v;
    order << right_ << explanation_ << fit_ << screenSize_ << afterAnswer_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setEditable(false);
    refreshList();
}

void TicketEditor::focusList()
{
    tickets_->setFocus();
}

TicketEditor::~TicketEditor() = default;

QString TicketEditor::pathOf(const QString& fileName) const
{
    return shippedTicketFiles().contains(fileName) && QFileInfo(appFolder_ + fileName).isFile()
               ? appFolder_ + fileName
               : ticketFolder_ + fileName;
}

void TicketEditor::refreshList()
{
    const QSignalBlocker block(tickets_);
    tickets_->clear();
    // Each line keeps its file's name: a teacher's file name may have blanks.
    auto add = [this](const QString& name, bool shipped) {
        auto* item = new QListWidgetItem(name, tickets_);
        item->setData(Qt::UserRole, name);
        if (shipped) {
            // Shown in italics, greyed; what that means is in its tooltip.
            const QString why = tr("Готовый билет программы: его можно только читать. "
                                   "Чтобы изменить его, нажмите «Сделать копию».");
            item->setToolTip(why);
            item->setData(Qt::AccessibleDescriptionRole, why);
            QFont font = tickets_->font();
            font.setItalic(true);
            item->setFont(font);
            item->setForeground(tickets_->palette().brush(QPalette::Disabled, QPalette::Text));
        }
    };
    for (const QString& name : shippedTicketFiles()) {
        if (QFileInfo(appFolder_ + name).isFile())
            add(name, true);
    }
    TicketStore store;
    store.setTicketFolder(ticketFolder_);
    for (const QString& name : store.ticketFolderFiles()) {
        if (!shippedTicketFiles().contains(name))
            add(name, false);
    }
    for (int i = 0; i < tickets_->count(); ++i) {
        if (tickets_->item(i)->data(Qt::UserRole).toString() == fileName_)
            tickets_->setCurrentRow(i);
    }
}

bool TicketEditor::confirmDiscard()
{
    if (!isModified() || !isVisible())
        return true;
    return QMessageBox::question(this, tr("Дорвела — учителю"),
                                 tr("Изменения билета %1 не сохранены. Отбросить их?").arg(fileName_))
           == QMessageBox::Yes;
}

bool TicketEditor::openTicket(const QString& fileName)
{
    if (!confirmDiscard()) {
        refreshList();
        return false;
    }
    TicketDocument document;
    QString error;
    if (!document.load(pathOf(fileName), password_, error)) {
        setStatus(tr("Билет %1 не открывается: %2").arg(fileName, error));
        return false;
    }
    document_ = document;
    fileName_ = fileName;
    readOnly_ = pathOf(fileName).startsWith(appFolder_) && shippedTicketFiles().contains(fileName);
    undo_->clear();
    setEditable(!readOnly_);
    refreshList();
    task_ = 1;
    loadForm();
    qCDebug(lcTeacher).noquote() << "tickets opened" << fileName << (readOnly_ ? "read-only" : "editable");
    setStatus(readOnly_ ? tr("Готовый билет открыт только для чтения: «Сделать копию» даёт свой.")
                        : tr("Билет %1 открыт.").arg(fileName));
    return true;
}

namespace {

// A file name in folder not taken yet: base.dbs, base 2.dbs, ...
QString freeName(const QString& folder, const QString& base)
{
    QString name = base + QStringLiteral(".dbs");
    for (int n = 2; QFileInfo::exists(folder + name); ++n)
        name = QStringLiteral("%1 %2.dbs").arg(base).arg(n);
    return name;
}

} // namespace

bool TicketEditor::newTicket()
{
    if (!confirmDiscard())
        return false;
    if (!QDir().mkpath(ticketFolder_)) {
        setStatus(tr("Папку билетов %1 нельзя создать.").arg(ticketFolder_));
        return false;
    }
    const QString name = freeName(ticketFolder_, tr("Новый_билет"));
    QString error;
    if (!TicketDocument::blank().save(ticketFolder_ + name, password_, error)) {
        setStatus(tr("Билет %1 не записан: %2").arg(name, error));
        return false;
    }
    undo_->clear();
    return openTicket(name);
}

bool TicketEditor::makeCopy()
{
    if (fileName_.isEmpty())
        return false;
    if (!QDir().mkpath(ticketFolder_)) {
        setStatus(tr("Папку билетов %1 нельзя создать.").arg(ticketFolder_));
        return false;
    }
    const QString name = freeName(ticketFolder_, QFileInfo(fileName_).completeBaseName() + tr("_копия"));
    QString error;
    if (!document_.save(ticketFolder_ + name, password_, error)) {
        setStatus(tr("Копия %1 не записана: %2").arg(name, error));
        return false;
    }
    undo_->clear();
    return openTicket(name);
}

bool TicketEditor::save()
{
    if (fileName_.isEmpty() || readOnly_)
        return false;
    QString error;
    if (!document_.save(ticketFolder_ + fileName_, password_, error)) {
        setStatus(tr("Билет %1 не сохранён: %2").arg(fileName_, error));
        return false;
    }
    undo_->setClean();
    qCDebug(lcTeacher).noquote() << "tickets saved" << fileName_;
    setStatus(tr("Билет %1 сохранён.").arg(fileName_));
    return true;
}

bool TicketEditor::deleteTicket(bool ask)
{
    if (fileName_.isEmpty() || readOnly_)
        return false;
    if (ask
        && QMessageBox::question(this, tr("Дорвела — учителю"),
                                 tr("Удалить билет %1 из папки билетов?").arg(fileName_))
               != QMessageBox::Yes)
        return false;
    if (!QFile::remove(ticketFolder_ + fileName_)) {
        setStatus(tr("Билет %1 не удалён.").arg(fileName_));
        return false;
    }
    const QString removed = fileName_;
    fileName_.clear();
    document_ = {};
    undo_->clear();
    setEditable(false);
    refreshList();
    loadForm();
    setStatus(tr("Билет %1 удалён.").arg(removed));
    return true;
}

void TicketEditor::setEditable(bool editable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{question_, graphButton_, pictureVariants_, varGraphButton_, right_,
                                                      explanation_, saveButton_, deleteButton_})
        w->setEnabled(editable);
    for (QLineEdit* v : variants_)
        v->setReadOnly(!editable);
    question_->setReadOnly(!editable);
    explanation_->setReadOnly(!editable);
    question_->setEnabled(true);
    explanation_->setEnabled(true);
    copyButton_->setEnabled(!fileName_.isEmpty());
}

void TicketEditor::showTask(int n)
{
    task_ = std::clamp(n, 1, int(Ticket::TaskCount));
    loadForm();
}

QString TicketEditor::fieldValue(int task, Field field) const
{
    if (task < 1 || task > document_.tasks.size())
        return {};
    const Task& t = document_.tasks.at(task - 1);
    switch (field) {
    case Field::Question:
        return t.question;
    case Field::Graph:
        return t.picture;
    case Field::VarGraph:
        return t.variantPicture;
    case Field::Var1:
    case Field::Var2:
    case Field::Var3:
    case Field::Var4:
    case Field::Var5:
        return t.variants[size_t(int(field) - int(Field::Var1))];
    case Field::Right:
        return QString::number(t.rightAnswer);
    case Field::Explanation:
        return t.explanation;
    }
    return {};
}

void TicketEditor::edit(Field field, const QString& value)
{
    if (readOnly_ || task_ > document_.tasks.size())
        return;
    const QString before = fieldValue(task_, field);
    if (before != value)
        undo_->push(new FieldEdit(*this, task_, field, before, value));
}

void TicketEditor::applyField(int task, Field field, const QString& value)
{
    while (document_.tasks.size() < task) {
        Task t;
        t.no = document_.tasks.size() + 1;
        document_.tasks << t;
    }
    Task& t = document_.tasks[task - 1];
    switch (field) {
    case Field::Question:
        t.question = value;
        break;
    case Field::Graph:
        t.picture = value;
        break;
    case Field::VarGraph:
        t.variantPicture = value;
        break;
    case Field::Var1:
    case Field::Var2:
    case Field::Var3:
    case Field::Var4:
    case Field::Var5:
        t.variants[size_t(int(field) - int(Field::Var1))] = value;
        break;
    case Field::Right:
        t.rightAnswer = value.toLongLong();
        break;
    case Field::Explanation:
        t.explanation = value;
        break;
    }
    if (task != task_) {
        task_ = task;
        loadForm();
        return;
    }
    // The form follows without its own edits: a field being typed in keeps
    // its cursor.
    const bool was = applying_;
    applying_ = true;
    switch (field) {
    case Field::Question:
        if (question_->toPlainText() != value)
            question_->setPlainText(value);
        break;
    case Field::Explanation:
        if (explanation_->toPlainText() != value)
            explanation_->setPlainText(value);
        break;
    case Field::Right:
        right_->setValue(int(value.toLongLong()));
        break;
    case Field::Graph:
    case Field::VarGraph:
        loadForm();
        break;
    default: {
        QLineEdit* line = variants_[size_t(int(field) - int(Field::Var1))];
        if (line->text() != value)
            line->setText(value);
    }
    }
    applying_ = was;
    scheduleUpdate();
}

void TicketEditor::loadForm()
{
    const bool was = applying_;
    applying_ = true;
    taskChoice_->setCurrentIndex(task_ - 1);
    question_->setPlainText(fieldValue(task_, Field::Question));
    explanation_->setPlainText(fieldValue(task_, Field::Explanation));
    const QString graph = fieldValue(task_, Field::Graph).trimmed();
    graphName_->setText(graph.isEmpty() ? tr("нет") : graph);
    const QString varGraph = fieldValue(task_, Field::VarGraph).trimmed();
    pictureVariants_->setChecked(!varGraph.isEmpty());
    varGraphName_->setText(varGraph.isEmpty() ? tr("нет") : varGraph);
    varGraphButton_->setEnabled(!readOnly_ && !varGraph.isEmpty());
    for (int v = 1; v <= 5; ++v) {
        QLineEdit* line = variants_[size_t(v - 1)];
        line->setText(fieldValue(task_, Field(int(Field::Var1) + v - 1)));
        line->setPlaceholderText(varGraph.isEmpty() ? QString()
                                                    : tr("картинка над вопросом для варианта %1").arg(v));
    }
    right_->setValue(std::clamp(int(fieldValue(task_, Field::Right).toLongLong()), 1, 5));
    applying_ = was;
    scheduleUpdate();
}

bool TicketEditor::importQuestionPicture(const QString& file)
{
    if (readOnly_ || fileName_.isEmpty())
        return false;
    QString error;
    const QString name = document_.addPicture(
        file, PictureRole::Question, fit_->currentIndex() == 1 ? PictureFit::Crop : PictureFit::Fit, error);
    if (name.isEmpty()) {
        setStatus(tr("Картинка не подходит: %1").arg(error));
        return false;
    }
    edit(Field::Graph, name);
    return true;
}

bool TicketEditor::importVariantPictures(const QStringList& files)
{
    if (readOnly_ || fileName_.isEmpty())
        return false;
    if (files.size() != 1 && files.size() != 5) {
        setStatus(tr("Нужна одна картинка всех вариантов или пять картинок, по одной на вариант."));
        return false;
    }
    const PictureFit fit = fit_->currentIndex() == 1 ? PictureFit::Crop : PictureFit::Fit;
    QString error;
    const QString name = files.size() == 1 ? document_.addPicture(files.front(), PictureRole::Variants, fit, error)
                                           : document_.addVariantStrip(files, fit, error);
    if (name.isEmpty()) {
        setStatus(tr("Картинка не подходит: %1").arg(error));
        return false;
    }
    edit(Field::VarGraph, name);
    return true;
}

void TicketEditor::showEvent(QShowEvent* event)
{
    window()->installEventFilter(this); // once: a filter installed again moves to the front
    QWidget::showEvent(event);
}

bool TicketEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Close && !confirmDiscard()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TicketEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (!readOnly_ && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TicketEditor::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    // Dropped on the variants' part of the form, or five at once: the
    // variants; otherwise the question picture.
    const QWidget* target = childAt(event->position().toPoint());
    const bool variants = files.size() == 5
                          || (target && (target == varGraphName_ || target == varGraphButton_ || target == pictureVariants_));
    if (files.isEmpty())
        return;
    if (variants ? importVariantPictures(files) : importQuestionPicture(files.front()))
        event->acceptProposedAction();
}

void TicketEditor::scheduleUpdate()
{
    previewTimer_->start();
    checkTimer_->start();
}

void TicketEditor::checkNow()
{
    previewTimer_->stop();
    checkTimer_->stop();
    updatePreview();
    updateChecks(true);
}

void TicketEditor::updatePreview()
{
    if (fileName_.isEmpty()) {
        preview_->clear();
        previewImage_ = {};
        return;
    }
    const QSize size = screenSize_->currentData().toSize();
    if (!previewScreen_)
        previewScreen_ = std::make_unique<TicketPreview>(appFolder_);
    if (size != previewSize_) {
        previewScreen_->layOut(size);
        previewSize_ = size;
    }
    const Ticket ticket = document_.quizTicket(previewScreen_->layout().layoutTier);
    const int right = int(uint8_t(ticket.task(task_).rightAnswer));
    previewScreen_->show(ticket, task_, afterAnswer_->isChecked() ? std::clamp(right, 1, 5) : 0);
    previewImage_ = previewScreen_->image();
    preview_->setPixmap(QPixmap::fromImage(
        previewImage_.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    qCDebug(lcTeacher).noquote() << QStringLiteral("tickets preview task=%1 %2").arg(task_).arg(
        afterAnswer_->isChecked() ? QStringLiteral("after") : QStringLiteral("before"));
    preview_->setAccessibleDescription(
        tr("Задание %1 на экране %2 × %3").arg(task_).arg(size.width()).arg(size.height()));
}

QLabel* TicketEditor::checkLabel(Field field) const
{
    return checks_.value(field);
}

QString TicketEditor::checkOf(Field field) const
{
    const QLabel* label = checkLabel(field);
    return label && !label->isHidden() ? label->text() : QString();
}

void TicketEditor::updateChecks(bool withScreen)
{
    QMap<Field, QStringList> found;
    if (!fileName_.isEmpty() && task_ <= document_.tasks.size()) {
        const Task& t = document_.tasks.at(task_ - 1);
        if (t.question.trimmed().isEmpty())
            found[Field::Question] << tr("Вопрос не заполнен.");
        if (t.picture.trimmed().isEmpty())
            found[Field::Graph] << tr("Нет картинки вопроса.");
        if (!rightAnswerProblem(t).isEmpty())
            found[Field::Right] << tr("Правильный ответ — не один из вариантов.");
        auto longText = [&](Field field, const QString& text) {
            if (text.trimmed().size() > 300)
                found[field] << tr("Длиннее 300 знаков: викторина обрежет текст.");
        };
        longText(Field::Question, t.question);
        longText(Field::Explanation, t.explanation);
        for (int v = 1; v <= 5; ++v)
            longText(Field(int(Field::Var1) + v - 1), t.variants[size_t(v - 1)]);
        if (withScreen) {
            // The quiz's own screen at every tier, each laid out once.
            QList<TicketPreview*> laidOut;
            const auto tiers = layoutTiers();
            for (size_t i = 0; i < tierPreviews_.size(); ++i) {
                if (!tierPreviews_[i]) {
                    tierPreviews_[i] = std::make_unique<TicketPreview>(appFolder_);
                    tierPreviews_[i]->layOut(QSize(tiers[i].width, tiers[i].height));
                }
                laidOut << tierPreviews_[i].get();
            }
            Ticket ticket;
            for (const Task& task : std::as_const(document_.tasks))
                ticket.tasks << shownTask(task);
            for (const CutText& cut : textsCutShortOn(laidOut, ticket, task_)) {
                const Field field = cut.column == QStringLiteral("QText")         ? Field::Question
                                    : cut.column == QStringLiteral("Explanation") ? Field::Explanation
                                                                                  : Field(int(Field::Var1) + cut.column.right(1).toInt() - 1);
                found[field] << screenCheckText()
                                    .arg(cut.monitor.width())
                                    .arg(cut.monitor.height())
                                    .arg(shortText(cut.shown));
            }
        }
    }
    for (auto it = checks_.begin(); it != checks_.end(); ++it) {
        // Without the screen's checks the last ones of the screen stay.
        const bool screenField = it.key() == Field::Question || it.key() == Field::Explanation
                                 || (int(it.key()) >= int(Field::Var1) && int(it.key()) <= int(Field::Var5));
        QStringList texts = found.value(it.key());
        if (!withScreen && screenField) {
            for (const QString& old : it.value()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (old.startsWith(screenCheckText().section(u'%', 0, 0)) && !texts.contains(old))
                    texts << old;
        }
        it.value()->setText(texts.join(QLatin1Char('\n')));
        it.value()->setVisible(!texts.isEmpty());
        if (QWidget* field = fieldWidget(it.key()))
            field->setAccessibleDescription(texts.join(QLatin1Char(' ')));
    }
}

QWidget* TicketEditor::fieldWidget(Field field) const
{
    switch (field) {
    case Field::Question:
        return question_;
    case Field::Graph:
        return graphButton_;
    case Field::VarGraph:
        return varGraphButton_;
    case Field::Right:
        return right_;
    case Field::Explanation:
        return explanation_;
    default:
        return variants_[size_t(int(field) - int(Field::Var1))];
    }
}

bool TicketEditor::isModified() const
{
    return !undo_->isClean();
}

void TicketEditor::setStatus(const QString& text)
{
    QString shown = text;
    if (!fileName_.isEmpty() && isModified())
        shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + tr("Есть несохранённые изменения.");
    status_->setText(shown);
}

QString TicketEditor::status() const
{
    return status_->text();
}

QImage TicketEditor::previewImage() const
{
    return previewImage_;
}

} // namespace dorvela
