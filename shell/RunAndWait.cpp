#include "shell/RunAndWait.h"

#include "toolkit/Logging.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

bool RunAndWait(const QString& program, const QStringList& parameters)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, parameters);
    if (!process.waitForStarted(5000)) {
        qCWarning(lcPlatform).noquote() << "cannot start" << program << "-" << process.errorString();
        return false;
    }
    QCoreApplication::processEvents();
    while (!process.waitForFinished(200)) {
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
    }
    return true;
}

QStringList FindDisplaySettingsCommand()
{
    static const QList<QStringList> known = {
        {QStringLiteral("gnome-control-center"), QStringLiteral("display")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_kscreen")},
        {QStringLiteral("xfce4-display-settings")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("display")},
        {QStringLiteral("mate-display-properties")},
        {QStringLiteral("lxqt-config-monitor")},
        {QStringLiteral("arandr")},
        {QStringLiteral("lxrandr")},
    };
    for (const QStringList& command : known) {
        const QString path = QStandardPaths::findExecutable(command.first());
        if (!path.isEmpty()) {
            QStringList found = command;
            found.first() = path;
            return found;
        }
    }
    return {};
}
