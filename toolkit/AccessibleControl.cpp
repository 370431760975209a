#include "toolkit/AccessibleControl.h"

#include "toolkit/YesNoList.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace dorvela {

namespace {

const char* const kRoleProperty = "dorvelaAccessibleRole";

class AccessibleControl final : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (const auto* label = qobject_cast<const QLabel*>(widget()); label && !label->text().isEmpty())
                name += QStringLiteral(": ") + label->text();
            return name;
        }
        if (t == QAccessible::Value) {
            if (const auto* list = qobject_cast<const YesNoList*>(widget())) {
                return list->lineText(list->cursorPos());
            }
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction() || role() != QAccessible::Button || !widget()->isEnabled())
            return QAccessibleWidget::doAction(action);
        QWidget* control = widget();
        const QPointF middle = QRectF(control->rect()).center();
        const QPointF global = control->mapToGlobal(middle);
        QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &release);
    }
};

QAccessibleInterface* accessibleControlFactory(const QString&, QObject* object)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (!control)
        return nullptr;
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new AccessibleControl(control, QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessible(QWidget* control, QAccessible::Role role, const QString& name)
{
    control->setProperty(kRoleProperty, int(role));
    control->setAccessibleName(name);
}

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace dorvela
