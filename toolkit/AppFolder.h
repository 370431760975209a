#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dorvela {

// The folder part of an executable's full path with the trailing-separator
// rule applied: nothing is added to an empty folder or one ending in ':' or
// '/', a lone drive letter gets ":/", anything else gets "/".
QString appFolderOf(const QString& executablePath);

// A path in the file system's bytes as text: the bytes must be valid UTF-8
// (Linux names files in bytes, and a name may not be text at all). Nullopt
// for anything else, and for an empty path.
std::optional<QString> pathFromBytes(const QByteArray& bytes);

// The running executable's path as the kernel gives it (/proc/self/exe),
// undecoded (Qt's idea of it where /proc cannot be read).
QByteArray executablePathBytes();

} // namespace dorvela
