// The system-key lock: a small library that the quiz loads from its folder at
// run time. Locking grabs the keyboard for the given window, so that the
// desktop's task-switching keys reach the quiz instead of the desktop. The
// grab is X11's; on any other platform the lock refuses without trying.
//
// The desktop's accessibility keys pass through: a key pressed with Super
// and Alt held (the magnifier's Super+Alt+8, +=, +-, the screen reader's
// Super+Alt+S) finds the keyboard released, so that it reaches whatever
// registered it; the grab returns once Super and Alt are let go.

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdint>

namespace {

constexpr int32_t kMagic = 0x44564B4C; // "DVKL"
constexpr int32_t kProtocol = 1;

QPointer<QWindow>& GrabbedWindow()
{
    static QPointer<QWindow> window;
    return window;
}

QWindow* WindowOf(uintptr_t id)
{
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle() && uintptr_t(w->winId()) == id)
            return w;
    }
    return nullptr;
}

bool AccessibilityChord(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::MetaModifier) && (modifiers & Qt::AltModifier);
}

// Watches the keys on their way to the locked window: Super and Alt held
// together release the grab until both are let go.
class PassThrough final : public QObject {
public:
    PassThrough()
    {
        regrab_.setInterval(50);
        QObject::connect(&regrab_, &QTimer::timeout, [this] { tryRegrab(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers held = key->modifiers();
        // The modifier key's own press does not yet carry its modifier.
        if (key->key() == Qt::Key_Super_L || key->key() == Qt::Key_Super_R || key->key() == Qt::Key_Meta)
            held |= Qt::MetaModifier;
        if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr)
            held |= Qt::AltModifier;
        QWindow* grabbed = GrabbedWindow();
        if (grabbed && !released_ && AccessibilityChord(held)) {
            grabbed->setKeyboardGrabEnabled(false);
            released_ = true;
            regrab_.start();
        }
        return false;
    }

    void stop()
    {
        regrab_.stop();
        released_ = false;
    }

private:
    void tryRegrab()
    {
        QWindow* grabbed = GrabbedWindow();
        if (!grabbed) {
            stop();
            return;
        }
        if (AccessibilityChord(QGuiApplication::queryKeyboardModifiers()))
            return;
        // Another client's key grab may still be active: tried again.
        if (grabbed->setKeyboardGrabEnabled(true))
            stop();
    }

    QTimer regrab_;
    bool released_ = false;
};

// The watcher lives while the keys are locked: the quiz unloads this
// library after the unlock, and nothing of its code may be left behind in
// the application's objects.
PassThrough*& Watcher()
{
    static PassThrough* watcher = nullptr;
    return watcher;
}

void Release()
{
    QPointer<QWindow>& grabbed = GrabbedWindow();
    if (grabbed)
        grabbed->setKeyboardGrabEnabled(false);
    grabbed = nullptr;
    PassThrough*& watcher = Watcher();
    if (watcher) {
        if (qGuiApp)
            qGuiApp->removeEventFilter(watcher);
        delete watcher;
        watcher = nullptr;
    }
}

} // namespace

extern "C" {

// Entry point 2: lock the keys for window. Returns 1 in the low byte when the
// keyboard is grabbed for that window.
__attribute__((visibility("default"))) uint32_t KeyLockEntry2(uintptr_t window, int32_t magic,
                                                              int32_t protocol, int32_t reserved)
{
    if (magic != kMagic || protocol != kProtocol || reserved != 0 || !qGuiApp)
        return 0;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    QWindow* target = WindowOf(window);
    if (!target)
        return 0;
    if (GrabbedWindow() && GrabbedWindow() != target)
        Release();
    if (!target->setKeyboardGrabEnabled(true))
        return 0;
    GrabbedWindow() = target;
    if (!Watcher()) {
        Watcher() = new PassThrough;
        qGuiApp->installEventFilter(Watcher());
    }
    return 1;
}

// Entry point 3: release the lock.
__attribute__((visibility("default"))) void KeyLockEntry3()
{
    if (qGuiApp)
        Release();
}

} // extern "C"
