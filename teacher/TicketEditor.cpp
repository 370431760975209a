/*
 * Edits the tickets of a folder: a list of files, a form for one task at a time and a preview of
 * the quiz screen. Changes go to the model, which signals back what was applied; the editor then
 * refreshes the form and the readiness marks and restarts two timers, one for the preview and one
 * for the checks that need the screen. Steps on whole files are passed to the folder actions,
 * which work on this editor. fileName_, readOnly_ and damaged_ describe the open ticket and decide
 * what may be done, with an empty fileName_ meaning that none is open.
 */
#include "teacher/TicketEditor.h"

#include "teacher/TaskChecks.h"
#include "teacher/TaskForm.h"
#include "teacher/TeacherLogging.h"
#include "teacher/TicketEditorActions.h"
#include "teacher/TicketFiles.h"
#include "teacher/TicketFolderActions.h"
#include "teacher/TicketModel.h"
#include "teacher/TicketScreenChecks.h"

#include "quiz/TicketPreview.h"
#include "toolkit/ScreenLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace dorvela {

namespace {

const QList<QSize>& previewSizes()
{
    static const QList<QSize> sizes{{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},
                                    {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return sizes;
}

// Returns the widget with its own type, so that a member can be created and named for screen
// readers within the initializer list.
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
    , folderActions_(std::make_unique<TicketFolderActions>(*this))
    , screenChecks_(std::make_unique<TicketScreenChecks>(appFolder))
    , model_(new TicketModel(this))
    , tickets_(named(new QListWidget, tr("Билеты")))
    , actions_(new TicketEditorActions(*this))
    , status_(named(new QLabel, tr("Состояние")))
    , form_(new TaskForm(*model_))
    , screenSize_(named(new QComboBox, tr("Размер экрана")))
    , afterAnswer_(named(new QCheckBox(tr("После &ответа")), tr("После ответа")))
    , preview_(named(new QLabel, tr("Предпросмотр")))
    , previewTimer_(new QTimer(this))
    , checkTimer_(new QTimer(this))
{
    // Without this neither dragEnterEvent nor dropEvent would be called.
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
    // The minimum is capped: a form that wants 520 pixels may be squeezed to 300 and then scrolls,
    // while one that wants 260 keeps its 260.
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
    QList<QWidget*> order{tickets_};
    for (QPushButton* b : actions_->buttons())
        order << b;
    order << form_->focusChain() << screenSize_ << afterAnswer_;
    // The order is chained pair by pair, and only now: setTabOrder needs both widgets in the same
    // window, which they share once the splitter is in the layout.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // No ticket is open yet, so the form starts locked. The steps below bring the list, the shown
    // task and the marks in line with that.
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
    for (QPushButton* b : actions_->buttons())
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
    // Index 2 of previewSizes is 1280 × 1024; a size inserted before it would change the one
    // chosen at the start.
    screenSize_->setCurrentIndex(2);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(screenSize_);
    sizeRow->addStretch();
    right->addLayout(sizeRow);
    right->addWidget(afterAnswer_);
    preview_->setMinimumSize(240, 180);
    preview_->setAlignment(Qt::AlignCenter);
    // The label's size hint follows its pixmap. Were it not ignored, each preview drawn would hold
    // the column at the size of the last one and keep it from shrinking.
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    right->addWidget(preview_, 1);
    return column;
}

// The task actions and undo's to the form, and the actions kept up with
// the undo stack.
void TicketEditor::makeActions()
{
    form_->setTaskActions(actions_->taskActions());
    form_->setUndoActions(actions_->undoAction(), actions_->redoAction());
    const QUndoStack* undo = model_->undoStack();
    connect(undo, &QUndoStack::indexChanged, this, &TicketEditor::updateActions);
    // Marking the stack clean, as after a save, does not move its index, so indexChanged alone
    // would leave the actions out of date.
    connect(undo, &QUndoStack::cleanChanged, this, &TicketEditor::updateActions);
}

void TicketEditor::updateActions()
{
    const bool open = !fileName_.isEmpty();
    // The second value says whether the ticket can be edited: it must be open and not read-only.
    // The actions also learn which task is shown and whether there is a copied one to paste.
    actions_->update({open, open && !readOnly_, damaged_, shipped_, form_->task(), copiedTask_.has_value()},
                     model_->undoStack());
}

QMenu* TicketEditor::ticketMenu() const
{
    return actions_->ticketMenu();
}

QMenu* TicketEditor::editMenu() const
{
    return actions_->editMenu();
}

void TicketEditor::connectControls()
{
    // The shorter timer redraws the preview and repeats only the checks of the values; those of
    // the screen wait for the longer one.
    connect(previewTimer_, &QTimer::timeout, this, [this] {
        updatePreview();
        updateChecks(false);
    });
    connect(checkTimer_, &QTimer::timeout, this, [this] { updateChecks(true); });
    connect(tickets_, &QListWidget::currentItemChanged, this, [this](const QListWidgetItem* item) {
        const QString file = item ? item->data(Qt::UserRole).toString() : QString();
        // The item is null when the list has no current one. The open file is skipped too, so a
        // selection set back onto it does not open it a second time.
        if (!file.isEmpty() && file != fileName_)
            openTicket(file);
    });
    connect(form_, &TaskForm::taskChosen, this, &TicketEditor::showTask);
    connect(form_, &TaskForm::questionPictureWanted, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Картинка вопроса"), QString(), pictureFiles());
        if (!file.isEmpty())
            importQuestionPicture(file);
    });
    connect(form_, &TaskForm::variantPicturesWanted, this, &TicketEditor::chooseVariantPictures);
    connect(form_, &TaskForm::variantPicturesCleared, this, [this] {
        // An empty name stands for no picture. The edit goes through the model like any other, and
        // taskApplied follows from its signal.
        edit(TaskField::VariantPicture, QString());
        form_->showPictures();
    });
    connect(model_, &TicketModel::applied, this, &TicketEditor::taskApplied);
    connect(model_, &TicketModel::tasksApplied, this, &TicketEditor::tasksChanged);
    connect(screenSize_, &QComboBox::currentIndexChanged, this, [this] { scheduleUpdate(); });
    connect(afterAnswer_, &QCheckBox::toggled, this, [this] { scheduleUpdate(); });
    // The empty text clears the last message, while setStatus adds the note on unsaved changes
    // itself. The note thus comes with the first change and goes with a save, or with an undo back
    // to the saved state.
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
    // Undo may reach a task other than the one shown. That task is brought up whole; for the shown
    // one only a picture field needs the form's pictures refreshed here.
    if (task != form_->task())
        showTask(task);
    else if (taskColumn(field).kind == TaskColumn::Kind::Picture)
        form_->showPictures();
    // The old screen results are dropped before the marks are computed, since readinessOf reads
    // them. Other tasks keep theirs.
    screenChecks_->invalidate(task);
    updateReadiness();
    scheduleUpdate();
}

// Whole tasks set (emptied, moved, pasted, or that undone): current is shown,
// and the checks of the screen are made again for every task.
void TicketEditor::tasksChanged(int current)
{
    screenChecks_->invalidate();
    // showTask also restarts the timers, so scheduleUpdate is not called here.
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

// The connected slots use members such as screenChecks_, which are destroyed before QWidget
// deletes its children. A signal from the stack at that point would reach an editor already taken
// apart, hence the disconnects.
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

// This and the file steps that follow, to importTicket, only pass the call and its result through;
// how a step works is decided in TicketFolderActions.
bool TicketEditor::openTicket(const QString& fileName)
{
    return folderActions_->openTicket(fileName);
}

bool TicketEditor::newTicket(const QString& name)
{
    return folderActions_->newTicket(name);
}

bool TicketEditor::makeCopy()
{
    return folderActions_->makeCopy();
}

bool TicketEditor::save()
{
    return folderActions_->save();
}

bool TicketEditor::saveAs(const QString& name)
{
    return folderActions_->saveAs(name);
}

bool TicketEditor::renameTicket(const QString& name)
{
    return folderActions_->renameTicket(name);
}

bool TicketEditor::deleteTicket(bool ask)
{
    return folderActions_->deleteTicket(ask);
}

void TicketEditor::printTicket()
{
    folderActions_->printTicket();
}

bool TicketEditor::importTicket(const QString& file)
{
    return folderActions_->importTicket(file);
}

// Locks or frees the model and the form together. It does not set readOnly_, fileName_ or
// damaged_, yet updateActions reads them, so they must be right before this is called.
void TicketEditor::setEditable(bool editable)
{
    model_->setReadOnly(!editable);
    form_->setEditable(editable);
    updateActions();
}

void TicketEditor::showTask(int n)
{
    // The form changes first: updateActions and the timers' work ask it which task is shown.
    form_->showTask(n);
    updateActions();
    scheduleUpdate();
}

// Copying works from a read-only ticket as well, but not from a damaged one. The pictures are
// copied along with the task, so it can be pasted after another ticket has been opened.
void TicketEditor::copyTask()
{
    if (fileName_.isEmpty() || damaged_)
        return;
    copiedTask_ = model_->task(form_->task());
    copiedPictures_ = document().picturesOf(*copiedTask_);
    updateActions();
    setStatus(tr("Задание %1 скопировано: «Вставить задание» заменит им показанное.").arg(form_->task()));
}

// Returns false when nothing has been copied; otherwise the shown task is replaced, whatever
// number the copied one had.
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

// n counts from 1, so task 3 is at index 2. With no ticket open, or with n out of range, the
// answer is NotReady. Otherwise the values are judged now and joined with what screenChecks_ holds
// for the task.
TaskReadiness TicketEditor::readinessOf(int n) const
{
    if (fileName_.isEmpty() || n < 1 || n > Ticket::TaskCount || n > document().tasks.size())
        return TaskReadiness::NotReady;
    return TaskChecks::readinessOf(document().tasks.at(n - 1), screenChecks_->of(n));
}

// The chooser's marks, from the values and the last checks of the screen.
void TicketEditor::updateReadiness()
{
    // The marks start out unset and stay so when no ticket is open or it is damaged, which differs
    // from a task marked NotReady.
    std::array<std::optional<TaskReadiness>, Ticket::TaskCount> marks{};
    if (!fileName_.isEmpty() && !damaged_) {
        for (int n = 1; n <= Ticket::TaskCount; ++n)
            marks[size_t(n - 1)] = readinessOf(n);
    }
    form_->setReadiness(marks);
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
    // The picture joins the ticket before the task names it. Should the edit below be undone and
    // no other task name the picture, TicketDocument::save leaves it out of the file.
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
    // One file is taken as the ready picture of all the variants, and five are joined into a strip
    // in the order given. Any other number is refused before a picture is made.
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

// The window is looked up here and not in the constructor, because the editor may be put into its
// window only later. The filter must sit on the top-level window, the one that gets the close
// event.
void TicketEditor::showEvent(QShowEvent* event)
{
    window()->installEventFilter(this); // once: a filter installed again moves to the front
    QWidget::showEvent(event);
}


bool TicketEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The question about unsaved changes is asked only for a close of this window. When the user
    // declines, ignoring the event refuses the close, and returning true keeps the window from
    // handling it.
    if (watched == window() && event->type() == QEvent::Close && !folderActions_->confirmDiscard()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Takes exactly one local file, its suffix in any case: "A.DBS" passes, two ticket files together
// do not.
bool isTicketFile(const QList<QUrl>& urls)
{
    return urls.size() == 1 && urls.front().isLocalFile()
           && urls.front().toLocalFile().endsWith(QStringLiteral(".dbs"), Qt::CaseInsensitive);
}

} // namespace

void TicketEditor::dragEnterEvent(QDragEnterEvent* event)
{
    // A ticket file is welcome even while the open ticket is read-only, because it is imported and
    // does not change that ticket; pictures need one that can be edited.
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
        // Links that are not local files are skipped, so the count of five below is of local files
        // alone.
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    // Dropped on the variants' part of the form, or five at once: the
    // variants; otherwise the question picture.
    const QWidget* target = childAt(event->position().toPoint());
    const bool variants = files.size() == 5 || form_->isVariantsPart(target);
    if (files.isEmpty())
        return;
    // Two pictures dropped on the variants' part are refused by importVariantPictures; dropped
    // elsewhere, the first becomes the question picture and the second is not used. The drop is
    // accepted only if the import succeeded.
    if (variants ? importVariantPictures(files) : importQuestionPicture(files.front()))
        event->acceptProposedAction();
}

// Starting a running timer begins its wait anew. With a change every 100 ms neither fires; 150 ms
// after the last one the preview is drawn, and after 600 ms the screen is checked.
void TicketEditor::scheduleUpdate()
{
    previewTimer_->start();
    checkTimer_->start();
}

// Does at once what the timers would do later, and stops them first so that a pending run does not
// repeat it.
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
    // Laying out is done only for a new size, and before the ticket is built: the layout gives the
    // tier whose pictures quizTicket must take.
    if (size != previewSize_) {
        previewScreen_->layOut(size);
        previewSize_ = size;
    }
    const int task = form_->task();
    const Ticket ticket = document().quizTicket(previewScreen_->layout().layoutTier);
    const int right = int(uint8_t(ticket.task(task).rightAnswer));
    // The screen before the answer is asked for with 0. The clamp keeps a stored 0 from being
    // taken for that: 0 becomes 1, and 9 becomes 5.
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

// Shows the findings on the shown task. The values are checked afresh each time, the screen only
// when withScreen is set.
void TicketEditor::updateChecks(bool withScreen)
{
    const int n = form_->task();
    if (fileName_.isEmpty() || n > document().tasks.size()) {
        form_->setChecks({});
        return;
    }
    QHash<TaskField, QStringList> found = TaskChecks::ofValues(document().tasks.at(n - 1));
    if (withScreen) {
        // The marks come after the update, because readinessOf reads the results it has just
        // stored.
        screenChecks_->update(document(), n);
        updateReadiness();
    }
    // Without the screen's checks the last ones of the screen stay. A text
    // too long already says it is cut short.
    const QHash<TaskField, QStringList> screen = screenChecks_->lastOf(n);
    // A field with a finding on its value keeps that one alone; the screen's findings fill only
    // the fields that have none.
    for (auto it = screen.cbegin(); it != screen.cend(); ++it) {
        if (!found.contains(it.key()))
            found[it.key()] << it.value();
    }
    form_->setChecks(found);
}

// The undo stack's clean state is the only measure, so undoing back to the saved point counts as
// unmodified again.
bool TicketEditor::isModified() const
{
    return !model_->undoStack()->isClean();
}

void TicketEditor::setStatus(const QString& text)
{
    QString shown = text;
    // The note goes on a line of its own below the text, or stands alone when the text is empty.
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

// The image at the full size of the chosen screen, not the one scaled into the label, and empty
// with no ticket open. It dates from the last updatePreview, so a change just made appears in it
// only after the timer has fired or checkNow was called.
QImage TicketEditor::previewImage() const
{
    return previewImage_;
}

} // namespace dorvela
