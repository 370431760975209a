/*
 * Shows a horizontal bar chart whose bars can be opened by mouse or keyboard. A new chart comes in
 * with the list its bars stand for, and one bar of that list is kept as chosen. Clicks and keys
 * both move the choice through one clamping method, which also updates the accessible description,
 * and opening a bar is reported by a signal carrying its index from the top.
 */
#include "teacher/TaskChartView.h"

#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QKeyEvent>

#include <algorithm>

namespace dorvela {

TaskChartView::TaskChartView(QWidget* parent)
    : QChartView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TaskChartView::showBars(QChart* chart, const QList<ResultsCharts::TaskBar>& bars)
{
    bars_ = bars;
    set_ = nullptr;
    const auto series = chart->series();
    if (!series.isEmpty())
        set_ = static_cast<QHorizontalBarSeries*>(series.first())->barSets().value(0);
    if (set_) {
        // The chosen bar in its own colour darkened, at 3:1 and more
        // against the others.
        set_->setSelectedColor(set_->color().darker(250));
        // The series counts its bars from the bottom.
        connect(set_, &QBarSet::clicked, this, [this](int index) {
            // With 5 bars, series index 4 is the top one: 5 - 1 - 4 = 0.
            const int bar = int(bars_.size()) - 1 - index;
            chooseBar(bar);
            emit barOpened(bar);
        });
    }
    // setChart() hands the previous chart back to the caller, so it is deleted here, after set_
    // has stopped pointing into it.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
    chosen_ = -1;
    chooseBar(0);
}

void TaskChartView::chooseBar(int bar)
{
    if (bars_.isEmpty()) {
        chosen_ = -1;
        setAccessibleDescription(ResultsCharts::tasksText(bars_));
        return;
    }
    // Stepping past an end stays there: Up on bar 0 asks for -1 and gets 0.
    chosen_ = std::clamp(bar, 0, int(bars_.size()) - 1);
    setAccessibleDescription(tr("Полоса %1 из %2: %3")
                                 .arg(chosen_ + 1)
                                 .arg(bars_.size())
                                 .arg(ResultsCharts::tasksText({bars_.at(chosen_)})));
    showChosen();
}

// The chosen bar stands out only while the keys act on it.
void TaskChartView::showChosen()
{
    if (!set_)
        return;
    // selectBar() adds to the selection, so the earlier bar is cleared first.
    set_->deselectAllBars();
    if (hasFocus() && chosen_ >= 0)
        set_->selectBar(int(bars_.size()) - 1 - chosen_);
}

void TaskChartView::keyPressEvent(QKeyEvent* event)
{
    // Arrows and Enter on the numeric keypad carry KeypadModifier, so it alone is let through.
    if (bars_.isEmpty() || event->modifiers() & ~(Qt::KeypadModifier)) {
        QChartView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        chooseBar(chosen_ - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        chooseBar(chosen_ + 1);
        break;
    case Qt::Key_Home:
        chooseBar(0);
        break;
    case Qt::Key_End:
        chooseBar(int(bars_.size()) - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit barOpened(chosen_);
        break;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TaskChartView::focusInEvent(QFocusEvent* event)
{
    QChartView::focusInEvent(event);
    showChosen();
}

void TaskChartView::focusOutEvent(QFocusEvent* event)
{
    QChartView::focusOutEvent(event);
    showChosen();
}

} // namespace dorvela
