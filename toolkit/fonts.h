#ifndef ZINDLETS_TOOLKIT_FONTS_H
#define ZINDLETS_TOOLKIT_FONTS_H

#include <QFont>

#include <span>

namespace toolkit {

// A face a design names, and the face drawn in its place where the system lacks it.
struct FontSubstitute {
    const char* family;
    const char* standIn;
};

// Draws each family in its stand-in from here on, in every widget and document.
void installFontSubstitutes(std::span<const FontSubstitute> substitutes);

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font by family and character height in pixels, as the classic toolkit sizes them.
QFont designFont(const QString& family, int pixelHeight, int styles = Regular);

} // namespace toolkit

#endif
