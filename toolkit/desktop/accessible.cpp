#include "toolkit/desktop/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace toolkit {

namespace {
    // What setAccessibleRole gave a widget: a table of our own, for a property on the widget
    // would be looked up by name and announced to it as an event, a hundred times in one window.
    struct Given {
        QAccessible::Role role;
        QPointer<const QWidget> cover;
    };

    // Never freed: a widget may outlive any static object of ours.
    QHash<const QObject*, Given>& given()
    {
        static auto* table = new QHash<const QObject*, Given>;
        return *table;
    }

    const QWidget* coverOf(const QWidget* widget)
    {
        const auto found = given().constFind(widget);
        return found == given().cend() ? nullptr : found->cover.data();
    }

    bool covered(const QWidget* widget)
    {
        const QWidget* cover = coverOf(widget);
        return cover && cover->isVisible();
    }

    // A press takes the rules of a click: none on what cannot be seen, none while a window
    // other than the widget's own is modal.
    bool takesPress(const QWidget* widget)
    {
        const QWidget* modal = QApplication::activeModalWidget();
        return widget->isEnabled() && widget->isVisible() && !covered(widget)
            && (!modal || modal == widget->window());
    }

    void click(QWidget* widget)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->click();
        else
            // A clickable widget of ours that is no button declares clicked() as a signal
            // and has no click() slot to call, so the signal is raised by its name.
            QMetaObject::invokeMethod(widget, "clicked");
    }

    class RoleAccessible : public QAccessibleWidget {
    public:
        RoleAccessible(QWidget* widget, QAccessible::Role role)
            : QAccessibleWidget(widget, role)
        {
        }

        QString text(QAccessible::Text t) const override
        {
            QString text = QAccessibleWidget::text(t);
            // A button unnamed is called by its caption, as Qt's own button interface calls it.
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget());
                button && t == QAccessible::Name && text.isEmpty()) {
                static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
                text = button->text();
                text.remove(mnemonic);
            }
            return text;
        }

        QAccessible::State state() const override
        {
            QAccessible::State state = QAccessibleWidget::state();
            // Under a visible cover a sighted player cannot see it: neither should a screen reader.
            if (covered(widget()))
                state.offscreen = true;
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                state.pressed = button->isDown();
                state.checkable = button->isCheckable();
                state.checked = button->isChecked();
            }
            return state;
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
            if (action == setFocusAction() && covered(widget()))
                return;
            const bool press = action == pressAction() || action == toggleAction();
            if (!press || !pressable()) {
                QAccessibleWidget::doAction(action);
                return;
            }
            if (!takesPress(widget()))
                return;
            // The click runs once the screen reader has its answer: a box the click opens would
            // hold the reader's call until it closed. The rules may have changed meanwhile.
            QMetaObject::invokeMethod(
                widget(),
                [target = QPointer<QWidget>(widget())] {
                    if (target && takesPress(target))
                        click(target);
                },
                Qt::QueuedConnection);
        }

    private:
        bool pressable() const
        {
            return widget()->isEnabled() && widget()->metaObject()->indexOfSignal("clicked()") >= 0;
        }
    };

    QAccessibleInterface* withRole(const QString&, QObject* object)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return nullptr;
        const auto found = given().constFind(widget);
        return found == given().cend() ? nullptr : new RoleAccessible(widget, found->role);
    }

    // Tells screen readers that what a cover lies over stops or starts showing with it.
    class CoverWatch : public QObject {
    public:
        explicit CoverWatch(QWidget* cover)
            : QObject(cover)
            , m_cover(cover)
        {
            cover->installEventFilter(this);
            watches().insert(cover, this);
        }

        ~CoverWatch() override { watches().remove(m_cover); }

        // The watch of each cover, which it owns.
        static QHash<const QObject*, CoverWatch*>& watches()
        {
            static auto* table = new QHash<const QObject*, CoverWatch*>;
            return *table;
        }

        QList<QPointer<QWidget>> covered;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && QAccessible::isActive()) {
                QAccessible::State changed;
                changed.offscreen = true;
                for (QWidget* widget : std::as_const(covered))
                    if (widget) {
                        QAccessibleStateChangeEvent change(widget, changed);
                        QAccessible::updateAccessibility(&change);
                    }
            }
            return false;
        }

    private:
        const QObject* m_cover;
    };
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role, QWidget* cover)
{
    static const bool installed = (QAccessible::installFactory(withRole), true);
    Q_UNUSED(installed);
    if (!given().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { given().remove(gone); });
    given().insert(widget, { role, cover });
    if (cover) {
        CoverWatch* watch = CoverWatch::watches().value(cover);
        if (!watch)
            watch = new CoverWatch(cover);
        watch->covered << widget;
    }
    // Qt may have made the widget's interface already, with accessibility off too (it keeps what
    // it makes while a widget is built), and a screen reader that starts later would be given that
    // one: what Qt made goes, so that every later question gets this one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<RoleAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace toolkit
