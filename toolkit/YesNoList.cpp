#include "toolkit/YesNoList.h"

#include "toolkit/Rounding.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace dorvela {

namespace {
const QColor kText = Qt::white;
const QColor kSelectedText(0xFF, 0xEC, 0x8B);
const QColor kBar(0xA4, 0x34, 0x11);
// In per cent: the bar's reach beside the text of the width of "A", above
// and below it of the text height, and the gap between the lines.
constexpr int kSideSpace = 260;
constexpr int kBarSpace = 10;
constexpr int kLineSpace = 45;
} // namespace

YesNoList::YesNoList(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    hide();
    fitToText();
}

void YesNoList::setCursorPos(int line)
{
    const int before = cursor_;
    cursor_ = std::clamp(line, 1, 2);
    update();
    if (cursor_ != before && QAccessible::isActive()) {
        // A screen reader sees the lines as items: one loses the selection,
        // the other gets it and, in a focused list, the focus.
        QAccessible::State selected;
        selected.selected = true;
        for (int changed : {before, cursor_}) {
            QAccessibleStateChangeEvent event(this, selected);
            event.setChild(changed - 1);
            QAccessible::updateAccessibility(&event);
        }
        if (hasFocus())
            tellFocusedLine();
    }
    emit cursorMoved();
}

void YesNoList::tellFocusedLine()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(cursor_ - 1);
    QAccessible::updateAccessibility(&event);
}

void YesNoList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Qt tells a screen reader of the list's own focus after this event:
    // the line under the cursor is told after that, so that the question
    // opens with its answer ("Да, 1 из 2"), not as a bare list.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            tellFocusedLine();
    });
}

YesNoList::Measures YesNoList::measures() const
{
    const QFontMetrics fm(font());
    const int h = fm.height();
    return {h, kSideSpace * fm.horizontalAdvance(QLatin1Char('A')) / 100, kBarSpace * h / 100,
            roundHalfEven(h * kLineSpace / 100.0)};
}

void YesNoList::fitToText()
{
    const Measures m = measures();
    const QFontMetrics fm(font());
    const int widest = std::max(fm.horizontalAdvance(lineText(1)), fm.horizontalAdvance(lineText(2)));
    resize(2 * m.sideMargin + widest, 2 * m.textHeight + m.lineGap + 2 * m.barReach);
}

QString YesNoList::lineText(int line)
{
    switch (line) {
    case 1:
        return tr("Да");
    case 2:
        return tr("Нет");
    default:
        return QString();
    }
}

int YesNoList::lineAt(int y) const
{
    const int band = height() / 2;
    if (band == 0 || y < 0)
        return 0;
    const int line = y / band + 1;
    return line <= 2 ? line : 0;
}

void YesNoList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics fm(font());
    const Measures m = measures();
    for (int line = 1; line <= 2; ++line) {
        const int top = m.barReach + (line - 1) * m.lineStep();
        const bool underCursor = line == cursor_;
        if (underCursor)
            painter.fillRect(QRect(0, top - m.barReach, width(), m.textHeight + 2 * m.barReach), kBar);
        const QString text = lineText(line);
        painter.setPen(underCursor ? kSelectedText : kText);
        painter.drawText(width() / 2 - fm.horizontalAdvance(text) / 2, top + fm.ascent(), text);
    }
}

void YesNoList::trackTo(int y)
{
    const int line = lineAt(y);
    if (line > 0 && line != cursor_)
        setCursorPos(line);
}

void YesNoList::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        tracking_ = true;
        trackTo(event->position().toPoint().y());
    }
}

void YesNoList::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (tracking_)
        trackTo(event->position().toPoint().y());
}

void YesNoList::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    tracking_ = false;
}

void YesNoList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click as this event only; it
    // answers the list and does not move the cursor (QWidget would make it
    // a press).
    event->accept();
    tracking_ = false;
    emit doubleClicked();
}

void YesNoList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A list that opens or closes is a panel opening or closing.
    emit openedOrClosed();
}

void YesNoList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit openedOrClosed();
}

void YesNoList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitToText();
        update();
    }
}

} // namespace dorvela
