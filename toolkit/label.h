#ifndef ZINDLETS_TOOLKIT_LABEL_H
#define ZINDLETS_TOOLKIT_LABEL_H

#include <QLabel>

namespace toolkit {

// A label with no background of its own. It can size itself to its caption and report clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    void setAutoSize(bool on);
    void setTextColor(const QColor& color);
    QColor textColor() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize = false;
};

} // namespace toolkit

#endif
