#ifndef ZINDLETS_GAME_SOLVER_H
#define ZINDLETS_GAME_SOLVER_H

#include "game/unit1.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// A solver for the hints: from any board the game can reach, a list of clicks that ends on the
// solved board, under the game's move rule and its locks, and passes no solved board before.
//
// How: a beam search. Each step keeps the 160 boards that look nearest to solved, plays every
// move from each, and keeps the best of what comes out, until one is solved; a search that fails
// tries again twice as wide. "Nearest" is the effort left: for each colour, the cheapest
// assignment of its tiles to its squares, a tile costing 1, 3, 6, 10 ... for 1, 2, 3, 4 ... king
// steps from its square. A tile far from home thus counts for more than its steps, and the search
// will disturb tiles in place to carry it on. A colour's effort changes only when one of its
// tiles moves, and is kept in a table by where its tiles stand: a move costs one look-up.
// Without locks, the ring-by-ring method a player uses (each square from the edge in gets the
// nearest tile of its colour) first gives a sure solution; the beam must be shorter to be used.
// Why: exact search (A*, IDA*) is out of reach on 48 tiles, and the ring-by-ring method alone
// takes 2.37 times the least distance the tiles must travel on the benchmark's 1,000 deals
// (every move carries one tile one step, so no solution is shorter than that). The beam takes
// 1.28 times it, at most 1.85, with a 99th percentile of 40 ms on one core; the plain sum of
// steps as its guide took 1.36. Only boards whose whole rows must cross the board defeat it,
// and get the ring-by-ring method's solution.
//
// Locked tiles are walls for the X. A board has no solution only with a proof: a tile off its
// colour that the X cannot reach, or that stands in a dead end, which the X can only leave the way
// it came in, putting the tile back; or a search that kept every board it reached, up to 500,000,
// and none was solved. A move that locks a tile and leaves such a stuck tile is never tried. Of
// the game's own boards after 30 to 150 random moves, 28 % at Level 3 and 68 % at Hell are proven
// dead, 11 % and 1 % solved, and the rest undecided: the search found no solution within its
// budget (half a second) and no proof that there is none.
namespace solver {

using Unit1::Position;

// One bit per position: bit p - 1 stands for position p.
using Positions = std::uint64_t;
constexpr Positions bit(Position p)
{
    return Positions { 1 } << (p - 1);
}

// A board as the solver sees it, the codes of a layout, position p at index p - 1.
struct Board {
    std::string squares; // the squares' colour codes, "X" for the black centre
    std::string tiles; // the tiles' colour codes, one "X"
    Positions locked = 0; // the locked tiles
    Positions tested = 0; // where a tile locks when it reaches its colour
    bool operator==(const Board&) const = default;
};

enum class Outcome {
    Solved, // already solved
    Solution, // the moves lead to the solved board
    NoSolution, // with a proof
    Undecided, // not solved within the budget; the moves are the best plan found
};

// Why a board has no solution.
enum class Proof {
    None,
    StuckTile, // the tile on stuck is off its colour and can never move for good (see stuckTile)
    EveryBoardTried, // the search tried every board the moves can reach from it
    NotTheGamesBoard, // codes, counts or the X are not what the game deals
};

struct Answer {
    Outcome outcome = Outcome::Undecided;
    std::vector<Position> moves; // the tiles to click, in turn
    Proof proof = Proof::None;
    Position stuck = 0;
};

struct Limits {
    // Boards kept at each step of the first search; a search that fails tries again wider. With 0,
    // the ring-by-ring method alone, on a board without locks.
    int width = 160;
    std::int64_t budget = 2'500'000; // moves looked at, over all the tries
    const std::atomic<bool>* cancel = nullptr; // when set, the search ends undecided soon after
};

// Plans from a board. A board that is not the game's (codes, counts, an X) has no solution, stuck 0.
Answer solve(const Board& board, const Limits& limits = {});

// Whether every tile stands on its own colour, the X on the centre.
bool isSolved(const Board& board);

// Plays a click by the game's rules: the tile must touch the X and be free; it locks when it
// reaches its colour on a tested position. False, and the board untouched, when it is no move.
bool play(Board& board, Position click);

// A tile off its colour that can never move for good, or 0: one that the X cannot reach through
// free squares, or one in a dead end, a free square other than the centre with one free neighbour,
// which the X can only leave the way it came, putting the tile back.
Position stuckTile(const Board& board);

// Where a level locks tiles that reach their colour: the first 10, 20 or 30 entries of the
// shuffled order at Levels 1 to 3, every position but the centre at Hell, none at Easy.
Positions testedAt(int level, const Unit1::ByPosition<std::uint8_t>& order);

} // namespace solver

#endif
