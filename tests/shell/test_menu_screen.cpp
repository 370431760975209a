#include "shell/MenuScreen.h"
#include "support/KeyPrinter.h"
#include "toolkit/AppFolder.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureView.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ShadowLabel.h"
#include "toolkit/YesNoList.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "support/Controls.h"
#include "support/FakeScreenHost.h"
#include "support/PageImage.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

struct Menu {
    FakeScreenHost host;
    MenuScreen menu{host};
    int starts = 0;
    int quits = 0;
    Menu()
    {
        menu.onStartTicket = [this](const std::function<void()>& showTicket) {
            ++starts;
            EXPECT_FALSE(start()->isEnabled()) << "buttons are off while a ticket starts";
            EXPECT_FALSE(quit()->isEnabled());
            showTicket();
        };
        menu.onQuit = [this](const std::function<void()>& closeWindow) {
            ++quits;
            closeWindow();
        };
        menu.prepareScreen();
        preparationErrors = host.errors.size();
        host.errors.clear();
    }
    size_t preparationErrors = 0;
    // A key and, where it flashes a button, the flash and what follows it.
    void down(QKeyCombination key)
    {
        menu.handleKey(key);
        settle();
    }
    void settle()
    {
        while (menu.flashing())
            QTest::qWait(5);
    }
    void up(QKeyCombination key) { menu.keyUp(key); }
    void press(QKeyCombination key)
    {
        down(key);
        up(key);
    }
    bool buttonsShown() const { return !start()->isHidden() && !quit()->isHidden(); }
    // The controls as a screen reader knows them.
    QWidget* start() const { return control(menu.page(), QAccessible::Button, "Начать"); }
    QWidget* quit() const { return control(menu.page(), QAccessible::Button, "Выход"); }
    YesNoList* list() const { return control<YesNoList>(menu.page(), QAccessible::List, "Выйти из игры?"); }
    // The question's backdrop and the secret, which a screen reader does not meet.
    PictureView* panelPicture() const { return part<PictureView>(menu.page(), "quitPanel"); }
    PictureView* secret() const { return part<PictureView>(menu.page(), "secretPicture"); }
};

struct MenuScreenTest : ::testing::Test {
    void SetUp() override
    {
        installAccessibleControls();
        useMonitor(800, 600);
        testAppFolder = builtAppFolder();
    }
    // A folder without pictures: every face a button shows is reported.
    void withoutPictures()
    {
        ASSERT_TRUE(empty.isValid());
        testAppFolder = empty.path() + QLatin1Char('/');
    }
    QTemporaryDir empty;
};

// The page as it first shows on each tier, against its reference picture
// for the tiers kept in tests/shell/reference; on every tier the background
// covers the monitor unless its picture is smaller, the question is closed
// and the buttons are on view.
TEST_F(MenuScreenTest, ShowsEveryControlForEachTier)
{
    // fills: the background covers the whole monitor, no black beside it.
    const struct { int w, h; bool fills, reference; } cases[] = {
        {800, 600, true, true},
        {1024, 768, true, false},
        {1280, 1024, true, true},
        {1366, 768, true, true},  // the 1024x768 design, its background drawn for 1366 wide
        {1920, 1080, true, true}, // the 1440x1080 design, its background drawn for 16:9
        {2560, 1440, true, false},
        {3840, 2160, true, false},
        {1280, 800, true, false},   // 16:10: the backgrounds are drawn as high as these
        {1680, 1050, true, false},
        {1920, 1200, true, false},
        {2560, 1600, true, false},
        {1600, 1200, true, true},   // the 1920x1200 background centred, cut at the sides
        {2880, 1800, false, false}, // the 2560x1600 background leaves bands on every side
    };
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        Menu m;
        EXPECT_EQ(m.preparationErrors, 0u) << c.w;
        const QImage shown = pageImage(m.menu.page());
        const QColor corner = shown.pixelColor(0, 0);
        EXPECT_EQ(corner != QColor(Qt::black), c.fills) << c.w;
        EXPECT_TRUE(m.buttonsShown());
        EXPECT_FALSE(m.menu.quitPanelOpen());
        EXPECT_TRUE(m.panelPicture()->isHidden());
        EXPECT_TRUE(m.list()->isHidden());
        if (c.reference) {
            EXPECT_TRUE(looksLike(m.menu.page(), QStringLiteral("shell/reference/menu-%1x%2.png").arg(c.w).arg(c.h)));
        }
    }
}

// The question open on each reference tier: its panel over the buttons' corner,
// the list in the panel's middle.
TEST_F(MenuScreenTest, ShowsTheQuitQuestionForEachTier)
{
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        useMonitor(w, h);
        Menu m;
        m.press(Qt::Key_Escape);
        ASSERT_TRUE(m.menu.quitPanelOpen());
        const QRect panel = m.panelPicture()->geometry();
        EXPECT_TRUE(panel.contains(m.list()->geometry())) << "the list fits its panel at " << w;
        EXPECT_EQ(m.list()->font().family(), QStringLiteral("MText"));
        EXPECT_TRUE(looksLike(m.menu.page(), QStringLiteral("shell/reference/menu-question-%1x%2.png").arg(w).arg(h)));
    }
}

TEST_F(MenuScreenTest, EveryMissingPictureIsReportedAndPreparationGoesOn)
{
    withoutPictures();
    FakeScreenHost host;
    MenuScreen menu(host);
    menu.prepareScreen();
    EXPECT_EQ(reportedFaces(host.errors), (std::vector<QString>{"StartPic", "Sekret_OFF", "BtnQuitDefault", "BtnStartDefault",
                                                        "PanelQuit", "Sekret_ON"}));
    EXPECT_TRUE(host.errors[0].first.startsWith(QStringLiteral("Ошибка чтения файла: ")));
    EXPECT_TRUE(looksLike(menu.page(), QStringLiteral("shell/reference/menu-without-pictures.png")))
        << "the notice where it is with the pictures";
}

TEST_F(MenuScreenTest, EnterAndSpaceStartATicketWithAFlash)
{
    withoutPictures();
    for (QKeyCombination key : {Qt::Key_Return, Qt::Key_Space}) {
        Menu m;
        m.down(key);
        EXPECT_EQ(m.starts, 1);
        EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Ticket)}));
        EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnStartHover", "BtnStartPressed", "BtnStartHover",
                                                              "BtnStartDefault"}));
        EXPECT_TRUE(m.start()->isEnabled());
        EXPECT_TRUE(m.quit()->isEnabled());
    }
}

// A ticket file that gives no ticket: each start, by key or click, says why
// in one error window and the menu stays as it was.
TEST_F(MenuScreenTest, ABrokenTicketFileIsSaidOnceAndTheMenuStays)
{
    const QString why = QStringLiteral("Файл билетов Tickets.dbs повреждён");
    Menu m;
    int asked = 0;
    m.menu.ticketFileProblem = [&] {
        ++asked;
        return why;
    };
    m.press(Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.starts, 0);
    EXPECT_TRUE(m.host.shown.empty());
    EXPECT_EQ(m.host.errors, (std::vector<std::pair<QString, bool>>{{why, false}}));
    EXPECT_TRUE(m.buttonsShown());
    EXPECT_TRUE(m.start()->isEnabled());
    EXPECT_TRUE(m.quit()->isEnabled());

    m.menu.page()->resize(800, 600);
    m.menu.page()->show();
    const QPoint inStart(m.start()->width() / 2, 10);
    QTest::mouseClick(m.start(), Qt::LeftButton, {}, inStart);
    EXPECT_EQ(m.host.errors.size(), 2u);
    EXPECT_EQ(m.starts, 0);
    EXPECT_TRUE(m.host.shown.empty());

    // Once the file is good again, a start goes on as ever.
    m.menu.ticketFileProblem = [] { return QString(); };
    m.press(Qt::Key_Return);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Ticket)}));
    EXPECT_EQ(m.host.errors.size(), 2u);
}

TEST_F(MenuScreenTest, HoldingEnterStartsOnceAndBusySoundDropsKeys)
{
    Menu m;
    m.down(Qt::Key_Return);
    m.down(Qt::Key_Return); // auto-repeat without a release
    EXPECT_EQ(m.starts, 1);
    m.up(Qt::Key_Return);
    m.host.signalPlaying = true;
    m.press(Qt::Key_Return);
    m.press(Qt::Key_Space);
    m.press(Qt::Key_Escape);
    EXPECT_EQ(m.starts, 1);
    EXPECT_FALSE(m.menu.quitPanelOpen());
    m.host.signalPlaying = false;
    m.down(Qt::Key_Space);
    EXPECT_EQ(m.starts, 2);
}

TEST_F(MenuScreenTest, EscapeFlashesAndTogglesTheQuitPanel)
{
    withoutPictures();
    Menu m;
    m.list()->setCursorPos(2);
    m.press(Qt::Key_Escape);
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitHover", "BtnQuitPressed", "BtnQuitHover",
                                                          "BtnQuitDefault"}));
    EXPECT_TRUE(m.menu.quitPanelOpen());
    EXPECT_FALSE(m.panelPicture()->isHidden());
    EXPECT_EQ(m.menu.quitCursorPos(), 1) << "opens on Да";
    EXPECT_TRUE(m.start()->isHidden());
    EXPECT_TRUE(m.quit()->isHidden());

    m.host.errors.clear();
    m.press(Qt::Key_Escape);
    EXPECT_TRUE(m.host.errors.empty()) << "no flash of the hidden button";
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.panelPicture()->isHidden());
    EXPECT_TRUE(m.buttonsShown());
    EXPECT_EQ(m.starts, 0);
}

TEST_F(MenuScreenTest, ArrowsWrapOnTheOpenPanelOnly)
{
    Menu m;
    m.press(Qt::Key_Down);
    m.press(Qt::Key_Up);
    EXPECT_EQ(m.menu.quitCursorPos(), 1);
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.buttonsShown());
    m.press(Qt::Key_Escape);
    const struct { QKeyCombination key; int line; } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}};
    for (const auto& s : steps) {
        m.press(s.key);
        EXPECT_EQ(m.menu.quitCursorPos(), s.line);
        EXPECT_TRUE(m.menu.quitPanelOpen());
        EXPECT_TRUE(m.start()->isHidden());
    }
}

TEST_F(MenuScreenTest, AnsweringTheQuitQuestion)
{
    Menu m;
    m.press(Qt::Key_Escape);
    m.press(Qt::Key_Down);
    m.press(Qt::Key_Return); // "Нет"
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.buttonsShown());
    EXPECT_EQ(m.menu.quitCursorPos(), 1);
    EXPECT_EQ(m.quits + m.host.closed + m.starts, 0);

    for (QKeyCombination yes : {Qt::Key_Return, Qt::Key_Space}) {
        Menu n;
        n.press(Qt::Key_Escape);
        n.press(yes); // "Да"
        EXPECT_EQ(n.quits, 1);
        EXPECT_EQ(n.host.closed, 1);
        EXPECT_EQ(n.starts, 0);
    }
}

TEST_F(MenuScreenTest, HoldingSpaceOnNoClosesThenStarts)
{
    Menu m;
    m.press(Qt::Key_Escape);
    m.press(Qt::Key_Down);
    m.down(Qt::Key_Space);
    EXPECT_FALSE(m.menu.quitPanelOpen());
    m.down(Qt::Key_Space); // the repeat is not held back
    EXPECT_EQ(m.starts, 1);
}

TEST_F(MenuScreenTest, ClicksSendTheirKeysWithoutAFlash)
{
    withoutPictures();
    Menu m;
    m.menu.page()->resize(800, 600);
    m.menu.page()->show();
    m.host.keyRelease().set(false); // a held key does not stop a click
    const QPoint inStart(m.start()->width() / 2, 10);
    QTest::mousePress(m.start(), Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.start(), Qt::LeftButton, {}, inStart);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnStartPressed", "BtnStartHover"}));
    EXPECT_TRUE(m.host.keyRelease().released());

    m.host.errors.clear();
    QTest::mousePress(m.quit(), Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.quit(), Qt::LeftButton, {}, inStart);
    EXPECT_TRUE(m.menu.quitPanelOpen());
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitPressed", "BtnQuitHover"}));
    EXPECT_TRUE(m.buttonsShown() == false);

    // A right click does nothing.
    m.press(Qt::Key_Escape);
    m.host.errors.clear();
    QTest::mouseClick(m.start(), Qt::RightButton, {}, inStart);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_EQ(m.starts, 1);
}

TEST_F(MenuScreenTest, TheBlockingStripsTakeThePointerFromTheButtons)
{
    Menu m;
    QWidget* page = m.menu.page();
    page->resize(800, 600);
    page->show();
    const QRect start = m.start()->geometry();
    const QRect quit = m.quit()->geometry();
    EXPECT_NE(page->childAt(start.x() + 10, start.y() + 10), m.start()) << "the strip beside the buttons";
    EXPECT_EQ(page->childAt(start.x() + 100, start.y() + 10), m.start());
    EXPECT_EQ(page->childAt(quit.x() + 100, quit.y() + 10), m.quit());
    EXPECT_NE(page->childAt(quit.x() + 100, 600 - 10), m.quit()) << "the strip below the buttons";
    QTest::mouseClick(page->childAt(quit.x() + 100, 600 - 10), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(m.menu.quitPanelOpen());
    // A press in the strip reaches no button.
    QTest::mouseClick(page->childAt(start.x() + 10, start.y() + 10), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m.starts, 0);
    // With the panel open the list takes the pointer where it is uncovered.
    m.press(Qt::Key_Escape);
    const QRect list = m.list()->geometry();
    EXPECT_EQ(page->childAt(list.center()), m.list());
}

TEST_F(MenuScreenTest, DoubleClicksInTheListAnswerTheQuestion)
{
    Menu m;
    m.menu.page()->resize(800, 600);
    m.menu.page()->show();
    YesNoList* list = m.list();
    const auto doubleClick = [&](int line) {
        const QPoint at(list->width() / 2, (line - 1) * list->height() / 2 + list->height() / 4);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    };
    m.press(Qt::Key_Escape);
    doubleClick(2);
    EXPECT_FALSE(m.menu.quitPanelOpen()) << "Нет closes the panel";
    EXPECT_TRUE(m.buttonsShown());
    m.press(Qt::Key_Escape);
    doubleClick(1);
    EXPECT_EQ(m.quits, 1);
    EXPECT_EQ(m.host.closed, 1);
}

TEST_F(MenuScreenTest, TheSecretChangesNothing)
{
    Menu m;
    const QImage before = m.secret()->image();
    for (int i = 0; i < 5; ++i) {
        m.press(Qt::Key_G);
        QTest::mouseClick(m.secret(), Qt::LeftButton);
    }
    EXPECT_EQ(m.secret()->image(), before);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.buttonsShown());
}

// With the LearnPage setting the menu has a third button above the start
// button, to the signals page: named for a screen reader, reached by L, F1
// and a click (the key flashes it); while the quit question is open it is
// hidden and its keys do nothing. Start and quit keep their keys.
TEST_F(MenuScreenTest, TheSignalsButtonOpensTheSignalsPage)
{
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1366, 768}, std::pair{1920, 1080}}) {
        useMonitor(w, h);
        FakeScreenHost host;
        MenuScreen menu(host);
        EXPECT_FALSE(menu.hasLearnButton());
        menu.addLearnButton();
        menu.prepareScreen();
        EXPECT_TRUE(host.errors.empty());
        QWidget* learn = control(menu.page(), QAccessible::Button, "Сигналы регулировщика");
        ASSERT_NE(learn, nullptr);
        QWidget* start = control(menu.page(), QAccessible::Button, "Начать");
        EXPECT_EQ(learn->x(), start->x());
        EXPECT_EQ(learn->geometry().bottom() + scaled(2) + 1, start->y()) << "just above the start button";
        EXPECT_TRUE(looksLike(menu.page(), QStringLiteral("shell/reference/menu-learn-%1x%2.png").arg(w).arg(h)));
    }
    useMonitor(800, 600);
    withoutPictures();
    for (QKeyCombination key : {Qt::Key_L, Qt::Key_F1}) {
        Menu m;
        m.menu.addLearnButton();
        m.menu.prepareScreen();
        m.host.errors.clear();
        m.press(key);
        EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Learn)}));
        EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnLearnHover", "BtnLearnPressed", "BtnLearnHover",
                                                                      "BtnLearnDefault"}));
        EXPECT_EQ(m.starts, 0);
    }
    testAppFolder = builtAppFolder();
    Menu m;
    m.menu.addLearnButton();
    m.menu.prepareScreen();
    QWidget* learn = control(m.menu.page(), QAccessible::Button, "Сигналы регулировщика");
    m.menu.page()->resize(800, 600);
    m.menu.page()->show();
    QTest::mouseClick(learn, Qt::LeftButton, {}, QPoint(learn->width() / 2, learn->height() / 2));
    EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Learn)}));
    m.host.shown.clear();
    m.press(Qt::Key_Escape);
    EXPECT_TRUE(learn->isHidden()) << "the question covers it as it covers the other two";
    m.press(Qt::Key_L);
    m.press(Qt::Key_F1);
    EXPECT_TRUE(m.host.shown.empty());
    EXPECT_TRUE(m.menu.quitPanelOpen());
    m.press(Qt::Key_Escape);
    EXPECT_FALSE(learn->isHidden());
    m.press(Qt::Key_Return);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::pageOf(ScreenId::Ticket)}));
}

// Without the setting L and F1 do nothing and no third button is there.
TEST_F(MenuScreenTest, WithoutTheSettingTheMenuHasTwoButtons)
{
    Menu m;
    m.press(Qt::Key_L);
    m.press(Qt::Key_F1);
    EXPECT_TRUE(m.host.shown.empty());
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_EQ(control(m.menu.page(), QAccessible::Button, "Сигналы регулировщика"), nullptr);
    EXPECT_EQ(m.menu.page()->findChildren<ClickablePicture*>().size(), 2);
}

} // namespace

namespace {

// With an exit password, "Да" asks for it in a panel of its own: a wrong one
// keeps the quiz, Escape goes back to the menu, the right one ends it.
TEST_F(MenuScreenTest, TheExitPasswordIsAskedBeforeTheQuizEnds)
{
    Menu m;
    m.menu.setExitPassword(ExitPassword::fromSetting(
        QStringLiteral("$6$abcdefgh$Tk/RytAJCFQPDcLSW4l8G70WdnUMP17pAv/119L8LLeESmE4zFzCuW1gF/cuy29x.sUzl0Nv1vsfhv1.9363G0")));
    QWidget window;
    m.menu.page()->setParent(&window);
    window.show();
    auto* field = m.menu.page()->findChild<QLineEdit*>(QStringLiteral("ExitPasswordField"));
    ASSERT_NE(field, nullptr);
    // Typed letter by letter as a keyboard types them (QTest knows only
    // Latin letters).
    const auto typeInto = [&](const QString& text) {
        field->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    };

    m.press(Qt::Key_Escape);
    m.press(Qt::Key_Return); // "Да"
    EXPECT_TRUE(m.menu.passwordPanelOpen());
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.start()->isHidden());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(m.quits + m.host.closed, 0);

    // The field takes Tab and the release of Enter, and the next Enter counts.
    typeInto(QStringLiteral("угадай"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());
    m.down(Qt::Key_Return);
    QTest::keyRelease(field, Qt::Key_Return);
    EXPECT_TRUE(m.menu.passwordPanelOpen());
    EXPECT_TRUE(field->text().isEmpty()) << "a refused password is cleared";
    EXPECT_EQ(m.quits + m.host.closed, 0);

    m.press(Qt::Key_Escape);
    EXPECT_FALSE(m.menu.passwordPanelOpen());
    EXPECT_TRUE(m.buttonsShown());
    EXPECT_EQ(m.quits + m.host.closed, 0);

    m.press(Qt::Key_Escape);
    m.press(Qt::Key_Return);
    ASSERT_TRUE(m.menu.passwordPanelOpen());
    EXPECT_TRUE(field->text().isEmpty()) << "the panel opens empty";
    typeInto(QStringLiteral("учитель1"));
    m.press(Qt::Key_Return);
    EXPECT_EQ(m.quits, 1);
    EXPECT_EQ(m.host.closed, 1);
    m.menu.page()->setParent(nullptr);
}

} // namespace
