#ifndef ZINDLETS_GAME_UNIT1_H
#define ZINDLETS_GAME_UNIT1_H

#include "game/positions.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {
class BevelPanel;
class CaptionButton;
}

// The unit's module state and its helpers. The game's methods bring the namespace in with a
// using-directive: they read and write this state by the names the window's design gives it
// (MoveCount, XTileNo, ...), as the methods of the unit that owns it.
namespace Unit1 {

// Painting and move cursors
extern toolkit::BevelPanel* CurPanel; // the square DoPanCol paints
extern toolkit::CaptionButton* CurTile; // the tile of the move being made

// Undo record of the last move
extern toolkit::CaptionButton* BackTile; // the tile clicked; it shows the X after the move
extern toolkit::CaptionButton* BackXTile; // the X tile before the move; holds the moved tile after it

// The deal, untouched by moves
extern ByPosition<char> PanCol; // square colour codes of the current deal
extern ByPosition<char> TileCol; // tile colour codes of the current deal
extern ByPosition<std::uint8_t> DisOrder; // positions in shuffled order; entry 49 always holds 49
extern std::string PanLayout; // square layout, character i for position i + 1
extern std::string TileLayout; // tile layout, likewise

// Where things are
extern Position TileNo; // the tile clicked last
extern Position XTileNo; // the X tile
extern Position BackTileNo; // undo record: the position clicked in the last move
extern Position BackXTileNo; // undo record: the X tile's position before the last move

// Counters
extern std::int32_t MoveCount; // swaps in the current game, shown in the move counter
extern QString UndoState; // "on" while the last move can be undone, else "off"
extern std::int32_t FlashStep; // steps painted in the current celebration cycle
extern std::int32_t FlashCycle; // completed celebration cycles

// Back to the state at program start: everything zero, empty or null.
void Reset();

} // namespace Unit1

#endif
