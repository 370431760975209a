#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dorvela {

// Windows-1251 is the program's single-byte code page: the executable-path
// check and the hashing of picture names use it. Returns nothing when the
// text has a character that the code page lacks.
std::optional<QByteArray> toWindows1251(const QString& text);

} // namespace dorvela
