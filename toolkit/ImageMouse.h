#pragma once

#include "toolkit/Image.h"
#include "toolkit/VirtualKeys.h"

#include <QPoint>

class QEnterEvent;

// A picture control that reports the pointer entering and leaving it, while
// it is enabled. A disabled one lets the pointer through to what lies below,
// so the topmost visible and enabled control under the pointer takes it. A
// press captures the pointer until the release (Qt's implicit grab), so the
// release goes to the pressed control wherever the pointer is then; while it
// is captured, leaving and re-entering the control are reported too (Qt
// itself holds them back until the release). The pointer's comings and goings
// while the control is disabled are reported, as one enter or leave, once it
// is enabled again, so that what its handlers last heard is where the
// pointer is.
class TImageMouse : public TImage {
    Q_OBJECT
public:
    explicit TImageMouse(QWidget* parent = nullptr, const QString& name = {});

signals:
    void MouseEnter(TImageMouse* sender);
    void MouseLeave(TImageMouse* sender);
    void MouseDown(TImageMouse* sender, Qt::MouseButton button, TShiftState shift, QPoint pos);
    void MouseUp(TImageMouse* sender, Qt::MouseButton button, TShiftState shift, QPoint pos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Notes whether the pointer is over the control, and reports a change.
    void PointerOver(bool over);
    // Raises MouseEnter or MouseLeave when the enabled control's handlers
    // last heard otherwise.
    void Report();

    bool pointerOver_ = false;
    bool reportedOver_ = false;
};
