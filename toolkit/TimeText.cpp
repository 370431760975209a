/*
 * Formats times as text; minutes are not wrapped into hours, so 6005 seconds give "100:05".
 */
#include "toolkit/TimeText.h"

namespace dorvela {

QString twoDigits(int n)
{
    return n < 10 && n >= 0 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString formatMinSec(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

} // namespace dorvela
