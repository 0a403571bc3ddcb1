#include "toolkit/fonts.h"

namespace toolkit {

void installFontSubstitutes()
{
    // The one place where missing faces get their Debian stand-ins.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("News Gothic MT"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Lucida Handwriting"), QStringLiteral("Dancing Script"));
}

QFont designFont(const QString& family, int pixelHeight, int styles)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    return font;
}

} // namespace toolkit
