#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace dorvela {

// Gives a control a child can act on a role and a name for screen readers
// (Orca reads them through AT-SPI). A label's name is followed by its text;
// a yes/no list's value is the line under its cursor. A button can be
// pressed through the screen reader: the press is a left click at its middle.
void setAccessible(QWidget* control, QAccessible::Role role, const QString& name);

// Lets Qt's accessibility give those controls their roles. Once per program,
// before the windows are made; a second call does nothing.
void installAccessibleControls();

} // namespace dorvela
