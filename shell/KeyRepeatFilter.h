#pragma once

#include "toolkit/KeyRepeatRule.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QKeyEvent;
class QWindow;

// Installed on the application: every window of the program sees a held key
// as one press and one release (TKeyRepeatRule), before any widget does. On
// X11 it first asks the server for detectable auto-repeat, so a held key
// repeats as presses alone.
class TKeyRepeatFilter : public QObject {
    Q_OBJECT
public:
    explicit TKeyRepeatFilter(QObject* parent = nullptr);
    ~TKeyRepeatFilter() override;

    // How long a release waits for the press that would make it a repeat.
    static constexpr int kHeldReleaseMs = 30;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(const TKeyRepeatRule::TVerdict& verdict, QWindow* window, QKeyEvent* key);
    void DeliverHeld();
    void DropHeld();

    TKeyRepeatRule rule_;
    QTimer heldTimer_;
    QPointer<QWindow> heldWindow_;
    std::unique_ptr<QKeyEvent> heldEvent_;
    const QEvent* delivering_ = nullptr; // the held release on its way out
};

// Asks the X server to repeat held keys as presses alone on the program's
// connection. False where the platform is not X11 or the server refused.
bool AskForDetectableAutoRepeat();
