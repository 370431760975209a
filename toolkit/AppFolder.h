#pragma once

#include <QString>

// The folder of the running executable, with a trailing separator; also the
// current directory. Every file the program reads is named relative to it.
extern QString AppFolder;

// The folder part of an executable's full path with the trailing-separator
// rule applied: nothing is added to an empty folder or one ending in ':' or
// '/', a lone drive letter gets ":/", anything else gets "/".
QString AppFolderOf(const QString& executablePath);
