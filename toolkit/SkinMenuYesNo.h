#pragma once

class QWidget;
class TSkinMenu;

// Gives a list the settings of the program's yes/no panels: the lines "Да"
// and "Нет" centred, two on view, the cursor on "Да" and wrapping, dark red
// bar with light yellow text over a transparent ground, selectable by mouse,
// with the hand pointer; font "MText", bold, white, design height -27
// (scaled by the screen that prepares it). The list starts hidden.
void SetupYesNoList(TSkinMenu& list);

// Lays the list out on its panel for the screen layout: font "MText" at
// r(-27), fitted to the text, centred on the panel, hidden.
void PrepareYesNoList(TSkinMenu& list, const QWidget& panel);
