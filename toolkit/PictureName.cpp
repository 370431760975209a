#include "toolkit/PictureName.h"

namespace dorvela {

bool pictureNameTooLong(const QString& name)
{
    constexpr qsizetype extensionBytes = 4; // ".BPF"
    // A UTF-16 unit takes at least one byte of UTF-8: a long text is refused
    // before it is converted.
    if (name.size() > MaxFileNameBytes)
        return true;
    return name.toUtf8().size() + extensionBytes > MaxFileNameBytes;
}

bool isBarePictureName(const QString& name)
{
    if (name.isEmpty() || pictureNameTooLong(name) || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        if (c.category() == QChar::Other_Control || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace dorvela
