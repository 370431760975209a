#include "shell/PowerSaving.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <memory>

namespace {

struct Inhibition {
    bool active = false;
    uint cookie = 0;
};

Inhibition& State()
{
    static Inhibition state;
    return state;
}

std::unique_ptr<QDBusInterface> ScreenSaver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    auto iface = std::make_unique<QDBusInterface>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                  QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    iface->setTimeout(1000);
    return iface;
}

} // namespace

void SuspendPowerSaving()
{
    Inhibition& s = State();
    if (s.active)
        return;
    auto iface = ScreenSaver();
    if (!iface)
        return;
    QDBusReply<uint> reply = iface->call(QStringLiteral("Inhibit"), QStringLiteral("Дорвела"),
                                         QStringLiteral("Идёт тестирование"));
    if (reply.isValid()) {
        s.cookie = reply.value();
        s.active = true;
    }
}

void RestorePowerSaving()
{
    Inhibition& s = State();
    if (!s.active)
        return;
    s.active = false;
    auto iface = ScreenSaver();
    if (iface)
        iface->call(QStringLiteral("UnInhibit"), s.cookie);
}
