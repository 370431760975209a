#include "toolkit/PictureButton.h"

#include "toolkit/Logging.h"

#include <QObject>
#include <QTimer>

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
    , timerContext_(std::make_unique<QObject>())
    , wait_(std::move(wait))
{
    if (!wait_) {
        wait_ = [context = timerContext_.get()](int32_t ms, std::function<void()> then) {
            QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(then));
        };
    }
}

TPictureButton::~TPictureButton() = default;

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

void TPictureButton::ShowFacesThen(TButtonFace first, TButtonFace second, std::function<void()> then)
{
    ++flashing_;
    Guarded([&] { faces_.Show(first); });
    wait_(kFlashStepMs, [this, second, then = std::move(then)]() mutable {
        Guarded([&] { faces_.Show(second); });
        wait_(kFlashStepMs, [this, then = std::move(then)] {
            --flashing_;
            if (then)
                Guarded(then);
        });
    });
}

void TPictureButton::FlashPress(std::function<void()> then)
{
    ShowFacesThen(TButtonFace::Hover, TButtonFace::Pressed, std::move(then));
}

void TPictureButton::FlashRelease(std::function<void()> then)
{
    ShowFacesThen(TButtonFace::Hover, TButtonFace::Default, std::move(then));
}

void TPictureButton::Flash(std::function<void()> then)
{
    // Counted as one flash throughout, the gap between the two included.
    ++flashing_;
    FlashPress([this, then = std::move(then)]() mutable {
        FlashRelease([this, then = std::move(then)] {
            --flashing_;
            if (then)
                then();
        });
    });
}
