#include "toolkit/ElidedName.h"

namespace dorvela {

QString elidedName(const QString& name, qsizetype maxChars)
{
    if (name.size() <= maxChars)
        return name;
    qsizetype keep = maxChars;
    // Never split a surrogate pair.
    if (keep > 0 && name.at(keep - 1).isHighSurrogate())
        --keep;
    return name.left(keep) + QChar(0x2026);
}

} // namespace dorvela
