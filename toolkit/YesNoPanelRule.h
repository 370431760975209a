#pragma once

#include <cstdint>

// What a key does to a screen's yes/no panel: a panel picture with the list
// "Да" / "Нет" on it, opened and closed by Escape and answered by Enter. The
// rule needs no widget; the screen applies the action to its panel and list.

enum class TYesNoPanelAction {
    None,
    OpenPanel,   // Escape on the closed panel: the cursor back on "Да", the panel shown
    ClosePanel,  // Escape on the open panel: the panel hidden, the cursor kept
    MoveUp,      // Up on the open panel
    MoveDown,    // Down on the open panel
    Yes,         // Enter on "Да" (line 1)
    No,          // Enter on any other line: the panel hidden, the cursor back on "Да"
    ClosedEnter, // Enter with the panel closed: what the screen itself does then
};

// The panel as the key finds it.
struct TYesNoPanelContext {
    bool PanelOpen = false;
    int CursorPos = 1;
    // Space counts as Enter; otherwise Space does nothing.
    bool SpaceIsEnter = false;
};

// The action for a key that passed the screen's key handler guards (re-entry,
// the release of Enter and Escape).
TYesNoPanelAction YesNoPanelAction(uint16_t key, const TYesNoPanelContext& panel);
