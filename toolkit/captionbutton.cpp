#include "toolkit/captionbutton.h"

#include <QStyle>

namespace toolkit {

namespace {
    const QColor greyedCaption(128, 128, 128);
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setCaptionColor(m_captionColor);
}

void CaptionButton::setCaptionColor(const QColor& color)
{
    m_captionColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, color);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, greyedCaption);
    setPalette(pal);
}

CloseButton::CloseButton(QWidget* parent)
    : CaptionButton(tr("&Close"), parent)
{
    setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}

} // namespace toolkit
