#include "toolkit/AppFolder.h"

QString AppFolder;

QString AppFolderOf(const QString& executablePath)
{
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : executablePath.left(slash);
    if (folder.isEmpty() && slash == 0)
        folder = QStringLiteral("/"); // an executable in the root folder
    if (folder.isEmpty() || folder.endsWith(QLatin1Char(':')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    if (folder.size() == 1) {
        const QChar c = folder.at(0).toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return folder + QStringLiteral(":/");
    }
    return folder + QLatin1Char('/');
}
