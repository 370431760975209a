/*
 * Keeps two flags, where the pointer is and what the handlers last heard, and emits enter or leave
 * only when they differ on an enabled control. Enter, leave and captured moves all go through
 * pointerOver() to report(). Enabling the control calls report() again, which delivers what was
 * withheld.
 */
#include "toolkit/ClickablePicture.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace dorvela {

ClickablePicture::ClickablePicture(QWidget* parent, const QString& name)
    : PictureView(parent, name)
{
}

void ClickablePicture::pointerOver(bool over)
{
    pointerOver_ = over;
    report();
}

void ClickablePicture::report()
{
    if (!isEnabled() || reportedOver_ == pointerOver_)
        return;
    // Stored before the emit, so a handler that causes another report() does not get the same news
    // twice.
    reportedOver_ = pointerOver_;
    if (reportedOver_)
        emit mouseEnter(this);
    else
        emit mouseLeave(this);
}

void ClickablePicture::enterEvent(QEnterEvent* event)
{
    PictureView::enterEvent(event);
    pointerOver(true);
}

void ClickablePicture::leaveEvent(QEvent* event)
{
    PictureView::leaveEvent(event);
    pointerOver(false);
}

void ClickablePicture::mouseMoveEvent(QMouseEvent* event)
{
    PictureView::mouseMoveEvent(event);
    // Moves with a button down come only while this control holds the grab.
    if (event->buttons() != Qt::NoButton)
        pointerOver(rect().contains(event->position().toPoint()));
}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    PictureView::mousePressEvent(event);
    event->accept(); // handled here, not by the page below
    emit mouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    PictureView::mouseReleaseEvent(event);
    event->accept();
    emit mouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}

void ClickablePicture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    PictureView::changeEvent(event);
    // If the pointer left while the control was disabled, pointerOver_ is false and reportedOver_
    // still true, so enabling emits one mouseLeave.
    if (event->type() == QEvent::EnabledChange)
        report();
}

} // namespace dorvela
