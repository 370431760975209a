#include "quiz/FinishTab_U.h"
#include "quiz/TicketResult.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/Rounding.h"
#include "toolkit/RxLabel.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/YesNoList.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

QImage Picture(const QString& file)
{
    TImage image;
    image.LoadPictureFile(AppFolder + ScreenLayout.PictureFolder + file);
    return image.Image();
}

struct Finish {
    FakeScreenHost host;
    TFormFinish finish{host};
    int returns = 0;
    Finish()
    {
        finish.OnReturnToMenu = [this] { ++returns; };
        finish.PrepareScreen();
        host.errors.clear();
    }
    // A key and, where it flashes the button, the flash and what follows it.
    void Down(uint16_t key)
    {
        finish.handleKey(key);
        while (finish.Flashing())
            QTest::qWait(5);
    }
    void Press(uint16_t key)
    {
        Down(key);
        finish.keyUp(key);
    }
    bool ButtonShown() const { return !finish.ImageMouse_ButtonRetry->isHidden(); }
    bool PanelShown() const
    {
        EXPECT_EQ(finish.Img_MenuRetry->isHidden(), finish.List_Retry->isHidden()) << "the panel follows its list";
        return finish.RetryPanelOpen();
    }
};

struct FinishScreen : ::testing::Test {
    void SetUp() override
    {
        KeyReleased = 1;
        UseMonitor(800, 600);
        AppFolder = qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
        TicketResult = TTicketResult();
    }
    void WithoutPictures()
    {
        ASSERT_TRUE(empty.isValid());
        AppFolder = empty.path() + QLatin1Char('/');
    }
    QTemporaryDir empty;
};

TEST_F(FinishScreen, LaysOutTheTableAndTheControlsForEachTier)
{
    // fills: the background covers the whole monitor, no black beside it.
    const struct { int w, h, firstTop, pitch, tickX, crossX, normalPx, largePx, listPx; bool fills; } cases[] = {
        {800, 600, 300 - 126, 26, 205, 275, 13, 16, 27, true},
        {1200, 900, 450 - 189, 39, 308, 412, 19, 24, 40, true},
        {1280, 1024, 512 - 202, 42, 328, 440, 21, 27, 43, true},
        {1366, 768, 384 - 161, 33, 171 + 262, 171 + 352, 17, 21, 35, true},
        {1920, 1080, 540 - 227, 47, 240 + 369, 240 + 495, 23, 30, 49, true}, // the 1440x1080 design
        {2560, 1440, 720 - 302, 62, 320 + 492, 320 + 660, 31, 40, 65, true},
        {3840, 2160, 1080 - 454, 94, 480 + 738, 480 + 990, 47, 60, 97, true},
        {1920, 1200, 600 - 227, 47, 240 + 369, 240 + 495, 23, 30, 49, true}, // 16:10, as high as its background
        {2560, 1600, 800 - 302, 62, 320 + 492, 320 + 660, 31, 40, 65, true},
        {2880, 1800, 900 - 302, 62, 480 + 492, 480 + 660, 31, 40, 65, false}, // the 2560x1600 background leaves bands
    };
    for (const auto& c : cases) {
        UseMonitor(c.w, c.h);
        const int x0 = ScreenLayout.DesignLeft, middle = c.h / 2;
        Finish f;
        TFormFinish& s = f.finish;
        const QSize bg = s.ImgFinish_Main->size();
        ASSERT_FALSE(bg.isEmpty());
        EXPECT_EQ(s.ImgFinish_Main->pos(), QPoint(c.w / 2 - bg.width() / 2, middle - bg.height() / 2));
        EXPECT_EQ(s.ImgFinish_Main->geometry().contains(QRect(0, 0, c.w, c.h)), c.fills) << c.w;
        for (int n = 1; n <= 10; ++n) {
            const int top = c.firstTop + (n - 1) * c.pitch;
            EXPECT_EQ(s.L_TaskNo[n - 1]->pos(), QPoint(x0 + Scaled(125), top)) << c.w << " row " << n;
            EXPECT_EQ(s.L_RightAnswer[n - 1]->pos(), QPoint(x0 + Scaled(208), top));
            EXPECT_EQ(s.L_CursAnswer[n - 1]->pos(), QPoint(x0 + Scaled(297), top));
            EXPECT_EQ(s.Res_Img[n - 1]->pos(), QPoint(x0 + Scaled(328), top));
            EXPECT_EQ(s.L_TaskNo[n - 1]->text(), QString::number(n));
            EXPECT_EQ(s.L_TaskNo[n - 1]->font().pixelSize(), c.normalPx);
            EXPECT_TRUE(s.L_TaskNo[n - 1]->font().bold());
            EXPECT_EQ(s.L_TaskNo[n - 1]->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x80));
            EXPECT_EQ(s.L_CursAnswer[n - 1]->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        EXPECT_EQ(s.ResImgYes->pos(), QPoint(c.tickX, middle + Scaled(152))) << c.w;
        EXPECT_EQ(s.ResImgNo->pos(), QPoint(c.crossX, s.ResImgYes->y())) << c.w;
        for (auto [label, mark] : {std::pair{s.L_TotalYes, s.ResImgYes}, std::pair{s.L_TotalNo, s.ResImgNo}}) {
            EXPECT_EQ(label->x(), mark->x() + mark->width());
            EXPECT_EQ(label->y(), mark->y() + mark->height() / 2 - label->height() / 2);
            EXPECT_EQ(label->font().pixelSize(), c.normalPx);
        }
        EXPECT_EQ(s.RxLabel_Time->pos(), QPoint(x0 + Scaled(216), middle + Scaled(195)));
        EXPECT_EQ(s.RxLabel_Time->font().pixelSize(), c.largePx);
        EXPECT_EQ(s.RxLabel_Time->ShadowColor(), QColor(0x3C, 0x80, 0x3C));
        EXPECT_EQ(s.RxLabel_Time->ShadowSize(), 2);
        EXPECT_EQ(s.ImageMouse_ButtonRetry->pos(), QPoint(x0 + Scaled(456), middle + Scaled(160)));
        const QRect panel = s.Img_MenuRetry->geometry();
        EXPECT_EQ(panel.topLeft(), QPoint(x0 + Scaled(403), middle + Scaled(38)));
        const QRect list = s.List_Retry->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(panel.x() + panel.width() / 2 - list.width() / 2,
                                         panel.y() + panel.height() / 2 - list.height() / 2));
        EXPECT_TRUE(panel.contains(list)) << c.w;
        EXPECT_EQ(s.List_Retry->font().pixelSize(), c.listPx);
        EXPECT_FALSE(f.PanelShown());
    }
}

TEST_F(FinishScreen, MissingPicturesAreReportedButMarksAreNot)
{
    WithoutPictures();
    FakeScreenHost host;
    TFormFinish finish(host);
    finish.PrepareScreen();
    EXPECT_EQ(ReportedFaces(host.errors),
              (std::vector<QString>{"FINISH", "BtnRestartDefault", "PANELRETRY", "CAY", "CAN"}));
    EXPECT_EQ(host.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: FINISH.BPF"), false));
    host.errors.clear();
    TicketResult.Task(1) = {true, 2, 2, true};
    finish.ShowResults();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(finish.Res_Img[0]->isHidden()) << "shown with whatever the loader left";
}

TEST_F(FinishScreen, ATimedOutTicketShowsItsAnsweredRows)
{
    Finish f;
    TFormFinish& s = f.finish;
    // A previous ticket with every row filled is overwritten completely.
    for (int n = 1; n <= 10; ++n)
        TicketResult.Task(n) = {true, 1, 1, true};
    TicketResult.RightCount = 10;
    s.ShowResults();

    TicketResult = TTicketResult();
    TicketResult.Task(2) = {true, 3, 3, true};
    TicketResult.Task(5) = {true, 1, 4, false};
    TicketResult.Task(7) = {true, 5, 5, true};
    TicketResult.Task(10) = {true, 2, 1, false};
    TicketResult.TimeSpent = 900;
    TicketResult.RightCount = 2;
    TicketResult.WrongCount = 2;
    s.ShowResults();

    const QImage tick = Picture(QStringLiteral("CAY.BPF")), cross = Picture(QStringLiteral("CAN.BPF"));
    ASSERT_FALSE(tick.isNull());
    for (int n = 1; n <= 10; ++n) {
        const TTaskAnswer& e = TicketResult.Task(n);
        const QString dash = QStringLiteral("–");
        EXPECT_EQ(s.L_TaskNo[n - 1]->text(), QString::number(n));
        EXPECT_EQ(s.L_CursAnswer[n - 1]->text(), e.Answered ? QString::number(e.Chosen) : dash) << n;
        EXPECT_EQ(s.L_RightAnswer[n - 1]->text(), e.Answered ? QString::number(e.Right) : dash) << n;
        EXPECT_EQ(s.Res_Img[n - 1]->isHidden(), !e.Answered) << n;
        if (e.Answered) {
            EXPECT_EQ(s.Res_Img[n - 1]->Image(), e.Correct ? tick : cross) << n;
        }
    }
    EXPECT_EQ(s.L_CursAnswer[4]->width(), s.L_CursAnswer[4]->sizeHint().width()) << "sized to its text";
    EXPECT_EQ(s.RxLabel_Time->Caption(), QStringLiteral("15:00"));
    EXPECT_EQ(s.L_TotalYes->text(), QStringLiteral("  –  2"));
    EXPECT_EQ(s.L_TotalNo->text(), QStringLiteral("  –  2"));
}

TEST_F(FinishScreen, TotalsAndTime)
{
    Finish f;
    const struct { uint8_t right, wrong; const char* yes; const char* no; } totals[] = {
        {7, 3, "  –  7", "  –  3"},
        {0, 0, "  –  0", "  –  0"},
        {10, 0, "  –  10", "  –  0"},
    };
    for (const auto& t : totals) {
        f.finish.ShowTotals(t.right, t.wrong);
        EXPECT_EQ(f.finish.L_TotalYes->text(), QString::fromUtf8(t.yes));
        EXPECT_EQ(f.finish.L_TotalNo->text(), QString::fromUtf8(t.no));
    }
    const struct { int32_t seconds; const char* text; } times[] = {{65, "01:05"}, {0, "00:00"}, {-5, "00:00"}, {6000, "100:00"}};
    for (const auto& t : times) {
        f.finish.ShowTime(t.seconds);
        EXPECT_EQ(f.finish.RxLabel_Time->Caption(), QString::fromUtf8(t.text));
    }
}

TEST_F(FinishScreen, EnterOpensThePanelOnceWithTheButtonOnView)
{
    WithoutPictures();
    Finish f;
    f.Down(vk::Return);
    EXPECT_EQ(ReportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartHover", "BtnRestartPressed", "BtnRestartHover",
                                                          "BtnRestartDefault"}));
    EXPECT_TRUE(f.PanelShown());
    EXPECT_TRUE(f.ButtonShown());
    EXPECT_EQ(f.finish.List_Retry->cursorPos(), 1);
    f.Down(vk::Return); // held: the repeat does nothing
    EXPECT_TRUE(f.PanelShown());
    EXPECT_EQ(f.returns, 0);
    EXPECT_TRUE(f.host.shown.empty());
    // In this state an arrow hides the button while the panel stays open.
    f.Press(vk::Down);
    EXPECT_TRUE(f.PanelShown());
    EXPECT_FALSE(f.ButtonShown());
    EXPECT_EQ(f.finish.List_Retry->cursorPos(), 2);
}

TEST_F(FinishScreen, EscapeTogglesThePanelAndFlashesOnlyAVisibleButton)
{
    WithoutPictures();
    Finish f;
    f.Press(vk::Escape);
    EXPECT_EQ(f.host.errors.size(), 4u) << "the flash";
    EXPECT_TRUE(f.PanelShown());
    EXPECT_FALSE(f.ButtonShown());
    f.host.errors.clear();
    f.Press(vk::Escape);
    EXPECT_TRUE(f.host.errors.empty());
    EXPECT_FALSE(f.PanelShown());
    EXPECT_TRUE(f.ButtonShown());
    // Open with the button on view, then Escape: closed, button stays.
    f.Press(vk::Return);
    f.Press(vk::Escape);
    EXPECT_FALSE(f.PanelShown());
    EXPECT_TRUE(f.ButtonShown());
}

TEST_F(FinishScreen, ArrowsAndAnswers)
{
    Finish f;
    f.Press(vk::Up);
    f.Press(vk::Down);
    EXPECT_FALSE(f.PanelShown());
    EXPECT_EQ(f.finish.List_Retry->cursorPos(), 1);
    f.Press(vk::Escape);
    const struct { uint16_t key; int line; } steps[] = {{vk::Down, 2}, {vk::Down, 1}, {vk::Up, 2}};
    for (const auto& s : steps) {
        f.Press(s.key);
        EXPECT_EQ(f.finish.List_Retry->cursorPos(), s.line);
    }
    f.Press(vk::Return); // "Нет"
    EXPECT_FALSE(f.PanelShown());
    EXPECT_TRUE(f.ButtonShown());
    EXPECT_EQ(f.finish.List_Retry->cursorPos(), 1);
    EXPECT_EQ(f.returns, 0);

    f.Press(vk::Escape);
    f.Press(vk::Return); // "Да"
    EXPECT_EQ(f.returns, 1);
    EXPECT_EQ(f.host.shown, (std::vector<QWidget*>{FakeScreenHost::PageOf(TScreen::Menu)}));
}

TEST_F(FinishScreen, TheRetryButtonAndTheListTakeClicks)
{
    WithoutPictures();
    Finish f;
    f.finish.TabSheet_Finish->resize(800, 600);
    f.finish.TabSheet_Finish->show();
    KeyReleased = 0;
    QTest::mouseClick(f.finish.ImageMouse_ButtonRetry, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ReportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartPressed", "BtnRestartHover"})) << "no flash";
    EXPECT_TRUE(f.PanelShown());
    EXPECT_FALSE(f.ButtonShown());

    dorvela::YesNoList* list = f.finish.List_Retry;
    const auto doubleClick = [&](int line) {
        const QPoint at(list->width() / 2, (line - 1) * list->height() / 2 + list->height() / 4);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    };
    doubleClick(2);
    EXPECT_FALSE(f.PanelShown()) << "Нет closes";
    EXPECT_TRUE(f.ButtonShown());
    f.Press(vk::Escape);
    f.host.errors.clear();
    doubleClick(1);
    EXPECT_EQ(f.returns, 1);
    EXPECT_EQ(f.host.shown, (std::vector<QWidget*>{FakeScreenHost::PageOf(TScreen::Menu)}));
    EXPECT_TRUE(f.host.errors.empty()) << "the button was hidden: no flash";
}

TEST_F(FinishScreen, ShowingThePageClosesThePanel)
{
    Finish f;
    f.Press(vk::Escape);
    ASSERT_TRUE(f.PanelShown());
    f.finish.TabSheet_Finish->show();
    EXPECT_FALSE(f.PanelShown());
    EXPECT_TRUE(f.ButtonShown());
}

} // namespace
