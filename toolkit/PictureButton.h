#pragma once

#include "toolkit/VirtualKeys.h"

#include <Qt>

#include <cstdint>
#include <functional>

class QObject;
class TScreenHost;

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
// mouse handlers never leave them.
class TPictureButton {
public:
    using TWait = std::function<void(int32_t ms)>;

    // wait is PumpDelay unless a test gives its own.
    TPictureButton(TButtonFaces& faces, TReleaseRule rule, std::function<void()> action, TWait wait = {});

    // The armed mark: 1 while the pointer is over the button or after a left
    // press on it, 0 otherwise. It decides whether a release acts.
    int Tag = 0;

    // Raised by the control only while it is enabled.
    void MouseEnter();
    void MouseLeave();

    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

    // Keyboard feedback: hover, pressed (press flash) or hover, default
    // (release flash), each face followed by a 50 ms wait.
    void FlashPress();
    void FlashRelease();

private:
    void Guarded(const std::function<void()>& handler);

    TButtonFaces& faces_;
    TReleaseRule rule_;
    std::function<void()> action_;
    TWait wait_;
};

// The action of the menu and results buttons: the click becomes key, sent
// through the main window's key handler with form as sender and an empty
// shift state. keyFromMouse (the screen's flag, which its key handler
// clears) tells the key's path not to flash the button; KeyReleased is set
// before and after so that the key passes the screen's release check.
void SendKeyFromMouse(TScreenHost& host, QObject* form, bool& keyFromMouse, uint16_t key);
