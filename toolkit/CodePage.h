#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows-1251 is the program's single-byte code page: the executable-path
// check and the hashing of picture names use it. Returns nothing when the
// text has a character that the code page lacks.
std::optional<QByteArray> ToWindows1251(const QString& text);
