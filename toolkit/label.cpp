/*
 * A plain-text label that can follow its caption's size and turns left-button releases into
 * clicks.
 */
#include "toolkit/label.h"

#include <QMouseEvent>

namespace toolkit {

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // Left to its default, QLabel guesses the format and would render a caption that looks like
    // markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_autoSize)
        resize(sizeHint());
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        resize(sizeHint());
}

void Label::setTextColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

QColor Label::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Dragging off the label before releasing cancels the click; position() and rect() share the
    // label's own coordinates.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace toolkit
