#include "toolkit/YesNoPanelRule.h"

#include "toolkit/VirtualKeys.h"

TYesNoPanelAction YesNoPanelAction(uint16_t key, const TYesNoPanelContext& panel)
{
    using A = TYesNoPanelAction;
    if (key == vk::Return || (key == vk::Space && panel.SpaceIsEnter)) {
        if (!panel.PanelOpen)
            return A::ClosedEnter;
        return panel.CursorPos == 1 ? A::Yes : A::No;
    }
    switch (key) {
    case vk::Escape:
        return panel.PanelOpen ? A::ClosePanel : A::OpenPanel;
    case vk::Up:
        return panel.PanelOpen ? A::MoveUp : A::None;
    case vk::Down:
        return panel.PanelOpen ? A::MoveDown : A::None;
    default:
        return A::None;
    }
}
