#ifndef ZINDLETS_TOOLKIT_DESKTOP_ACCESSIBLE_H
#define ZINDLETS_TOOLKIT_DESKTOP_ACCESSIBLE_H

#include <QAccessible>

class QWidget;

namespace toolkit {

// Gives a widget the role that screen readers announce, where Qt's own is not what it is: a
// top-level window as a frame, a label that opens a page as a link. A widget with a clicked()
// signal can then be pressed from the screen reader too, under a click's rules: the press is
// refused while the widget is disabled, hidden or covered, or while a window other than its own
// is modal, and its click runs later, from the event loop, if it still takes one then. With a
// cover, a widget laid over it, the widget is not showing to screen readers while the cover is
// visible, and cannot be given the focus from them.
void setAccessibleRole(QWidget* widget, QAccessible::Role role, QWidget* cover = nullptr);

} // namespace toolkit

#endif
