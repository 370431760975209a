#pragma once

#include <QObject>

class QWidget;

namespace dorvela {

class ClickSequence;

// Applies a click-sequence rule (toolkit/ClickSequence) to the mouse events
// of the controls in one window: a double click that does not count, and the
// release that ends it, are taken before any control sees them. A control is
// the one Qt gives the event to, the topmost one under the pointer that takes
// mouse events. Installed on the application; owned by the window.
class ClickSequenceGuard : public QObject {
    Q_OBJECT
public:
    ClickSequenceGuard(QWidget* window, ClickSequence& sequence);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* controlAt(QPointF globalPos) const;

    QWidget* window_;
    ClickSequence& sequence_;
};

} // namespace dorvela
