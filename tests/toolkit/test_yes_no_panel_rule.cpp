#include "toolkit/VirtualKeys.h"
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

    const struct { bool spaceIsEnter; uint16_t key; bool open; int cursor; A want; } cases[] = {
        // Enter with the panel closed is the screen's own action.
        {menu, vk::Return, closed, 1, A::ClosedEnter},
        {menu, vk::Space, closed, 2, A::ClosedEnter},
        {results, vk::Return, closed, 2, A::ClosedEnter},
        {results, vk::Space, closed, 1, A::None},
        // On the open panel Enter answers: "Да" on line 1, "Нет" on any other.
        {menu, vk::Return, open, 1, A::Yes},
        {menu, vk::Space, open, 1, A::Yes},
        {menu, vk::Return, open, 2, A::No},
        {menu, vk::Space, open, 2, A::No},
        {results, vk::Return, open, 1, A::Yes},
        {results, vk::Return, open, 2, A::No},
        {results, vk::Return, open, 0, A::No},
        {results, vk::Space, open, 1, A::None},
        {results, vk::Space, open, 2, A::None},
        // Escape toggles the panel wherever the cursor is.
        {menu, vk::Escape, closed, 2, A::OpenPanel},
        {menu, vk::Escape, open, 2, A::ClosePanel},
        {results, vk::Escape, closed, 1, A::OpenPanel},
        {results, vk::Escape, open, 1, A::ClosePanel},
        // The arrows move the cursor of the open panel only.
        {menu, vk::Up, open, 1, A::MoveUp},
        {menu, vk::Down, open, 2, A::MoveDown},
        {results, vk::Up, open, 2, A::MoveUp},
        {results, vk::Down, open, 1, A::MoveDown},
        {menu, vk::Up, closed, 1, A::None},
        {results, vk::Down, closed, 1, A::None},
        // Other keys leave the panel alone ('G' is the menu's own key).
        {menu, 'G', closed, 1, A::None},
        {menu, 'G', open, 1, A::None},
        {results, vk::Left, open, 1, A::None},
        {menu, vk::Right, open, 2, A::None},
        {menu, vk::Tab, closed, 1, A::None},
    };
    for (const auto& c : cases) {
        const YesNoPanelContext panel{c.open, c.cursor, c.spaceIsEnter};
        EXPECT_EQ(yesNoPanelAction(c.key, panel), c.want)
            << (c.spaceIsEnter ? "menu" : "results") << " key " << c.key << (c.open ? " open" : " closed")
            << " cursor " << c.cursor;
    }
}

} // namespace
