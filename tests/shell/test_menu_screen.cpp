#include "shell/MenuTab_U.h"
#include "toolkit/AppFolder.h"
#include "toolkit/Image.h"
#include "toolkit/ImageMouse.h"
#include "toolkit/KeyReleased.h"
#include "toolkit/Rounding.h"
#include "toolkit/RxLabel.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/YesNoList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "support/FakeScreenHost.h"
#include "support/ScreenSetup.h"

#include <gtest/gtest.h>

namespace {

struct Menu {
    FakeScreenHost host;
    TFormMenu menu{host};
    int starts = 0;
    int quits = 0;
    Menu()
    {
        menu.OnStartTicket = [this](const std::function<void()>& showTicket) {
            ++starts;
            EXPECT_FALSE(menu.ImgMenu_Start->isEnabled()) << "buttons are off while a ticket starts";
            EXPECT_FALSE(menu.ImgMenu_Close->isEnabled());
            showTicket();
        };
        menu.OnQuit = [this](const std::function<void()>& closeWindow) {
            ++quits;
            closeWindow();
        };
        menu.SignalPlaying = [this] { return signalPlaying; };
        menu.PrepareScreen();
        host.errors.clear();
    }
    // A key and, where it flashes a button, the flash and what follows it.
    void Down(uint16_t key)
    {
        menu.handleKey(key);
        Settle();
    }
    void Settle()
    {
        while (menu.Flashing())
            QTest::qWait(5);
    }
    void Up(uint16_t key) { menu.keyUp(key); }
    void Press(uint16_t key)
    {
        Down(key);
        Up(key);
    }
    bool signalPlaying = false;
    bool ButtonsShown() const { return !menu.ImgMenu_Start->isHidden() && !menu.ImgMenu_Close->isHidden(); }
};

struct MenuScreen : ::testing::Test {
    void SetUp() override
    {
        KeyReleased = 1;
        UseMonitor(800, 600);
        AppFolder = BuiltAppFolder();
    }
    // A folder without pictures: every face a button shows is reported.
    void WithoutPictures()
    {
        ASSERT_TRUE(empty.isValid());
        AppFolder = empty.path() + QLatin1Char('/');
    }
    QTemporaryDir empty;
};

TEST_F(MenuScreen, LaysOutEveryControlForEachTier)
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
        UseMonitor(c.w, c.h);
        const TScreenLayout& l = ScreenLayout;
        const int x0 = l.DesignLeft, y0 = l.DesignTop, bottom = y0 + l.DesignHeight;
        FakeScreenHost host;
        TFormMenu menu(host);
        menu.PrepareScreen();
        EXPECT_TRUE(host.errors.empty()) << c.w;

        const QSize bg = menu.Img_Background->size();
        ASSERT_FALSE(bg.isEmpty());
        EXPECT_EQ(menu.Img_Background->pos(), QPoint(c.w / 2 - bg.width() / 2, c.h / 2 - bg.height() / 2));
        EXPECT_EQ(menu.Img_Background->geometry().contains(QRect(0, 0, c.w, c.h)), c.fills) << c.w;
        EXPECT_EQ(menu.Img_Secret->pos(), QPoint(x0 + Scaled(720), y0 + Scaled(180))) << c.w;
        const QRect quit = menu.ImgMenu_Close->geometry();
        const QRect start = menu.ImgMenu_Start->geometry();
        ASSERT_FALSE(quit.isEmpty());
        EXPECT_EQ(quit.topLeft(), QPoint(x0, bottom - quit.height())) << c.w;
        EXPECT_EQ(start.topLeft(), QPoint(x0, bottom - start.height() - quit.height() - Scaled(2))) << c.w;
        EXPECT_EQ(menu.Sh_Vuale_1->geometry(), QRect(x0, bottom - Scaled(60), start.width(), Scaled(60)));
        EXPECT_EQ(menu.Sh_Vuale_2->geometry(), QRect(x0, start.y(), Scaled(70), bottom - start.y()));
        const QRect panel = menu.Img_MenuClose->geometry();
        EXPECT_EQ(panel.topLeft(), QPoint(start.x() + start.width() - panel.width(), start.y()));
        const QRect list = menu.List_Close->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(panel.x() + panel.width() / 2 - list.width() / 2,
                                         panel.y() + panel.height() / 2 - list.height() / 2));
        EXPECT_TRUE(panel.contains(list)) << "the list fits its panel at " << c.w;
        EXPECT_EQ(menu.List_Close->font().pixelSize(), c.fontPx);
        EXPECT_EQ(menu.List_Close->font().family(), QStringLiteral("MText"));
        EXPECT_EQ(menu.RxL_Copyr->pos(), QPoint(x0 + Scaled(150), bottom - Scaled(40)));
        EXPECT_EQ(menu.RxL_Copyr->font().pixelSize(), c.noticePx);
        EXPECT_EQ(menu.RxL_Copyr->Caption().count(QLatin1Char('\n')), 1) << "a two-line notice";
        EXPECT_EQ(menu.RxL_Copyr->ShadowColor(), QColor(0x01, 0x4D, 0x9B));
        EXPECT_TRUE(menu.Img_MenuClose->isHidden());
        EXPECT_TRUE(menu.List_Close->isHidden());
        EXPECT_FALSE(menu.ImgMenu_Start->isHidden());
    }
}

TEST_F(MenuScreen, EveryMissingPictureIsReportedAndPreparationGoesOn)
{
    WithoutPictures();
    FakeScreenHost host;
    TFormMenu menu(host);
    menu.PrepareScreen();
    EXPECT_EQ(ReportedFaces(host.errors), (std::vector<QString>{"StartPic", "Sekret_OFF", "BtnQuitDefault", "BtnStartDefault",
                                                        "PanelQuit", "Sekret_ON"}));
    EXPECT_TRUE(host.errors[0].first.startsWith(QStringLiteral("Ошибка чтения файла: ")));
    EXPECT_EQ(menu.RxL_Copyr->pos(), QPoint(150, 560));
}

TEST_F(MenuScreen, EnterAndSpaceStartATicketWithAFlash)
{
    WithoutPictures();
    for (uint16_t key : {vk::Return, vk::Space}) {
        Menu m;
        m.Down(key);
        EXPECT_EQ(m.starts, 1);
        EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::PageOf(TScreen::Ticket)}));
        EXPECT_EQ(ReportedFaces(m.host.errors), (std::vector<QString>{"BtnStartHover", "BtnStartPressed", "BtnStartHover",
                                                              "BtnStartDefault"}));
        EXPECT_TRUE(m.menu.ImgMenu_Start->isEnabled());
        EXPECT_TRUE(m.menu.ImgMenu_Close->isEnabled());
    }
}

// A ticket file that gives no ticket: each start, by key or click, says why
// in one error window and the menu stays as it was.
TEST_F(MenuScreen, ABrokenTicketFileIsSaidOnceAndTheMenuStays)
{
    const QString why = QStringLiteral("Файл билетов Tickets.dbs повреждён");
    Menu m;
    int asked = 0;
    m.menu.TicketFileProblem = [&] {
        ++asked;
        return why;
    };
    m.Press(vk::Return);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.starts, 0);
    EXPECT_TRUE(m.host.shown.empty());
    EXPECT_EQ(m.host.errors, (std::vector<std::pair<QString, bool>>{{why, false}}));
    EXPECT_TRUE(m.ButtonsShown());
    EXPECT_TRUE(m.menu.ImgMenu_Start->isEnabled());
    EXPECT_TRUE(m.menu.ImgMenu_Close->isEnabled());

    m.menu.TabSheet_Menu->resize(800, 600);
    m.menu.TabSheet_Menu->show();
    const QPoint inStart(m.menu.ImgMenu_Start->width() / 2, 10);
    QTest::mouseClick(m.menu.ImgMenu_Start, Qt::LeftButton, {}, inStart);
    EXPECT_EQ(m.host.errors.size(), 2u);
    EXPECT_EQ(m.starts, 0);
    EXPECT_TRUE(m.host.shown.empty());

    // Once the file is good again, a start goes on as ever.
    m.menu.TicketFileProblem = [] { return QString(); };
    m.Press(vk::Return);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(m.host.shown, (std::vector<QWidget*>{FakeScreenHost::PageOf(TScreen::Ticket)}));
    EXPECT_EQ(m.host.errors.size(), 2u);
}

TEST_F(MenuScreen, HoldingEnterStartsOnceAndBusySoundDropsKeys)
{
    Menu m;
    m.Down(vk::Return);
    m.Down(vk::Return); // auto-repeat without a release
    EXPECT_EQ(m.starts, 1);
    m.Up(vk::Return);
    m.signalPlaying = true;
    m.Press(vk::Return);
    m.Press(vk::Space);
    m.Press(vk::Escape);
    EXPECT_EQ(m.starts, 1);
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    m.signalPlaying = false;
    m.Down(vk::Space);
    EXPECT_EQ(m.starts, 2);
}

TEST_F(MenuScreen, EscapeFlashesAndTogglesTheQuitPanel)
{
    WithoutPictures();
    Menu m;
    m.menu.List_Close->setCursorPos(2);
    m.Press(vk::Escape);
    EXPECT_EQ(ReportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitHover", "BtnQuitPressed", "BtnQuitHover",
                                                          "BtnQuitDefault"}));
    EXPECT_TRUE(m.menu.QuitPanelOpen());
    EXPECT_FALSE(m.menu.Img_MenuClose->isHidden());
    EXPECT_EQ(m.menu.QuitCursorPos(), 1) << "opens on Да";
    EXPECT_TRUE(m.menu.ImgMenu_Start->isHidden());
    EXPECT_TRUE(m.menu.ImgMenu_Close->isHidden());

    m.host.errors.clear();
    m.Press(vk::Escape);
    EXPECT_TRUE(m.host.errors.empty()) << "no flash of the hidden button";
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    EXPECT_TRUE(m.menu.Img_MenuClose->isHidden());
    EXPECT_TRUE(m.ButtonsShown());
    EXPECT_EQ(m.starts, 0);
}

TEST_F(MenuScreen, ArrowsWrapOnTheOpenPanelOnly)
{
    Menu m;
    m.Press(vk::Down);
    m.Press(vk::Up);
    EXPECT_EQ(m.menu.QuitCursorPos(), 1);
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    EXPECT_TRUE(m.ButtonsShown());
    m.Press(vk::Escape);
    const struct { uint16_t key; int line; } steps[] = {{vk::Down, 2}, {vk::Down, 1}, {vk::Up, 2}, {vk::Up, 1}};
    for (const auto& s : steps) {
        m.Press(s.key);
        EXPECT_EQ(m.menu.QuitCursorPos(), s.line);
        EXPECT_TRUE(m.menu.QuitPanelOpen());
        EXPECT_TRUE(m.menu.ImgMenu_Start->isHidden());
    }
}

TEST_F(MenuScreen, AnsweringTheQuitQuestion)
{
    Menu m;
    m.Press(vk::Escape);
    m.Press(vk::Down);
    m.Press(vk::Return); // "Нет"
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    EXPECT_TRUE(m.ButtonsShown());
    EXPECT_EQ(m.menu.QuitCursorPos(), 1);
    EXPECT_EQ(m.quits + m.host.closed + m.starts, 0);

    for (uint16_t yes : {vk::Return, vk::Space}) {
        Menu n;
        n.Press(vk::Escape);
        n.Press(yes); // "Да"
        EXPECT_EQ(n.quits, 1);
        EXPECT_EQ(n.host.closed, 1);
        EXPECT_EQ(n.starts, 0);
    }
}

TEST_F(MenuScreen, HoldingSpaceOnNoClosesThenStarts)
{
    Menu m;
    m.Press(vk::Escape);
    m.Press(vk::Down);
    m.Down(vk::Space);
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    m.Down(vk::Space); // the repeat is not held back
    EXPECT_EQ(m.starts, 1);
}

TEST_F(MenuScreen, ClicksSendTheirKeysWithoutAFlash)
{
    WithoutPictures();
    Menu m;
    m.menu.TabSheet_Menu->resize(800, 600);
    m.menu.TabSheet_Menu->show();
    KeyReleased = 0; // a held key does not stop a click
    const QPoint inStart(m.menu.ImgMenu_Start->width() / 2, 10);
    QTest::mousePress(m.menu.ImgMenu_Start, Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.menu.ImgMenu_Start, Qt::LeftButton, {}, inStart);
    EXPECT_EQ(m.starts, 1);
    EXPECT_EQ(ReportedFaces(m.host.errors), (std::vector<QString>{"BtnStartPressed", "BtnStartHover"}));
    EXPECT_EQ(KeyReleased, 1);

    m.host.errors.clear();
    QTest::mousePress(m.menu.ImgMenu_Close, Qt::LeftButton, {}, inStart);
    QTest::mouseRelease(m.menu.ImgMenu_Close, Qt::LeftButton, {}, inStart);
    EXPECT_TRUE(m.menu.QuitPanelOpen());
    EXPECT_EQ(ReportedFaces(m.host.errors), (std::vector<QString>{"BtnQuitPressed", "BtnQuitHover"}));
    EXPECT_TRUE(m.ButtonsShown() == false);

    // A right click does nothing.
    m.Press(vk::Escape);
    m.host.errors.clear();
    QTest::mouseClick(m.menu.ImgMenu_Start, Qt::RightButton, {}, inStart);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_EQ(m.starts, 1);
}

TEST_F(MenuScreen, TheBlockingStripsTakeThePointerFromTheButtons)
{
    Menu m;
    QWidget* page = m.menu.TabSheet_Menu;
    page->resize(800, 600);
    page->show();
    const QRect start = m.menu.ImgMenu_Start->geometry();
    const QRect quit = m.menu.ImgMenu_Close->geometry();
    EXPECT_EQ(page->childAt(start.x() + 10, start.y() + 10), m.menu.Sh_Vuale_2);
    EXPECT_EQ(page->childAt(start.x() + 100, start.y() + 10), m.menu.ImgMenu_Start);
    EXPECT_EQ(page->childAt(quit.x() + 100, quit.y() + 10), m.menu.ImgMenu_Close);
    EXPECT_EQ(page->childAt(quit.x() + 100, 600 - 10), m.menu.Sh_Vuale_1);
    // A press in the strip reaches no button.
    QTest::mouseClick(page->childAt(start.x() + 10, start.y() + 10), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m.starts, 0);
    // With the panel open the list takes the pointer where it is uncovered.
    m.Press(vk::Escape);
    const QRect list = m.menu.List_Close->geometry();
    EXPECT_EQ(page->childAt(list.center()), m.menu.List_Close);
}

TEST_F(MenuScreen, DoubleClicksInTheListAnswerTheQuestion)
{
    Menu m;
    m.menu.TabSheet_Menu->resize(800, 600);
    m.menu.TabSheet_Menu->show();
    dorvela::YesNoList* list = m.menu.List_Close;
    const auto doubleClick = [&](int line) {
        const QPoint at(list->width() / 2, (line - 1) * list->height() / 2 + list->height() / 4);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    };
    m.Press(vk::Escape);
    doubleClick(2);
    EXPECT_FALSE(m.menu.QuitPanelOpen()) << "Нет closes the panel";
    EXPECT_TRUE(m.ButtonsShown());
    m.Press(vk::Escape);
    doubleClick(1);
    EXPECT_EQ(m.quits, 1);
    EXPECT_EQ(m.host.closed, 1);
}

TEST_F(MenuScreen, TheSecretChangesNothing)
{
    Menu m;
    const QImage before = m.menu.Img_Secret->Image();
    for (int i = 0; i < 5; ++i) {
        m.Press('G');
        QTest::mouseClick(m.menu.Img_Secret, Qt::LeftButton);
    }
    EXPECT_EQ(m.menu.Img_Secret->Image(), before);
    EXPECT_TRUE(m.host.errors.empty());
    EXPECT_FALSE(m.menu.QuitPanelOpen());
    EXPECT_TRUE(m.ButtonsShown());
}

} // namespace
