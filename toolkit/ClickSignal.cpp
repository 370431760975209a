#include "toolkit/ClickSignal.h"

#include <QMouseEvent>
#include <QWidget>

TClickSignal::TClickSignal(QWidget* control)
    : QObject(control)
{
    control->installEventFilter(this);
}

TClickSignal* TClickSignal::Of(QWidget* control)
{
    return new TClickSignal(control);
}

bool TClickSignal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* control = qobject_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (control && type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
        && control->rect().contains(mouse->position().toPoint()))
        emit Clicked();
    return true;
}
