#pragma once

#include <QObject>

class QWidget;

namespace dorvela {

// Turns a control's completed left clicks (press and release over it) into a
// signal, for controls that have no click of their own (labels, pictures).
// Every mouse press, release and double click on the control is taken, so
// that the release comes back to the control the press was on and nothing
// reaches the page below.
class ClickSignal : public QObject {
    Q_OBJECT
public:
    // A click signal for control, owned by it; one per control.
    static ClickSignal* of(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickSignal(QWidget* control);
};

} // namespace dorvela
