/*
 * Describes the program's controls to screen readers through Qt's accessibility framework. The
 * setters store role, selection and extra words as dynamic properties of the widget, and the
 * factory builds an interface for a widget that has a role; the interface reads the other
 * properties afresh when asked. Qt keeps an interface once it is built, so the factory must be
 * installed, and a widget given its role, before anything asks about that widget. A yes/no list
 * gets two more interfaces for its lines, which have no widgets of their own. Separate helpers
 * move the focus, speak notices and keep the screen reader flag.
 */
#include "toolkit/AccessibleControl.h"

#include "toolkit/YesNoList.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <array>

namespace dorvela {

namespace {

// Keys of the dynamic properties by which the setters reach the interfaces. A valid role is also
// what marks a control: the factory and shownChildren() both pass over widgets without one.
const char* const kRoleProperty = "dorvelaAccessibleRole";
const char* const kNameOnlyProperty = "dorvelaAccessibleNameOnly";
const char* const kHolderProperty = "dorvelaAccessibleHolder";
const char* const kSelectedProperty = "dorvelaAccessibleSelected";
const char* const kAfterTextProperty = "dorvelaAccessibleAfterText";

bool isHolder(const QWidget* w)
{
    return w->property(kHolderProperty).toBool();
}

// state(), actionNames() and doAction() all ask here, so a role added to this test becomes
// focusable and clickable together.
bool pressable(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::RadioButton;
}

class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // A label named "Task" with the text "Stop here?" and the after-text "A crossing" is read
        // as "Task: Stop here? A crossing". nameOnly drops the label's text but not the
        // after-text.
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            const auto* label = qobject_cast<const QLabel*>(widget());
            if (label && !label->text().isEmpty() && !widget()->property(kNameOnlyProperty).toBool())
                name += QStringLiteral(": ") + label->text();
            if (const QString after = widget()->property(kAfterTextProperty).toString(); !after.isEmpty())
                name += QLatin1Char(' ') + after;
            return name;
        }
        if (t == QAccessible::Value) {
            if (const auto* list = qobject_cast<const YesNoList*>(widget())) {
                return list->lineText(list->cursorPos());
            }
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (isHolder(widget()))
            return s;
        // What a child acts on takes the focus; a text only when its
        // widget says so.
        s.focusable = s.focusable || pressable(role()) || role() == QAccessible::List;
        // Invalid until setAccessibleSelected() is first called, so a control that can't be chosen
        // is not presented as one that is merely unselected.
        const QVariant selected = widget()->property(kSelectedProperty);
        if (selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
            // Radio buttons are described by their checked state, so the selection is given in
            // both forms.
            if (role() == QAccessible::RadioButton) {
                s.checkable = true;
                s.checked = s.selected;
            }
        }
        return s;
    }

    // A holder lists only what a screen reader should meet.
    int childCount() const override { return isHolder(widget()) ? int(shownChildren().size()) : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (!isHolder(widget()))
            return QAccessibleWidget::child(index);
        // The list is built anew at each call, so an index holds only until a child is shown,
        // hidden or added. A stale one gives null or another child, not a read out of range.
        const QList<QWidget*> children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!isHolder(widget()))
            return QAccessibleWidget::indexOfChild(child);
        // An interface without an object, such as a yes/no line, casts to null and gives -1.
        return child ? int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable(role()) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        // Anything but a press on an enabled, pressable control goes to Qt's own handling, which
        // includes setting the focus.
        if (action != pressAction() || !pressable(role()) || !widget()->isEnabled())
            return QAccessibleWidget::doAction(action);
        QWidget* control = widget();
        const QPointF middle = QRectF(control->rect()).center();
        const QPointF global = control->mapToGlobal(middle);
        // The control gets the same events as from a mouse, so its own handlers do the work and no
        // second path is needed. sendEvent() returns after the event is handled, so the press is
        // finished before the release goes out; the release lists no button as held, since the
        // left one has just gone up.
        QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &release);
    }

private:
    QList<QWidget*> shownChildren() const
    {
        QList<QWidget*> shown;
        // Only direct children are looked at: a control inside an unmarked panel is not found
        // unless that panel is made a holder too. isHidden() concerns the child itself, so it
        // stays listed while an ancestor is out of view.
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !w->isHidden() && w->property(kRoleProperty).isValid())
                shown << w;
        }
        return shown;
    }
};

// One line of a yes/no list, "Да" or "Нет": an item that is selected under
// the list's cursor and focused with it; pressing it answers with that line.
class YesNoLine final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // line is 1 or 2, counted as the list's cursorPos() counts.
    YesNoLine(YesNoList* list, int line)
        : list_(list), line_(line)
    {
    }

    // The QPointer turns null when the list is destroyed, so an interface that outlives it reports
    // itself invalid instead of reaching into freed memory.
    bool isValid() const override { return !list_.isNull(); }
    // No QObject stands behind a line, so Qt can't look its interface up by object;
    // AccessibleYesNoList registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? listInterface()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return list_ ? listInterface() : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        // Its place is said with it: "Да", "1 из 2".
        if (t == QAccessible::Description)
            return YesNoList::tr("%1 из 2").arg(line_);
        return t == QAccessible::Name ? YesNoList::lineText(line_) : QString();
    }

    QRect rect() const override
    {
        if (!list_)
            return {};
        const int band = list_->height() / 2;
        const QRect r(0, (line_ - 1) * band, list_->width(), band);
        return QRect(list_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!list_)
            return s;
        s.invisible = !list_->isVisible();
        s.focusable = true;
        s.selectable = true;
        s.selected = list_->cursorPos() == line_;
        // Only the line under the cursor can be focused, and only while the list itself has the
        // keyboard focus.
        s.focused = s.selected && list_->hasFocus();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt reaches the actions by asking for this interface type; without the cast a line would
        // seem to have none.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (!list_ || action != pressAction() || !list_->isVisible())
            return;
        // The cursor moves first, so whoever handles doubleClicked() finds the pressed line under
        // it.
        list_->setCursorPos(line_);
        emit list_->doubleClicked();
    }

private:
    QAccessibleInterface* listInterface() const { return QAccessible::queryAccessibleInterface(list_.data()); }

    QPointer<YesNoList> list_;
    int line_;
};

class AccessibleYesNoList final : public AccessibleControl {
public:
    AccessibleYesNoList(YesNoList* list, QAccessible::Role role)
        : AccessibleControl(list, role)
    {
        for (int line = 1; line <= 2; ++line) {
            auto* item = new YesNoLine(list, line);
            lines_[size_t(line - 1)] = QAccessible::registerAccessibleInterface(item);
        }
    }
    ~AccessibleYesNoList() override
    {
        // The lines are deleted by id along with their list's interface; otherwise they would stay
        // in Qt's cache.
        for (QAccessible::Id id : lines_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 || index == 1 ? QAccessible::accessibleInterface(lines_[size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < 2; ++i) {
            if (QAccessible::accessibleInterface(lines_[size_t(i)]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const auto* list = static_cast<const YesNoList*>(widget());
        // cursorPos() counts from 1 and child() from 0; a cursor on neither line gives null.
        return list->hasFocus() ? child(list->cursorPos() - 1) : nullptr;
    }

private:
    std::array<QAccessible::Id, 2> lines_{};
};

QAccessibleInterface* accessibleControlFactory(const QString&, QObject* object)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (!control)
        return nullptr;
    // The role is read once, when the interface is built, so a later change of the property does
    // not reach it. Returning null leaves the widget to Qt's other factories.
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    // Tested before the general case, which would give the list a plain interface without its two
    // lines.
    if (auto* list = qobject_cast<YesNoList*>(control))
        return new AccessibleYesNoList(list, QAccessible::Role(role.toInt()));
    // A text field keeps Qt's own interface: its text, its caret, and that
    // it hides a password.
    if (qobject_cast<QLineEdit*>(control))
        return nullptr;
    return new AccessibleControl(control, QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessible(QWidget* control, QAccessible::Role role, const QString& name, bool nameOnly)
{
    control->setProperty(kRoleProperty, int(role));
    control->setProperty(kNameOnlyProperty, nameOnly);
    // The name comes last because setting it tells Qt of a change, and that may build the
    // interface at once; the role must be in place by then, or Qt would keep its standard one.
    control->setAccessibleName(name);
}

void setAccessibleAfterText(QWidget* control, const QString& text)
{
    // No change is reported, so the new words are heard when the name is next read.
    control->setProperty(kAfterTextProperty, text);
}

void setAccessibleHolder(QWidget* holder, QAccessible::Role role, const QString& name)
{
    // Set before setAccessible() for the same reason: an interface asked for during that call
    // already sees a holder.
    holder->setProperty(kHolderProperty, true);
    setAccessible(holder, role, name);
}

void setAccessibleSelected(QWidget* control, bool selected)
{
    // The first call passes even with false, since the property is still invalid; that is what
    // makes the control selectable.
    const QVariant before = control->property(kSelectedProperty);
    if (before.isValid() && before.toBool() == selected)
        return;
    // Stored before the check for a listener, so a screen reader started later still finds the
    // right state.
    control->setProperty(kSelectedProperty, selected);
    if (!QAccessible::isActive())
        return;
    // These flags say which states changed, not their new values; the screen reader reads those
    // from state().
    QAccessible::State changed;
    changed.selected = true;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void focusControl(QWidget* control)
{
    if (!control || !control->isVisible() || control->hasFocus())
        return;
    // The focus moves within the control's page, or into it from nowhere
    // (the bare window, a page gone from view); a window that shows the page
    // beside controls of its own keeps the focus where its user put it.
    const QWidget* now = control->window()->focusWidget();
    const QWidget* page = control->parentWidget();
    // With no parent widget there is no page, so any other visible control that holds the focus
    // keeps it.
    if (now && now != control->window() && now->isVisible() && !(page && page->isAncestorOf(now)))
        return;
    control->setFocus(Qt::OtherFocusReason);
}

void announce(QWidget* page, const QString& text)
{
    if (!page || text.isEmpty())
        return;
    const QString objectName = QStringLiteral("announcement");
    // Each page has one notice, found again by name and reused. Searching direct children only
    // keeps a notice of a nested page from being taken for this one.
    auto* notice = page->findChild<QWidget*>(objectName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QWidget(page);
        notice->setObjectName(objectName);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(0, 0, 1, 1);
        // The role makes the factory build an interface for the notice and lets it through
        // shownChildren() when page is a holder.
        setAccessible(notice, QAccessible::Notification, QString());
    }
    // A notification is read as it shows: hidden first, so that it shows
    // again for the same words.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
    // Showing may leave the notice above its siblings; lowering it keeps its one pixel from
    // covering a control.
    notice->lower();
}

namespace {
// A plain bool without locking, so it is to be set and read on one thread. Setting it notifies
// nobody; code that depends on it has to ask again.
bool gScreenReaderRunning = false;
}

bool screenReaderRunning()
{
    return gScreenReaderRunning;
}

void setScreenReaderRunning(bool running)
{
    gScreenReaderRunning = running;
}

void installAccessibleControls()
{
    // The static's initialiser runs at the first call only, which keeps the factory from being
    // installed again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace dorvela
