#include "quiz/ResultsScreen.h"
#include "quiz/TicketResult.h"
#include "support/KeyPrinter.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ShadowLabel.h"
#include "toolkit/YesNoList.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

QImage picture(const QString& file)
{
    PictureView image;
    image.loadPictureFile(testAppFolder + testLayout.pictureFolder + file);
    return image.image();
}

struct Finish {
    FakeScreenHost host;
    TicketResult result;
    ResultsScreen finish{host, result};
    int returns = 0;
    Finish()
    {
        finish.onReturnToMenu = [this] { ++returns; };
        finish.prepareScreen();
        host.errors.clear();
    }
    // A key and, where it flashes the button, the flash and what follows it.
    void down(QKeyCombination key)
    {
        finish.handleKey(key);
        while (finish.flashing())
            QTest::qWait(5);
    }
    void press(QKeyCombination key)
    {
        down(key);
        finish.keyUp(key);
    }
    bool buttonShown() const { return !finish.retryPicture->isHidden(); }
    bool panelShown() const
    {
        EXPECT_EQ(finish.retryPanelPicture->isHidden(), finish.retryList->isHidden()) << "the panel follows its list";
        return finish.retryPanelOpen();
    }
};

struct FinishScreen : ::testing::Test {
    void SetUp() override
    {
        useMonitor(800, 600);
        testAppFolder = qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
    }
    void withoutPictures()
    {
        ASSERT_TRUE(empty.isValid());
        testAppFolder = empty.path() + QLatin1Char('/');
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
        useMonitor(c.w, c.h);
        const int x0 = testLayout.designLeft, middle = c.h / 2;
        Finish f;
        ResultsScreen& s = f.finish;
        const QSize bg = s.backgroundPicture->size();
        ASSERT_FALSE(bg.isEmpty());
        EXPECT_EQ(s.backgroundPicture->pos(), QPoint(c.w / 2 - bg.width() / 2, middle - bg.height() / 2));
        EXPECT_EQ(s.backgroundPicture->geometry().contains(QRect(0, 0, c.w, c.h)), c.fills) << c.w;
        for (int n = 1; n <= 10; ++n) {
            const int top = c.firstTop + (n - 1) * c.pitch;
            EXPECT_EQ(s.taskNumberLabels[n - 1]->pos(), QPoint(x0 + scaled(125), top)) << c.w << " row " << n;
            EXPECT_EQ(s.rightAnswerLabels[n - 1]->pos(), QPoint(x0 + scaled(208), top));
            EXPECT_EQ(s.chosenAnswerLabels[n - 1]->pos(), QPoint(x0 + scaled(297), top));
            EXPECT_EQ(s.rowMarks[n - 1]->pos(), QPoint(x0 + scaled(328), top));
            EXPECT_EQ(s.taskNumberLabels[n - 1]->text(), QString::number(n));
            EXPECT_EQ(s.taskNumberLabels[n - 1]->font().pixelSize(), c.normalPx);
            EXPECT_TRUE(s.taskNumberLabels[n - 1]->font().bold());
            EXPECT_EQ(s.taskNumberLabels[n - 1]->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x80));
            EXPECT_EQ(s.chosenAnswerLabels[n - 1]->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        EXPECT_EQ(s.totalRightMark->pos(), QPoint(c.tickX, middle + scaled(152))) << c.w;
        EXPECT_EQ(s.totalWrongMark->pos(), QPoint(c.crossX, s.totalRightMark->y())) << c.w;
        for (auto [label, mark] : {std::pair{s.totalRightLabel, s.totalRightMark}, std::pair{s.totalWrongLabel, s.totalWrongMark}}) {
            EXPECT_EQ(label->x(), mark->x() + mark->width());
            EXPECT_EQ(label->y(), mark->y() + mark->height() / 2 - label->height() / 2);
            EXPECT_EQ(label->font().pixelSize(), c.normalPx);
        }
        EXPECT_EQ(s.timeLabel->pos(), QPoint(x0 + scaled(216), middle + scaled(195)));
        EXPECT_EQ(s.timeLabel->font().pixelSize(), c.largePx);
        EXPECT_EQ(s.timeLabel->shadowColor(), QColor(0x3C, 0x80, 0x3C));
        EXPECT_EQ(s.timeLabel->shadowSize(), 2);
        EXPECT_EQ(s.retryPicture->pos(), QPoint(x0 + scaled(456), middle + scaled(160)));
        const QRect panel = s.retryPanelPicture->geometry();
        EXPECT_EQ(panel.topLeft(), QPoint(x0 + scaled(403), middle + scaled(38)));
        const QRect list = s.retryList->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(panel.x() + panel.width() / 2 - list.width() / 2,
                                         panel.y() + panel.height() / 2 - list.height() / 2));
        EXPECT_TRUE(panel.contains(list)) << c.w;
        EXPECT_EQ(s.retryList->font().pixelSize(), c.listPx);
        EXPECT_FALSE(f.panelShown());
    }
}

TEST_F(FinishScreen, MissingPicturesAreReportedButMarksAreNot)
{
    withoutPictures();
    FakeScreenHost host;
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    finish.prepareScreen();
    EXPECT_EQ(reportedFaces(host.errors),
              (std::vector<QString>{"FINISH", "BtnRestartDefault", "PANELRETRY", "CAY", "CAN"}));
    EXPECT_EQ(host.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: FINISH.BPF"), false));
    host.errors.clear();
    ticketResult.task(1) = {true, 2, 2, true};
    finish.showResults();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(finish.rowMarks[0]->isHidden()) << "shown with whatever the loader left";
}

TEST_F(FinishScreen, ATimedOutTicketShowsItsAnsweredRows)
{
    Finish f;
    ResultsScreen& s = f.finish;
    // A previous ticket with every row filled is overwritten completely.
    for (int n = 1; n <= 10; ++n)
        f.result.task(n) = {true, 1, 1, true};
    f.result.rightCount = 10;
    s.showResults();

    f.result = TicketResult();
    f.result.task(2) = {true, 3, 3, true};
    f.result.task(5) = {true, 1, 4, false};
    f.result.task(7) = {true, 5, 5, true};
    f.result.task(10) = {true, 2, 1, false};
    f.result.timeSpent = 900;
    f.result.rightCount = 2;
    f.result.wrongCount = 2;
    s.showResults();

    const QImage tick = picture(QStringLiteral("CAY.BPF")), cross = picture(QStringLiteral("CAN.BPF"));
    ASSERT_FALSE(tick.isNull());
    for (int n = 1; n <= 10; ++n) {
        const TaskAnswer& e = f.result.task(n);
        const QString dash = QStringLiteral("–");
        EXPECT_EQ(s.taskNumberLabels[n - 1]->text(), QString::number(n));
        EXPECT_EQ(s.chosenAnswerLabels[n - 1]->text(), e.answered ? QString::number(e.chosen) : dash) << n;
        EXPECT_EQ(s.rightAnswerLabels[n - 1]->text(), e.answered ? QString::number(e.right) : dash) << n;
        EXPECT_EQ(s.rowMarks[n - 1]->isHidden(), !e.answered) << n;
        if (e.answered) {
            EXPECT_EQ(s.rowMarks[n - 1]->image(), e.correct ? tick : cross) << n;
        }
    }
    EXPECT_EQ(s.chosenAnswerLabels[4]->width(), s.chosenAnswerLabels[4]->sizeHint().width()) << "sized to its text";
    EXPECT_EQ(s.timeLabel->caption(), QStringLiteral("15:00"));
    EXPECT_EQ(s.totalRightLabel->text(), QStringLiteral("  –  2"));
    EXPECT_EQ(s.totalWrongLabel->text(), QStringLiteral("  –  2"));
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
        f.finish.showTotals(t.right, t.wrong);
        EXPECT_EQ(f.finish.totalRightLabel->text(), QString::fromUtf8(t.yes));
        EXPECT_EQ(f.finish.totalWrongLabel->text(), QString::fromUtf8(t.no));
    }
    const struct { int32_t seconds; const char* text; } times[] = {{65, "01:05"}, {0, "00:00"}, {-5, "00:00"}, {6000, "100:00"}};
    for (const auto& t : times) {
        f.finish.showTime(t.seconds);
        EXPECT_EQ(f.finish.timeLabel->caption(), QString::fromUtf8(t.text));
    }
}

TEST_F(FinishScreen, EnterOpensThePanelOnceWithTheButtonOnView)
{
    withoutPictures();
    Finish f;
    f.down(Qt::Key_Return);
    EXPECT_EQ(reportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartHover", "BtnRestartPressed", "BtnRestartHover",
                                                          "BtnRestartDefault"}));
    EXPECT_TRUE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    EXPECT_EQ(f.finish.retryList->cursorPos(), 1);
    f.down(Qt::Key_Return); // held: the repeat does nothing
    EXPECT_TRUE(f.panelShown());
    EXPECT_EQ(f.returns, 0);
    EXPECT_TRUE(f.host.shown.empty());
    // In this state an arrow hides the button while the panel stays open.
    f.press(Qt::Key_Down);
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());
    EXPECT_EQ(f.finish.retryList->cursorPos(), 2);
}

TEST_F(FinishScreen, EscapeTogglesThePanelAndFlashesOnlyAVisibleButton)
{
    withoutPictures();
    Finish f;
    f.press(Qt::Key_Escape);
    EXPECT_EQ(f.host.errors.size(), 4u) << "the flash";
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());
    f.host.errors.clear();
    f.press(Qt::Key_Escape);
    EXPECT_TRUE(f.host.errors.empty());
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    // Open with the button on view, then Escape: closed, button stays.
    f.press(Qt::Key_Return);
    f.press(Qt::Key_Escape);
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
}

TEST_F(FinishScreen, ArrowsAndAnswers)
{
    Finish f;
    f.press(Qt::Key_Up);
    f.press(Qt::Key_Down);
    EXPECT_FALSE(f.panelShown());
    EXPECT_EQ(f.finish.retryList->cursorPos(), 1);
    f.press(Qt::Key_Escape);
    const struct { QKeyCombination key; int line; } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Up, 2}};
    for (const auto& s : steps) {
        f.press(s.key);
        EXPECT_EQ(f.finish.retryList->cursorPos(), s.line);
    }
    f.press(Qt::Key_Return); // "Нет"
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    EXPECT_EQ(f.finish.retryList->cursorPos(), 1);
    EXPECT_EQ(f.returns, 0);

    f.press(Qt::Key_Escape);
    f.press(Qt::Key_Return); // "Да"
    EXPECT_EQ(f.returns, 1);
    EXPECT_EQ(f.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Menu)}));
}

TEST_F(FinishScreen, TheRetryButtonAndTheListTakeClicks)
{
    withoutPictures();
    Finish f;
    f.finish.resultsPage->resize(800, 600);
    f.finish.resultsPage->show();
    f.host.keyRelease().set(false);
    QTest::mouseClick(f.finish.retryPicture, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(reportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartPressed", "BtnRestartHover"})) << "no flash";
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());

    YesNoList* list = f.finish.retryList;
    const auto doubleClick = [&](int line) {
        const QPoint at(list->width() / 2, (line - 1) * list->height() / 2 + list->height() / 4);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    };
    doubleClick(2);
    EXPECT_FALSE(f.panelShown()) << "Нет closes";
    EXPECT_TRUE(f.buttonShown());
    f.press(Qt::Key_Escape);
    f.host.errors.clear();
    doubleClick(1);
    EXPECT_EQ(f.returns, 1);
    EXPECT_EQ(f.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Menu)}));
    EXPECT_TRUE(f.host.errors.empty()) << "the button was hidden: no flash";
}

TEST_F(FinishScreen, KeysAndClicksWaitForTheSignalToEnd)
{
    withoutPictures();
    Finish f;
    f.finish.resultsPage->resize(800, 600);
    f.finish.resultsPage->show();
    f.host.signalPlaying = true;
    f.press(Qt::Key_Escape);
    QTest::mouseClick(f.finish.retryPicture, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    f.host.signalPlaying = false;
    QTest::mouseClick(f.finish.retryPicture, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.panelShown()) << "the click acts once the signal has ended";
}

TEST_F(FinishScreen, ShowingThePageClosesThePanel)
{
    Finish f;
    f.press(Qt::Key_Escape);
    ASSERT_TRUE(f.panelShown());
    f.finish.resultsPage->show();
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
}

} // namespace
