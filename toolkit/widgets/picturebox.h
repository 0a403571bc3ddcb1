#ifndef ZINDLETS_TOOLKIT_WIDGETS_PICTUREBOX_H
#define ZINDLETS_TOOLKIT_WIDGETS_PICTUREBOX_H

#include <QPixmap>
#include <QWidget>

namespace toolkit {

// Shows an icon at the standard size of 32 x 32 from its top-left corner, pixel art kept sharp.
// Transparent pixels show whatever lies behind.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QPixmap& picture, QWidget* parent = nullptr);

    static constexpr int iconSize = 32;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace toolkit

#endif
