#ifndef ZINDLETS_GAME_POSITIONS_H
#define ZINDLETS_GAME_POSITIONS_H

#include <array>
#include <cstdint>
#include <string_view>

// The board's geometry: positions, rows and columns, and which squares touch.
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
