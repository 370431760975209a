#pragma once

#include "toolkit/VirtualKeys.h"

#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

// The pictures of a picture button; the value is the face's row in a strip.
enum class TButtonFace { Default = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Puts a face on the button's control: a per-file button reads the face's
// picture file anew, a strip button takes the face's cell of its strip.
class TButtonFaces {
public:
    virtual ~TButtonFaces() = default;
    virtual void Show(TButtonFace face) = 0;
};

// Which left releases run the button's action.
enum class TReleaseRule {
    WhenArmed, // only a release that completes a click on the button
    Always,    // every left release on the button (the Apply button)
};

// A picture button's rules: its face follows the pointer through the default,
// hover and pressed pictures, a completed left click runs its action, and the
// keyboard flashes it through the same pictures. Errors raised inside the
// handlers never leave them.
class TPictureButton {
public:
    // Runs then once ms milliseconds have passed, from the event loop.
    using TWait = std::function<void(int32_t ms, std::function<void()> then)>;

    // wait is a single-shot timer unless a test gives its own.
    TPictureButton(TButtonFaces& faces, TReleaseRule rule, std::function<void()> action, TWait wait = {});
    ~TPictureButton();

    // The armed mark: 1 while the pointer is over the button or after a left
    // press on it, 0 otherwise. It decides whether a release acts.
    int Tag = 0;

    // Raised by the control only while it is enabled.
    void MouseEnter();
    void MouseLeave();

    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

    // Keyboard feedback: hover, pressed (press flash) or hover, default
    // (release flash), each face followed by a 50 ms wait; then runs after
    // the last wait. The window goes on painting meanwhile.
    void FlashPress(std::function<void()> then = {});
    void FlashRelease(std::function<void()> then = {});
    // Both flashes, then then.
    void Flash(std::function<void()> then = {});
    // A flash is under way: its screen takes no keys until it has ended.
    bool Flashing() const { return flashing_ > 0; }

private:
    void Guarded(const std::function<void()>& handler);
    void ShowFacesThen(TButtonFace first, TButtonFace second, std::function<void()> then);

    TButtonFaces& faces_;
    TReleaseRule rule_;
    std::function<void()> action_;
    // The timers' context: a button that goes cancels its pending steps.
    std::unique_ptr<QObject> timerContext_;
    TWait wait_;
    int flashing_ = 0;
};
