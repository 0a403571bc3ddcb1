#ifndef ZINDLETS_TOOLKIT_DESKTOP_SCREEN_H
#define ZINDLETS_TOOLKIT_DESKTOP_SCREEN_H

#include <QPoint>
#include <QRect>

class QWidget;

namespace toolkit {

// Where a window of the given frame goes so that it lies wholly inside the area: where it is,
// if it fits; else moved the least distance that fits it. A frame larger than the area keeps
// its top-left corner (and so its title bar) in view.
QPoint keepInside(const QRect& frame, const QRect& area);

// Moves a top-level window to its designed place (x, y), kept inside the available area of the
// screen at that place, so that it stays whole at any scale and on small screens.
void moveOnScreen(QWidget* window, int x, int y);

// Raises a top-level window above the others where the platform can. The headless platforms
// cannot, and would say so on every call.
void raiseWindow(QWidget* window);

} // namespace toolkit

#endif
