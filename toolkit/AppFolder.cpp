/*
 * Finds the running executable's path as raw bytes, turns such bytes into text when they are valid
 * UTF-8, and cuts a path down to its folder with a separator ready for appending a file name.
 */
#include "toolkit/AppFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <climits>
#include <unistd.h>

namespace dorvela {

QString appFolderOf(const QString& executablePath)
{
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : executablePath.left(slash);
    if (folder.isEmpty() && slash == 0)
        folder = QStringLiteral("/"); // an executable in the root folder
    if (folder.isEmpty() || folder.endsWith(QLatin1Char(':')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    // A single letter is taken as a drive: "C/app" gives "C:/".
    if (folder.size() == 1) {
        const QChar c = folder.at(0).toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return folder + QStringLiteral(":/");
    }
    return folder + QLatin1Char('/');
}

std::optional<QString> pathFromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // An embedded null is valid UTF-8 but would end the path early in C calls.
    if (utf8.hasError() || text.contains(QChar::Null))
        return std::nullopt;
    return text;
}

QByteArray executablePathBytes()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink() adds no terminator and cuts silently, so a full buffer may hold a shortened path.
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return QFile::encodeName(QCoreApplication::applicationFilePath()); // no /proc here
    return QByteArray(buffer, qsizetype(n));
}

} // namespace dorvela
