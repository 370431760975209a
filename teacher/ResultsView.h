#pragma once

#include "results/ResultsCharts.h"
#include "results/ResultsFolder.h"
#include "results/ResultsStatistics.h"
#include "results/TaskCatalog.h"

#include <QFutureWatcher>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QBoxLayout;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTableWidget;
QT_END_NAMESPACE

namespace dorvela {

class RecordTableModel;
class TaskChartView;

// The teacher's view of a results folder: the folder (remembered), filters
// by dates, computer, pupil and ticket, and for the records that pass them
// the tasks most often answered wrongly, the pupils, how the tickets ended
// and the records themselves. The folder is read on a worker thread while
// a progress bar runs.
class ResultsView : public QWidget {
    Q_OBJECT
public:
    // catalog: where the tasks' questions and pictures come from.
    explicit ResultsView(TaskCatalog catalog, QWidget* parent = nullptr);
    ~ResultsView() override;

    // Whether a folder opened is the one the program starts on next time.
    enum class Remember { Yes, No };

    // Reads the folder (and remembers it unless told not to); the view shows
    // it when done. A folder given while another is read is read after it,
    // in its place.
    void open(const QString& folder, Remember remember = Remember::Yes);
    const QString& folder() const { return folder_; }

    // The folder the quiz on this computer writes its results to: the view
    // names it under the folder shown, with a link to open it when another
    // folder is shown.
    void setQuizFolder(const QString& folder);
    const QString& quizFolder() const { return quizFolder_; }
    bool loading() const;

    const QList<ResultsCharts::TaskBar>& taskBars() const { return taskBars_; }
    const QList<TicketRecord>& shownRecords() const { return shown_; }
    RecordFilter filter() const;

    // Opens the task of bar i of the tasks chart (counted from the top).
    void openTask(int bar);
    // The class the report names (as typed; empty for the folder's name),
    // remembered for the folder shown.
    QString className() const;
    void setClassName(const QString& name);

    // The printable report of what the view shows, as a PDF file; false
    // with the reason in why.
    bool saveReport(const QString& path, QString& why);

signals:
    // The folder has been read and shown (or could not be read).
    void loaded();
    // The records that pass the filters have been counted and shown.
    void counted();

private:
    // The constructor's parts: the rows above the tabs, the tabs, the
    // controls' connections and the view before a folder is chosen.
    void makeFolderRow(QBoxLayout* layout);
    void makeClassRow(QBoxLayout* layout);
    void makeFilterRow(QBoxLayout* layout);
    void makeStatusRow(QBoxLayout* layout);
    void makeTasksTab(QTabWidget* tabs);
    void makePupilsTab(QTabWidget* tabs);
    void makeEndsTab(QTabWidget* tabs);
    void makeRecordsTab(QTabWidget* tabs);
    void connectControls();
    void showNoFolder();
    void showFileWarnings();

    void chooseFolder();
    void showQuizFolder();
    void readDone();
    void setProgress(int percent);
    void applyFilters();
    void showPupil(int row);
    void askSaveReport();
    void printReport();
    QString reportTitle() const;
    void showClassName();
    void rememberClassName();

    // What a worker hands over after counting: the records that pass a
    // filter, their statistics and chart bars, and the catalog with the
    // ticket files it read.
    struct Counted {
        QList<TicketRecord> shown;
        ResultsStatistics statistics;
        QList<ResultsCharts::TaskBar> taskBars;
        TaskCatalog catalog;
    };
    // ... and after reading: the folder's records, the values the filters
    // offer, and the whole folder counted.
    struct Loaded {
        ResultsRead read;
        QStringList computers, accounts, tickets;
        Counted all;
    };
    static Counted count(const QList<TicketRecord>& records, const RecordFilter& filter, TaskCatalog catalog);
    void countDone();
    void fillFilters(const Loaded& loaded);
    void showCounted(Counted result);

    TaskCatalog catalog_;
    QString folder_;
    QString quizFolder_;
    QString pending_;
    Remember pendingRemember_ = Remember::Yes;
    Remember remembered_ = Remember::Yes; // of the folder shown
    QFutureWatcher<Loaded> watcher_;
    QFutureWatcher<Counted> counting_;
    bool recount_ = false; // the filters changed while counting
    int folderRead_ = 0;   // how many folders have been read and shown
    int countOf_ = 0;      // ... when the count running began
    ResultsRead read_;
    QList<TicketRecord> shown_;
    ResultsStatistics statistics_;
    QList<ResultsCharts::TaskBar> taskBars_;
    bool loading_ = false;
    bool filling_ = false;

    QLineEdit* folderLine_;
    QLineEdit* classLine_;
    QLabel* quizFolderLabel_;
    QPushButton* chooseButton_;
    QPushButton* reloadButton_;
    QPushButton* printButton_;
    QPushButton* pdfButton_;
    QDateEdit* fromEdit_;
    QDateEdit* toEdit_;
    QComboBox* computerBox_;
    QComboBox* accountBox_;
    QComboBox* ticketBox_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* fileWarnings_; // the files someone other than their pupil may have written
    TaskChartView* tasksView_;
    QTableWidget* pupilsTable_;
    QChartView* scoresView_;
    QChartView* endsView_;
    QLineEdit* searchLine_;
    RecordTableModel* recordModel_;
    QSortFilterProxyModel* recordProxy_;
    QTableView* recordsTable_;
};

} // namespace dorvela
