/*
 * Turns pointer events and keyboard flashes into faces shown through ButtonFaces and into calls of
 * the action. The pointer handlers do their work inside guarded and share armed, which mouseUp
 * consults. Flashes are chains of wait_ callbacks that capture the button, and flashing_ counts
 * those still running.
 */
#include "toolkit/PictureButton.h"

#include "toolkit/Logging.h"

#include <QObject>
#include <QTimer>

#include <exception>
#include <utility>

namespace dorvela {

namespace {

constexpr int32_t kFlashStepMs = 50;

// A handler that fails once fails at every hover and click; the first
// failure is noted.
void handlerFailed(const char* reason)
{
    // Shared by all buttons, so the log gets one line however many of them fail.
    static bool noted = false;
    if (!std::exchange(noted, true))
        qCWarning(lcPicture) << "a picture button's handler failed:" << reason;
}

} // namespace

PictureButton::PictureButton(ButtonFaces& faces, ReleaseRule rule, std::function<void()> action, Wait wait)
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

PictureButton::~PictureButton() = default;

void PictureButton::guarded(const std::function<void()>& handler)
{
    // A failing picture or action must not escape into the event loop.
    try {
        handler();
    } catch (const std::exception& e) {
        handlerFailed(e.what());
    } catch (...) {
        handlerFailed("unknown error");
    }
}

void PictureButton::mouseEnter()
{
    guarded([this] {
        faces_.show(ButtonFace::Hover);
        // Not reached when show throws: armed then keeps its earlier value.
        armed = true;
    });
}

void PictureButton::mouseLeave()
{
    guarded([this] {
        faces_.show(ButtonFace::Default);
        armed = false;
    });
}

void PictureButton::mouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    guarded([this] {
        faces_.show(ButtonFace::Pressed);
        armed = true;
    });
}

void PictureButton::mouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    guarded([this] {
        // After mouseLeave a release finds armed false: WhenArmed does nothing, while Always still
        // runs the action but leaves the face alone.
        const bool wasArmed = armed;
        if (wasArmed)
            faces_.show(ButtonFace::Hover);
        if ((wasArmed || rule_ == ReleaseRule::Always) && action_)
            action_();
    });
}

// Shows first at once and second after 50 ms, and runs then after 100 ms. A face that throws does
// not stop the sequence.
void PictureButton::showFacesThen(ButtonFace first, ButtonFace second, std::function<void()> then)
{
    ++flashing_;
    guarded([&] { faces_.show(first); });
    wait_(kFlashStepMs, [this, second, then = std::move(then)]() mutable {
        guarded([&] { faces_.show(second); });
        wait_(kFlashStepMs, [this, then = std::move(then)] {
            // Lowered before then runs, so that outside flash() it can find flashing() false.
            --flashing_;
            if (then)
                guarded(then);
        });
    });
}

void PictureButton::flashPress(std::function<void()> then)
{
    showFacesThen(ButtonFace::Hover, ButtonFace::Pressed, std::move(then));
}

void PictureButton::flashRelease(std::function<void()> then)
{
    showFacesThen(ButtonFace::Hover, ButtonFace::Default, std::move(then));
}

// Hover at 0 ms, Pressed at 50, Hover at 100, Default at 150, then at 200. The count goes 1, 2, 1,
// 2, 1, 0.
void PictureButton::flash(std::function<void()> then)
{
    // Counted as one flash throughout, the gap between the two included.
    ++flashing_;
    flashPress([this, then = std::move(then)]() mutable {
        flashRelease([this, then = std::move(then)] {
            --flashing_;
            if (then)
                then();
        });
    });
}

} // namespace dorvela
