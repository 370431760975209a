#pragma once

#include "results/ResultsCharts.h"

#include <QChartView>

QT_BEGIN_NAMESPACE
class QBarSet;
QT_END_NAMESPACE

namespace dorvela {

// The chart of the tasks most often answered wrongly, one bar a task, the
// first at the top. A bar is opened by a click, or from the keyboard: the
// arrows (and Home, End) choose a bar, drawn darker while the chart has
// the focus, and Enter or Space opens it. The accessible
// description tells a screen reader which bar is chosen, as "Полоса 1 из 3:
// Tickets.dbs, № 2: 67 %", anew with each move.
class TaskChartView : public QChartView {
    Q_OBJECT
public:
    explicit TaskChartView(QWidget* parent = nullptr);

    // Shows chart, made by ResultsCharts::tasksChart of bars, with its first
    // bar chosen.
    void showBars(QChart* chart, const QList<ResultsCharts::TaskBar>& bars);
    // The chosen bar, counted from the top; -1 when there is none.
    int chosenBar() const { return chosen_; }
    void chooseBar(int bar);

signals:
    // Bar bar (counted from the top) is to be opened.
    void barOpened(int bar);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showChosen();

    QList<ResultsCharts::TaskBar> bars_;
    QBarSet* set_ = nullptr;
    int chosen_ = -1;
};

} // namespace dorvela
