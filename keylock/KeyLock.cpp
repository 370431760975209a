// The system-key lock: a small library that the quiz loads from its folder at
// run time. Locking grabs the keyboard for the given window, so that the
// desktop's task-switching keys reach the quiz instead of the desktop. The
// grab is X11's; on any other platform the lock refuses without trying.

#include <QGuiApplication>
#include <QPointer>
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

void Release()
{
    QPointer<QWindow>& grabbed = GrabbedWindow();
    if (grabbed)
        grabbed->setKeyboardGrabEnabled(false);
    grabbed = nullptr;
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
    return 1;
}

// Entry point 3: release the lock.
__attribute__((visibility("default"))) void KeyLockEntry3()
{
    if (qGuiApp)
        Release();
}

} // extern "C"
