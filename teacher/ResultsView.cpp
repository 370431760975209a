/*
 * Reads a results folder in a worker thread, then shows its records as charts and tables that the
 * filters narrow. open starts the reading, readDone takes over its result and fills the filters,
 * and showCounted puts the counted records on screen; a changed filter goes through applyFilters
 * and countDone to the same showCounted. One reading and one count run at a time, and a later
 * request waits in pending_ or recount_. The workers get copies of what they need, while the
 * widgets and the shown state change in the view's own thread. Reports are made from that shown
 * state.
 */
#include "teacher/ResultsView.h"

#include "results/DisplayText.h"
#include "results/PrintedReport.h"
#include "teacher/FilterBox.h"
#include "teacher/FocusedTable.h"
#include "teacher/RecordTableModel.h"
#include "teacher/TaskChartView.h"
#include "teacher/TaskDialog.h"
#include "teacher/TeacherLogging.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace dorvela {

namespace {

// Where the chosen folder is remembered.
const QString kFolderKey = QStringLiteral("Results/Folder");

// Where the class name given to a folder is remembered: a key of this
// group for each folder, its clean path percent-encoded (a key may hold
// no slash).
QString classNameKey(const QString& folder)
{
    // Making the path absolute and clean gives one key to different spellings of a folder:
    // /srv/7b/ and /srv/x/../7b both end in %2Fsrv%2F7b.
    return QStringLiteral("Results/ClassNames/")
         + QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(QDir(folder).absolutePath())));
}

// Makes a plain chart view unless a derived type is named. The view has no parent yet: the tab
// widget or splitter it is added to takes it over.
template <class View = QChartView>
View* chartView(const QString& name)
{
    auto* view = new View;
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setMinimumSize(320, 240);
    return view;
}

// Puts the chart in the view, deleting the one it showed.
void showChart(QChartView* view, QChart* chart)
{
    // setChart hands the previous chart back to the caller, so it is fetched first and deleted
    // once the view no longer uses it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

// Refills a filter and keeps its choice where the new names still hold it. The box signals index
// changes meanwhile, so the caller has to hold off applyFilters, as fillFilters does with
// filling_.
void fillBox(QComboBox* box, const QString& all, QStringList names)
{
    const QVariant kept = box->currentData();
    box->clear();
    // This first line carries no data, which is how filter and the lookup below tell it from a
    // name.
    box->addItem(all);
    names.sort();
    // The raw name travels as the line's data, and the text shown is only for reading; filtering
    // and findData thus work on the name as recorded.
    for (const QString& name : names)
        box->addItem(DisplayText::plain(name), name);
    // A name no longer present gives -1, which the next line turns into 0, the line for all.
    const int index = kept.isValid() ? box->findData(kept) : 0;
    box->setCurrentIndex(std::max(index, 0));
}

// A warning whose text holds a path or a name: never taken for rich text.
void warnPlain(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString missedText(const PupilStatistics& pupil)
{
    QStringList parts;
    for (const MissedTask& m : pupil.missed)
        parts << QStringLiteral("%1 (%2)").arg(taskTitle(m.task)).arg(m.times);
    return parts.join(QStringLiteral("; "));
}

} // namespace

// The make functions create the widgets that connectControls and showNoFolder then use through the
// members, so those two come last. Widgets made without a parent get one when their layout or tab
// widget is attached.
ResultsView::ResultsView(TaskCatalog catalog, QWidget* parent)
    : QWidget(parent)
    , catalog_(std::move(catalog))
{
    auto* layout = new QVBoxLayout(this);
    makeFolderRow(layout);
    makeFilterRow(layout);
    makeStatusRow(layout);
    auto* tabs = new QTabWidget;
    makeTasksTab(tabs);
    makePupilsTab(tabs);
    makeEndsTab(tabs);
    makeRecordsTab(tabs);
    layout->addWidget(tabs, 1);
    connectControls();
    showNoFolder();
}

// The folder shown, its buttons and, beneath, the quiz's own folder.
void ResultsView::makeFolderRow(QBoxLayout* layout)
{
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Папка результатов:")));
    folderLine_ = new QLineEdit;
    folderLine_->setReadOnly(true);
    folderLine_->setAccessibleName(tr("Папка результатов"));
    folderRow->addWidget(folderLine_, 1);
    chooseButton_ = new QPushButton(tr("Выбрать…"));
    reloadButton_ = new QPushButton(tr("Обновить"));
    folderRow->addWidget(chooseButton_);
    folderRow->addWidget(reloadButton_);
    printButton_ = new QPushButton(tr("Печать…"));
    pdfButton_ = new QPushButton(tr("Сохранить в PDF…"));
    folderRow->addWidget(printButton_);
    folderRow->addWidget(pdfButton_);
    layout->addLayout(folderRow);
    // Called here so that the class row falls between the folder row and the label about the
    // quiz's folder.
    makeClassRow(layout);
    quizFolderLabel_ = new QLabel;
    quizFolderLabel_->setAccessibleName(tr("Папка результатов викторины"));
    // Lets the link in the text be followed by mouse and by keyboard.
    quizFolderLabel_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    quizFolderLabel_->setWordWrap(true);
    quizFolderLabel_->hide();
    layout->addWidget(quizFolderLabel_);
}

// The class the folder's records are of, as the report names it.
void ResultsView::makeClassRow(QBoxLayout* layout)
{
    auto* classRow = new QHBoxLayout;
    auto* label = new QLabel(tr("&Класс:"));
    classLine_ = new QLineEdit;
    classLine_->setAccessibleName(tr("Класс"));
    classLine_->setToolTip(tr("Как отчёт называет класс этой папки; запоминается для каждой папки"));
    classLine_->setMaxLength(200);
    // The label's mnemonic moves the focus to this line.
    label->setBuddy(classLine_);
    classRow->addWidget(label);
    classRow->addWidget(classLine_, 1);
    classRow->addStretch(2);
    layout->addLayout(classRow);
}

// The filters: dates, computer, pupil and ticket.
void ResultsView::makeFilterRow(QBoxLayout* layout)
{
    auto* filterRow = new QHBoxLayout;
    fromEdit_ = new QDateEdit;
    toEdit_ = new QDateEdit;
    for (QDateEdit* edit : {fromEdit_, toEdit_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    fromEdit_->setAccessibleName(tr("С даты"));
    toEdit_->setAccessibleName(tr("По дату"));
    computerBox_ = new FilterBox(tr("Компьютер"));
    accountBox_ = new FilterBox(tr("Ученик"));
    ticketBox_ = new FilterBox(tr("Билет"));
    filterRow->addWidget(new QLabel(tr("С")));
    filterRow->addWidget(fromEdit_);
    filterRow->addWidget(new QLabel(tr("по")));
    filterRow->addWidget(toEdit_);
    // A box's label names it to a screen reader too (the dates' short
    // labels would stand for their fuller names).
    for (QComboBox* box : {computerBox_, accountBox_, ticketBox_}) {
        // The visible label is made from the accessible name, so the two cannot differ.
        auto* label = new QLabel(box->accessibleName() + u':');
        label->setBuddy(box);
        filterRow->addWidget(label);
        filterRow->addWidget(box, 1);
    }
    layout->addLayout(filterRow);
}

// The reading's progress and what came of it.
void ResultsView::makeStatusRow(QBoxLayout* layout)
{
    auto* statusRow = new QHBoxLayout;
    progress_ = new QProgressBar;
    // Matches the whole percents that the reading's worker posts to setProgress.
    progress_->setRange(0, 100);
    progress_->setAccessibleName(tr("Чтение папки"));
    progress_->hide();
    status_ = new QLabel;
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    statusRow->addWidget(progress_);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow);
    fileWarnings_ = new QLabel;
    fileWarnings_->setWordWrap(true);
    fileWarnings_->setTextFormat(Qt::PlainText);
    fileWarnings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileWarnings_->setStyleSheet(QStringLiteral("color: #a00000"));
    fileWarnings_->setAccessibleName(tr("Файлы, которые мог изменить не их ученик"));
    fileWarnings_->hide();
    layout->addWidget(fileWarnings_);
}

// The files of the folder that someone other than their pupil may have
// written, each with what was found, under the status line.
void ResultsView::showFileWarnings()
{
    // The label lists at most ten files: with 13 warnings the heading says 13, ten lines follow,
    // and the last line speaks of 3 more. The log below gets all of them.
    constexpr qsizetype kShown = 10;
    const QList<JournalFileWarning>& warnings = read_.fileWarnings;
    QStringList lines;
    lines << tr("Внимание: эти файлы мог изменить или подложить не их ученик (%1):").arg(warnings.size());
    for (qsizetype i = 0; i < std::min(warnings.size(), kShown); ++i)
        lines << QStringLiteral("• %1 — %2").arg(DisplayText::plain(warnings[i].file), warnings[i].text);
    if (warnings.size() > kShown)
        lines << tr("…и ещё %1 (все — во всплывающей подсказке строки состояния).").arg(warnings.size() - kShown);
    fileWarnings_->setText(lines.join(u'\n'));
    // With no warnings the heading has been built around a zero, so the label must be hidden, not
    // just left.
    fileWarnings_->setVisible(!warnings.isEmpty());
    for (const JournalFileWarning& w : warnings)
        qCInfo(lcTeacher).noquote() << "file warning" << w.file << ':' << w.text;
}

void ResultsView::makeTasksTab(QTabWidget* tabs)
{
    tasksView_ = chartView<TaskChartView>(tr("Задания по доле неверных ответов"));
    tasksView_->setToolTip(tr("Щёлкните по полосе или выберите её стрелками и нажмите Enter, чтобы открыть "
                              "задание"));
    tabs->addTab(tasksView_, tr("Задания"));
}

// The pupils' table above the scores of the pupil chosen in it.
void ResultsView::makePupilsTab(QTabWidget* tabs)
{
    auto* pupils = new QSplitter(Qt::Vertical);
    // Four columns and no rows yet; showCounted sets the rows. A row's number is also the pupil's
    // index in statistics_.pupils, which showPupil depends on.
    pupilsTable_ = new FocusedTable<QTableWidget>(0, 4);
    pupilsTable_->setHorizontalHeaderLabels({tr("Ученик"), tr("Билетов"),
                                             tr("Средний балл"),
                                             tr("Чаще всего ошибается")});
    pupilsTable_->setAccessibleName(tr("Ученики"));
    pupilsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pupilsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    pupilsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    pupilsTable_->verticalHeader()->hide();
    pupilsTable_->horizontalHeader()->setStretchLastSection(true);
    // The widths are fitted to the first hundred rows, not to every pupil of a school.
    pupilsTable_->horizontalHeader()->setResizeContentsPrecision(100);
    scoresView_ = chartView(tr("Баллы ученика по времени"));
    pupils->addWidget(pupilsTable_);
    pupils->addWidget(scoresView_);
    tabs->addTab(pupils, tr("Ученики"));
}

void ResultsView::makeEndsTab(QTabWidget* tabs)
{
    endsView_ = chartView(tr("Как закончились билеты"));
    tabs->addTab(endsView_, tr("Окончания"));
}

// The records that pass the filters, searched by a line above them.
void ResultsView::makeRecordsTab(QTabWidget* tabs)
{
    auto* records = new QWidget;
    auto* recordsLayout = new QVBoxLayout(records);
    searchLine_ = new QLineEdit;
    searchLine_->setPlaceholderText(tr("Поиск по всем столбцам"));
    searchLine_->setAccessibleName(tr("Поиск записей"));
    searchLine_->setClearButtonEnabled(true);
    recordModel_ = new RecordTableModel(this);
    recordProxy_ = new QSortFilterProxyModel(this);
    recordProxy_->setSourceModel(recordModel_);
    // Minus one makes the proxy search all columns instead of one.
    recordProxy_->setFilterKeyColumn(-1);
    recordProxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    recordsTable_ = new FocusedTable<QTableView>;
    recordsTable_->setModel(recordProxy_);
    // The model sorts itself; the proxy only searches.
    recordsTable_->horizontalHeader()->setSectionsClickable(true);
    recordsTable_->horizontalHeader()->setSortIndicatorShown(true);
    // Set before the connection below, so it starts no sort; it agrees with the model's initial
    // column 0, descending.
    recordsTable_->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    // Goes to the source model, past the proxy. The column numbers agree because the proxy hides
    // rows, not columns.
    connect(recordsTable_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, recordModel_,
            &RecordTableModel::sort);
    recordsTable_->verticalHeader()->hide();
    recordsTable_->setAccessibleName(tr("Записи"));
    recordsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    recordsLayout->addWidget(searchLine_);
    recordsLayout->addWidget(recordsTable_);
    tabs->addTab(records, tr("Записи"));
}

void ResultsView::connectControls()
{
    connect(chooseButton_, &QPushButton::clicked, this, &ResultsView::chooseFolder);
    // Passes on how the folder was opened, so that reloading a folder that was not to be
    // remembered does not store it.
    connect(reloadButton_, &QPushButton::clicked, this, [this] { open(folder_, remembered_); });
    // The link's address is ignored; the folder opened is the one last given to setQuizFolder.
    connect(quizFolderLabel_, &QLabel::linkActivated, this, [this] { open(quizFolder_); });
    connect(printButton_, &QPushButton::clicked, this, &ResultsView::printReport);
    connect(pdfButton_, &QPushButton::clicked, this, &ResultsView::askSaveReport);
    // The finished signals arrive in the view's thread, so readDone and countDone may touch
    // widgets.
    connect(&watcher_, &QFutureWatcher<Loaded>::finished, this, &ResultsView::readDone);
    connect(&counting_, &QFutureWatcher<Counted>::finished, this, &ResultsView::countDone);
    for (QDateEdit* edit : {fromEdit_, toEdit_})
        connect(edit, &QDateEdit::dateChanged, this, &ResultsView::applyFilters);
    for (QComboBox* box : {computerBox_, accountBox_, ticketBox_})
        connect(box, &QComboBox::currentIndexChanged, this, &ResultsView::applyFilters);
    // Takes the typed text literally, not as a pattern. The search narrows just the table: shown_,
    // and with it the charts and reports, stays as it is.
    connect(searchLine_, &QLineEdit::textChanged, recordProxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(pupilsTable_, &QTableWidget::currentCellChanged, this, [this](int row) { showPupil(row); });
    // textEdited fires for typing but not for setText. With textChanged, showClassName would write
    // back what it had just read from the settings.
    connect(classLine_, &QLineEdit::textEdited, this, &ResultsView::rememberClassName);
    connect(tasksView_, &TaskChartView::barOpened, this, &ResultsView::openTask);
}

// Before a folder is chosen: empty charts, nothing to reload or print.
void ResultsView::showNoFolder()
{
    // The button for choosing a folder stays enabled, as the way out of this state.
    for (QPushButton* button : {reloadButton_, printButton_, pdfButton_})
        button->setEnabled(false);
    classLine_->setEnabled(false);
    tasksView_->showBars(ResultsCharts::tasksChart({}), {});
    tasksView_->setAccessibleDescription({});
    showChart(endsView_, ResultsCharts::endsChart({}));
    showChart(scoresView_, ResultsCharts::scoresChart({}));
    status_->setText(tr("Выберите папку результатов."));
    fileWarnings_->hide();
}

// The reading's worker holds a bare pointer to this view for posting progress, so the view may not
// go before it ends. The wait blocks for as long as the work still takes. Progress calls queued
// but not yet delivered are dropped with their receiver.
ResultsView::~ResultsView()
{
    // The workers report to this view: they must end first.
    watcher_.waitForFinished();
    counting_.waitForFinished();
}

bool ResultsView::loading() const
{
    // A flag and not the watcher's state: it stays set from open until readDone runs, which covers
    // the moment when the worker has ended but its result has not been taken.
    return loading_;
}

void ResultsView::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Папка результатов"), folder_);
    if (!chosen.isEmpty())
        open(chosen);
}

void ResultsView::setQuizFolder(const QString& folder)
{
    quizFolder_ = folder;
    showQuizFolder();
}

void ResultsView::showQuizFolder()
{
    if (quizFolder_.isEmpty()) {
        quizFolderLabel_->hide();
        return;
    }
    // Clean paths are compared, so a trailing slash does not make the same folder look like
    // another.
    const bool shown = !folder_.isEmpty() && QDir::cleanPath(folder_) == QDir::cleanPath(quizFolder_);
    // The label may hold a link and is read as rich text, hence the escaping of the path.
    QString text = tr("Викторина на этом компьютере записывает результаты в папку %1")
                       .arg(QDir::toNativeSeparators(quizFolder_).toHtmlEscaped());
    text += shown ? tr(" (она и показана).")
                  : tr(". <a href=\"quiz-folder\">Открыть её</a>");
    quizFolderLabel_->setText(text);
    quizFolderLabel_->show();
}

// Starts reading a folder, or notes it for later when a reading is under way. The records shown
// before stay on screen until readDone replaces them.
void ResultsView::open(const QString& folder, Remember remember)
{
    if (folder.isEmpty())
        return;
    if (loading()) {
        // The folder being read is of no more interest: this one is read next.
        pending_ = folder;
        // Just the last request is kept: if B and then C are asked for while A is being read, C is
        // read next and B never.
        pendingRemember_ = remember;
        return;
    }
    // Set before showClassName and showQuizFolder, which both look at folder_.
    folder_ = folder;
    remembered_ = remember;
    loading_ = true;
    if (remember == Remember::Yes)
        QSettings().setValue(kFolderKey, folder);
    folderLine_->setText(folder);
    showClassName();
    showQuizFolder();
    // Reports are off during the reading too, since folder_ already names the new folder while
    // shown_ still holds the old records.
    for (QPushButton* button : {chooseButton_, reloadButton_, printButton_, pdfButton_})
        button->setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    status_->setText(tr("Чтение папки…"));
    fileWarnings_->hide();
    qCInfo(lcTeacher).noquote() << "reading" << folder;
    // The worker's threads tell each whole percent once, never a smaller one
    // after a larger; the view takes it in its own thread.
    auto shown = std::make_shared<std::atomic<int>>(0);
    // The ticket files the records name are read there too (a password's
    // key derivation takes a while), into a catalog of the worker's own.
    watcher_.setFuture(QtConcurrent::run([this, folder, shown, catalog = catalog_]() mutable {
        // From here on the code runs in a worker thread. It uses this just to post progress and
        // touches no widget; the folder, the counter and the catalog are its own copies, and
        // mutable lets it change that catalog.
        Loaded loaded;
        loaded.read = readResultsFolder(folder, {}, [this, shown](qint64 done, qint64 total) {
            // Rounds down, so 2 of 3 gives 66; an empty total counts as done and avoids dividing
            // by zero.
            const int percent = total == 0 ? 100 : int(done * 100 / total);
            int before = shown->load();
            // A failed exchange loads the stored value into before. A thread holding 42 that finds
            // 45 stored meanwhile leaves the loop and posts nothing.
            while (percent > before && !shown->compare_exchange_weak(before, percent)) {
            }
            // After a successful exchange before still holds the old, smaller value, so this is
            // true just for the thread that raised the counter.
            if (percent > before)
                QMetaObject::invokeMethod(this, [this, percent] { setProgress(percent); }, Qt::QueuedConnection);
        });
        // Sets reduce the names to one of each for the filter boxes.
        QSet<QString> computers, accounts, tickets;
        for (const TicketRecord& r : std::as_const(loaded.read.records)) {
            computers.insert(r.computer);
            accounts.insert(r.account);
            tickets.insert(r.ticketFile);
        }
        // One task per distinct ticket is asked for and the answer dropped; what matters is what
        // the catalog keeps from the call.
        for (const QString& ticket : std::as_const(tickets))
            catalog.task({ticket, 1});
        loaded.computers = computers.values();
        loaded.accounts = accounts.values();
        loaded.tickets = tickets.values();
        // What the filters show once filled: every record.
        RecordFilter all;
        // Takes the first and last records as the earliest and latest, so the list has to be in
        // order of time; fillFilters relies on the same. With no records the dates keep the
        // filter's defaults.
        if (!loaded.read.records.isEmpty()) {
            all.from = loaded.read.records.front().time.date();
            all.to = loaded.read.records.back().time.date();
        }
        // Gives the catalog away; it comes back inside the result, and showCounted makes it the
        // view's.
        loaded.all = count(loaded.read.records, all, std::move(catalog));
        return loaded;
    }));
}

void ResultsView::setProgress(int percent)
{
    // A percent delivered when no reading is under way is ignored.
    if (loading())
        progress_->setValue(percent);
}

void ResultsView::readDone()
{
    // Cleared before anything else: open below would otherwise see a reading under way and only
    // queue the folder again.
    loading_ = false;
    if (!pending_.isEmpty()) {
        // The exchange empties pending_ before open runs, so the request is served once. The
        // result just read is never shown.
        open(std::exchange(pending_, QString()), pendingRemember_);
        return;
    }
    Loaded done = watcher_.result();
    // Comes before fillFilters, which takes its dates from read_.
    read_ = std::move(done.read);
    progress_->hide();
    for (QPushButton* button : {chooseButton_, reloadButton_, printButton_, pdfButton_})
        button->setEnabled(true);
    fillFilters(done);
    // A count still running is of the folder before.
    ++folderRead_;
    // A pending recount was asked for over the records just replaced. The increment above makes
    // countDone drop the result of a count still running.
    recount_ = false;
    showCounted(std::move(done.all));
    // The reader's own words on what it skipped are in the tooltip.
    QStringList notes;
    notes << tr("Записей в папке: %1.").arg(read_.records.size());
    // A missing folder is told instead of the files that could not be read, not along with them.
    if (!QFileInfo(folder_).isDir())
        notes << tr("Такой папки нет.");
    else if (!read_.errors.isEmpty())
        notes << tr("Не прочитано файлов: %1 (подробности во всплывающей подсказке).")
                     .arg(read_.errors.size());
    if (!read_.warnings.isEmpty())
        notes << tr("Предупреждений: %1 (повреждённые строки пропущены; подробности во всплывающей "
                    "подсказке).")
                     .arg(read_.warnings.size());
    status_->setText(notes.join(u' '));
    showFileWarnings();
    const QStringList readerNotes = read_.errors + read_.warnings + read_.notes;
    // A tooltip takes what looks like markup for rich text.
    status_->setToolTip(readerNotes.isEmpty() ? QString()
                                              : Qt::convertFromPlainText(DisplayText::lines(readerNotes.join(u'\n'))));
    for (const QString& note : readerNotes)
        qCDebug(lcTeacher).noquote() << "note" << note;
    qCInfo(lcTeacher).noquote() << QStringLiteral("loaded records=%1 errors=%2 warnings=%3")
                                       .arg(read_.records.size())
                                       .arg(read_.errors.size())
                                       .arg(read_.warnings.size());
    // Sent last, when the filters, charts, notes and tooltip are in place; counted has been sent
    // before it, from showCounted.
    emit loaded();
}

void ResultsView::fillFilters(const Loaded& loaded)
{
    // Each change below signals applyFilters, which returns at once while this is set; without it
    // a half-filled set of filters would start a count.
    filling_ = true;
    fillBox(computerBox_, tr("все"), loaded.computers);
    fillBox(accountBox_, tr("все"), loaded.accounts);
    fillBox(ticketBox_, tr("все"), loaded.tickets);
    const QDate first = read_.records.isEmpty() ? QDate::currentDate() : read_.records.front().time.date();
    const QDate last = read_.records.isEmpty() ? QDate::currentDate() : read_.records.back().time.date();
    // The range comes before the dates, which the old folder's limits could otherwise hold back.
    for (QDateEdit* edit : {fromEdit_, toEdit_})
        edit->setDateRange(first, last);
    fromEdit_->setDate(first);
    toEdit_->setDate(last);
    filling_ = false;
}

RecordFilter ResultsView::filter() const
{
    RecordFilter f;
    f.from = fromEdit_->date();
    f.to = toEdit_->date();
    // The line for all has no data, so its string is empty.
    f.computer = computerBox_->currentData().toString();
    f.account = accountBox_->currentData().toString();
    f.ticket = ticketBox_->currentData().toString();
    return f;
}

// Works on its arguments alone, which lets both workers call it away from the view's thread. The
// statistics are of the records that pass the filter, and the bars are made from those statistics.
// The catalog is taken by value and returned with the result.
ResultsView::Counted ResultsView::count(const QList<TicketRecord>& records, const RecordFilter& filter,
                                        TaskCatalog catalog)
{
    Counted result;
    result.shown = filtered(records, filter);
    result.statistics = ResultsStatistics::of(result.shown);
    result.taskBars = ResultsCharts::taskBars(result.statistics, catalog);
    result.catalog = std::move(catalog);
    return result;
}

// A hundred thousand records take a while to count: a worker counts them
// while the window shows what it showed. Filters changed meanwhile are
// counted when it is done, once, as they are then.
void ResultsView::applyFilters()
{
    // During a reading nothing is counted: its worker delivers a count of its own.
    if (filling_ || loading())
        return;
    // However many changes come during one count, they leave one flag and so lead to one more
    // count, with the filters read when it starts.
    if (counting_.isRunning()) {
        recount_ = true;
        return;
    }
    // Marks which reading the count belongs to, for countDone to compare.
    countOf_ = folderRead_;
    // The arguments are copied into the task. The list shares its data, so this is cheap, and a
    // later change of read_ leaves the worker's copy alone.
    counting_.setFuture(QtConcurrent::run(&ResultsView::count, read_.records, filter(), catalog_));
}

void ResultsView::countDone()
{
    // The flag is cleared before applyFilters, which may set it again. The finished result is
    // passed over, as the filters have changed since it began.
    if (std::exchange(recount_, false)) {
        applyFilters();
        return;
    }
    // A count begun after reading 3 finds folderRead_ at 4 if another folder came in meanwhile,
    // and is dropped.
    if (countOf_ == folderRead_ && !loading())
        showCounted(counting_.result());
}

// Replaces the whole shown state, then redraws from it. The members come first because showPupil,
// openTask and the reports read them, and the table's signals can call showPupil while it is being
// filled.
void ResultsView::showCounted(Counted result)
{
    shown_ = std::move(result.shown);
    statistics_ = std::move(result.statistics);
    taskBars_ = std::move(result.taskBars);
    catalog_ = std::move(result.catalog);
    // Chart and list go in together: the bar number that barOpened later reports is an index into
    // taskBars_.
    tasksView_->showBars(ResultsCharts::tasksChart(taskBars_), taskBars_);
    for (qsizetype i = 0; i < taskBars_.size(); ++i) {
        const TaskStatistics& t = taskBars_.at(i).statistics;
        qCDebug(lcTeacher).noquote()
            << QStringLiteral("chart=tasks bar=%1 ticket=%2 task=%3 wrong=%4 answered=%5 percent=%6")
                   .arg(i + 1)
                   .arg(t.task.ticket)
                   .arg(t.task.number)
                   .arg(t.wrong)
                   .arg(t.answered)
                   .arg(t.wrongPercent());
    }
    qCDebug(lcTeacher).noquote()
        << QStringLiteral("chart=tasks bars=%1 records=%2").arg(taskBars_.size()).arg(shown_.size());

    showChart(endsView_, ResultsCharts::endsChart(statistics_.ends));
    const QString endsText = ResultsCharts::endsText(statistics_.ends);
    endsView_->setAccessibleDescription(endsText);
    const EndCounts& e = statistics_.ends;
    qCDebug(lcTeacher).noquote() << QStringLiteral("chart=ends finished=%1 timeout=%2 left=%3 interrupted=%4")
                                        .arg(e.finished)
                                        .arg(e.timeOut)
                                        .arg(e.left)
                                        .arg(e.interrupted);

    // With sorting on, setItem could move a row in the middle of filling, and a row's number would
    // no longer be the pupil's index.
    pupilsTable_->setSortingEnabled(false);
    pupilsTable_->setRowCount(int(statistics_.pupils.size()));
    for (int row = 0; row < statistics_.pupils.size(); ++row) {
        const PupilStatistics& p = statistics_.pupils.at(row);
        auto* tickets = new QTableWidgetItem;
        // Stored as a number, not as text.
        tickets->setData(Qt::DisplayRole, p.tickets);
        // A pupil with no ended ticket has no average, so a dash stands there instead of a zero.
        auto* average = new QTableWidgetItem(p.ended == 0 ? QStringLiteral("—")
                                                          : RussianNumbers::decimal(p.averageScore));
        // The table owns its items and deletes the one that setItem replaces.
        pupilsTable_->setItem(row, 0, new QTableWidgetItem(DisplayText::plain(p.account)));
        pupilsTable_->setItem(row, 1, tickets);
        pupilsTable_->setItem(row, 2, average);
        pupilsTable_->setItem(row, 3, new QTableWidgetItem(missedText(p)));
    }
    pupilsTable_->resizeColumnsToContents();
    pupilsTable_->horizontalHeader()->setStretchLastSection(true);
    // Called directly because selectRow sends no signal when row 0 was current already, which
    // would leave the former pupil's chart standing. With no pupils, -1 clears the chart.
    showPupil(statistics_.pupils.isEmpty() ? -1 : 0);
    if (!statistics_.pupils.isEmpty())
        pupilsTable_->selectRow(0);

    recordModel_->setRecords(shown_);
    emit counted();
}

void ResultsView::showPupil(int row)
{
    // The table signals -1 when it has no current cell, and that too ends in an empty chart.
    if (row < 0 || row >= statistics_.pupils.size()) {
        showChart(scoresView_, ResultsCharts::scoresChart({}));
        return;
    }
    const PupilStatistics& pupil = statistics_.pupils.at(row);
    showChart(scoresView_, ResultsCharts::scoresChart(pupil));
    QStringList points;
    for (const ScorePoint& p : pupil.scores)
        points << QStringLiteral("%1: %2").arg(p.time.toString(QStringLiteral("dd.MM.yyyy"))).arg(p.right);
    // Gives a screen reader the chart's points as text, a date and the number of right answers for
    // each.
    scoresView_->setAccessibleDescription(points.join(QStringLiteral("; ")));
}

void ResultsView::openTask(int bar)
{
    // The index comes in by signal, so it is checked against the bars now held.
    if (bar < 0 || bar >= taskBars_.size())
        return;
    qCDebug(lcTeacher).noquote() << QStringLiteral("task ticket=%1 task=%2")
                                        .arg(taskBars_.at(bar).statistics.task.ticket)
                                        .arg(taskBars_.at(bar).statistics.task.number);
    auto* dialog = new TaskDialog(taskBars_.at(bar).statistics, catalog_, this);
    // show does not wait, so the dialog outlives this function: closing deletes it, or else the
    // view does as its parent. Several tasks can be open at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("taskDialog"));
    dialog->show();
}

QString ResultsView::reportTitle() const
{
    // Spaces around and within the name are tidied first, so a line of spaces alone counts as no
    // name.
    const QString given = classLine_->text().simplified();
    // The path is cleaned because a trailing slash would leave fileName empty: /srv/7b/ gives 7b.
    return given.isEmpty() ? QFileInfo(QDir::cleanPath(folder_)).fileName() : given;
}

QString ResultsView::className() const
{
    return classLine_->text();
}

void ResultsView::setClassName(const QString& name)
{
    classLine_->setText(name);
    // setText does not fire textEdited, so the name has to be stored here explicitly.
    rememberClassName();
}

// The class name remembered for the folder shown, the folder's own name
// offered where there is none.
void ResultsView::showClassName()
{
    // A folder without a stored name gives an empty line, and the placeholder then shows the same
    // name that reportTitle falls back to.
    classLine_->setText(QSettings().value(classNameKey(folder_)).toString());
    classLine_->setPlaceholderText(QFileInfo(QDir::cleanPath(folder_)).fileName());
    classLine_->setEnabled(true);
}

void ResultsView::rememberClassName()
{
    // An empty path would stand for the current directory and store the name under that.
    if (folder_.isEmpty())
        return;
    const QString name = classLine_->text().simplified();
    QSettings settings;
    // Clearing the line removes the key, so no empty names pile up in the settings.
    if (name.isEmpty())
        settings.remove(classNameKey(folder_));
    else
        settings.setValue(classNameKey(folder_), name);
}

bool ResultsView::saveReport(const QString& path, QString& why)
{
    // Takes the title, records and filter as they stand at the call. On failure the text in why is
    // what askSaveReport shows.
    return PrintedReport(reportTitle(), shown_, filter(), catalog_).writePdf(path, why);
}

void ResultsView::askSaveReport()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Сохранить отчёт"),
                                                      tr("Результаты.pdf"),
                                                      tr("Документы PDF (*.pdf)"));
    // Empty means that the teacher cancelled.
    if (path.isEmpty())
        return;
    QString why;
    if (!saveReport(path, why))
        warnPlain(this, tr("Отчёт не сохранён"), why);
}

void ResultsView::printReport()
{
    QPrinter printer;
    printer.setDocName(tr("Результаты: %1").arg(reportTitle()));
    QPrintDialog dialog(&printer, this);
    // The dialog writes its choices into the printer object, which is then painted on. The report
    // is built only after acceptance, so cancelling brings no warning.
    if (dialog.exec() == QDialog::Accepted && !PrintedReport(reportTitle(), shown_, filter(), catalog_).paint(printer))
        warnPlain(this, tr("Печать"), tr("Отчёт не напечатан: принтер «%1» недоступен.").arg(printer.printerName()));
}

} // namespace dorvela
