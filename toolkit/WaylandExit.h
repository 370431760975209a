#pragma once

#include <QGuiApplication>
#include <QLatin1String>

#include <cstdio>
#include <cstdlib>

namespace dorvela {

// Ends a program with a window once its own cleanup is done. On Wayland it
// ends here rather than through QApplication's destructor, which can hang
// in Qt 6.4's Wayland client: its event thread, stopped just after the main
// thread prepared a read for it, quits without cancelling that read, and
// the frame-queue thread then waits in wl_display_read_events for it for
// ever. Elsewhere it returns, and the program ends as usual.
inline void endBeforeWaylandTeardown(int exitCode)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
}

} // namespace dorvela
