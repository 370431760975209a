#include "shell/ScreenReaderStatus.h"

#include "toolkit/AccessibleControl.h"
#include "toolkit/Logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace dorvela {

namespace {
const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kProperty = QStringLiteral("ScreenReaderEnabled");
} // namespace

ScreenReaderStatus::ScreenReaderStatus(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get << kStatus << kProperty;
    // Asked without waiting: the answer comes with the event loop, long
    // before the first ticket.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError())
            setRunning(reply.value().variant().toBool());
        call->deleteLater();
    });
}

void ScreenReaderStatus::propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                           const QStringList&)
{
    if (interfaceName == kStatus && changed.contains(kProperty))
        setRunning(changed.value(kProperty).toBool());
}

void ScreenReaderStatus::setRunning(bool running)
{
    qCDebug(lcPlatform) << "screen reader" << (running ? "running" : "not running");
    setScreenReaderRunning(running);
    if (running == running_)
        return;
    running_ = running;
    emit changed(running);
}

} // namespace dorvela
