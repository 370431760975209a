/*
 * Checks that a page control moves double buffering along with its active page. ShowPage or a
 * picked tab makes a page active, and the windowed children below it are switched on while those
 * of the page left behind are switched off. Each test starts from three filled pages with none
 * shown yet, changes the page and then looks at whole trees. The exceptions tested are tagged
 * children, graphic labels, hidden tabs and a switched-off automatic setting.
 */
#include "toolkit/ControlFlags.h"
#include "toolkit/FPageControl.h"
#include "toolkit/TabSheet.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// A page control with three pages, each holding a windowed child with a
// windowed grandchild and a graphic label.
struct PageFixture : ::testing::Test {
    TFPageControl control;
    TTabSheet* pages[3];
    QWidget* panels[3];
    QWidget* buttons[3];
    QLabel* labels[3];

    PageFixture()
    {
        control.resize(400, 300);
        for (int i = 0; i < 3; ++i) {
            pages[i] = new TTabSheet(QStringLiteral("Page%1").arg(i));
            panels[i] = new QWidget(pages[i]);
            buttons[i] = new QPushButton(panels[i]);
            labels[i] = new QLabel(pages[i]);
            // Marks the label as a graphic control, which keeps it out of the buffering although
            // it sits on the page like the panel.
            MarkGraphicControl(labels[i]);
            pages[i]->SetPageControl(&control);
        }
        control.show();
    }
    ~PageFixture() override
    {
        // The pages go before the control member is destroyed. A deleted Qt child leaves its
        // parent's list, so the control does not delete it a second time.
        for (TTabSheet* page : pages)
            delete page;
    }
    bool Tree(int i) const { return DoubleBuffered(pages[i]) && DoubleBuffered(panels[i]) && DoubleBuffered(buttons[i]); }
    // Not the opposite of Tree: here page, panel and button must all be off. A half-switched tree
    // fails both checks.
    bool NoneOfTree(int i) const { return !DoubleBuffered(pages[i]) && !DoubleBuffered(panels[i]) && !DoubleBuffered(buttons[i]); }
};

TEST_F(PageFixture, FirstShowPageBuffersOnlyTheNewPage)
{
    EXPECT_EQ(control.ActivePage(), nullptr);
    QSignalSpy changed(&control, &TFPageControl::Changed);
    control.ShowPage(pages[1]);
    EXPECT_EQ(control.ActivePage(), pages[1]);
    EXPECT_EQ(changed.count(), 1);
    // No page was active before, so there is no previous index and -1 is reported.
    EXPECT_EQ(control.PreviousPageIndex(), -1);
    EXPECT_TRUE(Tree(1));
    EXPECT_TRUE(NoneOfTree(0));
    EXPECT_TRUE(NoneOfTree(2));
    EXPECT_FALSE(DoubleBuffered(labels[1])) << "graphic controls have no double buffering";
    EXPECT_FALSE(control.ChangingByCode());
}

TEST_F(PageFixture, ChangingPageMovesDoubleBuffering)
{
    control.ShowPage(pages[0]);
    control.ShowPage(pages[2]);
    EXPECT_EQ(control.PreviousPageIndex(), 0);
    EXPECT_TRUE(Tree(2));
    EXPECT_TRUE(NoneOfTree(0));
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
}

TEST_F(PageFixture, ShowingTheActivePageDoesNothing)
{
    control.ShowPage(pages[0]);
    SetDoubleBuffered(panels[0], false); // a change the host must not undo
    QSignalSpy changed(&control, &TFPageControl::Changed);
    control.ShowPage(pages[0]);
    // The call returns early for the active page: no signal, and the panel's buffering set by hand
    // above is left alone.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(DoubleBuffered(panels[0]));
}

TEST_F(PageFixture, WithoutAutoSetOnlyThePageChanges)
{
    control.SetAutoSetDoubleBuffered(false);
    QSignalSpy changed(&control, &TFPageControl::Changed);
    control.ShowPage(pages[0]);
    control.ShowPage(pages[1]);
    // The signal still comes for both changes; the setting affects the buffering, not the
    // switching.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(control.ActivePage(), pages[1]);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(NoneOfTree(i));
}

TEST_F(PageFixture, Tag254KeepsItsOwnSettingButItsChildrenFollow)
{
    // The tag exempts the panel alone. Its button is switched on with the page and off again with
    // it, while the panel keeps first its off and then its hand-set on.
    SetTag(panels[1], KeepDoubleBufferedTag);
    control.ShowPage(pages[1]);
    EXPECT_FALSE(DoubleBuffered(panels[1]));
    EXPECT_TRUE(DoubleBuffered(buttons[1]));
    SetDoubleBuffered(panels[1], true);
    control.ShowPage(pages[0]);
    EXPECT_TRUE(DoubleBuffered(panels[1]));
    EXPECT_FALSE(DoubleBuffered(buttons[1]));
}

TEST_F(PageFixture, RefusedChangeKeepsThePage)
{
    control.ShowPage(pages[0]);
    // Returning false vetoes the change, so the old page stays and no Changed signal follows.
    control.OnChanging = [] { return false; };
    QSignalSpy changed(&control, &TFPageControl::Changed);
    control.ShowPage(pages[1]);
    EXPECT_EQ(control.ActivePage(), pages[0]);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PageFixture, PageOfAnotherControlIsIgnored)
{
    // Never given to the control through SetPageControl, so asking for it must leave the active
    // page in place.
    TTabSheet stranger(QStringLiteral("Stranger"));
    control.ShowPage(pages[0]);
    control.ShowPage(&stranger);
    EXPECT_EQ(control.ActivePage(), pages[0]);
}

TEST_F(PageFixture, HiddenTabsLetPagesCoverTheWholeControl)
{
    control.ShowPage(pages[0]);
    EXPECT_NE(control.PageRect(), QRect(0, 0, 400, 300));
    control.SetHideTabs(true);
    // 400 by 300 is the size given in the fixture. With the tab row gone, the page takes all of
    // it.
    EXPECT_EQ(control.PageRect(), QRect(0, 0, 400, 300));
    EXPECT_EQ(pages[0]->geometry(), QRect(0, 0, 400, 300));
    EXPECT_FALSE(control.findChild<QTabBar*>()->isVisible());
}

TEST_F(PageFixture, PickingATabSwitchesTheTreesToo)
{
    control.ShowPage(pages[0]);
    QSignalSpy changed(&control, &TFPageControl::Changed);
    // Goes through the tab bar as a user's pick does, without ShowPage, and must give the same
    // signal, previous index and buffering.
    control.findChild<QTabBar*>()->setCurrentIndex(2);
    EXPECT_EQ(control.ActivePage(), pages[2]);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(control.PreviousPageIndex(), 0);
    EXPECT_TRUE(Tree(2));
    EXPECT_TRUE(NoneOfTree(0));
}

TEST_F(PageFixture, LoadedAndAutoSetPassSetEveryPage)
{
    control.SetAutoSetDoubleBuffered(false);
    control.ShowPage(pages[1]);
    // Page 1 was shown while the setting was off, so its tree is unbuffered. Turning the setting
    // on has to catch up at once, without a page change.
    control.SetAutoSetDoubleBuffered(true);
    EXPECT_TRUE(Tree(1));
    EXPECT_TRUE(NoneOfTree(0));
    // Puts a stray setting on a page that is not active; Loaded has to go over every page and
    // clear it.
    SetDoubleBuffered(buttons[0], true);
    control.Loaded();
    // After Loaded the previous index is that of the active page itself.
    EXPECT_EQ(control.PreviousPageIndex(), 1);
    EXPECT_TRUE(NoneOfTree(0));
}

TEST_F(PageFixture, HiddenTabHasNoTabIndexAndIsNotBuffered)
{
    pages[1]->SetTabVisible(false);
    EXPECT_EQ(pages[1]->TabIndex(), -1);
    // Tab indexes count the visible tabs, so with page 1 hidden, page 2 moves up from 2 to 1.
    EXPECT_EQ(pages[2]->TabIndex(), 1);
    control.ShowPage(pages[1]);
    EXPECT_EQ(control.ActivePage(), pages[1]);
    // A page with a hidden tab can still become active, but its tree stays unbuffered.
    EXPECT_TRUE(NoneOfTree(1));
}

} // namespace
