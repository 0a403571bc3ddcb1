#ifndef ZINDLETS_UI_COLOURS_H
#define ZINDLETS_UI_COLOURS_H

#include "game/colours.h"
#include "toolkit/widgets/marks.h"

#include <QColor>
#include <QtGlobal>

#include <cstddef>
#include <iterator>

namespace Unit1 {

// How the window shows one colour of the board: its code in a layout, its value on screen, the
// mark it carries with symbols shown, and what a screen reader calls a tile and a square of it
// (whole phrases, so that each language can give them their own articles and endings).
struct BoardColour {
    char code;
    QRgb rgb;
    toolkit::Mark mark;
    const char* tileWords;
    const char* squareWords;
};

// The board's seven colours, then the X's black. The pairs players mix up most, red and green,
// blue and purple, get marks as unlike as can be: a disc and a plus, a frame and a cross.
inline constexpr BoardColour BoardColours[] = {
    { 'R', qRgb(255, 0, 0), toolkit::Mark::Disc, QT_TRANSLATE_NOOP("TForm1", "red tile"),
        QT_TRANSLATE_NOOP("TForm1", "a red square") },
    { 'Y', qRgb(255, 255, 0), toolkit::Mark::TriangleUp, QT_TRANSLATE_NOOP("TForm1", "yellow tile"),
        QT_TRANSLATE_NOOP("TForm1", "a yellow square") },
    { 'A', qRgb(0, 255, 255), toolkit::Mark::TriangleDown, QT_TRANSLATE_NOOP("TForm1", "aqua tile"),
        QT_TRANSLATE_NOOP("TForm1", "an aqua square") },
    { 'G', qRgb(0, 128, 0), toolkit::Mark::Plus, QT_TRANSLATE_NOOP("TForm1", "green tile"),
        QT_TRANSLATE_NOOP("TForm1", "a green square") },
    { 'B', qRgb(0, 0, 255), toolkit::Mark::Frame, QT_TRANSLATE_NOOP("TForm1", "blue tile"),
        QT_TRANSLATE_NOOP("TForm1", "a blue square") },
    { 'P', qRgb(128, 0, 128), toolkit::Mark::Cross, QT_TRANSLATE_NOOP("TForm1", "purple tile"),
        QT_TRANSLATE_NOOP("TForm1", "a purple square") },
    { 'F', qRgb(255, 0, 255), toolkit::Mark::Bar, QT_TRANSLATE_NOOP("TForm1", "fuchsia tile"),
        QT_TRANSLATE_NOOP("TForm1", "a fuchsia square") },
    { 'X', qRgb(0, 0, 0), toolkit::Mark::None, QT_TRANSLATE_NOOP("TForm1", "X tile"),
        QT_TRANSLATE_NOOP("TForm1", "a black square") },
};

// Each of the game's colours once, in the game's order.
constexpr bool InTheGamesOrder()
{
    if (std::size(BoardColours) != ColourCodes.size())
        return false;
    for (std::size_t i = 0; i < ColourCodes.size(); ++i)
        if (BoardColours[i].code != ColourCodes[i])
            return false;
    return true;
}
static_assert(InTheGamesOrder());

// The entry for a square or tile code, or for a colour on screen; null for anything else.
constexpr const BoardColour* ColourOfCode(char code)
{
    const int index = ColourIndexOf(code);
    return index < 0 ? nullptr : &BoardColours[index];
}
const BoardColour* ColourOf(const QColor& color);

// The code of a colour on screen, '?' for none of the table; black is "X".
char CodeOf(const QColor& color);

// The colour of a square or tile code; black for "X", invalid for anything else.
QColor CodeColor(char code);

// A colour's mark with symbols shown; None for a colour not on the board.
toolkit::Mark MarkOf(const QColor& color);

// The side panel's teal, on which the difficulty group rests between its flashes.
inline constexpr QRgb PanelRgb = qRgb(114, 162, 167);

} // namespace Unit1

#endif
