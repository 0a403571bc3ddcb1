#ifndef ZINDLETS_GAME_LEVELS_H
#define ZINDLETS_GAME_LEVELS_H

#include "game/board.h"
#include "game/positions.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>

namespace Unit1 {

// Tests every position but the centre, whatever the order.
inline constexpr int EveryPositionButTheCentre = -1;

// All the game knows of one difficulty level. The texts are translated in the context "TForm1".
struct Level {
    const char* caption; // its item in the difficulty group
    // How many of DisOrder's first entries a move tests for a tile to lock, or
    // EveryPositionButTheCentre.
    int testedEntries;
    const char* congratulation; // lines joined by a carriage return alone
    int congratulationDx; // the congratulation's place, from the window's centre
    int congratulationDy;
    std::size_t mostLocked; // the most tiles it can ever have locked
};

// In the difficulty group's order: Easy first, which locks nothing.
inline constexpr std::array<Level, 5> DifficultyLevels { {
    { QT_TRANSLATE_NOOP("TForm1", "Easy"), 0,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r      Easy Level\r  Game Completed\r   \r   Now try Level 1"),
        -117, -125, 0 },
    { QT_TRANSLATE_NOOP("TForm1", "Level 1"), 10,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r          Level 1\r  Game Completed\r   \r   Now try Level 2"),
        -117, -125, 10 },
    { QT_TRANSLATE_NOOP("TForm1", "Level 2"), 20,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r          Level 2\r  Game Completed\r   \r   Now try Level 3"),
        -117, -125, 20 },
    { QT_TRANSLATE_NOOP("TForm1", "Level 3"), 30,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r          Level 3\r  Game Completed\r   \rNow try HELL Level!!!"),
        -122, -125, 30 },
    { QT_TRANSLATE_NOOP("TForm1", "Hell !!!"), EveryPositionButTheCentre,
        QT_TRANSLATE_NOOP("TForm1",
            "* CONGRATULATIONS *\r     ** HELL LEVEL **\r      Game Completed\r   \r     Now can you do it\r"
            "    again in less moves?"),
        -129, -129, 48 },
} };

// The level at the difficulty group's index, or none for an index out of range.
inline constexpr const Level* LevelAt(int index)
{
    return index >= 0 && index < static_cast<int>(DifficultyLevels.size())
        ? &DifficultyLevels[static_cast<std::size_t>(index)]
        : nullptr;
}

} // namespace Unit1

namespace game {

// Where a level locks tiles that reach their colour, as its row says: the first entries of the
// shuffled order, or every position; never the centre, whose colour is the X's. None at Easy.
Positions testedAt(int level, const Unit1::ByPosition<std::uint8_t>& order);

} // namespace game

#endif
