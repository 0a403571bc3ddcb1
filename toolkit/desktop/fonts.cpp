#include "toolkit/desktop/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QList>

#include <optional>

namespace toolkit {

namespace {
    struct Substitutes {
        QList<FontSubstitute> installed;
        // The design's families that the system lacks, with their stand-ins; found at the first
        // font asked for, when the font database is read anyway.
        std::optional<QHash<QString, QString>> standIns;
    };

    Substitutes& substitutes()
    {
        static Substitutes s;
        return s;
    }
}

void installFontSubstitutes(std::span<const FontSubstitute> list)
{
    for (const FontSubstitute& s : list) {
        QFont::insertSubstitution(QLatin1String(s.family), QLatin1String(s.standIn));
        substitutes().installed.append(s);
    }
    substitutes().standIns.reset();
}

QString drawnFamily(const QString& family)
{
    Substitutes& s = substitutes();
    if (!s.standIns) {
        s.standIns.emplace();
        const QStringList families = QFontDatabase::families();
        for (const FontSubstitute& sub : std::as_const(s.installed))
            if (!families.contains(QLatin1String(sub.family), Qt::CaseInsensitive))
                s.standIns->insert(QLatin1String(sub.family), QLatin1String(sub.standIn));
    }
    return s.standIns->value(family, family);
}

QFont designFont(const QString& family, int pixelHeight, int styles)
{
    QFont font(drawnFamily(family));
    font.setPixelSize(pixelHeight);
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    // Latin letters glyph by glyph, as the design's Windows faces were drawn, without OpenType
    // shaping: the handwriting face's shaping plan alone held 180 KB that no letter of ours
    // needs. A script that cannot be read without shaping is shaped still.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace toolkit
