/*
 * Names a combo box for screen readers and hands them an interface in which its current line is
 * both the value and a read-only text. The constructor registers a factory with QAccessible; when
 * Qt later needs an interface for an object, the factory builds one if that object is a FilterBox.
 * The interface stores no copy of the line: its answers come from the box at the moment of asking.
 */
#include "teacher/FilterBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace dorvela {

namespace {

// The box as a screen reader meets it: its name, its current line as value
// and as a read-only text (Orca reads a combo box's value from its text),
// the list it opens as its child, and the action that opens it.
class AccessibleFilterBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleFilterBox(FilterBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name falls through to the base class, which gives the accessible name set in the
        // constructor.
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast moves the pointer to the second base class; a bare this, turned into void*,
        // would point at the wrong one.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Pressing opens the list too, though actionNames adds just the menu action.
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The current line, read-only, with the caret at its start.
    QString text(int start, int end) const override { return box()->currentText().mid(start, end - start); }
    int characterCount() const override { return int(box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        // One run without attributes covers the whole line: for "все" it goes from 0 to 3.
        return {};
    }

private:
    // The cast holds because filterBoxFactory builds this class after a successful qobject_cast.
    FilterBox* box() const { return static_cast<FilterBox*>(widget()); }
};

QAccessibleInterface* filterBoxFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<FilterBox*>(object))
        return new AccessibleFilterBox(box);
    // Null leaves the object to the other factories.
    return nullptr;
}

} // namespace

FilterBox::FilterBox(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    // The static's initialiser runs once, however many boxes are made.
    static const bool installed = [] {
        QAccessible::installFactory(filterBoxFactory);
        return true;
    }();
    (void)installed;
    setAccessibleName(name);
}

} // namespace dorvela
