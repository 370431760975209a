/*
 * Turns a key and a snapshot of the panel into one action and changes nothing itself, so the
 * caller has to carry the action out.
 */
#include "toolkit/YesNoPanelRule.h"

#include "toolkit/VirtualKeys.h"

namespace dorvela {

YesNoPanelAction yesNoPanelAction(uint16_t key, const YesNoPanelContext& panel)
{
    using A = YesNoPanelAction;
    // Without spaceIsEnter, Space falls through to the switch and gives None.
    if (key == vk::Return || (key == vk::Space && panel.spaceIsEnter)) {
        if (!panel.panelOpen)
            return A::ClosedEnter;
        return panel.cursorPos == 1 ? A::Yes : A::No;
    }
    switch (key) {
    case vk::Escape:
        return panel.panelOpen ? A::ClosePanel : A::OpenPanel;
    case vk::Up:
        return panel.panelOpen ? A::MoveUp : A::None;
    case vk::Down:
        return panel.panelOpen ? A::MoveDown : A::None;
    default:
        return A::None;
    }
}

} // namespace dorvela
