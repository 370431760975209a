#include "teacher/TicketEditor.h"

#include "teacher/TaskChecks.h"
#include "teacher/TaskForm.h"
#include "teacher/TeacherLogging.h"
#include "teacher/TicketModel.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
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
    , ticketFolder_(ticketFolder)
    , password_(password)
    , model_(new TicketModel(this))
    , tickets_(named(new QListWidget, tr("Билеты")))
    , newButton_(named(new QPushButton(tr("&Новый билет")), tr("Новый билет")))
    , copyButton_(named(new QPushButton(tr("Сделать &копию")), tr("Сделать копию")))
    , deleteButton_(named(new QPushButton(tr("&Удалить")), tr("Удалить")))
    , saveButton_(named(new QPushButton(tr("&Сохранить")), tr("Сохранить")))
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
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 4);
    splitter->setSizes({180, 480, 440});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // Undo and redo while the tab has the focus.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this, [this] { model_->undoStack()->undo(); });
    auto* redoKey = new QShortcut(QKeySequence::Redo, this, [this] { model_->undoStack()->redo(); });
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* saveKey = new QShortcut(QKeySequence::Save, this, [this] { save(); });
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);

    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(150);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(600);
    connectControls();

    // The keyboard goes from the list through the buttons and the form to
    // the preview's settings.
    QList<QWidget*> order{tickets_, newButton_, copyButton_, deleteButton_, saveButton_};
    order << form_->focusChain() << screenSize_ << afterAnswer_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setEditable(false);
    refreshList();
    form_->showTask(1);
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
    for (QPushButton* b : {newButton_, copyButton_, deleteButton_, saveButton_})
        left->addWidget(b);
    auto* print = named(new QPushButton(tr("Пе&чать…")), tr("Печать"));
    connect(print, &QPushButton::clicked, this, &TicketEditor::printTicket);
    left->addWidget(print);
    status_->setWordWrap(true);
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
    sizeRow->addWidget(afterAnswer_);
    sizeRow->addStretch();
    right->addLayout(sizeRow);
    preview_->setMinimumSize(320, 240);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    right->addWidget(preview_, 1);
    return column;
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
    connect(copyButton_, &QPushButton::clicked, this, [this] { makeCopy(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTicket(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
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
    scheduleUpdate();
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
    // A draft says on its line that it is one and what it lacks; the quiz
    // does not see it.
    const QStringList drafts = QDir(ticketFolder_).entryList({QStringLiteral("*.dbs.draft")}, QDir::Files, QDir::Name);
    for (const QString& name : drafts) {
        if (!isDraftTicketFile(name))
            continue;
        const QString shortfall = draftShortfall(name);
        auto* item = new QListWidgetItem(tr("%1 — черновик").arg(ticketFileOfDraft(name)) + QLatin1Char('\n') + shortfall,
                                         tickets_);
        item->setData(Qt::UserRole, name);
        const QString why = shortfall + QLatin1Char(' ') + tr("Ученики его не видят, пока билет не готов.");
        item->setToolTip(why);
        item->setData(Qt::AccessibleDescriptionRole, why);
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
    model_->setDocument(document);
    fileName_ = fileName;
    readOnly_ = pathOf(fileName).startsWith(appFolder_) && shippedTicketFiles().contains(fileName);
    setEditable(!readOnly_);
    refreshList();
    showTask(1);
    qCDebug(lcTeacher).noquote() << "tickets opened" << fileName << (readOnly_ ? "read-only" : "editable");
    if (isDraftTicketFile(fileName)) {
        setStatus(tr("Черновик билета %1 открыт.").arg(ticketFileOfDraft(fileName)) + QLatin1Char('\n')
                  + draftStatus(document.readiness(appFolder_)));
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

namespace {

// A file name in folder not taken yet, by a ticket or its draft: base.dbs,
// base 2.dbs, ...
QString freeName(const QString& folder, const QString& base)
{
    QString name = base + QStringLiteral(".dbs");
    for (int n = 2; QFileInfo::exists(folder + name) || QFileInfo::exists(folder + draftTicketFile(name)); ++n)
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
    // Ten empty tasks: a draft until they are filled.
    const QString name = draftTicketFile(freeName(ticketFolder_, tr("Новый_билет")));
    QString error;
    if (!TicketDocument::blank().save(ticketFolder_ + name, password_, error)) {
        setStatus(tr("Билет %1 не записан: %2").arg(ticketFileOfDraft(name), error));
        return false;
    }
    model_->undoStack()->clear();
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
    const QString name =
        freeName(ticketFolder_, QFileInfo(ticketFileOfDraft(fileName_)).completeBaseName() + tr("_копия"));
    QString error;
    QString written;
    if (!writeTicket(name, document().readiness(appFolder_), written, error)) {
        setStatus(tr("Копия %1 не записана: %2").arg(name, error));
        return false;
    }
    model_->undoStack()->clear();
    return openTicket(written);
}

bool TicketEditor::writeTicket(const QString& ticketFile, const TicketReadiness& readiness, QString& written,
                               QString& error)
{
    const QString file = readiness.playable() ? ticketFile : draftTicketFile(ticketFile);
    if (!document().save(ticketFolder_ + file, password_, error))
        return false;
    written = file;
    return true;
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
    if (!writeTicket(ticketFile, readiness, written, error)) {
        setStatus(tr("Билет %1 не сохранён: %2").arg(ticketFile, error));
        return false;
    }
    // The draft finished is the ticket now.
    if (written != fileName_ && isDraftTicketFile(fileName_) && !QFile::remove(ticketFolder_ + fileName_))
        qCWarning(lcTeacher).noquote() << "the draft" << fileName_ << "is not removed";
    fileName_ = written;
    model_->undoStack()->setClean();
    refreshList();
    qCDebug(lcTeacher).noquote() << "tickets saved" << fileName_;
    setStatus(readiness.playable() ? tr("Билет %1 сохранён.").arg(fileName_) : draftStatus(readiness));
    return true;
}

QString TicketEditor::draftStatus(const TicketReadiness& readiness) const
{
    const QString ticketFile = ticketFileOfDraft(fileName_);
    QString text = tr("Билет ещё не готов: %1.").arg(readiness.summary()) + QLatin1Char(' ')
                   + tr("Он сохранён как черновик: ученики его не видят.");
    if (QFileInfo(ticketFolder_ + ticketFile).isFile())
        text += QLatin1Char(' ') + tr("Ученики получают прежний билет %1.").arg(ticketFile);
    return text;
}

QString TicketEditor::draftShortfall(const QString& draftFile)
{
    const QFileInfo info(ticketFolder_ + draftFile);
    DraftRead& read = draftReads_[draftFile];
    if (read.modified == info.lastModified() && read.size == info.size())
        return read.shortfall;
    read.modified = info.lastModified();
    read.size = info.size();
    TicketDocument draft;
    QString error;
    if (!draft.load(info.filePath(), password_, error))
        read.shortfall = tr("Черновик не открывается: %1").arg(error);
    else if (const TicketReadiness readiness = draft.readiness(appFolder_); !readiness.playable())
        read.shortfall = tr("Билет ещё не готов: %1.").arg(readiness.summary());
    else
        read.shortfall = tr("Билет готов: сохраните его, и ученики его увидят.");
    return read.shortfall;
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
    model_->setDocument({});
    setEditable(false);
    refreshList();
    showTask(1);
    setStatus(tr("Билет %1 удалён.").arg(removed));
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
    saveButton_->setEnabled(editable);
    deleteButton_->setEnabled(editable);
    copyButton_->setEnabled(!fileName_.isEmpty());
}

void TicketEditor::showTask(int n)
{
    form_->showTask(n);
    scheduleUpdate();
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
        screenChecks_ = TaskChecks::ofScreen(textsCutShortOn(laidOut, ticket, n));
        screenChecksTask_ = n;
    }
    // Without the screen's checks the last ones of the screen stay.
    if (screenChecksTask_ == n) {
        for (auto it = screenChecks_.cbegin(); it != screenChecks_.cend(); ++it)
            found[it.key()] << it.value();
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
