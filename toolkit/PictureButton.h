#pragma once

#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace dorvela {

// The pictures of a picture button; the value is the face's row in a strip.
enum class ButtonFace { Default = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Puts a face on the button's control: a per-file button reads the face's
// picture file anew, a strip button takes the face's cell of its strip.
class ButtonFaces {
public:
    virtual ~ButtonFaces() = default;
    virtual void show(ButtonFace face) = 0;
};

// Which left releases run the button's action.
enum class ReleaseRule {
    WhenArmed, // only a release that completes a click on the button
    Always,    // every left release on the button (the Apply button)
};

// A picture button's rules: its face follows the pointer through the default,
// hover and pressed pictures, a completed left click runs its action, and the
// keyboard flashes it through the same pictures. Errors raised inside the
// handlers never leave them.
class PictureButton {
public:
    // Runs then once ms milliseconds have passed, from the event loop.
    using Wait = std::function<void(int32_t ms, std::function<void()> then)>;

    // wait is a single-shot timer unless a test gives its own.
    PictureButton(ButtonFaces& faces, ReleaseRule rule, std::function<void()> action, Wait wait = {});
    ~PictureButton();

    // Armed while the pointer is over the button or after a left press on
    // it. It decides whether a release acts.
    bool armed = false;

    // Raised by the control only while it is enabled.
    void mouseEnter();
    void mouseLeave();

    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);

    // Keyboard feedback: hover, pressed (press flash) or hover, default
    // (release flash), each face followed by a 50 ms wait; then runs after
    // the last wait. The window goes on painting meanwhile.
    void flashPress(std::function<void()> then = {});
    void flashRelease(std::function<void()> then = {});
    // Both flashes, then then.
    void flash(std::function<void()> then = {});
    // A flash is under way: its screen takes no keys until it has ended.
    bool flashing() const { return flashing_ > 0; }

private:
    void guarded(const std::function<void()>& handler);
    void showFacesThen(ButtonFace first, ButtonFace second, std::function<void()> then);

    ButtonFaces& faces_;
    ReleaseRule rule_;
    std::function<void()> action_;
    // The timers' context: a button that goes cancels its pending steps.
    std::unique_ptr<QObject> timerContext_;
    Wait wait_;
    int flashing_ = 0;
};

} // namespace dorvela
