/*
 * Tests the logo screen against a fake host that records errors, page changes and cursor centring.
 * The monitor and testAppFolder are set before a LogoScreen is made, then prepareScreen places the
 * controls, and showing the page starts the fade that ends with the menu.
 */
#include "shell/LogoScreen.h"
#include "toolkit/AppFolder.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(LogoScreen, PlacesTheAddressAndTheLogoForEachTier)
{
    // Positions scale from the 800x600 row. At 1920x1080 the factor is 1.8: left is 310 * 1.8 =
    // 558 plus the 240 pixel side margin, top is 84 * 1.8 = 151 below the middle, and the font is
    // 16 * 1.8 = 28.8, rounded to 29.
    const struct { int w, h, left, top, fontPx; } cases[] = {
        {800, 600, 310, 384, 16},
        {1280, 1024, 496, 646, 26},
        {1920, 1080, 240 + 558, 540 + 151, 29}, // the 1440x1080 design
        {3840, 2160, 480 + 1116, 1080 + 302, 58},
    };
    testAppFolder = builtAppFolder();
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        FakeScreenHost host;
        LogoScreen logo(host);
        logo.prepareScreen();
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(logo.siteLabel->pos(), QPoint(c.left, c.top)) << c.w;
        EXPECT_EQ(logo.siteLabel->font().pixelSize(), c.fontPx);
        EXPECT_TRUE(logo.siteLabel->font().bold());
        EXPECT_EQ(logo.siteLabel->palette().color(QPalette::WindowText), QColor(Qt::white)) << "invisible at first";
        EXPECT_EQ(logo.siteLabel->palette().color(QPalette::Window), QColor(Qt::white));
        const QSize size = logo.logoPicture->size();
        ASSERT_FALSE(size.isEmpty());
        EXPECT_EQ(logo.logoPicture->pos(), QPoint(c.w / 2 - size.width() / 2, c.h / 2 - size.height() / 2));
        EXPECT_EQ(logo.backgroundShape->size(), QSize(c.w, c.h));
    }
}

TEST(LogoScreen, MissingLogoIsReportedAndTheScreenGoesOn)
{
    QTemporaryDir empty;
    testAppFolder = empty.path() + QLatin1Char('/');
    useMonitor(800, 600);
    FakeScreenHost host;
    LogoScreen logo(host);
    logo.prepareScreen();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].first, QStringLiteral("Ошибка чтения файла: LOGO.BPF"));
    // The false flag marks an error that does not end the program; the label placed below shows
    // that preparation went on after it.
    EXPECT_FALSE(host.errors[0].second);
    EXPECT_EQ(logo.siteLabel->pos(), QPoint(310, 384));
}

TEST(LogoScreen, FadesInThenHandsOverToTheMenu)
{
    // Each step is worth 10 grey levels, so going from 25 down to 10 takes the 16 colours that the
    // timing below counts.
    EXPECT_EQ(LogoScreen::fadeColour(25), QColor(250, 250, 250));
    EXPECT_EQ(LogoScreen::fadeColour(10), QColor(100, 100, 100));

    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    LogoScreen logo(host);
    logo.prepareScreen();
    QElapsedTimer clock;
    clock.start();
    logo.logoPage->show(); // the page becomes visible: the timer starts
    EXPECT_TRUE(logo.fadeTimer->isActive());
    // The limit turns a fade that never ends into a failed check instead of a hang.
    while (host.shown.empty() && clock.elapsed() < 10000)
        QApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    EXPECT_FALSE(logo.fadeTimer->isActive());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], FakeScreenHost::pageOf(ScreenId::Menu));
    EXPECT_EQ(host.centred, 1);
    EXPECT_EQ(logo.siteLabel->palette().color(QPalette::WindowText), QColor(100, 100, 100));
    // 100 ms tick, 500 ms, 16 x 32 ms, 2000 ms.
    EXPECT_GE(elapsed, 3100);
}

} // namespace
