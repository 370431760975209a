#pragma once

#include <QString>

namespace dorvela {

// A name as a message shows it: whole when it has at most maxChars
// characters, otherwise its first maxChars characters and "…". A name read
// from a file may be of any length; a message stays short whatever it is.
QString elidedName(const QString& name, qsizetype maxChars = 40);

} // namespace dorvela
