/*
 * Builds each mark as a vector path inside a rectangle, then paints that path. Marks with an area
 * are filled and then edged. Plus and Cross are open lines with nothing to fill, so they are
 * stroked twice, wide in edge and narrow in fill. The painter's state is saved and restored around
 * the work, so a caller gets its own render hints back.
 */
#include "toolkit/widgets/marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace toolkit {

namespace {

    QPainterPath outline(Mark mark, const QRectF& b)
    {
        QPainterPath path;
        switch (mark) {
        case Mark::Disc:
            path.addEllipse(b);
            break;
        case Mark::Frame: {
            // A third of the width goes to the band on each side: a box 12 wide gets a band of 4
            // around a hole of 4.
            const qreal side = b.width() / 3;
            path.addRect(b);
            path.addRect(b.adjusted(side, side, -side, -side)); // the hole: the path fills odd-even
            break;
        }
        case Mark::Bar:
            path.addRect(b.adjusted(0, b.height() / 3, 0, -b.height() / 3));
            break;
        case Mark::TriangleUp:
            path.addPolygon(QPolygonF { { b.center().x(), b.top() }, b.bottomRight(), b.bottomLeft() });
            path.closeSubpath();
            break;
        case Mark::TriangleDown:
            path.addPolygon(QPolygonF { b.topLeft(), b.topRight(), { b.center().x(), b.bottom() } });
            path.closeSubpath();
            break;
        case Mark::Plus:
            path.moveTo(b.center().x(), b.top());
            path.lineTo(b.center().x(), b.bottom());
            path.moveTo(b.left(), b.center().y());
            path.lineTo(b.right(), b.center().y());
            break;
        case Mark::Cross:
            path.moveTo(b.topLeft());
            path.lineTo(b.bottomRight());
            path.moveTo(b.topRight());
            path.lineTo(b.bottomLeft());
            break;
        case Mark::None:
            break;
        }
        return path;
    }

} // namespace

void paintMark(QPainter& painter, Mark mark, const QRectF& box, const QColor& fill, const QColor& edge)
{
    if (mark == Mark::None)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Strokes in proportion to the mark, so that it reads the same at every size.
    const qreal line = std::max(1.0, box.width() / 6);
    if (mark == Mark::Plus || mark == Mark::Cross) {
        const qreal inset = line; // the stroke's ends stay inside the box
        const QPainterPath lines = outline(mark, box.adjusted(inset, inset, -inset, -inset));
        // The wide stroke has to come first, or it would cover the narrow one. In a box 12 wide,
        // line is 2: edge is drawn 6 wide and fill 2 wide along its middle, which leaves 2 of edge
        // on either side.
        painter.strokePath(lines, QPen(edge, line * 3, Qt::SolidLine, Qt::SquareCap));
        painter.strokePath(lines, QPen(fill, line, Qt::SolidLine, Qt::SquareCap));
    } else {
        const QPainterPath path = outline(mark, box);
        painter.fillPath(path, fill);
        // Drawn after the fill, since the pen is centred on the outline and its inner half lies
        // over the shape. In a box 12 wide the pen is 1.5 wide.
        painter.strokePath(path, QPen(edge, line / 2 + 0.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    painter.restore();
}

QColor contrastOn(const QColor& background)
{
    // qGray weighs green most and blue least: pure yellow comes to 215 and gets black, pure red to
    // 87 and gets white.
    return qGray(background.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace toolkit
