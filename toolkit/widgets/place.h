#ifndef ZINDLETS_TOOLKIT_WIDGETS_PLACE_H
#define ZINDLETS_TOOLKIT_WIDGETS_PLACE_H

#include <QRect>

class QWidget;

namespace toolkit {

// Places a control at a designed rectangle relative to its parent's client area, which starts
// inside a bevelled panel's border.
void place(QWidget* control, int left, int top, int width, int height);

// The designed rectangle of a control: its geometry relative to its parent's client area.
QRect designRect(const QWidget* control);

} // namespace toolkit

#endif
