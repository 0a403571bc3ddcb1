#include "toolkit/fonts.h"

namespace toolkit {

void installFontSubstitutes(std::span<const FontSubstitute> substitutes)
{
    for (const FontSubstitute& s : substitutes)
        QFont::insertSubstitution(QLatin1String(s.family), QLatin1String(s.standIn));
}

QFont designFont(const QString& family, int pixelHeight, int styles)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    // styles is a bit mask: 5 gives bold and underline without italic.
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    return font;
}

} // namespace toolkit
