/*
 * Maps a key and a snapshot of the panel to one action, holding no state; the answering keys are
 * tested first, the rest by the switch.
 */
#include "toolkit/YesNoPanelRule.h"

namespace dorvela {

YesNoPanelAction yesNoPanelAction(QKeyCombination key, const YesNoPanelContext& panel)
{
    using A = YesNoPanelAction;
    // key() leaves modifiers out, so Shift+Return answers like Return.
    if (key.key() == Qt::Key_Return || (key.key() == Qt::Key_Space && panel.spaceIsEnter)) {
        if (!panel.panelOpen)
            return A::ClosedEnter;
        return panel.cursorPos == 1 ? A::Yes : A::No;
    }
    switch (key.key()) {
    case Qt::Key_Escape:
        return panel.panelOpen ? A::ClosePanel : A::OpenPanel;
    case Qt::Key_Up:
        return panel.panelOpen ? A::MoveUp : A::None;
    case Qt::Key_Down:
        return panel.panelOpen ? A::MoveDown : A::None;
    default:
        return A::None;
    }
}

} // namespace dorvela
