#include "toolkit/ClickSequenceGuard.h"

#include "toolkit/ClickSequence.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace dorvela {

ClickSequenceGuard::ClickSequenceGuard(QWidget* window, ClickSequence& sequence)
    : QObject(window)
    , window_(window)
    , sequence_(sequence)
{
    QCoreApplication::instance()->installEventFilter(this);
}

const QWidget* ClickSequenceGuard::controlAt(QPointF globalPos) const
{
    // The control Qt picks for a press there; the same for every step of a
    // press that travels up to the parents, so each step agrees.
    const QWidget* control = window_->childAt(window_->mapFromGlobal(globalPos).toPoint());
    return control ? control : window_;
}

bool ClickSequenceGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    bool counts = true;
    if (type == QEvent::MouseButtonPress) {
        // Only the first button down begins a sequence.
        if (mouse->buttons() == mouse->button())
            sequence_.press(controlAt(mouse->globalPosition()));
    } else if (type == QEvent::MouseButtonDblClick) {
        counts = sequence_.doubleClick(controlAt(mouse->globalPosition()));
    } else {
        counts = sequence_.release();
    }
    if (counts)
        return QObject::eventFilter(watched, event);
    event->accept(); // taken here: it goes no further up the parents
    return true;
}

} // namespace dorvela
