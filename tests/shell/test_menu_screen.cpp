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

#include "support/FakeScreenHost.h"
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
            EXPECT_FALSE(menu.startPicture->isEnabled()) << "buttons are off while a ticket starts";
            EXPECT_FALSE(menu.quitPicture->isEnabled());
            showTicket();
        };
        menu.onQuit = [this](const std::function<void()>& closeWindow) {
            ++quits;
            closeWindow();
        };
        menu.prepareScreen();
        host.errors.clear();
    }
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
    bool buttonsShown() const { return !menu.startPicture->isHidden() && !menu.quitPicture->isHidden(); }
};

struct MenuScreenTest : ::testing::Test {
    void SetUp() override
    {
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

TEST_F(MenuScreenTest, LaysOutEveryControlForEachTier)
{
    // fills: the background covers the whole monitor, no black beside it.
    const struct { int w, h, fontPx, noticePx; bool fills; } cases[] = {
        {800, 600, 27, 9, true},
        {1024, 768, 35, 12, true},
        {1280, 1024, 43, 14, true},
        {1366, 768, 35, 12, true},  // the 1024x768 design, its background drawn for 1366 wide
        {1920, 1080, 49, 16, true}, // the 1440x1080 design, its background drawn for 16:9
        {2560, 1440, 65, 22, true},
        {3840, 2160, 97, 32, true},
        {1280, 800, 35, 12, true},   // 16:10: the backgrounds are drawn as high as these
        {1680, 1050, 43, 14, true},
        {1920, 1200, 49, 16, true},
        {2560, 1600, 65, 22, true},
        {1600, 1200, 49, 16, true},  // the 1920x1200 background centred, cut at the sides
        {2880, 1800, 65, 22, false}, // the 2560x1600 background leaves bands on every side
    };
    for (const auto& c : cases) {
        useMonitor(c.w, c.h);
        const ScreenLayout& l = testLayout;
        const int x0 = l.designLeft, y0 = l.designTop, bottom = y0 + l.designHeight;
        FakeScreenHost host;
        MenuScreen menu(host);
        menu.prepareScreen();
        EXPECT_TRUE(host.errors.empty()) << c.w;

        const QSize bg = menu.backgroundPicture->size();
        ASSERT_FALSE(bg.isEmpty());
        EXPECT_EQ(menu.backgroundPicture->pos(), QPoint(c.w / 2 - bg.width() / 2, c.h / 2 - bg.height() / 2));
        EXPECT_EQ(menu.backgroundPicture->geometry().contains(QRect(0, 0, c.w, c.h)), c.fills) << c.w;
        EXPECT_EQ(menu.secretPicture->pos(), QPoint(x0 + scaled(720), y0 + scaled(180))) << c.w;
        const QRect quit = menu.quitPicture->geometry();
        const QRect start = menu.startPicture->geometry();
        ASSERT_FALSE(quit.isEmpty());
        EXPECT_EQ(quit.topLeft(), QPoint(x0, bottom - quit.height())) << c.w;
        EXPECT_EQ(start.topLeft(), QPoint(x0, bottom - start.height() - quit.height() - scaled(2))) << c.w;
        EXPECT_EQ(menu.veilTop->geometry(), QRect(x0, bottom - scaled(60), start.width(), scaled(60)));
        EXPECT_EQ(menu.veilBottom->geometry(), QRect(x0, start.y(), scaled(70), bottom - start.y()));
        const QRect panel = menu.quitPanelPicture->geometry();
        EXPECT_EQ(panel.topLeft(), QPoint(start.x() + start.width() - panel.width(), start.y()));
        const QRect list = menu.quitList->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(panel.x() + panel.width() / 2 - list.width() / 2,
                                         panel.y() + panel.height() / 2 - list.height() / 2));
        EXPECT_TRUE(panel.contains(list)) << "the list fits its panel at " << c.w;
        EXPECT_EQ(menu.quitList->font().pixelSize(), c.fontPx);
        EXPECT_EQ(menu.quitList->font().family(), QStringLiteral("MText"));
        EXPECT_EQ(menu.copyrightLabel->pos(), QPoint(x0 + scaled(150), bottom - scaled(40)));
        EXPECT_EQ(menu.copyrightLabel->font().pixelSize(), c.noticePx);
        EXPECT_EQ(menu.copyrightLabel->caption().count(QLatin1Char('\n')), 1) << "a two-line notice";
        EXPECT_EQ(menu.copyrightLabel->shadowColor(), QColor(0x01, 0x4D, 0x9B));
        EXPECT_TRUE(menu.quitPanelPicture->isHidden());
        EXPECT_TRUE(menu.quitList->isHidden());
        EXPECT_FALSE(menu.startPicture->isHidden());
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
    EXPECT_EQ(menu.copyrightLabel->pos(), QPoint(150, 560));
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
        EXPECT_TRUE(m.menu.startPicture->isEnabled());
        EXPECT_TRUE(m.menu.quitPicture->isEnabled());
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
    EXPECT_TRUE(m.menu.startPicture->isEnabled());
    EXPECT_TRUE(m.menu.quitPicture->isEnabled());

    m.menu.menuPage->resize(800, 600);
    m.menu.menuPage->show();
    const QPoint inStart(m.menu.startPicture->width() / 2, 10);
    QTest::mouseClick(m.menu.startPicture, Qt::LeftButton, {}, inStart);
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
    m.menu.quitList->setCursorPos(2);
    m.press(Qt::Key_Escape);
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitHover", "BtnQuitPressed", "BtnQuitHover",
                                                          "BtnQuitDefault"}));
    EXPECT_TRUE(m.menu.quitPanelOpen());
    EXPECT_FALSE(m.menu.quitPanelPicture->isHidden());
    EXPECT_EQ(m.menu.quitCursorPos(), 1) << "opens on Да";
    EXPECT_TRUE(m.menu.startPicture->isHidden());
    EXPECT_TRUE(m.menu.quitPicture->isHidden());

    m.host.errors.clear();
    m.press(Qt::Key_Escape);
    EXPECT_TRUE(m.host.errors.empty()) << "no flash of the hidden button";
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.menu.quitPanelPicture->isHidden());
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
        EXPECT_TRUE(m.menu.startPicture->isHidden());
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
    m.menu.menuPage->resize(800, 600);
    m.menu.menuPage->show();
    m.host.keyRelease().set(false); // a held key does not stop a click
    const QPoint inStart(m.menu.startPicture->width() / 2, 10);
    QTest::mousePress(m.menu.startPicture, Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.menu.startPicture, Qt::LeftButton, {}, inStart);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnStartPressed", "BtnStartHover"}));
    EXPECT_TRUE(m.host.keyRelease().released());

    m.host.errors.clear();
    QTest::mousePress(m.menu.quitPicture, Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.menu.quitPicture, Qt::LeftButton, {}, inStart);
    EXPECT_TRUE(m.menu.quitPanelOpen());
    EXPECT_EQ(reportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitPressed", "BtnQuitHover"}));
    EXPECT_TRUE(m.buttonsShown() == false);

    // A right click does nothing.
    m.press(Qt::Key_Escape);
    m.host.errors.clear();
    QTest::mouseClick(m.menu.startPicture, Qt::RightButton, {}, inStart);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_EQ(m.starts, 1);
}

TEST_F(MenuScreenTest, TheBlockingStripsTakeThePointerFromTheButtons)
{
    Menu m;
    QWidget* page = m.menu.menuPage;
    page->resize(800, 600);
    page->show();
    const QRect start = m.menu.startPicture->geometry();
    const QRect quit = m.menu.quitPicture->geometry();
    EXPECT_EQ(page->childAt(start.x() + 10, start.y() + 10), m.menu.veilBottom);
    EXPECT_EQ(page->childAt(start.x() + 100, start.y() + 10), m.menu.startPicture);
    EXPECT_EQ(page->childAt(quit.x() + 100, quit.y() + 10), m.menu.quitPicture);
    EXPECT_EQ(page->childAt(quit.x() + 100, 600 - 10), m.menu.veilTop);
    // A press in the strip reaches no button.
    QTest::mouseClick(page->childAt(start.x() + 10, start.y() + 10), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m.starts, 0);
    // With the panel open the list takes the pointer where it is uncovered.
    m.press(Qt::Key_Escape);
    const QRect list = m.menu.quitList->geometry();
    EXPECT_EQ(page->childAt(list.center()), m.menu.quitList);
}

TEST_F(MenuScreenTest, DoubleClicksInTheListAnswerTheQuestion)
{
    Menu m;
    m.menu.menuPage->resize(800, 600);
    m.menu.menuPage->show();
    YesNoList* list = m.menu.quitList;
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
    const QImage before = m.menu.secretPicture->image();
    for (int i = 0; i < 5; ++i) {
        m.press(Qt::Key_G);
        QTest::mouseClick(m.menu.secretPicture, Qt::LeftButton);
    }
    EXPECT_EQ(m.menu.secretPicture->image(), before);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_FALSE(m.menu.quitPanelOpen());
    EXPECT_TRUE(m.buttonsShown());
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
    EXPECT_TRUE(m.menu.startPicture->isHidden());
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
