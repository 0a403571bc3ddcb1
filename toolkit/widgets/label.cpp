#include "toolkit/widgets/label.h"

#include "toolkit/desktop/accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace toolkit {

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    fitCaption();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    fitCaption();
}

// Measured once polished, just before the label is first shown, as Qt's layouts measure their
// widgets: a window that is built and not yet shown loads no face for it.
void Label::fitCaption()
{
    if (m_autoSize && testAttribute(Qt::WA_WState_Polished))
        resize(sizeHint());
}

bool Label::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        fitCaption();
    return handled;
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Label::setLink()
{
    m_link = true;
    setFocusPolicy(Qt::TabFocus);
    setAccessibleRole(this, QAccessible::Link);
}

void Label::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_link && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows as the style's focus frame, for keyboard users.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace toolkit
