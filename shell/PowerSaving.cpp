/*
 * Asks the desktop over D-Bus to hold off the screen saver and later withdraws that request.
 * suspendPowerSaving stores the cookie the service returns, and restorePowerSaving hands it back
 * to release the inhibition. Both share one record whose active flag keeps repeated calls from
 * stacking requests. Failures are only logged.
 */
#include "shell/PowerSaving.h"

#include "toolkit/Logging.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusInterface>
#include <QDBusReply>

#include <memory>

namespace dorvela {

namespace {

// What the desktop shows of the inhibition: who holds it and why (context
// "PowerSaving").
class PowerSavingText {
    Q_DECLARE_TR_FUNCTIONS(PowerSaving)
};

// The cookie means something only while active is true.
struct Inhibition {
    bool active = false;
    uint cookie = 0;
};

Inhibition& state()
{
    static Inhibition state;
    return state;
}

std::unique_ptr<QDBusInterface> screenSaver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcPlatform).noquote() << "no D-Bus session bus; power saving stays as it is:"
                                      << bus.lastError().message();
        return nullptr;
    }
    auto iface = std::make_unique<QDBusInterface>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                  QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    // The calls block the caller, so a service that does not answer holds the program up for at
    // most a second (1000 ms) per call.
    iface->setTimeout(1000);
    return iface;
}

// A desktop without the screen-saver service is ordinary; a service that
// refuses the call is not.
void screenSaverFailed(const char* call, const QDBusError& error)
{
    if (error.type() == QDBusError::ServiceUnknown)
        qCDebug(lcPlatform).noquote() << "no org.freedesktop.ScreenSaver service; power saving stays as it is";
    else
        qCWarning(lcPlatform).noquote() << "org.freedesktop.ScreenSaver refused" << call << "-" << error.name()
                                        << error.message();
}

} // namespace

void suspendPowerSaving()
{
    Inhibition& s = state();
    if (s.active)
        return;
    auto iface = screenSaver();
    if (!iface)
        return;
    QDBusReply<uint> reply = iface->call(QStringLiteral("Inhibit"),
                                         PowerSavingText::tr("Дорвела"),
                                         PowerSavingText::tr("Идёт тестирование"));
    if (reply.isValid()) {
        s.cookie = reply.value();
        // Set only after a valid reply, so a failed attempt leaves the record free and the next
        // call tries again.
        s.active = true;
    } else {
        screenSaverFailed("Inhibit", reply.error());
    }
}

void restorePowerSaving()
{
    Inhibition& s = state();
    if (!s.active)
        return;
    // Cleared before the bus is tried: if the release fails it is not repeated, and a later
    // suspendPowerSaving can still ask for a new cookie.
    s.active = false;
    auto iface = screenSaver();
    if (!iface)
        return;
    // Only an error matters here, so the raw message is checked instead of a typed reply.
    const QDBusMessage reply = iface->call(QStringLiteral("UnInhibit"), s.cookie);
    if (reply.type() == QDBusMessage::ErrorMessage)
        screenSaverFailed("UnInhibit", QDBusError(reply));
}

} // namespace dorvela
