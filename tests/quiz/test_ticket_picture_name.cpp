/*
 * Checks which picture names of a ticket may become file paths, and how long names are shortened.
 * The tables pair a name with the expected verdict, and the loops hold the functions to one
 * another: a name that isBarePictureName refuses must also give an empty path. The last test
 * covers elidedName, which cuts by UTF-16 units but must not split a surrogate pair.
 */
#include "quiz/TicketText.h"
#include "toolkit/ElidedName.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(TicketPictureName, OnlyBareNamesBecomePaths)
{
    // A dot alone does not refuse a name, so name.with.dots passes, while two dots in a row do,
    // even without a separator as in a..b.
    const struct { const char* name; bool bare; } cases[] = {
        {"Q01", true},
        {"M03_2", true},
        {"Регулировщик 1", true},
        {"name.with.dots", true},
        {"", false},
        {"../Q01", false},
        {"..", false},
        {"a..b", false},
        {"FORM.B/Q01", false},
        {"/etc/passwd", false},
        {"..\\..\\Q01", false},
        {"sub\\Q01", false},
        {"C:Q01", false},
        {"c:", false},
        {"Q01\n", false},
        {"Q\t01", false},
        {"Q\x7f", false},
        {"Q\xc2\x85", false}, // U+0085, a control character
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(isBarePictureName(name), c.bare) << c.name;
        const QString path = ticketPicturePath(QStringLiteral("/app/FORM.A/"), name);
        EXPECT_EQ(path.isEmpty(), !c.bare) << c.name;
        if (c.bare) {
            // The parts are simply joined, so the folder must bring its own closing slash: Q01
            // gives /app/FORM.A/Q01.BPF.
            EXPECT_EQ(path, QStringLiteral("/app/FORM.A/") + name + QStringLiteral(".BPF"));
        }
    }
    // A NUL inside the name ends nothing early: the name is refused.
    EXPECT_FALSE(isBarePictureName(QString(QStringLiteral("Q01")) + QChar(0) + QStringLiteral("x")));
}

// A file name holds at most 255 bytes of UTF-8, ".BPF" included.
TEST(TicketPictureName, NamesLongerThanAFileNameAreRefused)
{
    // 251 Latin letters plus the four bytes of the extension make 255 and pass; 126 Cyrillic
    // letters make 252 + 4 = 256 and fail.
    const struct { QString name; bool tooLong; } cases[] = {
        {QString(251, QLatin1Char('a')), false},
        {QString(252, QLatin1Char('a')), true},
        {QString(125, QChar(0x0416)), false}, // "Ж" takes two bytes: 250 + 4
        {QString(126, QChar(0x0416)), true},
        {QString(1000000, QLatin1Char('a')), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureNameTooLong(c.name), c.tooLong) << c.name.size();
        EXPECT_EQ(isBarePictureName(c.name), !c.tooLong) << c.name.size();
        EXPECT_EQ(ticketPicturePath(QStringLiteral("/app/"), c.name).isEmpty(), c.tooLong) << c.name.size();
    }
}

TEST(ElidedName, ShortNamesWholeLongOnesCutWithAnEllipsis)
{
    const QString ellipsis(QChar(0x2026));
    EXPECT_EQ(elidedName(QStringLiteral("Q01")), QStringLiteral("Q01"));
    EXPECT_EQ(elidedName(QString(40, QLatin1Char('x'))), QString(40, QLatin1Char('x')));
    EXPECT_EQ(elidedName(QString(41, QLatin1Char('x'))), QString(40, QLatin1Char('x')) + ellipsis);
    // A character outside the first plane is kept whole or left out whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    // The 39 letters and the first half of the clef fill 40 units, so a plain cut there would
    // leave half a character.
    const QString name = QString(39, QLatin1Char('x')) + clef + QStringLiteral("tail");
    EXPECT_EQ(elidedName(name), QString(39, QLatin1Char('x')) + ellipsis);
}

} // namespace
