#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace dorvela {

// Gives a control a child can act on a role and a name for screen readers
// (Orca reads them through AT-SPI). A label's name is followed by its text
// unless nameOnly; a yes/no list's value is the line under its cursor and
// its lines are its children. A button or a radio button can be pressed
// through the screen reader: the press is a left click at its middle.
// Such controls, and texts whose widget takes the focus, are focusable.
void setAccessible(QWidget* control, QAccessible::Role role, const QString& name, bool nameOnly = false);

// Words a screen reader hears after a label's text as part of its name
// (what the question's picture shows); empty for none.
void setAccessibleAfterText(QWidget* control, const QString& text);

// A widget that holds controls (the window, its page stack, a page): a
// screen reader sees only its children on view that are controls or holders
// themselves, so that pictures, panels and hidden pages stay out of the tree.
void setAccessibleHolder(QWidget* holder, QAccessible::Role role, const QString& name = {});

// A control that can be chosen (a variant): whether it is. A change is told
// to the screen reader.
void setAccessibleSelected(QWidget* control, bool selected);

// Gives control the keyboard focus when it is on view and has not got it,
// unless another control outside its page holds it; the screen reader hears
// of the move. Keys still reach the main window, as the controls take none.
void focusControl(QWidget* control);

// Tells a screen reader text at once, whatever holds the focus: a
// notification of page (a control of its own, on view but too small to
// see) shown afresh with text as its name. For what changes under a focus
// that stays where it is: another task on the same question control, the
// clock's warnings.
void announce(QWidget* page, const QString& text);

// Whether a screen reader runs on the desktop (the program's platform code
// sets it as the desktop tells); false until then.
bool screenReaderRunning();
void setScreenReaderRunning(bool running);

// Lets Qt's accessibility give those controls their roles. Once per program,
// before the windows are made; a second call does nothing.
void installAccessibleControls();

} // namespace dorvela
