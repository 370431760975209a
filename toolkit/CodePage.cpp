/*
 * Converts text through UTF-8 and iconv into a buffer sized for the worst case, then trims it.
 */
#include "toolkit/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace dorvela {

std::optional<QByteArray> toWindows1251(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;

    // Every character becomes at most one byte, so the input size suffices.
    QByteArray out(utf8.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1) || inLeft != 0)
        return std::nullopt;
    // outLeft counts the unused bytes: two Cyrillic letters take 4 bytes in UTF-8 and 2 here, so 4
    // - 2 remain.
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace dorvela
