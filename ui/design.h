#ifndef ZINDLETS_UI_DESIGN_H
#define ZINDLETS_UI_DESIGN_H

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace design {

// The maker's web address, shown by the splash and the side panel; a reserved domain, so that
// it leads to nobody's site.
inline constexpr const char* MakerAddress = "zin.example";
// What the link opens: the address followed by the forum's path.
QString ForumAddress();

inline constexpr const char* WindowTitle = "Zindlets";

// The design's colours, each written once: the board's seven and black, the texts' and the
// window's.
inline const QColor Red(255, 0, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Aqua(0, 255, 255);
inline const QColor Green(0, 128, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Purple(128, 0, 128);
inline const QColor Fuchsia(255, 0, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Navy(0, 0, 128);
inline const QColor FormColor(109, 145, 171);
// The background of every panel, and the difficulty box's resting colour.
inline const QColor PanelColor(114, 162, 167);

// The ring picture, 16 x 16, transparent where no ring is.
QPixmap RingPicture();
// The ring picture as the window's icon, at whole multiples of its size, pixels kept sharp.
QIcon RingIcon();

// The one id that names the game to the desktop: desktop entry, AppStream data and icon.
inline constexpr const char* AppId = "org.zindlets.Zindlets";

} // namespace design

#endif
