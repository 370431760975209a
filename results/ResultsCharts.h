#pragma once

#include "results/ResultsStatistics.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace dorvela {

class TaskCatalog;

// The charts of the teacher's view and report (Qt Charts), in Russian. Each
// chart is made new and belongs to the caller. Their texts are
// ResultsCharts::tr() with Russian source texts: the teacher reads them in
// Russian whatever the locale.
class ResultsCharts {
    Q_DECLARE_TR_FUNCTIONS(ResultsCharts)

public:
    // The bars of the tasks chart: at most this many, the most often wrong.
    static constexpr int TaskBars = 10;

    // A bar of the tasks chart: the task, its label (the task's title and
    // the beginning of its question, as plain text: DisplayText::plain) and
    // its share of wrong answers.
    struct TaskBar {
        TaskStatistics statistics;
        QString label;
    };

    // The tasks most often answered wrongly, with their labels (most wrong
    // first); tasks no one got wrong are left out.
    static QList<TaskBar> taskBars(const ResultsStatistics& statistics, TaskCatalog& catalog, int bars = TaskBars);
    // Horizontal bars of the share of wrong answers, the first bar at the
    // top. Bar i of the series (from the bottom) is taskBars[size - 1 - i].
    static QChart* tasksChart(const QList<TaskBar>& bars);
    // How the tickets ended, as a pie.
    static QChart* endsChart(const EndCounts& ends);
    // The pupil's scores over time (right answers of the ended tickets).
    static QChart* scoresChart(const PupilStatistics& pupil);

    // The values a chart shows, as one text for its accessible description
    // and the log: "Tickets.dbs, № 3: 60 %; …".
    static QString tasksText(const QList<TaskBar>& bars);
    static QString endsText(const EndCounts& ends);
};

} // namespace dorvela
