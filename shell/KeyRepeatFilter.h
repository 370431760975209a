#pragma once

#include "toolkit/KeyRepeatRule.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QKeyEvent;
class QWindow;

namespace dorvela {

// Installed on the application: every window of the program sees a held key
// as one press and one release (KeyRepeatRule), before any widget does. On
// X11 it first asks the server for detectable auto-repeat, so a held key
// repeats as presses alone.
class KeyRepeatFilter : public QObject {
    Q_OBJECT
public:
    explicit KeyRepeatFilter(QObject* parent = nullptr);
    ~KeyRepeatFilter() override;

    // How long a release waits for the press that would make it a repeat.
    static constexpr int kHeldReleaseMs = 30;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const KeyRepeatRule::Verdict& verdict, QWindow* window, QKeyEvent* key);
    void deliverHeld();
    void dropHeld();

    KeyRepeatRule rule_;
    QTimer heldTimer_;
    QPointer<QWindow> heldWindow_;
    std::unique_ptr<QKeyEvent> heldEvent_;
    const QEvent* delivering_ = nullptr; // the held release on its way out
};

// Asks the X server to repeat held keys as presses alone on the program's
// connection. False where the platform is not X11 or the server refused.
bool askForDetectableAutoRepeat();

} // namespace dorvela
