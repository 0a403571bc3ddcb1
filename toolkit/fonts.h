#ifndef ZINDLETS_TOOLKIT_FONTS_H
#define ZINDLETS_TOOLKIT_FONTS_H

#include <QFont>

namespace toolkit {

// Maps the Windows faces the game is drawn in onto faces from Debian's font packages
// (see scripts/packages-play.txt). Called once by the application object.
void installFontSubstitutes();

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font by family and character height in pixels, as the classic toolkit sizes them.
QFont designFont(const QString& family, int pixelHeight, int styles = Regular);

} // namespace toolkit

#endif
