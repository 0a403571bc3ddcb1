#ifndef ZINDLETS_GAME_SOLVER_PROOFS_H
#define ZINDLETS_GAME_SOLVER_PROOFS_H

#include "game/solver/rules.h"

// Why a board has no solution: proofs that need no search, each a fact that no move can undo.
namespace solver::internal {

// A proof, or one of Proof::None.
struct Disproof {
    Proof proof = Proof::None;
    Position stuck = 0;
    Position cut = 0;
    Positions pocket = 0;
    char colour = 0;
    explicit operator bool() const { return proof != Proof::None; }
};

// The tiles off their colour that can never move for good: out of the X's reach through free
// squares, or in a dead end, a free square with one free neighbour, which the X can only leave
// the way it came in, putting the tile back. (The centre is the one dead end that the X may
// enter last.)
Positions stuck(const State& s, const Squares& squares);

// The first proof that holds: a stuck tile, a pocket, a colour count, the X shut in.
Disproof disprove(const State& s, const Squares& squares, Positions tested);

// A small region of free squares that no way can finish (see Proof::RegionTried): the regions
// that up to three free squares part from the rest, each tried by a search of its own. Too slow
// for every board of a search.
Disproof disproveByRegions(
    const State& s, const Squares& squares, Positions tested, const Deadline& deadline);

} // namespace solver::internal

#endif
