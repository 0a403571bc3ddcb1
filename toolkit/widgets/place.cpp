/*
 * Converts between designed positions and Qt's widget geometry. One function adds the border of a
 * bevelled parent and the other takes it off, so each undoes the other.
 */
#include "toolkit/widgets/place.h"

#include "toolkit/widgets/bevelpanel.h"

namespace toolkit {

namespace {
    int clientOffset(const QWidget* parent)
    {
        // A control without a parent gets 0 too, as qobject_cast passes null through.
        const auto* panel = qobject_cast<const BevelPanel*>(parent);
        return panel ? panel->borderWidth() : 0;
    }
}

void place(QWidget* control, int left, int top, int width, int height)
{
    const int offset = clientOffset(control->parentWidget());
    control->setGeometry(left + offset, top + offset, width, height);
}

QRect designRect(const QWidget* control)
{
    const int offset = clientOffset(control->parentWidget());
    return control->geometry().translated(-offset, -offset);
}

} // namespace toolkit
