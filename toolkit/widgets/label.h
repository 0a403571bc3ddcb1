#ifndef ZINDLETS_TOOLKIT_WIDGETS_LABEL_H
#define ZINDLETS_TOOLKIT_WIDGETS_LABEL_H

#include <QLabel>

namespace toolkit {

// A label with no background of its own. It can size itself to its caption, from when it is
// polished (at the latest when first shown) on, and report clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    void setAutoSize(bool on);
    void setTextColor(const QColor& color);
    QColor textColor() const;

    // A link: reached with Tab and opened with Enter or Space, as with a click, and a link to
    // screen readers. The mouse works as before, and it looks as before until it has the focus.
    void setLink();

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitCaption();

    bool m_autoSize = false;
    bool m_link = false;
};

} // namespace toolkit

#endif
