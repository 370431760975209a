#include "toolkit/AccessibleControl.h"

#include "toolkit/YesNoList.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

const char* const kRoleProperty = "dorvelaAccessibleRole";

class TAccessibleControl final : public QAccessibleWidget {
public:
    TAccessibleControl(QWidget* control, QAccessible::Role role)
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
            if (const auto* list = qobject_cast<const dorvela::YesNoList*>(widget())) {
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

QAccessibleInterface* AccessibleControlFactory(const QString&, QObject* object)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (!control)
        return nullptr;
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new TAccessibleControl(control, QAccessible::Role(role.toInt()));
}

} // namespace

void SetAccessible(QWidget* control, QAccessible::Role role, const QString& name)
{
    control->setProperty(kRoleProperty, int(role));
    control->setAccessibleName(name);
}

void InstallAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControlFactory);
        return true;
    }();
    (void)installed;
}
