#ifndef ZINDLETS_TOOLKIT_WIDGETS_CAPTIONBUTTON_H
#define ZINDLETS_TOOLKIT_WIDGETS_CAPTIONBUTTON_H

#include "toolkit/widgets/marks.h"

#include <QColor>
#include <QPalette>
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

    // With a mark function the button draws its caption colour's mark at its centre, outlined in
    // black, or greyed whole while disabled; with none (nullptr, as built) it draws no mark.
    void setMarks(MarkFor markFor);
    // The mark's size, in the button's own pixels.
    static constexpr int MarkSize = 10;

    // An outlined button draws a ring inside its edge, black within white, which stands out on
    // every colour and in greyscale.
    void setOutlined(bool outlined);
    bool isOutlined() const { return m_outlined; }

    // A button with a focus ring draws one inside its edge, dashed black and white, while it has
    // a focus it did not get from the mouse (the keyboard's, a program's, a screen reader's), so
    // that a keyboard player sees it on any face and in greyscale. The style's own focus frame
    // stays too.
    void setFocusRing(bool ring);
    // Whether the ring is drawn now.
    bool showsFocusRing() const { return m_focusRing && m_focusShown && hasFocus(); }
    // The ring goes while the button keeps the focus (a click or a new board elsewhere on the
    // window), and comes back when the keyboard is used again: the next call of showFocusRing, or
    // a focus from the keyboard. showFocusRing does nothing while the button has no focus.
    void hideFocusRing();
    void showFocusRing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_captionColor { Qt::black };
    MarkFor m_markFor = nullptr;
    // The palette the button had from its window before its caption colour was first set.
    QPalette m_basePalette;
    bool m_hasPalette = false;
    bool m_outlined = false;
    bool m_focusRing = false;
    bool m_focusShown = false; // has a focus that did not come from the mouse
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
