/*
 * Checks the sums behind screen set-up together with small text and path helpers. A table of
 * monitor lists goes through detectScreenLayout, which must choose the design size, centre it and
 * fill in font heights and picture folder, or refuse a monitor that is too small. The other tests
 * feed tables of values to the rounding, time text and application folder functions, with most
 * rows placed at a boundary.
 */
#include "toolkit/ScreenLayout.h"
#include "toolkit/Rounding.h"
#include "toolkit/TimeText.h"
#include "toolkit/AppFolder.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// One monitor arrangement and the layout expected from it. When fits is false, the numbers after
// it are placeholders that the test does not read.
struct TierCase {
    const char* name;
    QList<MonitorInfo> monitors;
    bool fits;
    int tier, designW, designH, left, top, fontNormal, fontLarge;
    const char* folder;
    double scale;
};

class LayoutTiers : public ::testing::TestWithParam<TierCase> {};

TEST_P(LayoutTiers, ChoosesTierAndCentresDesign)
{
    const TierCase& c = GetParam();
    ScreenLayout l;
    // Both dimensions must fit: 1280 by 1000 is too low for the 1280 by 1024 design and falls back
    // to 1200 by 900. An assertion, because the later checks make sense only if the answer agrees.
    ASSERT_EQ(detectScreenLayout(c.monitors, l), c.fits);
    if (!c.fits) {
        // After a refusal the layout must still have no width and no picture folder. The return
        // skips the tier checks, which have nothing to compare.
        EXPECT_EQ(l.designWidth, 0);
        EXPECT_TRUE(l.pictureFolder.isEmpty());
        return;
    }
    EXPECT_EQ(l.layoutTier, c.tier);
    EXPECT_EQ(l.designWidth, c.designW);
    EXPECT_EQ(l.designHeight, c.designH);
    // Half of the space left over, rounded down: 1280 minus 1200 gives 40, and 1919 minus 1440 is
    // 479, which gives 239.
    EXPECT_EQ(l.designLeft, c.left);
    EXPECT_EQ(l.designTop, c.top);
    // The font heights are figures of the tier, not products of the scale: -16 times 1.6 rounds to
    // -26, while tier 3 expects -27.
    EXPECT_EQ(l.fontHeightNormal, c.fontNormal);
    EXPECT_EQ(l.fontHeightLarge, c.fontLarge);
    EXPECT_EQ(l.pictureFolder, QString::fromLatin1(c.folder));
    // The scale is the design width over 800, so 1024 gives 1.28 and 1440 gives 1.8.
    EXPECT_DOUBLE_EQ(scaleOf(l), c.scale);
}

// Monitors are not primary unless the case says so; the single-monitor rows rely on a lone one
// being measured anyway.
MonitorInfo mon(int x, int y, int w, int h, bool primary = false) { return {QRect(x, y, w, h), primary}; }

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Monitors, LayoutTiers,
    ::testing::Values(
        TierCase{"exact800x600", {mon(0, 0, 800, 600)}, true, 0, 800, 600, 0, 0, -13, -16, "FORM.A/", 1.0},
        TierCase{"w1280h1000", {mon(0, 0, 1280, 1000)}, true, 2, 1200, 900, 40, 50, -19, -24, "FORM.C/", 1.5},
        TierCase{"w1024h700", {mon(0, 0, 1024, 700)}, true, 0, 800, 600, 112, 50, -13, -16, "FORM.A/", 1.0},
        TierCase{"w1366h768", {mon(0, 0, 1366, 768)}, true, 1, 1024, 768, 171, 0, -17, -21, "FORM.B/", 1.28},
        TierCase{"w1280h1024", {mon(0, 0, 1280, 1024)}, true, 3, 1280, 1024, 0, 0, -21, -27, "FORM.D/", 1.6},
        // The tiers above 1280x1024, each as high as a 16:9 monitor.
        TierCase{"w1440h1080", {mon(0, 0, 1440, 1080)}, true, 4, 1440, 1080, 0, 0, -23, -30, "FORM.E/", 1.8},
        TierCase{"w1920h1080", {mon(0, 0, 1920, 1080)}, true, 4, 1440, 1080, 240, 0, -23, -30, "FORM.E/", 1.8},
        TierCase{"w1919h1080", {mon(0, 0, 1919, 1080)}, true, 4, 1440, 1080, 239, 0, -23, -30, "FORM.E/", 1.8},
        TierCase{"w1920h1200", {mon(0, 0, 1920, 1200)}, true, 4, 1440, 1080, 240, 60, -23, -30, "FORM.E/", 1.8},
        TierCase{"w1439h1080", {mon(0, 0, 1439, 1080)}, true, 3, 1280, 1024, 79, 28, -21, -27, "FORM.D/", 1.6},
        TierCase{"w1440h1079", {mon(0, 0, 1440, 1079)}, true, 3, 1280, 1024, 80, 27, -21, -27, "FORM.D/", 1.6},
        TierCase{"w1920h1440", {mon(0, 0, 1920, 1440)}, true, 5, 1920, 1440, 0, 0, -31, -40, "FORM.F/", 2.4},
        TierCase{"w2560h1440", {mon(0, 0, 2560, 1440)}, true, 5, 1920, 1440, 320, 0, -31, -40, "FORM.F/", 2.4},
        TierCase{"w1919h1440", {mon(0, 0, 1919, 1440)}, true, 4, 1440, 1080, 239, 180, -23, -30, "FORM.E/", 1.8},
        TierCase{"w2880h2160", {mon(0, 0, 2880, 2160)}, true, 6, 2880, 2160, 0, 0, -47, -60, "FORM.G/", 3.6},
        TierCase{"w3840h2160", {mon(0, 0, 3840, 2160)}, true, 6, 2880, 2160, 480, 0, -47, -60, "FORM.G/", 3.6},
        TierCase{"w2879h2160", {mon(0, 0, 2879, 2160)}, true, 5, 1920, 1440, 479, 360, -31, -40, "FORM.F/", 2.4},
        TierCase{"w2880h2159", {mon(0, 0, 2880, 2159)}, true, 5, 1920, 1440, 480, 359, -31, -40, "FORM.F/", 2.4},
        TierCase{"w5120h2880", {mon(0, 0, 5120, 2880)}, true, 6, 2880, 2160, 1120, 360, -47, -60, "FORM.G/", 3.6},
        TierCase{"w799h600", {mon(0, 0, 799, 600)}, false, 0, 0, 0, 0, 0, 0, 0, "", 0},
        TierCase{"w800h599", {mon(0, 0, 800, 599)}, false, 0, 0, 0, 0, 0, 0, 0, "", 0},
        // Two monitors: the primary one is measured whatever its index.
        TierCase{"secondIsPrimary", {mon(-1024, 0, 1024, 768), mon(0, 0, 800, 600, true)}, true, 0, 800, 600, 0, 0, -13, -16, "FORM.A/", 1.0},
        TierCase{"firstIsPrimary", {mon(0, 0, 1280, 1024, true), mon(1280, 0, 800, 600)}, true, 3, 1280, 1024, 0, 0, -21, -27, "FORM.D/", 1.6},
        // A lone monitor is taken even when it does not say it is primary.
        TierCase{"loneUnmarked", {mon(0, 0, 1200, 900)}, true, 2, 1200, 900, 0, 0, -19, -24, "FORM.C/", 1.5}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Rounding halves away from zero would give 3 for 2.5 and -3 for -2.5; here both go to the
    // even 2 and -2. The values 2.4999 and 2.5001 show that just an exact half is treated this
    // way.
    const struct { double x; int r; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {25.6, 26}, {0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.x), c.r) << c.x;
}

TEST(Rounding, ScaledUsesTheGlobalScale)
{
    EXPECT_EQ(scaled(310, 1.6), 496);
    EXPECT_EQ(scaled(-16, 1.6), -26); // -25.6
    EXPECT_EQ(scaled(5, 1.5), 8);  // 7.5 goes to 8
    EXPECT_EQ(scaled(7, 1.5), 10); // 10.5 goes to 10
}

TEST(TimeText, FormatsMinutesAndSeconds)
{
    // Minutes are not folded into hours, so 6000 seconds read "100:00". A negative time shows as
    // zero.
    const struct { int s; const char* text; } cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"},
        {900, "15:00"}, {6000, "100:00"}, {-5, "00:00"}, {899, "14:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMinSec(c.s).toStdString(), c.text) << c.s;
    // Two digits are a minimum width: 9 is padded to "09", but 100 keeps all three.
    EXPECT_EQ(twoDigits(0).toStdString(), "00");
    EXPECT_EQ(twoDigits(9).toStdString(), "09");
    EXPECT_EQ(twoDigits(100).toStdString(), "100");
}

TEST(AppFolderRule, AddsTheTrailingSeparator)
{
    // A folder that is a single letter gets a colon before the slash, so "C" becomes "C:/", while
    // the digit in "1/" does not. "C:" stays without a slash, and a bare file name gives an empty
    // folder.
    const struct { const char* exe; const char* folder; } cases[] = {
        {"/opt/dorvela/dorvela", "/opt/dorvela/"},
        {"/dorvela", "/"},
        {"dorvela", ""},
        {"C/dorvela", "C:/"},
        {"c/dorvela", "c:/"},
        {"C:/dorvela", "C:"},
        {"1/dorvela", "1/"},
        {"/home/учитель/Дорвела/dorvela", "/home/учитель/Дорвела/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appFolderOf(QString::fromUtf8(c.exe)).toStdString(), c.folder) << c.exe;
}

TEST(AppFolderRule, APathThatIsNoTextIsRefused)
{
    // The row with a zero byte states its length, since a plain literal would end at that byte and
    // pass as ordinary text.
    const struct { QByteArray bytes; bool text; } cases[] = {
        {"/opt/dorvela/dorvela", true},
        {QStringLiteral("/home/учитель/dorvela").toUtf8(), true},
        {"/home/\xC0\xE1/dorvela", false}, // Windows-1251 bytes, not UTF-8
        {"/tmp/\xFF/dorvela", false},
        {"/tmp/\xD0/dorvela", false}, // a cut sequence
        {QByteArray("/tmp/a\0b/dorvela", 17), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathFromBytes(c.bytes).has_value(), c.text) << c.bytes.toHex().toStdString();
    EXPECT_EQ(pathFromBytes(QStringLiteral("/home/учитель/dorvela").toUtf8()).value(),
              QStringLiteral("/home/учитель/dorvela"));
    // Ties the test to the name of its own executable, so renaming the test program means changing
    // this text.
    EXPECT_TRUE(executablePathBytes().endsWith("test_layout"));
}

} // namespace
