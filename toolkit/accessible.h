#ifndef ZINDLETS_TOOLKIT_ACCESSIBLE_H
#define ZINDLETS_TOOLKIT_ACCESSIBLE_H

#include <QAccessible>

class QWidget;

namespace toolkit {

// Gives a widget the role that screen readers announce, where Qt's own is not what it is: a
// top-level window as a frame, a label that opens a page as a link. A widget with a clicked()
// signal can then be pressed from the screen reader too. With a cover, a widget laid over it,
// the widget is not showing to screen readers while the cover is visible.
void setAccessibleRole(QWidget* widget, QAccessible::Role role, QWidget* cover = nullptr);

} // namespace toolkit

#endif
