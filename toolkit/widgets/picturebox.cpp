/*
 * Paints the stored pixmap into a fixed 32 x 32 square, scaling any other size without smoothing,
 * whatever the widget's size.
 */
#include "toolkit/widgets/picturebox.h"

#include <QPainter>

namespace toolkit {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(QRect(0, 0, iconSize, iconSize), m_picture);
}

} // namespace toolkit
