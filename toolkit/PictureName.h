#pragma once

#include <QString>

// True when a picture name read from a file is a bare file name: not empty,
// no folder separator ('/' or '\'), no drive (':'), no "..", no control
// character. Only such a name is ever turned into a path.
bool IsBarePictureName(const QString& name);
