/*
 * Keeps a widget's role in a dynamic property, which a factory registered with Qt reads back when
 * an accessible interface is asked for. Widgets without the property are left to Qt. The interface
 * made for the others also offers a press action, which raises the widget's own clicked() signal.
 */
#include "toolkit/accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit {

namespace {
    constexpr const char* roleProperty = "zindletsAccessibleRole";

    class RoleAccessible : public QAccessibleWidget {
    public:
        RoleAccessible(QWidget* widget, QAccessible::Role role)
            : QAccessibleWidget(widget, role)
        {
        }

        QStringList actionNames() const override
        {
            QStringList names = QAccessibleWidget::actionNames();
            if (pressable())
                names.prepend(pressAction());
            return names;
        }

        void doAction(const QString& action) override
        {
            if (action == pressAction() && pressable())
                QMetaObject::invokeMethod(widget(), "clicked");
            else
                QAccessibleWidget::doAction(action);
        }

    private:
        bool pressable() const
        {
            // moc also lists clicked() for a clicked(bool) whose argument has a default, so Qt's
            // own buttons match too.
            return widget()->isEnabled() && widget()->metaObject()->indexOfSignal("clicked()") >= 0;
        }
    };

    QAccessibleInterface* withRole(const QString&, QObject* object)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return nullptr;
        const QVariant role = widget->property(roleProperty);
        // Null is no failure here: it tells Qt that this factory has no answer, and Qt looks
        // further.
        return role.isValid() ? new RoleAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
    }
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // A static local is initialised once, so later calls do not register the factory again.
    static const bool installed = (QAccessible::installFactory(withRole), true);
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
    // A screen reader that is on may have asked already: what Qt made then goes, so that the next
    // question gets the role.
    if (QAccessible::isActive())
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
            made && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace toolkit
