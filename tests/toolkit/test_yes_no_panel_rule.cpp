#include "support/KeyPrinter.h"
#include "toolkit/YesNoPanelRule.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(YesNoPanelRule, KeysOnTheQuitAndRetryPanels)
{
    using A = YesNoPanelAction;
    // The menu's quit panel takes Space as Enter; the results screen's retry
    // panel does not.
    constexpr bool menu = true, results = false;
    constexpr bool open = true, closed = false;

    const struct { bool spaceIsEnter; QKeyCombination key; bool open; int cursor; A want; } cases[] = {
        // Enter with the panel closed is the screen's own action.
        {menu, Qt::Key_Return, closed, 1, A::ClosedEnter},
        {menu, Qt::Key_Space, closed, 2, A::ClosedEnter},
        {results, Qt::Key_Return, closed, 2, A::ClosedEnter},
        {results, Qt::Key_Space, closed, 1, A::None},
        // On the open panel Enter answers: "Да" on line 1, "Нет" on any other.
        {menu, Qt::Key_Return, open, 1, A::Yes},
        {menu, Qt::Key_Space, open, 1, A::Yes},
        {menu, Qt::Key_Return, open, 2, A::No},
        {menu, Qt::Key_Space, open, 2, A::No},
        {results, Qt::Key_Return, open, 1, A::Yes},
        {results, Qt::Key_Return, open, 2, A::No},
        {results, Qt::Key_Return, open, 0, A::No},
        {results, Qt::Key_Space, open, 1, A::None},
        {results, Qt::Key_Space, open, 2, A::None},
        // Escape toggles the panel wherever the cursor is.
        {menu, Qt::Key_Escape, closed, 2, A::OpenPanel},
        {menu, Qt::Key_Escape, open, 2, A::ClosePanel},
        {results, Qt::Key_Escape, closed, 1, A::OpenPanel},
        {results, Qt::Key_Escape, open, 1, A::ClosePanel},
        // The arrows move the cursor of the open panel only.
        {menu, Qt::Key_Up, open, 1, A::MoveUp},
        {menu, Qt::Key_Down, open, 2, A::MoveDown},
        {results, Qt::Key_Up, open, 2, A::MoveUp},
        {results, Qt::Key_Down, open, 1, A::MoveDown},
        {menu, Qt::Key_Up, closed, 1, A::None},
        {results, Qt::Key_Down, closed, 1, A::None},
        // Other keys leave the panel alone ('G' is the menu's own key).
        {menu, Qt::Key_G, closed, 1, A::None},
        {menu, Qt::Key_G, open, 1, A::None},
        {results, Qt::Key_Left, open, 1, A::None},
        {menu, Qt::Key_Right, open, 2, A::None},
        {menu, Qt::Key_Tab, closed, 1, A::None},
        // Shift, Ctrl or the keypad do not change a key (the keypad's Enter).
        {menu, Qt::KeypadModifier | Qt::Key_Return, open, 1, A::Yes},
        {results, Qt::ShiftModifier | Qt::Key_Escape, closed, 1, A::OpenPanel},
        {menu, Qt::ControlModifier | Qt::Key_Down, open, 1, A::MoveDown},
    };
    for (const auto& c : cases) {
        const YesNoPanelContext panel{c.open, c.cursor, c.spaceIsEnter};
        EXPECT_EQ(yesNoPanelAction(c.key, panel), c.want)
            << (c.spaceIsEnter ? "menu" : "results") << " key " << c.key << (c.open ? " open" : " closed")
            << " cursor " << c.cursor;
    }
}

} // namespace
