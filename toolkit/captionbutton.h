#ifndef ZINDLETS_TOOLKIT_CAPTIONBUTTON_H
#define ZINDLETS_TOOLKIT_CAPTIONBUTTON_H

#include <QColor>
#include <QPushButton>

namespace toolkit {

// A push button whose caption colour is part of its state, black until set. A disabled one draws
// its caption greyed, whatever the caption colour, and delivers no clicks. click() runs the same handlers
// as a player's click.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption = {}, QWidget* parent = nullptr);

    void setCaptionColor(const QColor& color);
    QColor captionColor() const { return m_captionColor; }

private:
    QColor m_captionColor { Qt::black };
    bool m_hasPalette = false;
};

// The ready-made close-kind button: "&Close" with the stock close glyph; a click closes
// the window it is in.
class CloseButton : public CaptionButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget* parent = nullptr);
};

} // namespace toolkit

#endif
