#ifndef ZINDLETS_GAME_BOARD_H
#define ZINDLETS_GAME_BOARD_H

#include "game/positions.h"

#include <cstdint>
#include <string>

// The board and its rules, apart from how the window shows it: the solver, the hint, the deal's
// check and the window all play by these.
namespace game {

using Unit1::Position;

// One bit per position: bit p - 1 stands for position p; no bit for a number that is no position.
using Positions = std::uint64_t;
constexpr Positions bit(Position p)
{
    return p >= 1 && p <= Unit1::Squares ? Positions { 1 } << (p - 1) : 0;
}

// Where a tile may lock: the tested positions less the centre, which is never tested, as the X's
// black is its colour.
constexpr Positions testable(Positions tested)
{
    return tested & ~bit(Unit1::Centre);
}

// The lock rule: a tile that comes to rest on a tested position locks there when it is the
// square's colour.
constexpr bool locksOn(Positions tested, Position at, bool onItsColour)
{
    // The searches ask this for every move they try: a shift kept within the word, no branch for
    // the range, as a number that is no position has no bit in tested.
    return onItsColour && (testable(tested) >> ((at - 1) & 63) & 1) != 0;
}

// The lock rule over squares of one colour: those of them that lock a tile of that colour.
constexpr Positions locksOn(Positions tested, Positions squaresOfOneColour)
{
    return testable(tested) & squaresOfOneColour;
}

// Why a click is no move.
enum class Refusal {
    None, // it is a move
    Silent, // across the board's edge, a locked tile, or no position at all: not a word
    WithMessage, // a tile away from the X, or the X itself: the player is told the rule
};

// A board as codes of a layout, position p at index p - 1.
struct Board {
    std::string squares; // the squares' colour codes, "X" for the black centre
    std::string tiles; // the tiles' colour codes, one "X"
    Positions locked = 0; // the locked tiles
    Positions tested = 0; // where a tile locks when it reaches its colour

    // The X's position, 0 if the tiles have none.
    Position x() const;
    // Whether a click is a move, and if not, whether the player is told why.
    Refusal refusal(Position click) const;
    // Plays a click: the clicked tile and the X change places, and the tile locks where the lock
    // rule says. False, and the board untouched, when it is no move.
    bool play(Position click);
    // Whether every tile stands on its own colour, the X on the centre.
    bool solved() const;

    bool operator==(const Board&) const = default;
};

} // namespace game

#endif
