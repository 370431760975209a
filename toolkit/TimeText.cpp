#include "toolkit/TimeText.h"

QString TwoDigits(int n)
{
    return n < 10 && n >= 0 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString FormatMinSec(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    return TwoDigits(seconds / 60) + QLatin1Char(':') + TwoDigits(seconds % 60);
}
