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
#include "support/PageImage.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// The page after the fade: the logo in the middle and the address below it
// in its last grey, for each tier; before the fade the address is white on
// the white, so the first frame differs from the last only where the address
// is, and only by the address.
TEST(LogoScreen, ShowsTheLogoAndTheAddressForEachTier)
{
    const struct { int w, h; } cases[] = {{800, 600}, {1280, 1024}, {1920, 1080}};
    testAppFolder = builtAppFolder();
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        FakeScreenHost host;
        LogoScreen logo(host);
        logo.prepareScreen();
        EXPECT_TRUE(host.errors.empty());
        const QImage first = pageImage(logo.page());
        logo.setSiteColour(LogoScreen::fadeColour(10));
        const QString tier = QStringLiteral("%1x%2").arg(c.w).arg(c.h);
        EXPECT_TRUE(looksLike(logo.page(), QStringLiteral("shell/reference/logo-%1.png").arg(tier)));
        const QImage last = pageImage(logo.page());
        int addressPixels = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                if (first.pixel(x, y) == last.pixel(x, y))
                    continue;
                ++addressPixels;
                EXPECT_EQ(first.pixelColor(x, y), QColor(Qt::white)) << "invisible at first: " << x << "," << y;
                ASSERT_GT(y, first.height() / 2) << "the address lies below the middle";
            }
        }
        EXPECT_GT(addressPixels, 100) << tier.toStdString();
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
    EXPECT_FALSE(host.errors[0].second);
    logo.setSiteColour(LogoScreen::fadeColour(10));
    EXPECT_TRUE(looksLike(logo.page(), QStringLiteral("shell/reference/logo-without-picture.png")))
        << "the address where it is with the logo";
}

TEST(LogoScreen, FadesInThenHandsOverToTheMenu)
{
    EXPECT_EQ(LogoScreen::fadeColour(25), QColor(250, 250, 250));
    EXPECT_EQ(LogoScreen::fadeColour(10), QColor(100, 100, 100));

    testAppFolder = builtAppFolder();
    useMonitor(800, 600);
    FakeScreenHost host;
    LogoScreen logo(host);
    logo.prepareScreen();
    QElapsedTimer clock;
    clock.start();
    logo.page()->show(); // the page becomes visible: the show starts
    while (host.shown.empty() && clock.elapsed() < 10000)
        QApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], FakeScreenHost::pageOf(ScreenId::Menu));
    EXPECT_EQ(host.centred, 1);
    EXPECT_TRUE(looksLike(logo.page(), QStringLiteral("shell/reference/logo-800x600.png")))
        << "the address in its last grey";
    // 100 ms tick, 500 ms, 16 x 32 ms, 2000 ms.
    EXPECT_GE(elapsed, 3100);
}

} // namespace
