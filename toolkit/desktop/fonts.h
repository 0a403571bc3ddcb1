#ifndef ZINDLETS_TOOLKIT_DESKTOP_FONTS_H
#define ZINDLETS_TOOLKIT_DESKTOP_FONTS_H

#include <QFont>

#include <span>

namespace toolkit {

// A face a design names, and the face drawn in its place where the system lacks it.
struct FontSubstitute {
    const char* family;
    const char* standIn;
};

// Draws each family in its stand-in from here on, in every widget and document.
void installFontSubstitutes(std::span<const FontSubstitute> list);

// The family itself where the system has it, else its stand-in. A font asked for by a family the
// system lacks makes Qt ask fontconfig for the family's fallbacks before it tries the stand-in,
// which costs more than drawing the text.
QString drawnFamily(const QString& family);

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font by family (drawn as drawnFamily says) and character height in pixels, as the classic
// toolkit sizes them.
QFont designFont(const QString& family, int pixelHeight, int styles = Regular);

} // namespace toolkit

#endif
