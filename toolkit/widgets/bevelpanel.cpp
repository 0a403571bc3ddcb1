/*
 * Paints panels and frames as nested one-pixel rings. The drawing helpers share one rectangle,
 * which each ring shrinks, so every step starts where the last one ended and the order of calls
 * sets the layout. The setters only store state and ask for a repaint.
 */
#include "toolkit/widgets/bevelpanel.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

namespace {

    // Classic 3-D colours, fixed so that the board looks the same on every desktop theme.
    const QColor highlight(255, 255, 255);
    const QColor shadow(128, 128, 128);
    const QColor darkShadow(64, 64, 64);
    const QColor light(227, 227, 227);

    // Draws a frame of the given width inside rect and shrinks rect by it. Filled rectangles, not
    // lines, so that the edges stay crisp at any scale.
    void frame3D(QPainter& p, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width)
    {
        // Stops before the rectangle can turn inside out: 5 by 5 with width 4 draws two rings (5,
        // 3) and ends at 1 by 1.
        for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
            p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
            p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
            // Starting one pixel down, and the bottom edge one pixel in, leaves the top right and
            // bottom left corners to the topLeft colour.
            p.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 1), bottomRight);
            p.fillRect(QRect(rect.left() + 1, rect.bottom(), rect.width() - 1, 1), bottomRight);
            rect.adjust(1, 1, -1, -1);
        }
    }

    void bevel(QPainter& p, QRect& rect, Bevel kind, int width)
    {
        if (kind == Bevel::None)
            return;
        const bool raised = kind == Bevel::Raised;
        frame3D(p, rect, raised ? highlight : shadow, raised ? shadow : highlight, width);
    }

} // namespace

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background first, so paintEvent has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::setBevels(Bevel outer, Bevel inner, int bevelWidth, int gap)
{
    m_outer = outer;
    m_inner = inner;
    m_bevelWidth = bevelWidth;
    m_gap = gap;
    update();
}

void BevelPanel::setBorder(Border border)
{
    m_border = border;
    update();
}

void BevelPanel::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void BevelPanel::setMarks(MarkFor markFor, const QList<QRect>& boxes)
{
    m_markFor = markFor;
    m_markBoxes = boxes;
    update();
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect rect = this->rect();
    if (m_border == Border::Sunken) {
        frame3D(p, rect, shadow, highlight, 1);
        frame3D(p, rect, darkShadow, light, 1);
    }
    p.fillRect(rect, m_color);
    bevel(p, rect, m_outer, m_bevelWidth);
    // A 20-pixel-wide panel with a sunken border, bevels of 2 and a gap of 3 goes 20, 16, 12, 6,
    // 2. If the gap uses up the rectangle, frame3D draws no inner bevel.
    rect.adjust(m_gap, m_gap, -m_gap, -m_gap);
    bevel(p, rect, m_inner, m_bevelWidth);
    // Drawn last, over the bevels; the boxes are passed on as set, not shifted by the border.
    if (m_markFor) {
        const QColor ink = contrastOn(m_color);
        for (const QRect& box : std::as_const(m_markBoxes))
            paintMark(p, m_markFor(m_color), box, ink, ink);
    }
}

BevelFrame::BevelFrame(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect rect = this->rect();
    frame3D(p, rect, shadow, highlight, 1);
    // The same two colours swapped make the edge look like a groove. Nothing is filled inside it.
    frame3D(p, rect, highlight, shadow, 1);
}

} // namespace toolkit
