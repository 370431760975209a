#include "shell/Logo_U.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Image.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/TabSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FakeHost : public TScreenHost {
public:
    void ShowError(const QString& message, bool close) override { errors.push_back({message, close}); }
    void ShowPage(TTabSheet* page) override { shown.push_back(page); }
    TTabSheet* ScreenPage(TScreen screen) const override { return screen == TScreen::Menu ? menuPage : nullptr; }
    void FormKeyDown(QObject*, uint16_t&, TShiftState) override {}
    void CentreCursor() override { ++centred; }
    void CloseMainWindow() override {}

    std::vector<std::pair<QString, bool>> errors;
    std::vector<TTabSheet*> shown;
    TTabSheet* menuPage = reinterpret_cast<TTabSheet*>(0x1);
    int centred = 0;
};

void UseMonitor(int w, int h)
{
    ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, w, h), true}}, ScreenLayout));
    Scale = ScaleOf(ScreenLayout);
}

QString BuiltAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

TEST(LogoScreen, PlacesTheAddressAndTheLogoForEachTier)
{
    const struct { int w, h, left, top, fontPx; } cases[] = {
        {800, 600, 310, 384, 16},
        {1280, 1024, 496, 646, 26},
        {1920, 1080, 320 + 496, 540 + 134, 26},
    };
    AppFolder = BuiltAppFolder();
    for (const auto& c : cases) {
        UseMonitor(c.w, c.h);
        FakeHost host;
        TFormLogo logo(host);
        logo.PrepareScreen();
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(logo.L_Site->pos(), QPoint(c.left, c.top)) << c.w;
        EXPECT_EQ(logo.L_Site->font().pixelSize(), c.fontPx);
        EXPECT_TRUE(logo.L_Site->font().bold());
        EXPECT_EQ(logo.L_Site->palette().color(QPalette::WindowText), QColor(Qt::white)) << "invisible at first";
        EXPECT_EQ(logo.L_Site->palette().color(QPalette::Window), QColor(Qt::white));
        const QSize size = logo.ImgLogo->size();
        ASSERT_FALSE(size.isEmpty());
        EXPECT_EQ(logo.ImgLogo->pos(), QPoint(c.w / 2 - size.width() / 2, c.h / 2 - size.height() / 2));
        EXPECT_EQ(logo.ShapeBackground->size(), QSize(c.w, c.h));
        delete logo.TabSheet_Logo;
    }
}

TEST(LogoScreen, MissingLogoIsReportedAndTheScreenGoesOn)
{
    QTemporaryDir empty;
    AppFolder = empty.path() + QLatin1Char('/');
    UseMonitor(800, 600);
    FakeHost host;
    TFormLogo logo(host);
    logo.PrepareScreen();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].first, QStringLiteral("Ошибка чтения файла: LOGO.BPF"));
    EXPECT_FALSE(host.errors[0].second);
    EXPECT_EQ(logo.L_Site->pos(), QPoint(310, 384));
    delete logo.TabSheet_Logo;
}

TEST(LogoScreen, FadesInThenHandsOverToTheMenu)
{
    EXPECT_EQ(TFormLogo::FadeColour(25), QColor(250, 250, 250));
    EXPECT_EQ(TFormLogo::FadeColour(10), QColor(100, 100, 100));

    AppFolder = BuiltAppFolder();
    UseMonitor(800, 600);
    FakeHost host;
    TFormLogo logo(host);
    logo.PrepareScreen();
    QElapsedTimer clock;
    clock.start();
    logo.TabSheet_Logo->show(); // the page becomes visible: the timer starts
    EXPECT_TRUE(logo.TimerLogo->isActive());
    while (host.shown.empty() && clock.elapsed() < 10000)
        QApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    EXPECT_FALSE(logo.TimerLogo->isActive());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], host.menuPage);
    EXPECT_EQ(host.centred, 1);
    EXPECT_EQ(logo.L_Site->palette().color(QPalette::WindowText), QColor(100, 100, 100));
    // 100 ms tick, 500 ms, 16 x 32 ms, 2000 ms.
    EXPECT_GE(elapsed, 3100);
    delete logo.TabSheet_Logo;
}

} // namespace
