/*
 * Starts outside programs without blocking and looks up a display-settings tool. runThen reports
 * the end through a callback that runs at most once; findDisplaySettingsCommand returns the
 * program's path followed by its parameters.
 */
#include "shell/RunAndWait.h"

#include "toolkit/Logging.h"

#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace dorvela {

void runThen(const QString& program, const QStringList& parameters, std::function<void(bool started)> ended)
{
    // Has no parent; end() deletes it, later rather than at once because end() runs inside the
    // process's own signal.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Once only, whichever signal comes first.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(ended));
    const auto end = [process, pending](bool started) {
        // Taking the callback out leaves null behind, so a second signal stops at the test below.
        std::function<void(bool)> then = std::exchange(*pending, nullptr);
        if (!then)
            return;
        process->deleteLater();
        then(started);
    };
    QObject::connect(process, &QProcess::finished, process, [end] { end(true); });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, program, end](QProcess::ProcessError error) {
        // Other errors, such as a crash, are left to finished, which reports true because the
        // program did start.
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcPlatform).noquote() << "cannot start" << program << "-" << process->errorString();
        end(false);
    });
    process->start(program, parameters);
}

QStringList findDisplaySettingsCommand()
{
    static const QList<QStringList> Known = {
        {QStringLiteral("gnome-control-center"), QStringLiteral("display")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_kscreen")},
        {QStringLiteral("xfce4-display-settings")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("display")},
        {QStringLiteral("mate-display-properties")},
        {QStringLiteral("lxqt-config-monitor")},
        {QStringLiteral("arandr")},
        {QStringLiteral("lxrandr")},
    };
    // List order decides when several are installed. A hit swaps the name for its full path:
    // /usr/bin/gnome-control-center, display.
    for (const QStringList& command : Known) {
        const QString path = QStandardPaths::findExecutable(command.first());
        if (!path.isEmpty()) {
            QStringList found = command;
            found.first() = path;
            return found;
        }
    }
    return {};
}

} // namespace dorvela
