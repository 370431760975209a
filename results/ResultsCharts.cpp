/*
 * Turns finished statistics into Qt Charts objects and into one-line texts that give the same
 * values in words. For tasks, control passes through taskBars first: it picks and labels the bars,
 * and the one list it returns feeds both tasksChart and tasksText, so picture and text agree. The
 * ticket endings are drawn and worded from one shared table in the same way. Nothing is kept
 * between calls; each chart takes over the series and axes added to it, so deleting the chart
 * frees them too.
 */
#include "results/ResultsCharts.h"

#include "results/DisplayText.h"
#include "results/TaskCatalog.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

namespace dorvela {

namespace {

// The longest question shown in a bar's label.
constexpr qsizetype kQuestionShown = 48;

// The text cut short, then made plain (so no isolate is cut in two).
QString cutText(const QString& text, qsizetype length)
{
    // Line breaks and runs of spaces collapse first, so they do not use up the length. With a
    // limit of 48, a longer text keeps 47 characters plus the ellipsis.
    const QString simple = text.simplified();
    return DisplayText::plain(simple.size() <= length ? simple : simple.left(length - 1) + QChar(0x2026));
}

// The widest line of a bar's label, in characters: a longer label is cut
// by the chart's axis, so it is broken over lines.
constexpr qsizetype kLabelLine = 30;

// The plain label as the axis's rich text, broken between words into lines.
QString labelHtml(const QString& label)
{
    QStringList lines;
    QString line;
    for (const QString& word : label.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the joining space: 20 characters and a word of 10 make 31, so the word starts a
        // new line. A single word longer than the limit is not split and gets a line to itself.
        if (!line.isEmpty() && line.size() + 1 + word.size() > kLabelLine) {
            // Escaped only now, so that the width counts the characters shown and the br tags
            // added later stay markup.
            lines << line.toHtmlEscaped();
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// Each way a ticket ends, its title translated where it is shown.
struct EndSlice {
    const char* title;
    int EndCounts::*count;
};
// The context given here must stay the class's own tr() context, or the titles would not be found
// when tr(e.title) looks them up.
constexpr EndSlice kEndSlices[] = {
    {QT_TRANSLATE_NOOP("ResultsCharts", "закончен"), &EndCounts::finished},
    {QT_TRANSLATE_NOOP("ResultsCharts", "время вышло"), &EndCounts::timeOut},
    {QT_TRANSLATE_NOOP("ResultsCharts", "покинут"), &EndCounts::left},
    {QT_TRANSLATE_NOOP("ResultsCharts", "прерван"), &EndCounts::interrupted},
};

} // namespace

QList<ResultsCharts::TaskBar> ResultsCharts::taskBars(const ResultsStatistics& statistics, TaskCatalog& catalog,
                                                      int bars)
{
    QList<TaskBar> shown;
    // Relies on the statistics listing the tasks most wrong first: the loop stops at the first
    // task without a wrong answer instead of skipping it.
    for (const TaskStatistics& t : statistics.tasks) {
        if (shown.size() >= bars || t.wrong == 0)
            break;
        const QString question = catalog.question(t.task);
        QString label = taskTitle(t.task);
        if (!question.isEmpty())
            label += QStringLiteral(": ") + cutText(question, kQuestionShown);
        shown.append({t, label});
    }
    return shown;
}

QChart* ResultsCharts::tasksChart(const QList<TaskBar>& bars)
{
    auto* chart = new QChart;
    chart->setTitle(tr("Задания по доле неверных ответов"));
    chart->legend()->hide();
    auto* set = new QBarSet(tr("Неверно, %"));
    QStringList labels;
    // Categories are drawn from the bottom up, so the list is walked backwards: of A, B, C, A is
    // added last and lands on top. Value and label are added in the same step, which keeps them
    // paired by index.
    for (auto bar = bars.crbegin(); bar != bars.crend(); ++bar) {
        *set << bar->statistics.wrongPercent();
        // The axis takes its labels as rich text.
        labels << labelHtml(bar->label);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value %"));
    chart->addSeries(series);
    auto* tasks = new QBarCategoryAxis;
    tasks->append(labels);
    // An axis has to be in the chart before a series can be attached to it.
    chart->addAxis(tasks, Qt::AlignLeft);
    series->attachAxis(tasks);
    auto* share = new QValueAxis;
    share->setRange(0, 100);
    // A printf-style format, where the doubled sign prints one percent sign.
    share->setLabelFormat(QStringLiteral("%d %%"));
    share->setTitleText(tr("неверных ответов"));
    chart->addAxis(share, Qt::AlignBottom);
    series->attachAxis(share);
    return chart;
}

QChart* ResultsCharts::endsChart(const EndCounts& ends)
{
    auto* chart = new QChart;
    chart->setTitle(tr("Как закончились билеты"));
    auto* series = new QPieSeries;
    for (const EndSlice& e : kEndSlices) {
        const int count = ends.*e.count;
        QPieSlice* slice = series->append(QStringLiteral("%1: %2").arg(tr(e.title)).arg(count), count);
        // An ending that never occurred has a slice of no width; its label is hidden on the pie,
        // while the legend still lists it with 0.
        slice->setLabelVisible(count > 0);
    }
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChart* ResultsCharts::scoresChart(const PupilStatistics& pupil)
{
    auto* chart = new QChart;
    chart->setTitle(pupil.scores.isEmpty() && !pupil.account.isEmpty()
                        ? tr("%1: нет законченных билетов").arg(DisplayText::html(pupil.account))
                        : tr("Верных ответов в билете: %1").arg(DisplayText::html(pupil.account)));
    chart->legend()->hide();
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(8);
    // The same points go into both series: the line joins them, and the markers keep a lone score
    // visible.
    for (const ScorePoint& p : pupil.scores) {
        line->append(double(p.time.toMSecsSinceEpoch()), p.right);
        points->append(double(p.time.toMSecsSinceEpoch()), p.right);
    }
    chart->addSeries(line);
    chart->addSeries(points);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("dd.MM.yy"));
    // The range is taken from the first and last entries, so the scores must be in order of time.
    if (!pupil.scores.isEmpty()) {
        QDateTime first = pupil.scores.front().time;
        QDateTime last = pupil.scores.back().time;
        // One score, or several at the same instant, would give a range of no width; a day on each
        // side puts the point in the middle.
        if (first == last) {
            first = first.addDays(-1);
            last = last.addDays(1);
        }
        time->setRange(first, last);
    } else {
        time->setVisible(false);
    }
    chart->addAxis(time, Qt::AlignBottom);
    auto* score = new QValueAxis;
    score->setRange(0, 10);
    // Six ticks over 0 to 10 fall on the even numbers 0, 2, 4 and so on, so the whole-number
    // labels are exact.
    score->setTickCount(6);
    score->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(score, Qt::AlignLeft);
    // Both series need both axes, otherwise the markers would not lie on the line.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
        s->attachAxis(time);
        s->attachAxis(score);
    }
    return chart;
}

QString ResultsCharts::tasksText(const QList<TaskBar>& bars)
{
    // Keeps the order of the list, so the text starts with the chart's top bar.
    QStringList parts;
    for (const TaskBar& bar : bars)
        parts << QStringLiteral("%1: %2 %").arg(taskTitle(bar.statistics.task)).arg(bar.statistics.wrongPercent());
    return parts.isEmpty() ? tr("ошибок нет") : parts.join(QStringLiteral("; "));
}

QString ResultsCharts::endsText(const EndCounts& ends)
{
    // Endings with a count of 0 are named too.
    QStringList parts;
    for (const EndSlice& e : kEndSlices)
        parts << QStringLiteral("%1: %2").arg(tr(e.title)).arg(ends.*e.count);
    return parts.join(QStringLiteral("; "));
}

} // namespace dorvela
