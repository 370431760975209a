#pragma once

#include <QString>

namespace dorvela {

// n with at least two digits: 0 -> "00", 7 -> "07", 100 -> "100".
QString twoDigits(int n);

// Seconds as "MM:SS", each part at least two digits; negative counts as 0.
QString formatMinSec(int seconds);

} // namespace dorvela
