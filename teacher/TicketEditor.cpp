#include "teacher/TicketEditor.h"

#include "teacher/TaskChecks.h"
#include "teacher/TaskForm.h"
#include "teacher/TeacherLogging.h"
#include "teacher/TicketFiles.h"
#include "teacher/TicketFileCheck.h"
#include "teacher/TicketModel.h"
#include "teacher/TicketName.h"

#include "tickets/TicketCheck.h"

#include "quiz/TicketDatabaseChoice.h"
#include "quiz/TicketPreview.h"
#include "quiz/TicketStore.h"
#include "settings/Settings.h"
#include "toolkit/ScreenLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryFile>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

namespace dorvela {

namespace {

const QList<QSize>& previewSizes()
{
    static const QList<QSize> sizes{{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},
                                    {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return sizes;
}

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setAccessibleName(name);
    return widget;
}

QString pictureFiles()
{
    return TicketEditor::tr("Картинки (*.png *.jpg *.jpeg *.svg)");
}

} // namespace

TicketEditor::TicketEditor(const QString& appFolder, const QString& ticketFolder, const QString& password,
                           QWidget* parent)
    : QWidget(parent)
    , appFolder_(appFolder)
    , password_(password)
    , files_(std::make_unique<TicketFiles>(appFolder, ticketFolder, password))
    , model_(new TicketModel(this))
    , tickets_(named(new QListWidget, tr("Билеты")))
    , newButton_(named(new QPushButton(tr("&Новый билет…")), tr("Новый билет")))
    , importButton_(named(new QPushButton(tr("&Добавить из файла…")), tr("Добавить билет из файла")))
    , copyButton_(named(new QPushButton(tr("Сделать &копию")), tr("Сделать копию")))
    , renameButton_(named(new QPushButton(tr("&Переименовать…")), tr("Переименовать")))
    , deleteButton_(named(new QPushButton(tr("&Удалить")), tr("Удалить")))
    , saveButton_(named(new QPushButton(tr("&Сохранить")), tr("Сохранить")))
    , saveAsButton_(named(new QPushButton(tr("Сохранить &как…")), tr("Сохранить как")))
    , ticketMenu_(new QMenu(tr("&Билет"), this))
    , editMenu_(new QMenu(tr("&Правка"), this))
    , status_(named(new QLabel, tr("Состояние")))
    , form_(new TaskForm(*model_))
    , screenSize_(named(new QComboBox, tr("Размер экрана")))
    , afterAnswer_(named(new QCheckBox(tr("После &ответа")), tr("После ответа")))
    , preview_(named(new QLabel, tr("Предпросмотр")))
    , previewTimer_(new QTimer(this))
    , checkTimer_(new QTimer(this))
{
    setAcceptDrops(true);
    auto* scroll = new QScrollArea;
    scroll->setWidget(form_);
    scroll->setWidgetResizable(true);
    auto* splitter = new QSplitter;
    splitter->addWidget(makeListColumn());
    splitter->addWidget(scroll);
    splitter->addWidget(makePreviewColumn());
    // The form as wide as its fields want, the preview the rest: a window
    // that grows or shrinks changes the preview first. Only on a screen
    // too small for both does the form scroll sideways.
    const int formWidth = form_->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width()
                          + 2 * scroll->frameWidth();
    scroll->setMinimumWidth(std::min(formWidth, 300));
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 0);
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({170, formWidth, 440});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    makeActions();

    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(150);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(600);
    connectControls();

    // The keyboard goes from the list through the buttons and the form to
    // the preview's settings.
    QList<QWidget*> order{tickets_,     newButton_,    importButton_, copyButton_,
                          renameButton_, deleteButton_, saveButton_,   saveAsButton_};
    order << form_->focusChain() << screenSize_ << afterAnswer_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setEditable(false);
    refreshList();
    form_->showTask(1);
    updateReadiness();
}

// The ticket files, the buttons over them and what became of the last step.
QWidget* TicketEditor::makeListColumn()
{
    auto* column = new QWidget;
    auto* left = new QVBoxLayout(column);
    auto* listLabel = new QLabel(tr("&Билеты"));
    listLabel->setBuddy(tickets_);
    left->addWidget(listLabel);
    left->addWidget(tickets_, 1);
    for (QPushButton* b :
         {newButton_, importButton_, copyButton_, renameButton_, deleteButton_, saveButton_, saveAsButton_})
        left->addWidget(b);
    auto* print = named(new QPushButton(tr("Пе&чать…")), tr("Печать"));
    connect(print, &QPushButton::clicked, this, &TicketEditor::printTicket);
    left->addWidget(print);
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText); // it quotes file names and a ticket's words
    left->addWidget(status_);
    return column;
}

// The preview and the screen size it is drawn at.
QWidget* TicketEditor::makePreviewColumn()
{
    auto* column = new QWidget;
    auto* right = new QVBoxLayout(column);
    auto* sizeRow = new QHBoxLayout;
    auto* sizeLabel = new QLabel(tr("&Экран"));
    sizeLabel->setBuddy(screenSize_);
    for (const QSize& size : previewSizes())
        screenSize_->addItem(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()), size);
    screenSize_->setCurrentIndex(2);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(screenSize_);
    sizeRow->addStretch();
    right->addLayout(sizeRow);
    right->addWidget(afterAnswer_);
    preview_->setMinimumSize(240, 180);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    right->addWidget(preview_, 1);
    return column;
}

// The menus' actions, their keys those of the tab: undo and redo are the
// ticket's, also where a field has its own (TaskForm hands them over).
void TicketEditor::makeActions()
{
    auto add = [this](QMenu* menu, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    ticketActions_ << add(ticketMenu_, tr("&Новый билет…"), [this] { newTicket(); }, QKeySequence::New)
                   << add(ticketMenu_, tr("&Добавить билет из файла…"), [this] { importTicket(); }, QKeySequence::Open);
    ticketMenu_->addSeparator();
    ticketActions_ << add(ticketMenu_, tr("&Сохранить"), [this] { save(); }, QKeySequence::Save)
                   << add(ticketMenu_, tr("Сохранить &как…"), [this] { saveAs(); }, QKeySequence::SaveAs)
                   << add(ticketMenu_, tr("&Переименовать…"), [this] { renameTicket(); }, Qt::Key_F2)
                   << add(ticketMenu_, tr("Сделать &копию"), [this] { makeCopy(); });
    ticketMenu_->addSeparator();
    ticketActions_ << add(ticketMenu_, tr("&Удалить…"), [this] { deleteTicket(); });

    undoAction_ = add(editMenu_, tr("&Отменить"), [this] { model_->undoStack()->undo(); }, QKeySequence::Undo);
    redoAction_ = add(editMenu_, tr("&Повторить"), [this] { model_->undoStack()->redo(); }, QKeySequence::Redo);
    editMenu_->addSeparator();
    taskActions_ << add(editMenu_, tr("&Копировать задание"), [this] { copyTask(); })
                 << add(editMenu_, tr("&Вставить задание"), [this] { pasteTask(); })
                 << add(editMenu_, tr("Задание &выше"), [this] { moveTask(-1); }, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up))
                 << add(editMenu_, tr("Задание &ниже"), [this] { moveTask(+1); }, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down))
                 << add(editMenu_, tr("О&чистить задание"), [this] { clearTask(); });
    form_->setTaskActions(taskActions_);
    form_->setUndoActions(undoAction_, redoAction_);
    const QUndoStack* undo = model_->undoStack();
    connect(undo, &QUndoStack::indexChanged, this, &TicketEditor::updateActions);
    connect(undo, &QUndoStack::cleanChanged, this, &TicketEditor::updateActions);
}

// What each action and button can do now.
void TicketEditor::updateActions()
{
    const QUndoStack* undo = model_->undoStack();
    const bool open = !fileName_.isEmpty();
    const bool editable = open && !readOnly_;
    undoAction_->setEnabled(undo->canUndo());
    undoAction_->setText(undo->canUndo() ? tr("&Отменить: %1").arg(undo->undoText()) : tr("&Отменить"));
    redoAction_->setEnabled(undo->canRedo());
    redoAction_->setText(undo->canRedo() ? tr("&Повторить: %1").arg(undo->redoText()) : tr("&Повторить"));
    // new, import, save, save as, rename, copy, delete
    const std::array<bool, 7> ticket{true, true, editable, open && !damaged_, editable, open && !damaged_,
                                     open && !shipped_};
    for (size_t i = 0; i < ticket.size(); ++i)
        ticketActions_[qsizetype(i)]->setEnabled(ticket[i]);
    const int n = form_->task();
    // copy, paste, up, down, clear
    const std::array<bool, 5> task{open && !damaged_, editable && copiedTask_.has_value(), editable && n > 1,
                                   editable && n < Ticket::TaskCount, editable};
    for (size_t i = 0; i < task.size(); ++i)
        taskActions_[qsizetype(i)]->setEnabled(task[i]);
    saveButton_->setEnabled(editable);
    saveAsButton_->setEnabled(open && !damaged_);
    renameButton_->setEnabled(editable);
    deleteButton_->setEnabled(open && !shipped_);
    copyButton_->setEnabled(open && !damaged_);
}

void TicketEditor::connectControls()
{
    connect(previewTimer_, &QTimer::timeout, this, [this] {
        updatePreview();
        updateChecks(false);
    });
    connect(checkTimer_, &QTimer::timeout, this, [this] { updateChecks(true); });
    connect(tickets_, &QListWidget::currentItemChanged, this, [this](const QListWidgetItem* item) {
        const QString file = item ? item->data(Qt::UserRole).toString() : QString();
        if (!file.isEmpty() && file != fileName_)
            openTicket(file);
    });
    connect(newButton_, &QPushButton::clicked, this, [this] { newTicket(); });
    connect(importButton_, &QPushButton::clicked, this, [this] { importTicket(); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { makeCopy(); });
    connect(renameButton_, &QPushButton::clicked, this, [this] { renameTicket(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTicket(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(saveAsButton_, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(form_, &TaskForm::taskChosen, this, &TicketEditor::showTask);
    connect(form_, &TaskForm::questionPictureWanted, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Картинка вопроса"), QString(), pictureFiles());
        if (!file.isEmpty())
            importQuestionPicture(file);
    });
    connect(form_, &TaskForm::variantPicturesWanted, this, &TicketEditor::chooseVariantPictures);
    connect(form_, &TaskForm::variantPicturesCleared, this, [this] {
        edit(TaskField::VariantPicture, QString());
        form_->showPictures();
    });
    connect(model_, &TicketModel::applied, this, &TicketEditor::taskApplied);
    connect(model_, &TicketModel::tasksApplied, this, &TicketEditor::tasksChanged);
    connect(screenSize_, &QComboBox::currentIndexChanged, this, [this] { scheduleUpdate(); });
    connect(afterAnswer_, &QCheckBox::toggled, this, [this] { scheduleUpdate(); });
    connect(model_->undoStack(), &QUndoStack::cleanChanged, this, [this] { setStatus(QString()); });
}

void TicketEditor::chooseVariantPictures()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Картинка вариантов: одна полоса или пять картинок"), QString(), pictureFiles());
    if (!files.isEmpty())
        importVariantPictures(files);
    form_->showPictures(); // the check box says again whether the variants are a picture
}

// A value set by an edit, undo or redo: its task is shown.
void TicketEditor::taskApplied(int task, TaskField field)
{
    if (task != form_->task())
        showTask(task);
    else if (taskColumn(field).kind == TaskColumn::Kind::Picture)
        form_->showPictures();
    if (task >= 1 && task <= Ticket::TaskCount)
        screenChecksStale_[size_t(task - 1)] = true;
    updateReadiness();
    scheduleUpdate();
}

// Whole tasks set (emptied, moved, pasted, or that undone): current is shown,
// and the checks of the screen are made again for every task.
void TicketEditor::tasksChanged(int current)
{
    screenChecksStale_.fill(true);
    screenChecksTask_ = 0;
    showTask(current);
    form_->showPictures();
    updateReadiness();
}

void TicketEditor::setSettings(Settings* settings)
{
    files_->setSettings(settings);
}

void TicketEditor::focusList()
{
    tickets_->setFocus();
}

TicketEditor::~TicketEditor()
{
    // The model and its undo stack go with the widget's children, after
    // this: nothing they signal then reaches it.
    model_->undoStack()->disconnect(this);
    model_->disconnect(this);
}

void TicketEditor::refreshList()
{
    files_->fillList(tickets_, fileName_);
}

bool TicketEditor::confirmDiscard()
{
    if (!isModified() || !isVisible() || fileName_.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Question, tr("Дорвела — учителю"),
                    tr("Изменения билета %1 не сохранены. Сохранить их?").arg(fileName_),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(tr("&Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("&Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TicketEditor::openTicket(const QString& fileName)
{
    if (!confirmDiscard()) {
        refreshList();
        return false;
    }
    TicketDocument document;
    QString why;
    const bool shipped = files_->isShipped(fileName);
    if (!TicketFileCheck::load(files_->pathOf(fileName), password_, document, why)) {
        if (shipped) {
            setStatus(tr("Билет %1 не открывается: %2").arg(fileName, why));
            return false;
        }
        showDamaged(fileName, why);
        return false;
    }
    model_->setDocument(document);
    fileName_ = fileName;
    shipped_ = shipped;
    damaged_ = false;
    readOnly_ = shipped;
    screenChecksStale_.fill(true);
    screenChecksTask_ = 0;
    setEditable(!readOnly_);
    refreshList();
    showTask(1);
    updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets opened" << fileName << (readOnly_ ? "read-only" : "editable");
    if (isDraftTicketFile(fileName)) {
        setStatus(tr("Черновик билета %1 открыт.").arg(ticketFileOfDraft(fileName)) + QLatin1Char('\n')
                  + files_->draftStatus(fileName_, document.readiness(appFolder_)));
    } else if (readOnly_) {
        setStatus(tr("Готовый билет открыт только для чтения: «Сделать копию» даёт свой."));
    } else if (const TicketReadiness readiness = document.readiness(appFolder_); !readiness.playable()) {
        // A file made before drafts were, or by hand.
        setStatus(tr("Билет %1 открыт.").arg(fileName) + QLatin1Char('\n')
                  + tr("Билет ещё не готов: %1. Викторина его не откроет.").arg(readiness.summary()));
    } else {
        setStatus(tr("Билет %1 открыт.").arg(fileName));
    }
    return true;
}

// A damaged teacher's ticket: the form is empty, the reason is said, and
// the file can be deleted.
void TicketEditor::showDamaged(const QString& fileName, const QString& why)
{
    model_->setDocument({});
    fileName_ = fileName;
    shipped_ = false;
    damaged_ = true;
    readOnly_ = true;
    setEditable(false);
    refreshList();
    showTask(1);
    updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets damaged" << fileName;
    setStatus(tr("Билет %1 не открывается: %2 Его можно удалить.").arg(fileName, why));
}

// The ticket file name typed (checked, the problem said in the status line)
// or, with nothing typed, asked for; nothing when it is refused or the
// teacher cancels.
std::optional<QString> TicketEditor::chosenName(const QString& typed, const QString& title, const QString& suggestion,
                                                const QString& current)
{
    QString problem;
    const std::optional<QString> name = files_->chosenName(this, typed, title, suggestion, current, problem);
    if (!problem.isEmpty())
        setStatus(problem);
    return name;
}

// The ticket in the form saved as the teacher's ticket file name, which it
// is from then on; false, with nothing changed, when it cannot be.
bool TicketEditor::saveUnder(const QString& name)
{
    if (QString error; !files_->makeFolder(error)) {
        setStatus(error);
        return false;
    }
    // A file that came meanwhile under that name or its draft's (or a link
    // there) is never written over.
    if (files_->isTaken(name, fileName_)) {
        setStatus(tr("Билет %1 уже есть в папке билетов: выберите другое имя.").arg(name));
        return false;
    }
    const QString before = fileName_;
    const bool wasReadOnly = readOnly_;
    const bool wasShipped = shipped_;
    fileName_ = name;
    readOnly_ = false;
    shipped_ = false;
    if (!save()) {
        const QString why = status();
        fileName_ = before;
        readOnly_ = wasReadOnly;
        shipped_ = wasShipped;
        setStatus(why);
        return false;
    }
    setEditable(true);
    refreshList();
    return true;
}

bool TicketEditor::newTicket(const QString& typed)
{
    if (!confirmDiscard())
        return false;
    const std::optional<QString> picked = chosenName(typed, tr("Новый билет"), tr("Новый билет"));
    if (!picked)
        return false;
    const QString name = *picked;
    const TicketDocument kept = document();
    model_->setDocument(TicketDocument::blank());
    if (!saveUnder(name)) {
        const QString why = status();
        model_->setDocument(kept);
        setStatus(why);
        return false;
    }
    damaged_ = false;
    screenChecksStale_.fill(true);
    screenChecksTask_ = 0;
    showTask(1);
    updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets new" << fileName_;
    setStatus(tr("Билет %1 создан. Пока в нём не заполнены все задания, он черновик: ученики его не видят.")
                  .arg(name));
    return true;
}

bool TicketEditor::saveAs(const QString& typed)
{
    if (fileName_.isEmpty() || damaged_)
        return false;
    const QString before = ticketFileOfDraft(fileName_);
    const std::optional<QString> picked = chosenName(
        typed, tr("Сохранить как"), TicketName::cleaned(QFileInfo(before).completeBaseName() + tr(" (копия)")));
    if (!picked)
        return false;
    const QString name = *picked;
    // The copy is the ticket as a save would leave it: the one in the form,
    // and beside it the file of the pair a save keeps (the ticket pupils
    // get beside a draft, or the draft beside a ticket).
    const TicketReadiness readiness = document().readiness(appFolder_);
    const QString companion =
        fileName_.isEmpty() || shipped_ ? QString() : files_->keptCompanion(fileName_, readiness.playable());
    const QString kept = fileName_;
    if (!saveUnder(name))
        return false;
    const QString written = fileName_;
    QString said = tr("Билет сохранён как %1; %2 остался прежним.").arg(written, kept);
    if (!companion.isEmpty()) {
        const QString copied = isDraftTicketFile(companion) ? draftTicketFile(name) : name;
        if (QFile::copy(files_->folder() + companion, files_->folder() + copied)) {
            refreshList();
            said += QLatin1Char(' ')
                    + (isDraftTicketFile(copied) ? tr("Его черновик скопирован как %1.").arg(copied)
                                                 : tr("Билет %1, который получают ученики, скопирован как %2.")
                                                       .arg(companion, copied));
        } else {
            said += QLatin1Char(' ') + tr("Файл %1 не скопирован как %2.").arg(companion, copied);
        }
    }
    if (isDraftTicketFile(written))
        said += QLatin1Char('\n') + tr("Билет ещё не готов: %1.").arg(readiness.summary()) + QLatin1Char(' ')
                + tr("Он сохранён как черновик: ученики его не видят.");
    setStatus(said);
    return true;
}

bool TicketEditor::renameTicket(const QString& typed)
{
    if (fileName_.isEmpty() || readOnly_)
        return false;
    // The ticket's name is its ticket file's, a draft's too.
    const QString before = ticketFileOfDraft(fileName_);
    const std::optional<QString> picked =
        chosenName(typed, tr("Переименовать билет"), QFileInfo(before).completeBaseName(), before);
    if (!picked)
        return false;
    const QString name = *picked;
    if (name == before)
        return true;
    // Edits are saved under the old name first; then the ticket file and
    // its draft move to the new name as they are, or neither does.
    if (isModified() && !save())
        return false;
    const QStringList files = files_->filesOf(before);
    if (!files_->move(before, name, files)) {
        setStatus(tr("Билет %1 не переименован.").arg(before));
        return false;
    }
    fileName_ = isDraftTicketFile(fileName_) ? draftTicketFile(name) : name;
    refreshList();
    qCDebug(lcTeacher).noquote() << "tickets renamed" << before << name;
    QString said = tr("Билет %1 теперь называется %2.").arg(before, name);
    // The TicketDatabase setting follows a ticket file moved (a draft
    // alone the quiz never opens).
    if (const QString followed = files.contains(before) ? files_->followRename(before, name) : QString();
        !followed.isEmpty())
        said += QLatin1Char(' ') + followed;
    setStatus(said);
    return true;
}

bool TicketEditor::makeCopy()
{
    if (fileName_.isEmpty())
        return false;
    if (QString error; !files_->makeFolder(error)) {
        setStatus(error);
        return false;
    }
    const QString name = TicketName::freeFileName(
        files_->folder(), QFileInfo(ticketFileOfDraft(fileName_)).completeBaseName() + tr("_копия"));
    QString error;
    QString written;
    if (!files_->write(document(), name, document().readiness(appFolder_), written, error)) {
        setStatus(tr("Копия %1 не записана: %2").arg(name, error));
        return false;
    }
    model_->undoStack()->clear();
    return openTicket(written);
}

// A ticket becomes one the quiz lists only once it is playable; until then
// it is saved as its draft, and a ticket file saved before stays as it was.
bool TicketEditor::save()
{
    if (fileName_.isEmpty() || readOnly_)
        return false;
    const QString ticketFile = ticketFileOfDraft(fileName_);
    const TicketReadiness readiness = document().readiness(appFolder_);
    QString error;
    QString written;
    if (!files_->write(document(), ticketFile, readiness, written, error)) {
        setStatus(tr("Билет %1 не сохранён: %2").arg(ticketFile, error));
        return false;
    }
    // The draft finished is the ticket now.
    if (written != fileName_ && isDraftTicketFile(fileName_))
        files_->removeFinishedDraft(fileName_);
    fileName_ = written;
    model_->undoStack()->setClean();
    refreshList();
    qCDebug(lcTeacher).noquote() << "tickets saved" << fileName_;
    setStatus(readiness.playable() ? tr("Билет %1 сохранён.").arg(fileName_) : files_->draftStatus(fileName_, readiness));
    return true;
}

bool TicketEditor::deleteTicket(bool ask)
{
    if (fileName_.isEmpty() || shipped_)
        return false;
    // The ticket goes with its draft; a draft chosen alone goes alone, the
    // ticket pupils get staying.
    const QString ticketFile = ticketFileOfDraft(fileName_);
    const bool draftOnly = isDraftTicketFile(fileName_);
    QStringList files = draftOnly ? QStringList{fileName_} : files_->filesOf(ticketFile);
    if (files.isEmpty())
        files << fileName_; // gone meanwhile: said as not deleted
    const bool withDraft = !draftOnly && files.contains(draftTicketFile(ticketFile));
    const QString opened = !draftOnly && files_->isQuizTicket(ticketFile)
                               ? QStringLiteral("\n\n") + tr("Его открывает викторина на этом компьютере "
                                                              "(настройка TicketDatabase).")
                               : QString();
    QString question;
    if (draftOnly) {
        question = tr("Удалить черновик билета %1 из папки билетов?").arg(ticketFile);
        if (QFileInfo(files_->folder() + ticketFile).isFile())
            question += QLatin1Char(' ') + tr("Билет %1, который получают ученики, останется.").arg(ticketFile);
    } else {
        question = withDraft ? tr("Удалить билет %1 и его черновик из папки билетов?").arg(ticketFile)
                             : tr("Удалить билет %1 из папки билетов?").arg(ticketFile);
    }
    if (ask) {
        QMessageBox box(QMessageBox::Question, tr("Дорвела — учителю"), question + opened,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    const QStringList kept = files_->remove(files);
    if (kept.size() == files.size()) {
        setStatus(tr("Билет %1 не удалён.").arg(fileName_));
        return false;
    }
    const QString removed = fileName_;
    fileName_.clear();
    damaged_ = false;
    shipped_ = false;
    model_->setDocument({});
    setEditable(false);
    updateReadiness();
    refreshList();
    showTask(1);
    qCDebug(lcTeacher).noquote() << "tickets deleted" << files.join(QStringLiteral(", "));
    if (!kept.isEmpty())
        setStatus(tr("Билет %1 удалён, но файл %2 остался.").arg(ticketFile, kept.join(QStringLiteral(", "))));
    else if (draftOnly)
        setStatus(tr("Черновик билета %1 удалён.").arg(ticketFile));
    else
        setStatus(withDraft ? tr("Билет %1 и его черновик удалены.").arg(ticketFile)
                            : tr("Билет %1 удалён.").arg(removed));
    return true;
}

void TicketEditor::printTicket()
{
    if (fileName_.isEmpty()) {
        setStatus(tr("Откройте билет, чтобы его напечатать."));
        return;
    }
    const QString title = QFileInfo(fileName_).completeBaseName();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Печать билета %1").arg(title));
    if (dialog.exec() != QDialog::Accepted)
        return;
    setStatus(model_->document().worksheet(title, appFolder_).paint(printer)
                  ? tr("Билет %1 напечатан.").arg(fileName_)
                  : tr("Билет %1 не напечатан: принтер не отвечает.").arg(fileName_));
}

void TicketEditor::setEditable(bool editable)
{
    model_->setReadOnly(!editable);
    form_->setEditable(editable);
    updateActions();
}

void TicketEditor::showTask(int n)
{
    form_->showTask(n);
    updateActions();
    scheduleUpdate();
}

void TicketEditor::copyTask()
{
    if (fileName_.isEmpty() || damaged_)
        return;
    copiedTask_ = model_->task(form_->task());
    copiedPictures_ = document().picturesOf(*copiedTask_);
    updateActions();
    setStatus(tr("Задание %1 скопировано: «Вставить задание» заменит им показанное.").arg(form_->task()));
}

bool TicketEditor::pasteTask()
{
    return copiedTask_ && model_->pasteTask(form_->task(), *copiedTask_, copiedPictures_);
}

bool TicketEditor::moveTask(int by)
{
    return model_->moveTask(form_->task(), by);
}

bool TicketEditor::clearTask()
{
    return model_->clearTask(form_->task());
}

TaskReadiness TicketEditor::readinessOf(int n) const
{
    if (fileName_.isEmpty() || n < 1 || n > Ticket::TaskCount || n > document().tasks.size())
        return TaskReadiness::NotReady;
    return TaskChecks::readinessOf(document().tasks.at(n - 1), screenChecksOf_[size_t(n - 1)]);
}

// The chooser's marks, from the values and the last checks of the screen.
void TicketEditor::updateReadiness()
{
    std::array<std::optional<TaskReadiness>, Ticket::TaskCount> marks{};
    if (!fileName_.isEmpty() && !damaged_) {
        for (int n = 1; n <= Ticket::TaskCount; ++n)
            marks[size_t(n - 1)] = readinessOf(n);
    }
    form_->setReadiness(marks);
}

bool TicketEditor::importTicket(const QString& chosen)
{
    QString source = chosen;
    if (source.isEmpty()) {
        source = QFileDialog::getOpenFileName(this, tr("Добавить билет из файла"), QString(),
                                              tr("Билеты (*.dbs);;Все файлы (*)"));
        if (source.isEmpty())
            return false;
    }
    if (!confirmDiscard())
        return false;
    const QString shown = QFileInfo(source).fileName();
    auto refuse = [&](const QString& why) {
        qCDebug(lcTeacher).noquote() << "tickets import refused" << shown;
        setStatus(tr("Билет %1 не добавлен: %2").arg(shown, why));
        return false;
    };
    QString why;
    QStringList problems;
    const std::optional<TicketDocument> imported = files_->read(source, problems, why);
    if (!imported)
        return refuse(why);
    if (!files_->makeFolder(why)) {
        setStatus(why);
        return false;
    }
    const QString name =
        TicketName::freeFileName(files_->folder(), TicketName::cleaned(QFileInfo(source).completeBaseName()));
    const TicketDocument kept = document();
    model_->setDocument(*imported);
    if (!saveUnder(name)) {
        const QString said = status();
        model_->setDocument(kept);
        setStatus(said);
        return false;
    }
    damaged_ = false;
    screenChecksStale_.fill(true);
    screenChecksTask_ = 0;
    showTask(1);
    updateReadiness();
    qCDebug(lcTeacher).noquote() << "tickets imported" << shown << "as" << fileName_;
    // One the quiz cannot play whole is added as a draft, and says why.
    QString said = isDraftTicketFile(fileName_)
                       ? tr("Билет %1 добавлен в папку билетов черновиком %2: ученики его не видят.")
                                 .arg(shown, fileName_)
                             + QLatin1Char(' ')
                             + tr("Билет ещё не готов: %1.").arg(document().readiness(appFolder_).summary())
                       : tr("Билет %1 добавлен в папку билетов как %2.").arg(shown, name);
    if (!problems.isEmpty())
        said += QLatin1Char(' ') + tr("Что поправить (%1): %2").arg(problems.size()).arg(problems.constFirst())
                + (problems.size() > 1 ? QStringLiteral(" …") : QString());
    setStatus(said);
    return true;
}

void TicketEditor::edit(TaskField field, const QString& value)
{
    model_->edit(form_->task(), field, value);
}

const TicketDocument& TicketEditor::document() const
{
    return model_->document();
}

QUndoStack* TicketEditor::undoStack() const
{
    return model_->undoStack();
}

bool TicketEditor::importQuestionPicture(const QString& file)
{
    if (readOnly_ || fileName_.isEmpty())
        return false;
    QString error;
    const QString name = model_->addPicture(file, PictureRole::Question, form_->fit(), error);
    if (name.isEmpty()) {
        setStatus(tr("Картинка не подходит: %1").arg(error));
        return false;
    }
    edit(TaskField::Picture, name);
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
    const PictureFit fit = form_->fit();
    QString error;
    const QString name = files.size() == 1 ? model_->addPicture(files.front(), PictureRole::Variants, fit, error)
                                           : model_->addVariantStrip(files, fit, error);
    if (name.isEmpty()) {
        setStatus(tr("Картинка не подходит: %1").arg(error));
        return false;
    }
    edit(TaskField::VariantPicture, name);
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

namespace {

bool isTicketFile(const QList<QUrl>& urls)
{
    return urls.size() == 1 && urls.front().isLocalFile()
           && urls.front().toLocalFile().endsWith(QStringLiteral(".dbs"), Qt::CaseInsensitive);
}

} // namespace

void TicketEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && (!readOnly_ || isTicketFile(event->mimeData()->urls())))
        event->acceptProposedAction();
}

void TicketEditor::dropEvent(QDropEvent* event)
{
    // A ticket file dropped is added to the ticket folder.
    if (isTicketFile(event->mimeData()->urls())) {
        if (importTicket(event->mimeData()->urls().front().toLocalFile()))
            event->acceptProposedAction();
        return;
    }
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    // Dropped on the variants' part of the form, or five at once: the
    // variants; otherwise the question picture.
    const QWidget* target = childAt(event->position().toPoint());
    const bool variants = files.size() == 5 || form_->isVariantsPart(target);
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
    const int task = form_->task();
    const Ticket ticket = document().quizTicket(previewScreen_->layout().layoutTier);
    const int right = int(uint8_t(ticket.task(task).rightAnswer));
    previewScreen_->show(ticket, task, afterAnswer_->isChecked() ? std::clamp(right, 1, 5) : 0);
    previewImage_ = previewScreen_->image();
    preview_->setPixmap(QPixmap::fromImage(
        previewImage_.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    qCDebug(lcTeacher).noquote() << QStringLiteral("tickets preview task=%1 %2").arg(task).arg(
        afterAnswer_->isChecked() ? QStringLiteral("after") : QStringLiteral("before"));
    preview_->setAccessibleDescription(
        tr("Задание %1 на экране %2 × %3").arg(task).arg(size.width()).arg(size.height()));
}

QString TicketEditor::checkOf(TaskField field) const
{
    return form_->checkOf(field);
}

void TicketEditor::updateChecks(bool withScreen)
{
    const int n = form_->task();
    if (fileName_.isEmpty() || n > document().tasks.size()) {
        form_->setChecks({});
        return;
    }
    QHash<TaskField, QStringList> found = TaskChecks::ofValues(document().tasks.at(n - 1));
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
        for (const Task& task : std::as_const(document().tasks))
            ticket.tasks << shownTask(task);
        // This task, and the others whose checks are stale, for the chooser's marks.
        screenChecksStale_[size_t(n - 1)] = true;
        const bool all = std::all_of(screenChecksStale_.begin(), screenChecksStale_.end(), std::identity());
        QList<CutText> cut;
        if (all) {
            cut = textsCutShortOn(laidOut, ticket);
        } else {
            for (int t = 1; t <= Ticket::TaskCount; ++t) {
                if (screenChecksStale_[size_t(t - 1)])
                    cut << textsCutShortOn(laidOut, ticket, t);
            }
        }
        for (int t = 1; t <= Ticket::TaskCount; ++t) {
            if (!screenChecksStale_[size_t(t - 1)])
                continue;
            QList<CutText> ofTask;
            std::copy_if(cut.cbegin(), cut.cend(), std::back_inserter(ofTask),
                         [t](const CutText& c) { return c.task == t; });
            screenChecksOf_[size_t(t - 1)] = TaskChecks::ofScreen(ofTask);
            screenChecksStale_[size_t(t - 1)] = false;
        }
        screenChecks_ = screenChecksOf_[size_t(n - 1)];
        screenChecksTask_ = n;
        updateReadiness();
    }
    // Without the screen's checks the last ones of the screen stay. A text
    // too long already says it is cut short.
    if (screenChecksTask_ == n) {
        for (auto it = screenChecks_.cbegin(); it != screenChecks_.cend(); ++it) {
            if (!found.contains(it.key()))
                found[it.key()] << it.value();
        }
    }
    form_->setChecks(found);
}

bool TicketEditor::isModified() const
{
    return !model_->undoStack()->isClean();
}

void TicketEditor::setStatus(const QString& text)
{
    QString shown = text;
    if (!fileName_.isEmpty() && isModified())
        shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + tr("Есть несохранённые изменения.");
    status_->setText(shown);
    // A screen reader reads the label's name, "Состояние", and this.
    status_->setAccessibleDescription(shown);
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
