/*
 * Filters key events at window level by the verdicts of KeyRepeatRule: an event passes, is
 * swallowed, or is cloned and held until the timer or a later event settles it. A held event
 * leaves through deliverHeld, which sends it again and has the filter recognise it by its address.
 * askForDetectableAutoRepeat is a separate request to the X server and needs the application
 * object.
 */
#include "shell/KeyRepeatFilter.h"

#include "toolkit/Logging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>
// The XKB header names a structure member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace dorvela {

bool askForDetectableAutoRepeat()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag is passed as both mask and value, so the other per-client flags keep their state.
    // The reply call below waits for the server's answer.
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    xcb_generic_error_t* error = nullptr;
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(connection, cookie, &error);
    const bool granted = reply && (reply->value & flag) != 0;
    if (!granted)
        qCWarning(lcPlatform) << "the X server gives no detectable auto-repeat; repeats are told by their timestamps";
    std::free(reply);
    std::free(error);
    return granted;
}

KeyRepeatFilter::KeyRepeatFilter(QObject* parent) : QObject(parent)
{
    heldTimer_.setSingleShot(true);
    heldTimer_.setInterval(kHeldReleaseMs);
    connect(&heldTimer_, &QTimer::timeout, this, [this] {
        if (rule_.heldDue())
            deliverHeld();
    });
}

// Defined here because unique_ptr needs the complete QKeyEvent, which the header merely declares.
KeyRepeatFilter::~KeyRepeatFilter() = default;

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationStateChange && watched == qApp) {
        // Once the program is inactive, the key events that would settle a held one may go
        // elsewhere, so it is not kept waiting.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive && rule_.reset())
            deliverHeld();
        return false;
    }
    // Key events reach a window first and its widgets after; the window is
    // where each event is seen exactly once.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!isKey || event == delivering_ || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyRepeatRule::KeyEvent k{key->nativeScanCode(), key->timestamp(), key->isAutoRepeat()};
    const KeyRepeatRule::Verdict verdict = event->type() == QEvent::KeyPress ? rule_.press(k) : rule_.release(k);
    apply(verdict, static_cast<QWindow*>(watched), key);
    return !verdict.deliver;
}

void KeyRepeatFilter::apply(const KeyRepeatRule::Verdict& verdict, QWindow* window, QKeyEvent* key)
{
    // The held event goes out ahead of the current one and before a new hold, which would
    // overwrite it.
    if (verdict.deliverHeldFirst)
        deliverHeld();
    if (verdict.dropHeld)
        dropHeld();
    if (verdict.hold) {
        heldWindow_ = window;
        // Cloned because Qt owns the original, which does not outlive its dispatch.
        heldEvent_.reset(static_cast<QKeyEvent*>(key->clone()));
        heldTimer_.start();
    }
}

void KeyRepeatFilter::deliverHeld()
{
    heldTimer_.stop();
    // The members are emptied before sending, since handlers run inside sendEvent and can bring
    // new key events into this filter.
    std::unique_ptr<QKeyEvent> event = std::move(heldEvent_);
    const QPointer<QWindow> window = heldWindow_;
    heldWindow_.clear();
    if (!event || !window)
        return;
    delivering_ = event.get();
    QCoreApplication::sendEvent(window, event.get());
    // Cleared so that a later event at the same address is not mistaken for this one.
    delivering_ = nullptr;
}

void KeyRepeatFilter::dropHeld()
{
    heldTimer_.stop();
    heldEvent_.reset();
    heldWindow_.clear();
}

} // namespace dorvela
