#pragma once

#include <QString>

// n with at least two digits: 0 -> "00", 7 -> "07", 100 -> "100".
QString TwoDigits(int n);

// Seconds as "MM:SS", each part at least two digits; negative counts as 0.
QString FormatMinSec(int seconds);
