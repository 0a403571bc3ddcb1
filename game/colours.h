#ifndef ZINDLETS_GAME_COLOURS_H
#define ZINDLETS_GAME_COLOURS_H

#include <array>
#include <cstddef>

namespace Unit1 {

// The board's seven colours, then the X's black, by their codes in a layout. The solver counts
// tiles by colour in this order, and the window's table (ui/colours.h) gives each its looks in it.
inline constexpr std::array<char, 8> ColourCodes { 'R', 'Y', 'A', 'G', 'B', 'P', 'F', 'X' };

// A code's place in ColourCodes, -1 for a code of no colour of the board.
constexpr int ColourIndexOf(char code)
{
    for (std::size_t i = 0; i < ColourCodes.size(); ++i)
        if (ColourCodes[i] == code)
            return static_cast<int>(i);
    return -1;
}

} // namespace Unit1

#endif
