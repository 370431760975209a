#pragma once

#include <QString>

namespace dorvela {

// What the windowing system under the quiz lets a program ask for. Qt names
// the platform plugin in use: "xcb" on X11, "wayland" or "wayland-egl" on
// Wayland, "offscreen" in the tests. A request that the windowing system
// forbids is not made at all: Qt would only print a warning and do nothing.
// Elsewhere the request is made and may still fail (the offscreen platform
// has no keyboard to grab).
struct DesktopPlatform {
    // Moving the pointer. Wayland forbids it.
    bool mayMovePointer = true;
    // Grabbing the keyboard for one window, so that the desktop's shortcuts
    // reach that window. Wayland gives clients no grab, and Qt 6.4 offers them
    // no keyboard-shortcuts-inhibit protocol either.
    bool mayGrabKeyboard = true;
};

DesktopPlatform desktopPlatformOf(const QString& platformName);

// The platform of the running application.
DesktopPlatform currentDesktopPlatform();

} // namespace dorvela
