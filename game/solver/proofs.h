#ifndef ZINDLETS_GAME_SOLVER_PROOFS_H
#define ZINDLETS_GAME_SOLVER_PROOFS_H

#include "game/solver/rules.h"

#include <vector>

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

// The small regions of free squares that up to three free squares part from the rest, away from
// the centre, whose tiles are not already its squares' colours; the smallest first.
std::vector<Positions> smallRegions(const State& s, const Squares& squares);

// The small regions of a board still to be tried: those not yet tried, the smallest first, and
// those whose search ran out of room, to be tried again with more.
struct Regions {
    std::vector<Positions> untried;
    std::vector<Positions> outOfRoom;
};

// A small region of free squares that no way can finish (see Proof::RegionTried): the untried
// regions in turn, each by a search of its own that finds at most so many boards, until one
// shows it or the deadline passes. Too slow for every board of a search.
Disproof disproveByRegions(const State& s, const Squares& squares, Positions tested, Regions& regions,
    std::size_t most, const Deadline& deadline);

// The most boards a region's search finds at first, and when it is tried again: most regions are
// decided within the first, and the second is worth its time only on a board the other
// searches have failed on for a while.
inline constexpr std::size_t MostRegionBoards = 200'000;
inline constexpr std::size_t MostRegionBoardsAgain = 1'000'000;

// The most boards a search may have tried and still say that it tried them all: as many as
// tryEveryBoard can try again.
inline constexpr std::size_t MostBoardsTried = 500'000;

enum class Tried {
    Never, // no board the moves reach is solved
    Found, // the way to a solved board
    TooMany, // more boards than allowed, or the deadline passed
};

// Every board the moves reach, breadth first, less those that a lock leaves with a proof above.
// Each is known by the whole board, not by its hash, which two boards may share: a search that
// knows boards by hashes alone never tries a board whose hash another had. The way to a solved
// board, if one is found, goes into plan.
Tried tryEveryBoard(const State& root, const Squares& squares, Positions tested, std::size_t most,
    const Deadline& deadline, std::vector<Position>& plan);

} // namespace solver::internal

#endif
