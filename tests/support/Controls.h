#pragma once

#include "toolkit/AccessibleControl.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace dorvela {

// The control of page that a screen reader knows by this role and name,
// shown or hidden; none when the page has no such control. Tests reach the
// controls as a user's screen reader does, not through the screen's members.
// Qt keeps the first interface it made for a widget: a test installs the
// screens' accessible controls (installAccessibleControls) before it makes
// the screen.
template <class Control = QWidget>
Control* control(QWidget* page, QAccessible::Role role, const QString& name)
{
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
        if (a11y && a11y->role() == role && a11y->text(QAccessible::Name) == name)
            return qobject_cast<Control*>(widget);
    }
    return nullptr;
}

// A part of page that a screen reader does not meet (a picture that only
// decorates, a panel's backdrop), by its object name.
template <class Part = QWidget>
Part* part(QWidget* page, const QString& objectName)
{
    return page->findChild<Part*>(objectName);
}

} // namespace dorvela
