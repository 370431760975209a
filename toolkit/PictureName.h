#pragma once

#include <QString>

namespace dorvela {

// The longest file name the file systems take, in bytes of UTF-8.
constexpr qsizetype MaxFileNameBytes = 255;

// True when name + ".BPF" is longer than a file name can be, so that no
// such file can exist.
bool pictureNameTooLong(const QString& name);

// True when a picture name read from a file is a bare file name: not empty,
// not too long (pictureNameTooLong), no folder separator ('/' or '\'), no
// drive (':'), no "..", no control character. Only such a name is ever
// turned into a path.
bool isBarePictureName(const QString& name);

} // namespace dorvela
