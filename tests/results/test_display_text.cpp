#include "results/DisplayText.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

struct PlainCase {
    const char16_t* value;
    const char16_t* plain;
    const char16_t* lines; // nullptr: as plain
};

} // namespace

// What a value read from a file becomes before it is shown: markup stays
// the characters it is made of, the marks that turn the direction of text,
// the controls and the separators are shown escaped, and a value written
// right to left is isolated, so that it reorders nothing beside it.
TEST(DisplayText, ValuesFromFilesAreShownAsTheirOwnCharacters)
{
    const PlainCase cases[] = {
        {u"Ира", u"Ира", nullptr},
        {u"<b>Ира</b> <img src=x.png> <font size=7>", u"<b>Ира</b> <img src=x.png> <font size=7>", nullptr},
        {u"\u202eаннА", u"\\u202eаннА", nullptr},
        {u"a\u202ab\u202bc\u202cd\u202de", u"a\\u202ab\\u202bc\\u202cd\\u202de", nullptr},
        {u"\u2066x\u2067y\u2068z\u2069", u"\\u2066x\\u2067y\\u2068z\\u2069", nullptr},
        {u"\u200eЛ\u200fП\u061cА", u"\\u200eЛ\\u200fП\\u061cА", nullptr},
        {u"стр\u2028ока\u2029", u"стр\\u2028ока\\u2029", nullptr},
        {u"\x1b[2Jочистка\x7f\u0085", u"\\x1b[2Jочистка\\x7f\\x85", nullptr},
        {u"два\nряда\tтаб", u"два\\x0aряда\\x09таб", u"два\nряда\\x09таб"},
        // Letters written right to left: the value's own order, kept to itself.
        {u"שלום 12", u"\u2068שלום 12\u2069", nullptr},
        {u"\u202eשלום", u"\u2068\\u202eשלום\u2069", nullptr},
        {u"😀 эмодзи", u"😀 эмодзи", nullptr},
        {u"", u"", nullptr},
    };
    for (const PlainCase& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        EXPECT_EQ(DisplayText::plain(value), QString::fromUtf16(c.plain)) << value.toStdString();
        EXPECT_EQ(DisplayText::lines(value), QString::fromUtf16(c.lines ? c.lines : c.plain)) << value.toStdString();
    }
    EXPECT_EQ(DisplayText::html(u"<b>Ира</b> & \u202e"), "&lt;b&gt;Ира&lt;/b&gt; &amp; \\u202e");
    // For a terminal: the same escapes, no isolate.
    EXPECT_EQ(DisplayText::escaped(u"\u202eשלום\x1b"), QString::fromUtf16(u"\\u202eשלום\\x1b"));
}

TEST(RussianNumbers, CountsTakeTheFormOfTheirNumber)
{
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {
        {0, "0 раз"},    {1, "1 раз"},     {2, "2 раза"},     {3, "3 раза"},     {4, "4 раза"},
        {5, "5 раз"},    {11, "11 раз"},   {12, "12 раз"},    {14, "14 раз"},    {21, "21 раз"},
        {22, "22 раза"}, {25, "25 раз"},   {101, "101 раз"},  {111, "111 раз"},  {112, "112 раз"},
        {122, "122 раза"}, {3074, "3074 раза"}, {3075, "3075 раз"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RussianNumbers::count(c.n, "раз", "раза", "раз"), QString::fromUtf8(c.text)) << c.n;
    EXPECT_EQ(RussianNumbers::count(1, "билет", "билета", "билетов"), "1 билет");
    EXPECT_EQ(RussianNumbers::count(21, "билет", "билета", "билетов"), "21 билет");
    EXPECT_EQ(RussianNumbers::count(13, "билет", "билета", "билетов"), "13 билетов");
    EXPECT_EQ(RussianNumbers::word(2, "ответ", "ответа", "ответов"), "ответа");
    EXPECT_EQ(RussianNumbers::decimal(6.24), "6,2");
    EXPECT_EQ(RussianNumbers::decimal(6.3), "6,3");
    EXPECT_EQ(RussianNumbers::decimal(10), "10,0");
    EXPECT_EQ(RussianNumbers::decimal(1234.5), "1234,5");
}
