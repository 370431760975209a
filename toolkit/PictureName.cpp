#include "toolkit/PictureName.h"

bool IsBarePictureName(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        if (c.category() == QChar::Other_Control || c.unicode() == 0x7F)
            return false;
    }
    return true;
}
