/*
 * Makes Qt draw in device pixels, if need be by starting the program again with a counter-factor.
 * useDevicePixels must run before the application object exists, because Qt reads these variables
 * while starting; restartAtDevicePixels needs that object to ask for the screen. The two
 * communicate through an environment variable that survives the restart.
 */
#include "shell/DevicePixels.h"

#include "toolkit/Logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace dorvela {

namespace {

// Set for the restarted process, holding the factor it was given.
constexpr char kRestartFactor[] = "DORVELA_DEVICE_PIXEL_FACTOR";

} // namespace

void useDevicePixels()
{
    const QByteArray ownFactor = qgetenv(kRestartFactor);
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Must follow the loop, which clears the same variable.
    if (!ownFactor.isEmpty())
        qputenv("QT_SCALE_FACTOR", ownFactor);
}

QByteArray scaleFactorAgainst(double devicePixelRatio)
{
    // Written as a negation so that NaN is refused along with 0 and negative ratios.
    if (!(devicePixelRatio > 0) || std::abs(devicePixelRatio - 1.0) < 1e-6)
        return {};
    // A ratio of 1.25 gives 0.8, and 2 gives 0.5.
    return QByteArray::number(1.0 / devicePixelRatio, 'g', 12);
}

void restartAtDevicePixels(char** originalArgv)
{
    // Read before the variable is removed; it limits the program to one restart.
    const bool restarted = qEnvironmentVariableIsSet(kRestartFactor);
    // Programs the quiz starts (the display settings) get the environment
    // the quiz was started with.
    qunsetenv(kRestartFactor);
    qunsetenv("QT_SCALE_FACTOR");

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QByteArray factor = scaleFactorAgainst(screen->devicePixelRatio());
    if (factor.isEmpty())
        return;
    if (restarted) {
        qCWarning(lcPlatform) << "the primary screen still scales by" << screen->devicePixelRatio()
                              << "after the restart; drawing scaled";
        return;
    }
    qCDebug(lcPlatform) << "the primary screen scales by" << screen->devicePixelRatio()
                        << "; starting again with the scale factor" << factor;
    qputenv(kRestartFactor, factor);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    // On success execv does not return, so the lines below run only when it fails.
    execv(program.constData(), originalArgv);
    qunsetenv(kRestartFactor);
    qCWarning(lcPlatform) << "could not start again at device pixels:" << strerror(errno);
}

} // namespace dorvela
