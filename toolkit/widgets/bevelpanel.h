#ifndef ZINDLETS_TOOLKIT_WIDGETS_BEVELPANEL_H
#define ZINDLETS_TOOLKIT_WIDGETS_BEVELPANEL_H

#include "toolkit/widgets/marks.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

namespace toolkit {

enum class Bevel { None, Raised, Lowered };
enum class Border { None, Sunken };

// A captionless panel drawn in the classic way, from the outside in: an optional sunken border,
// the outer bevel, a gap of the panel colour, the inner bevel, then the panel colour.
// Children are placed relative to the client area, which starts inside the border.
class BevelPanel : public QWidget {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

    void setBevels(Bevel outer, Bevel inner, int bevelWidth, int gap);
    void setBorder(Border border);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    // With a mark function the panel draws its colour's mark in each of the boxes, in black or
    // white, whichever stands out from the colour; with none (nullptr, as built) it draws none.
    void setMarks(MarkFor markFor, const QList<QRect>& boxes);

    Bevel bevelOuter() const { return m_outer; }
    Bevel bevelInner() const { return m_inner; }
    int bevelWidth() const { return m_bevelWidth; }
    int gap() const { return m_gap; }
    Border border() const { return m_border; }

    // Width of the sunken border: where the client area begins.
    int borderWidth() const { return m_border == Border::Sunken ? 2 : 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color { Qt::lightGray };
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    int m_bevelWidth = 1;
    int m_gap = 0;
    Border m_border = Border::None;
    MarkFor m_markFor = nullptr;
    QList<QRect> m_markBoxes;
};

// A lowered rectangular frame, drawn over whatever lies beneath it.
class BevelFrame : public QWidget {
    Q_OBJECT
public:
    explicit BevelFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit

#endif
