#ifndef ZINDLETS_GAME_UNIT1_H
#define ZINDLETS_GAME_UNIT1_H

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

// A square of the board, 1 ... 49 row by row from the top left; 25 is the centre.
using Position = std::uint8_t;
inline constexpr int BoardSide = 7;
inline constexpr int Squares = BoardSide * BoardSide;
inline constexpr Position Centre = 25;

// A fixed array indexed by position 1 ... 49.
template <typename T> class ByPosition {
public:
    T& operator[](Position p) { return m_items[p - 1]; }
    const T& operator[](Position p) const { return m_items[p - 1]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    bool operator==(const ByPosition&) const = default;

private:
    std::array<T, Squares> m_items {};
};

// The solved board: a row of each colour, six green around the X on the centre.
inline constexpr std::string_view BaseLayout = "RRRRRRRYYYYYYYAAAAAAAGGGXGGGBBBBBBBPPPPPPPFFFFFFF";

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

// Row and column, 1 ... 7, of a position.
constexpr int RowOf(Position p)
{
    return (p - 1) / BoardSide + 1;
}
constexpr int ColumnOf(Position p)
{
    return (p - 1) % BoardSide + 1;
}

// Whether one position is in the leftmost column and the other in the rightmost: the board does
// not wrap, so no move joins them.
constexpr bool AcrossEdge(Position a, Position b)
{
    return (ColumnOf(a) == 1 && ColumnOf(b) == BoardSide) || (ColumnOf(b) == 1 && ColumnOf(a) == BoardSide);
}

// The move rule: whether the tile on p is one of the up to eight around the X on x.
constexpr bool Touching(Position x, Position p)
{
    const int d = x > p ? x - p : p - x;
    return !AcrossEdge(x, p) && (d == 1 || d == BoardSide - 1 || d == BoardSide || d == BoardSide + 1);
}

} // namespace Unit1

#endif
