#include "toolkit/ImageMouse.h"

#include <QEnterEvent>
#include <QMouseEvent>

TImageMouse::TImageMouse(QWidget* parent, const QString& name)
    : TImage(parent, name)
{
}

void TImageMouse::enterEvent(QEnterEvent* event)
{
    TImage::enterEvent(event);
    if (isEnabled())
        emit MouseEnter(this);
}

void TImageMouse::leaveEvent(QEvent* event)
{
    TImage::leaveEvent(event);
    if (isEnabled())
        emit MouseLeave(this);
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
}
