#include "soundsetup/decoration/UseTitleBarDecoration.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

namespace dorvela {

void useTitleBarDecoration()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION"))
        return;
    // The plugin shares the layout of classes that Qt may change from one
    // version to the next; under another version Qt's own decoration stays.
    if (qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    const QString plugins = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
    if (!QDir(plugins + QStringLiteral("/wayland-decoration-client")).exists())
        return;
    QCoreApplication::addLibraryPath(plugins);
    qputenv("QT_WAYLAND_DECORATION", "dorvela");
}

} // namespace dorvela
