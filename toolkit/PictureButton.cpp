#include "toolkit/PictureButton.h"

#include "toolkit/KeyReleased.h"
#include "toolkit/Logging.h"
#include "toolkit/PumpDelay.h"
#include "toolkit/ScreenHost.h"

#include <exception>
#include <utility>

namespace {

constexpr int32_t kFlashStepMs = 50;

// A handler that fails once fails at every hover and click; the first
// failure is noted.
void HandlerFailed(const char* reason)
{
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcPicture) << "a picture button's handler failed:" << reason;
}

} // namespace

TPictureButton::TPictureButton(TButtonFaces& faces, TReleaseRule rule, std::function<void()> action, TWait wait)
    : faces_(faces)
    , rule_(rule)
    , action_(std::move(action))
    , wait_(wait ? std::move(wait) : [](int32_t ms) { PumpDelay(ms); })
{
}

void TPictureButton::Guarded(const std::function<void()>& handler)
{
    // A failing picture or action must not escape into the event loop.
    try {
        handler();
    } catch (const std::exception& e) {
        HandlerFailed(e.what());
    } catch (...) {
        HandlerFailed("unknown error");
    }
}

void TPictureButton::MouseEnter()
{
    Guarded([this] {
        faces_.Show(TButtonFace::Hover);
        Tag = 1;
    });
}

void TPictureButton::MouseLeave()
{
    Guarded([this] {
        faces_.Show(TButtonFace::Default);
        Tag = 0;
    });
}

void TPictureButton::MouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    Guarded([this] {
        faces_.Show(TButtonFace::Pressed);
        Tag = 1;
    });
}

void TPictureButton::MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    Guarded([this] {
        const bool armed = Tag == 1;
        if (armed)
            faces_.Show(TButtonFace::Hover);
        if ((armed || rule_ == TReleaseRule::Always) && action_)
            action_();
    });
}

void TPictureButton::FlashPress()
{
    faces_.Show(TButtonFace::Hover);
    wait_(kFlashStepMs);
    faces_.Show(TButtonFace::Pressed);
    wait_(kFlashStepMs);
}

void TPictureButton::FlashRelease()
{
    faces_.Show(TButtonFace::Hover);
    wait_(kFlashStepMs);
    faces_.Show(TButtonFace::Default);
    wait_(kFlashStepMs);
}

void SendKeyFromMouse(TScreenHost& host, QObject* form, bool& keyFromMouse, uint16_t key)
{
    keyFromMouse = true;
    SendKeyAsMouseAction(host, form, key);
}
