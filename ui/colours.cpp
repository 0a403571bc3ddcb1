/*
 * Looks up the board's colour table by the value on screen, and gives a fallback where the table
 * has no entry.
 */
#include "ui/colours.h"

namespace Unit1 {

const BoardColour* ColourOf(const QColor& color)
{
    // The match is exact and includes alpha: a half-transparent red finds nothing.
    for (const BoardColour& colour : BoardColours)
        if (color == QColor(colour.rgb))
            return &colour;
    return nullptr;
}

char CodeOf(const QColor& color)
{
    const BoardColour* colour = ColourOf(color);
    return colour ? colour->code : '?';
}

QColor CodeColor(char code)
{
    const BoardColour* colour = ColourOfCode(code);
    return colour ? QColor(colour->rgb) : QColor();
}

toolkit::Mark MarkOf(const QColor& color)
{
    const BoardColour* colour = ColourOf(color);
    return colour ? colour->mark : toolkit::Mark::None;
}

} // namespace Unit1
