/*
 * Watches one control as an event filter and emits a signal for a left release inside its bounds;
 * a double click's release emits again.
 */
#include "toolkit/ClickSignal.h"

#include <QMouseEvent>
#include <QWidget>

namespace dorvela {

ClickSignal::ClickSignal(QWidget* control)
    : QObject(control)
{
    control->installEventFilter(this);
}

ClickSignal* ClickSignal::of(QWidget* control)
{
    return new ClickSignal(control);
}

bool ClickSignal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* control = qobject_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The release also arrives when the pointer has left the pressed control, so the position
    // decides whether it completes a click.
    if (control && type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
        && control->rect().contains(mouse->position().toPoint()))
        emit clicked();
    return true;
}

} // namespace dorvela
