/*
 * Tests the results screen by sending it keys and clicks and checking what its page shows and what
 * it tells a fake host. Most tests build a Finish, which owns the host, the ticket result and the
 * screen, and prepares the screen at once; the monitor size and the picture folder must therefore
 * be set before it. Some tests point the folder at an empty one, where each picture the screen
 * fails to load is reported as an error, so host.errors becomes a record of the button faces
 * drawn. Others compare the page with reference pictures or read its labels.
 */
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

#include "support/Controls.h"
#include "support/FakeScreenHost.h"
#include "support/PageImage.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// Loads through PictureView, the type of the page's marks, so that the images can be compared
// pixel by pixel. It uses the folder and layout in force at the call.
QImage picture(const QString& file)
{
    PictureView image;
    image.loadPictureFile(testAppFolder + testLayout.pictureFolder + file);
    return image.image();
}

struct Finish {
    // Host and result come before the screen, which is given both and keeps using them: members
    // are built in this order and destroyed in reverse.
    FakeScreenHost host;
    TicketResult result;
    ResultsScreen finish{host, result};
    int returns = 0;
    Finish()
    {
        finish.onReturnToMenu = [this] { ++returns; };
        finish.prepareScreen();
        // Errors from preparing are dropped, so a test sees those its own steps cause.
        host.errors.clear();
    }
    // A key and, where it flashes the button, the flash and what follows it.
    void down(QKeyCombination key)
    {
        // qWait() runs the event loop, which the flash needs to move on.
        finish.handleKey(key);
        while (finish.flashing())
            QTest::qWait(5);
    }
    // The release matters: a second key down without it counts as a repeat and is ignored, as
    // EnterOpensThePanelOnceWithTheButtonOnView shows.
    void press(QKeyCombination key)
    {
        down(key);
        finish.keyUp(key);
    }
    // isHidden() rather than isVisible(), which is false for a child of a page not yet shown, as
    // the page is in many tests.
    bool buttonShown() const { return !retry()->isHidden(); }
    // The controls as a screen reader knows them.
    QWidget* retry() const { return control(finish.page(), QAccessible::Button, "Заново"); }
    YesNoList* list() const { return control<YesNoList>(finish.page(), QAccessible::List, "Начать заново?"); }
    // The parts a screen reader does not meet, or meets by other words than
    // they show (the table's digits and marks, the totals, the time).
    PictureView* panelPicture() const { return part<PictureView>(finish.page(), "retryPanel"); }
    QLabel* label(const QString& name) const { return part<QLabel>(finish.page(), name); }
    QLabel* row(const char* column, int n) const { return label(column + QString::number(n)); }
    PictureView* rowMark(int n) const { return part<PictureView>(finish.page(), "rowMark" + QString::number(n)); }
    ShadowLabel* timeLabel() const { return part<ShadowLabel>(finish.page(), "timeLabel"); }
    bool panelShown() const
    {
        EXPECT_EQ(panelPicture()->isHidden(), list()->isHidden()) << "the panel follows its list";
        return finish.retryPanelOpen();
    }
};

struct FinishScreen : ::testing::Test {
    // The folder is set anew for each test, since withoutPictures() leaves it pointing to a folder
    // that is removed with the test.
    void SetUp() override
    {
        installAccessibleControls();
        useMonitor(800, 600);
        testAppFolder = qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
    }
    void withoutPictures()
    {
        // A failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(empty.isValid());
        testAppFolder = empty.path() + QLatin1Char('/');
    }
    QTemporaryDir empty;
};

// The page of each tier with no ticket yet, against its reference picture
// for the tiers kept in tests/quiz/reference; on every tier the background
// covers the monitor unless its picture is smaller and the question is
// closed.
TEST_F(FinishScreen, ShowsTheTableAndTheControlsForEachTier)
{
    // fills: the background covers the whole monitor, no black beside it.
    const struct { int w, h; bool fills, reference; } cases[] = {
        {800, 600, true, true},
        {1200, 900, true, false},
        {1280, 1024, true, true},
        {1366, 768, true, true},
        {1920, 1080, true, true}, // the 1440x1080 design
        {2560, 1440, true, false},
        {3840, 2160, true, false},
        {1920, 1200, true, false}, // 16:10, as high as its background
        {2560, 1600, true, false},
        {2880, 1800, false, false}, // the 2560x1600 background leaves bands
    };
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        Finish f;
        // A black corner pixel means the background does not reach it. At 2880x1800 a 2560x1600
        // background leaves 320 pixels of width and 200 of height bare.
        EXPECT_EQ(pageImage(f.finish.page()).pixelColor(0, 0) != QColor(Qt::black), c.fills) << c.w;
        EXPECT_FALSE(f.panelShown());
        EXPECT_TRUE(f.buttonShown());
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(f.row("taskNumberLabel", n)->text(), QString::number(n));
        if (c.reference) {
            EXPECT_TRUE(looksLike(f.finish.page(), QStringLiteral("quiz/reference/results-%1x%2.png").arg(c.w).arg(c.h)));
        }
    }
}

// A ticket's outcome and the open question, on the smallest and a wide tier.
TEST_F(FinishScreen, ShowsAnOutcomeAndTheQuestionForEachTier)
{
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        useMonitor(w, h);
        Finish f;
        // Gives rows of both kinds: task 1 has answers 2 and 2 and is right, task 4 has 5 and 2
        // and is wrong.
        for (int n = 1; n <= 10; ++n)
            f.result.task(n) = {true, uint8_t(1 + n % 5), uint8_t(1 + n % 3), n % 5 == n % 3};
        f.result.rightCount = 4;
        f.result.wrongCount = 6;
        // 12 x 60 + 34 seconds, a time of 12:34.
        f.result.timeSpent = 754;
        f.finish.showResults();
        EXPECT_TRUE(looksLike(f.finish.page(), QStringLiteral("quiz/reference/results-outcome-%1x%2.png").arg(w).arg(h)));
        f.press(Qt::Key_Return);
        ASSERT_TRUE(f.panelShown());
        EXPECT_TRUE(f.panelPicture()->geometry().contains(f.list()->geometry())) << "the list fits its panel at " << w;
        EXPECT_TRUE(looksLike(f.finish.page(), QStringLiteral("quiz/reference/results-question-%1x%2.png").arg(w).arg(h)));
    }
}

TEST_F(FinishScreen, MissingPicturesAreReportedButMarksAreNot)
{
    withoutPictures();
    FakeScreenHost host;
    TicketResult ticketResult;
    ResultsScreen finish(host, ticketResult);
    finish.prepareScreen();
    // Both mark pictures are loaded while the screen is prepared, so showing a result below
    // reports nothing more.
    EXPECT_EQ(reportedFaces(host.errors),
              (std::vector<QString>{"FINISH", "BtnRestartDefault", "PANELRETRY", "CAY", "CAN"}));
    EXPECT_EQ(host.errors[0], std::make_pair(QStringLiteral("Ошибка чтения файла: FINISH.BPF"), false));
    host.errors.clear();
    ticketResult.task(1) = {true, 2, 2, true};
    finish.showResults();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(part<PictureView>(finish.page(), "rowMark1")->isHidden()) << "shown with whatever the loader left";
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

    // The screen refers to f.result, so assigning to it is enough for the next showResults(); the
    // six tasks not set below stay unanswered.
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
    // Without this a failed load would let two null images compare as equal.
    ASSERT_FALSE(tick.isNull());
    for (int n = 1; n <= 10; ++n) {
        // An unanswered row shows a dash in both columns and no mark, while its number stays.
        const TaskAnswer& e = f.result.task(n);
        const QString dash = QStringLiteral("–");
        EXPECT_EQ(f.row("taskNumberLabel", n)->text(), QString::number(n));
        EXPECT_EQ(f.row("chosenAnswerLabel", n)->text(), e.answered ? QString::number(e.chosen) : dash) << n;
        EXPECT_EQ(f.row("rightAnswerLabel", n)->text(), e.answered ? QString::number(e.right) : dash) << n;
        EXPECT_EQ(f.rowMark(n)->isHidden(), !e.answered) << n;
        if (e.answered) {
            EXPECT_EQ(f.rowMark(n)->image(), e.correct ? tick : cross) << n;
        }
    }
    EXPECT_EQ(f.row("chosenAnswerLabel", 5)->width(), f.row("chosenAnswerLabel", 5)->sizeHint().width()) << "sized to its text";
    // 900 / 60 is 15 minutes.
    EXPECT_EQ(f.timeLabel()->caption(), QStringLiteral("15:00"));
    EXPECT_EQ(f.label("totalRightLabel")->text(), QStringLiteral("  –  2"));
    EXPECT_EQ(f.label("totalWrongLabel")->text(), QStringLiteral("  –  2"));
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
        EXPECT_EQ(f.label("totalRightLabel")->text(), QString::fromUtf8(t.yes));
        EXPECT_EQ(f.label("totalWrongLabel")->text(), QString::fromUtf8(t.no));
    }
    // A negative time counts as zero, and minutes are not turned into hours: 6000 / 60 = 100.
    const struct { int32_t seconds; const char* text; } times[] = {{65, "01:05"}, {0, "00:00"}, {-5, "00:00"}, {6000, "100:00"}};
    for (const auto& t : times) {
        f.finish.showTime(t.seconds);
        EXPECT_EQ(f.timeLabel()->caption(), QString::fromUtf8(t.text));
    }
}

TEST_F(FinishScreen, EnterOpensThePanelOnceWithTheButtonOnView)
{
    withoutPictures();
    Finish f;
    f.down(Qt::Key_Return);
    // One flash loads four faces: hover, pressed, hover again and the default it ends on.
    EXPECT_EQ(reportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartHover", "BtnRestartPressed", "BtnRestartHover",
                                                          "BtnRestartDefault"}));
    EXPECT_TRUE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    EXPECT_EQ(f.list()->cursorPos(), 1);
    f.down(Qt::Key_Return); // held: the repeat does nothing
    EXPECT_TRUE(f.panelShown());
    EXPECT_EQ(f.returns, 0);
    EXPECT_TRUE(f.host.shown.empty());
    // In this state an arrow hides the button while the panel stays open.
    f.press(Qt::Key_Down);
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());
    EXPECT_EQ(f.list()->cursorPos(), 2);
}

TEST_F(FinishScreen, EscapeTogglesThePanelAndFlashesOnlyAVisibleButton)
{
    withoutPictures();
    Finish f;
    // Escape opens the panel and hides the button, unlike Enter, which leaves it on view.
    f.press(Qt::Key_Escape);
    EXPECT_EQ(f.host.errors.size(), 4u) << "the flash";
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());
    f.host.errors.clear();
    f.press(Qt::Key_Escape);
    // The button was hidden when Escape came, so no face is loaded.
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
    EXPECT_EQ(f.list()->cursorPos(), 1);
    f.press(Qt::Key_Escape);
    // The two lines wrap round: down goes 1, 2, 1 and up from 1 goes to 2.
    const struct { QKeyCombination key; int line; } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Up, 2}};
    for (const auto& s : steps) {
        f.press(s.key);
        EXPECT_EQ(f.list()->cursorPos(), s.line);
    }
    f.press(Qt::Key_Return); // "Нет"
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    EXPECT_EQ(f.list()->cursorPos(), 1);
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
    // Mouse events go by position, so the page gets a real size and is shown before the clicks.
    f.finish.page()->resize(800, 600);
    f.finish.page()->show();
    f.host.keyRelease().set(false);
    QTest::mouseClick(f.retry(), Qt::LeftButton, {}, QPoint(5, 5));
    // A click loads two faces, where a key's flash loads four, and it hides the button.
    EXPECT_EQ(reportedFaces(f.host.errors), (std::vector<QString>{"BtnRestartPressed", "BtnRestartHover"})) << "no flash";
    EXPECT_TRUE(f.panelShown());
    EXPECT_FALSE(f.buttonShown());

    YesNoList* list = f.list();
    const auto doubleClick = [&](int line) {
        const QPoint at(list->width() / 2, (line - 1) * list->height() / 2 + list->height() / 4);
        // The single click comes first, as it does with a real mouse.
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    };
    doubleClick(2);
    EXPECT_FALSE(f.panelShown()) << "Нет closes";
    EXPECT_TRUE(f.buttonShown());
    f.press(Qt::Key_Escape);
    // Drops the flash of the Escape above, which found the button on view.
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
    f.finish.page()->resize(800, 600);
    f.finish.page()->show();
    // While the signal plays, neither the key nor the click opens the panel.
    f.host.signalPlaying = true;
    f.press(Qt::Key_Escape);
    QTest::mouseClick(f.retry(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
    f.host.signalPlaying = false;
    QTest::mouseClick(f.retry(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.panelShown()) << "the click acts once the signal has ended";
}

TEST_F(FinishScreen, ShowingThePageClosesThePanel)
{
    Finish f;
    f.press(Qt::Key_Escape);
    ASSERT_TRUE(f.panelShown());
    // Finish prepares the page without showing it, so this call is its first showing, and it
    // closes the panel opened before.
    f.finish.page()->show();
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(f.buttonShown());
}

} // namespace
