#include "toolkit/PictureButton.h"

#include "toolkit/KeyReleased.h"
#include "toolkit/PumpDelay.h"
#include "toolkit/ScreenHost.h"

namespace {

constexpr int32_t kFlashStepMs = 50;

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
    try {
        handler();
    } catch (...) {
        // A failing picture or action must not escape into the event loop.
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
