#ifndef ZINDLETS_UI_DESIGN_H
#define ZINDLETS_UI_DESIGN_H

#include "toolkit/desktop/fonts.h"
#include "ui/colours.h"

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
// The program's name: its file, its settings' folder, its messages' first word.
inline constexpr const char* ProgramName = "zindlets";

// The design's typefaces, as it names them, and their stand-ins from Debian's font packages
// (scripts/packages-play.txt): the faces are Windows' own.
inline constexpr const char* SansSerif = "MS Sans Serif";
inline constexpr const char* TileFace = "News Gothic MT";
inline constexpr const char* Handwriting = "Lucida Handwriting";
inline constexpr const char* HelpSerif = "Times New Roman"; // in the help page
inline constexpr toolkit::FontSubstitute FontSubstitutes[] {
    { SansSerif, "Liberation Sans" },
    { TileFace, "Liberation Sans" },
    { HelpSerif, "Liberation Serif" },
    { Handwriting, "Dancing Script" },
};

// The captions' colours are the board's own; the texts' and the window's are their own.
inline const QColor Red(Unit1::ColourOfCode('R')->rgb);
inline const QColor Yellow(Unit1::ColourOfCode('Y')->rgb);
inline const QColor Aqua(Unit1::ColourOfCode('A')->rgb);
inline const QColor Blue(Unit1::ColourOfCode('B')->rgb);
inline const QColor Purple(Unit1::ColourOfCode('P')->rgb);
inline const QColor Navy(0, 0, 128);
inline const QColor FormColor(109, 145, 171);
// The background of every panel, and the difficulty box's resting colour.
inline const QColor PanelColor(Unit1::PanelRgb);

// The ring picture, 16 x 16, transparent where no ring is.
QPixmap RingPicture();
// The ring picture as the window's icon, at whole multiples of its size, pixels kept sharp.
QIcon RingIcon();

// The one id that names the game to the desktop: desktop entry, AppStream data and icon.
inline constexpr const char* AppId = "org.zindlets.Zindlets";

} // namespace design

#endif
