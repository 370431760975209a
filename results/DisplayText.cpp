#include "results/DisplayText.h"

#include <QLocale>

#include <algorithm>

namespace dorvela {

namespace {

bool isControl(char16_t u)
{
    return u < 0x20 || (u >= 0x7f && u < 0xa0);
}

// Marks that turn the direction of text, and the line and paragraph separators.
bool isLayoutMark(char16_t u)
{
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069)
        || u == 0x2028 || u == 0x2029;
}

bool isRightToLeft(char32_t u)
{
    const QChar::Direction d = QChar::direction(u);
    return d == QChar::DirR || d == QChar::DirAL;
}

// Whether the character may stand as it is, whatever its neighbours: no
// control, no mark and none of the scripts written right to left (which
// begin at U+0590).
bool plainAsItIs(char16_t u, bool keepLines)
{
    return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x0590) || (u == u'\n' && keepLines);
}

QString shown(QStringView value, bool keepLines, bool isolate = true)
{
    if (std::all_of(value.begin(), value.end(), [keepLines](QChar c) { return plainAsItIs(c.unicode(), keepLines); }))
        return value.toString();
    QString out;
    out.reserve(value.size());
    bool rightToLeft = false;
    for (const char32_t u : value.toUcs4()) {
        if (u == u'\n' && keepLines)
            out += QChar(u'\n');
        else if (u < 0x10000 && isControl(char16_t(u)))
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QChar(u'0'));
        else if (u < 0x10000 && isLayoutMark(char16_t(u)))
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QChar(u'0'));
        else {
            rightToLeft = rightToLeft || isRightToLeft(u);
            out += QString::fromUcs4(&u, 1);
        }
    }
    // The isolate keeps the value's own order to itself; the marks it holds
    // are the only ones left in it.
    if (rightToLeft && isolate)
        return QChar(0x2068) + out + QChar(0x2069);
    return out;
}

} // namespace

QString DisplayText::plain(QStringView value)
{
    return shown(value, false);
}

QString DisplayText::escaped(QStringView value)
{
    return shown(value, false, false);
}

QString DisplayText::lines(QStringView value)
{
    return shown(value, true);
}

QString DisplayText::html(QStringView value)
{
    return plain(value).toHtmlEscaped();
}

int RussianNumbers::pluralForm(qint64 n)
{
    const qint64 a = n < 0 ? -n : n;
    const qint64 tens = a % 100;
    const qint64 ones = a % 10;
    if (tens >= 11 && tens <= 14)
        return 2;
    if (ones == 1)
        return 0;
    if (ones >= 2 && ones <= 4)
        return 1;
    return 2;
}

QString RussianNumbers::word(qint64 n, const QString& one, const QString& few, const QString& many)
{
    switch (pluralForm(n)) {
    case 0:
        return one;
    case 1:
        return few;
    default:
        return many;
    }
}

QString RussianNumbers::count(qint64 n, const QString& one, const QString& few, const QString& many)
{
    return QStringLiteral("%1 %2").arg(n).arg(word(n, one, few, many));
}

QString RussianNumbers::decimal(double value, int digits)
{
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    return russian.toString(value, 'f', digits);
}

} // namespace dorvela
