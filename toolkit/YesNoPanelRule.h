#pragma once

#include <QKeyCombination>

namespace dorvela {

// What a key does to a screen's yes/no panel: a panel picture with the list
// "Да" / "Нет" on it, opened and closed by Escape and answered by Enter. The
// rule needs no widget; the screen applies the action to its panel and list.

enum class YesNoPanelAction {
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
struct YesNoPanelContext {
    bool panelOpen = false;
    int cursorPos = 1;
    // Space counts as Enter; otherwise Space does nothing.
    bool spaceIsEnter = false;
};

// The action for a key that passed the screen's key handler guards (re-entry,
// the release of Enter and Escape).
YesNoPanelAction yesNoPanelAction(QKeyCombination key, const YesNoPanelContext& panel);

} // namespace dorvela
