#ifndef ZINDLETS_TOOLKIT_WIDGETS_MARKS_H
#define ZINDLETS_TOOLKIT_WIDGETS_MARKS_H

#include <QColor>

class QPainter;
class QRectF;

namespace toolkit {

// Small shapes that tell colours apart for players who cannot, unlike each other down to six
// pixels: a disc, a square frame, a bar, two triangles and two of lines.
enum class Mark { None, Disc, Frame, Bar, TriangleUp, TriangleDown, Plus, Cross };

// Which mark a colour carries; None for a colour that carries none. A widget given no such
// function draws no marks at all.
using MarkFor = Mark (*)(const QColor& color);

// Draws a mark to fill box, in fill with an outline of edge around it; the lines of Plus and
// Cross are drawn in fill over a wider stroke of edge.
void paintMark(QPainter& painter, Mark mark, const QRectF& box, const QColor& fill, const QColor& edge);

// Black or white, whichever stands out from a background of the given colour in grey.
QColor contrastOn(const QColor& background);

} // namespace toolkit

#endif
