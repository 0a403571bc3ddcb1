/*
 * Push buttons that carry their caption colour in a palette of their own and can paint a mark over
 * the finished button. The same colour is handed to the mark callback at each paint, so caption
 * and mark follow one state.
 */
#include "toolkit/captionbutton.h"

#include <QPainter>
#include <QStyle>

namespace toolkit {

namespace {
    const QColor greyedCaption(128, 128, 128);
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // In a QDialog push buttons are auto-default, and Enter would click the focused one.
    setAutoDefault(false);
}

void CaptionButton::setCaptionColor(const QColor& color)
{
    // A palette of its own costs every button a copy and a propagation: only on a change.
    if (m_hasPalette && color == m_captionColor)
        return;
    // The colour starts black: without this flag a first call with black would return early and
    // set no palette.
    m_hasPalette = true;
    m_captionColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, color);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, greyedCaption);
    setPalette(pal);
}

void CaptionButton::setMarks(MarkFor markFor)
{
    if (markFor == m_markFor)
        return;
    m_markFor = markFor;
    update();
}

void CaptionButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_markFor)
        return;
    const Mark mark = m_markFor(m_captionColor);
    if (mark == Mark::None)
        return;
    QPainter painter(this);
    QRectF box(0, 0, MarkSize, MarkSize);
    box.moveCenter(QRectF(rect()).center());
    const bool enabled = isEnabled();
    paintMark(painter, mark, box, enabled ? m_captionColor : greyedCaption,
        enabled ? QColor(Qt::black) : greyedCaption);
}

CloseButton::CloseButton(QWidget* parent)
    : CaptionButton(tr("&Close"), parent)
{
    setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The window is looked up at the click, so a button reparented later closes the one it is then
    // in.
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}

} // namespace toolkit
