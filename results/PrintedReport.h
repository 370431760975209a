#pragma once

#include "results/ResultsCharts.h"
#include "results/ResultsFolder.h"
#include "results/ResultsStatistics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QRect;
class QPainter;
QT_END_NAMESPACE

namespace dorvela {

class TaskCatalog;

// The printable report of the filtered records, in Russian: a header (the
// class, the dates, the counts and how the tickets ended), the chart of the
// tasks by share of wrong answers, the hardest tasks with their pictures and
// right answers, and the pupils' table, over as many pages as it takes.
// Every page ends with the class, the time the report was made and
// "Страница N из M"; the pupils' table repeats its header on every page it
// runs onto, and a task with its pictures and the chart are each kept on one
// page. Everything read from a file is drawn as plain text
// (DisplayText::plain). Its texts are PrintedReport::tr() with Russian
// source texts, as the charts' are; a QGuiApplication must exist.
class PrintedReport {
    Q_DECLARE_TR_FUNCTIONS(PrintedReport)

public:
    // How many of the hardest tasks are shown with their pictures.
    static constexpr int HardestShown = 5;

    // title: who the report is of (the class, a folder's name); made: when
    // the report is made, as its pages say.
    PrintedReport(QString title, const QList<TicketRecord>& records, const RecordFilter& filter,
                  TaskCatalog& catalog, QDateTime made = QDateTime::currentDateTime());

    // Paints the report on the device, starting on its current page.
    // False when nothing could be drawn on the device (a printer that does
    // not answer).
    bool paint(QPagedPaintDevice& device) const;
    // Writes the report as a PDF file (A4); false with the reason in why.
    bool writePdf(const QString& path, QString& why) const;

private:
    class Pages;
    struct HardestTask;

    // The report's sections, laid out one under the other.
    void paintHeader(Pages& pages) const;
    void paintChart(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const;
    void paintHardestTasks(Pages& pages, const QList<ResultsCharts::TaskBar>& bars) const;
    void paintHardestTask(Pages& pages, qsizetype number, const TaskStatistics& task) const;
    HardestTask hardestTask(qsizetype number, const TaskStatistics& task) const;
    void paintVariantFrames(Pages& pages, const QRect& box, const TaskStatistics& task, int numbersHeight) const;
    void paintPupils(Pages& pages) const;
    void paintPupilRow(Pages& pages, const QStringList& cells, bool bold) const;
    QString footerText() const;

    QString title_;
    RecordFilter filter_;
    ResultsStatistics statistics_;
    TaskCatalog& catalog_;
    QDateTime made_;
};

} // namespace dorvela
