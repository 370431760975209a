#pragma once

#include <QByteArray>

namespace dorvela {

// The quiz lays out and draws in device pixels: one pixel of a picture is one
// pixel of the monitor, whatever the environment or the compositor asks for.

// Drops the scaling variables of the environment and turns Qt's high-DPI
// scaling off. Runs before the application object exists. In a process that
// restartAtDevicePixels started, its own scale factor is kept.
void useDevicePixels();

// The global scale factor that makes a window of the given device pixel
// ratio draw one layout pixel as one device pixel; empty when none is needed.
QByteArray scaleFactorAgainst(double devicePixelRatio);

// A Wayland compositor with a scaled output (a 4K monitor set to 200%) makes
// Qt draw every window of the client at that scale, and Qt reads its global
// factor only when the application starts. When the primary screen reports a
// device pixel ratio other than 1, the program is started again in place
// (execv, same arguments) with the factor that cancels it, once. Returns only
// when no restart is needed or it failed.
void restartAtDevicePixels(char** originalArgv);

} // namespace dorvela
