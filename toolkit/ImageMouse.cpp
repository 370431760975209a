/*
 * Merges Qt's enter, leave and drag events into one stream of MouseEnter and MouseLeave. The event
 * handlers feed PointerOver, and Report compares its state with what was last announced, so
 * repeated news is silent. Changes seen while the control is disabled stay unannounced until
 * changeEvent calls Report again.
 */
#include "toolkit/ImageMouse.h"

#include <QEnterEvent>
#include <QMouseEvent>

TImageMouse::TImageMouse(QWidget* parent, const QString& name)
    : TImage(parent, name)
{
}

void TImageMouse::PointerOver(bool over)
{
    pointerOver_ = over;
    Report();
}

void TImageMouse::Report()
{
    if (!isEnabled() || reportedOver_ == pointerOver_)
        return;
    // Updated before the signal goes out, so a handler that leads back into Report finds the state
    // already settled.
    reportedOver_ = pointerOver_;
    if (reportedOver_)
        emit MouseEnter(this);
    else
        emit MouseLeave(this);
}

void TImageMouse::enterEvent(QEnterEvent* event)
{
    TImage::enterEvent(event);
    PointerOver(true);
}

void TImageMouse::leaveEvent(QEvent* event)
{
    TImage::leaveEvent(event);
    PointerOver(false);
}

void TImageMouse::mouseMoveEvent(QMouseEvent* event)
{
    TImage::mouseMoveEvent(event);
    // Moves with a button down come only while this control holds the grab.
    if (event->buttons() != Qt::NoButton)
        PointerOver(rect().contains(event->position().toPoint()));
}

void TImageMouse::mousePressEvent(QMouseEvent* event)
{
    TImage::mousePressEvent(event);
    event->accept(); // handled here, not by the page below
    emit MouseDown(this, event->button(), ShiftStateFromQt(event->modifiers().toInt()), event->position().toPoint());
}

void TImageMouse::mouseReleaseEvent(QMouseEvent* event)
{
    TImage::mouseReleaseEvent(event);
    event->accept();
    emit MouseUp(this, event->button(), ShiftStateFromQt(event->modifiers().toInt()), event->position().toPoint());
}

void TImageMouse::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    TImage::changeEvent(event);
    // Catches up after enabling: a pointer that came and went meanwhile leaves both flags equal
    // and raises nothing. On disabling, Report returns at once.
    if (event->type() == QEvent::EnabledChange)
        Report();
}
