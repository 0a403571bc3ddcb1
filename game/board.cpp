/*
 * Finds the X, judges a click against it and carries out the move. play() asks refusal() first, so
 * a refused click leaves the board as it was.
 */
#include "game/board.h"

#include <utility>

namespace game {

Position Board::x() const
{
    const auto at = tiles.find('X');
    return at == std::string::npos || at >= std::size_t(Unit1::Squares) ? 0 : static_cast<Position>(at + 1);
}

Refusal Board::refusal(Position click) const
{
    const Position from = x();
    // The size test keeps play() from indexing past the end of a short tiles string.
    if (from == 0 || click < 1 || click > Unit1::Squares || click > tiles.size() || (locked & bit(click)))
        return Refusal::Silent;
    // A neighbour across the board's edge is no neighbour: the board does not wrap.
    if (Unit1::AcrossEdge(from, click))
        return Refusal::Silent;
    return Unit1::Touching(from, click) ? Refusal::None : Refusal::WithMessage;
}

bool Board::play(Position click)
{
    if (refusal(click) != Refusal::None)
        return false;
    const Position from = x();
    const std::size_t at = from - 1u;
    std::swap(tiles[at], tiles[click - 1u]);
    // The moved tile now rests where the X was: with the X on 10 before, index 9 is compared and
    // bit 9 locks.
    if (at < squares.size() && locksOn(tested, from, tiles[at] == squares[at]))
        locked |= bit(from);
    return true;
}

bool Board::solved() const
{
    return squares.size() == std::size_t(Unit1::Squares) && squares == tiles;
}

} // namespace game
