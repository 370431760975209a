#pragma once

#include "toolkit/PictureView.h"

#include <QPoint>

class QEnterEvent;

namespace dorvela {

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
class ClickablePicture : public PictureView {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget* parent = nullptr, const QString& name = {});

signals:
    void mouseEnter(ClickablePicture* sender);
    void mouseLeave(ClickablePicture* sender);
    void mouseDown(ClickablePicture* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(ClickablePicture* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Notes whether the pointer is over the control, and reports a change.
    void pointerOver(bool over);
    // Raises mouseEnter or mouseLeave when the enabled control's handlers
    // last heard otherwise.
    void report();

    bool pointerOver_ = false;
    bool reportedOver_ = false;
};

} // namespace dorvela
