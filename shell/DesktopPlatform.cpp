#include "shell/DesktopPlatform.h"

#include <QGuiApplication>

TDesktopPlatform DesktopPlatformOf(const QString& platformName)
{
    TDesktopPlatform platform;
    if (platformName.startsWith(QLatin1String("wayland"))) {
        platform.MayMovePointer = false;
        platform.MayGrabKeyboard = false;
    }
    return platform;
}

TDesktopPlatform CurrentDesktopPlatform()
{
    return DesktopPlatformOf(QGuiApplication::platformName());
}
