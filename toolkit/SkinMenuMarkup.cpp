/*
 * Splits a menu line into its visible text and the colour groups in square brackets, and turns a
 * colour text into a number. StripMarkup and MarkupGroup scan alike: they find a "[", then the
 * first "]" after it, and resume behind that, so they agree on where a group begins and ends.
 * ColourFromText gives nothing for text it cannot read, which leaves the fallback to its caller.
 */
#include "toolkit/SkinMenuMarkup.h"

#include <array>
#include <utility>

// The order of the brackets is not checked, so true does not promise that MarkupGroup finds a
// group.
bool HasMarkup(const QString& line)
{
    return line.contains(QLatin1Char('[')) && line.contains(QLatin1Char(']'));
}

QString StripMarkup(const QString& line)
{
    QString text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('['), from);
        // The search for "]" starts at the "[", so an earlier stray "]" stays in the text:
        // "a]b[c]d" becomes "a]bd".
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open);
        if (close < 0) {
            text += line.mid(from);
            return text;
        }
        text += line.mid(from, open - from);
        from = close + 1;
    }
}

QString MarkupGroup(const QString& line, int n)
{
    qsizetype from = 0;
    for (int group = 1;; ++group) {
        const qsizetype open = line.indexOf(QLatin1Char('['), from);
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open);
        if (close < 0)
            return {};
        if (group == n)
            return line.mid(open + 1, close - open - 1);
        from = close + 1;
    }
}

namespace {

// The named colours of the colour properties, as 0xRRGGBB.
constexpr std::array<std::pair<const char*, uint32_t>, 20> kNamedColours{{
    {"clBlack", 0x000000},   {"clMaroon", 0x800000},     {"clGreen", 0x008000},
    {"clOlive", 0x808000},   {"clNavy", 0x000080},       {"clPurple", 0x800080},
    {"clTeal", 0x008080},    {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},     {"clLime", 0x00FF00},       {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},    {"clFuchsia", 0xFF00FF},    {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF},   {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0},   {"clMedGray", 0xA0A0A4},
}};

} // namespace

std::optional<uint32_t> ColourFromText(const QString& text)
{
    const QString t = text.trimmed();
    // Names come first, and their table already holds red in the high byte, so they skip the byte
    // swap below.
    for (const auto& [name, rgb] : kNamedColours) {
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return rgb;
    }
    bool ok = false;
    qlonglong value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // Only plain colours: no system colour numbers, nothing beyond 24 bits.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    // Swaps the red and blue bytes and keeps green: "$FF8000" becomes 0x0080FF.
    const uint32_t bgr = uint32_t(value);
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
