/*
 * Derives from Qt's platform name what may be requested; both permissions stay granted unless the
 * name starts with "wayland", which also covers "wayland-egl".
 */
#include "shell/DesktopPlatform.h"

#include <QGuiApplication>

namespace dorvela {

DesktopPlatform desktopPlatformOf(const QString& platformName)
{
    DesktopPlatform platform;
    if (platformName.startsWith(QLatin1String("wayland"))) {
        platform.mayMovePointer = false;
        platform.mayGrabKeyboard = false;
    }
    return platform;
}

DesktopPlatform currentDesktopPlatform()
{
    return desktopPlatformOf(QGuiApplication::platformName());
}

} // namespace dorvela
