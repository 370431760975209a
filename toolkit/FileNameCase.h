#pragma once

#include <QString>

namespace dorvela {

// The path of the file fileName in folder (with its trailing separator),
// found the way the file names of the system the tickets come from are:
// without regard to case. The file of exactly that name when there is one;
// else the first, in name order, whose name equals fileName ignoring case;
// else folder + fileName as given, which then fails like any missing file.
// Only names of the folder itself are looked at, never a subfolder.
QString fileInFolderIgnoringCase(const QString& folder, const QString& fileName);

} // namespace dorvela
