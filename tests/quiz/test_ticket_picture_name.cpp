#include "quiz/TicketPictureName.h"

#include <gtest/gtest.h>

namespace {

TEST(TicketPictureName, OnlyBareNamesBecomePaths)
{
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
        EXPECT_EQ(IsBarePictureName(name), c.bare) << c.name;
        const QString path = TicketPicturePath(QStringLiteral("/app/FORM.A/"), name);
        EXPECT_EQ(path.isEmpty(), !c.bare) << c.name;
        if (c.bare) {
            EXPECT_EQ(path, QStringLiteral("/app/FORM.A/") + name + QStringLiteral(".BPF"));
        }
    }
    // A NUL inside the name ends nothing early: the name is refused.
    EXPECT_FALSE(IsBarePictureName(QString(QStringLiteral("Q01")) + QChar(0) + QStringLiteral("x")));
}

} // namespace
