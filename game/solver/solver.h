#ifndef ZINDLETS_GAME_SOLVER_SOLVER_H
#define ZINDLETS_GAME_SOLVER_SOLVER_H

#include "game/board.h"
#include "game/positions.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

// A solver for the hints: from any board the game can reach, a list of clicks that ends on the
// solved board, under the game's move rule and its locks, and passes no solved board before; or a
// proof that there is none. Its parts: rules.h (the board, the moves, the tables), proofs.h (why a
// board has no solution), effort.h (the effort left, the beam's guide), beam.h (the beam search),
// rings.h (the ring-by-ring method and the endgame). The board and its rules are game::Board's.
namespace solver {

using Unit1::Position;

using game::bit;
using game::Positions;

enum class Outcome {
    Solved, // already solved
    Solution, // the moves lead to the solved board
    NoSolution, // with a proof
    Undecided, // neither a solution nor a proof within the time allowed; no moves
};

// Why a board has no solution.
enum class Proof {
    None,
    StuckTile, // the tile on stuck is off its colour and can never move for good (see stuckTile)
    // No tile can cross the free square cut: the free region on its side named by pocket, which
    // it parts from the rest of the free squares, keeps its tiles, and they are not the colours
    // of its squares (see Answer::pocket).
    Pocket,
    // The tiles of one colour cannot all reach squares of it: a tile locks on the first tested
    // square of its colour that it steps on, and walls stop it (see Answer::colour).
    ColourCount,
    // The X would be shut in: the free region named by pocket, away from the centre, is walled in
    // but for tested squares of the colour named by colour, with no tile of that colour on them.
    // Such a tile leaves only by locking on one, and none comes in; at least as many must leave
    // as there are those squares, and the last to leave shuts the way out behind the X.
    ShutIn,
    // Every board was tried that the free region named by pocket, away from the centre, and the
    // free squares beside it can make, the rest of the board bringing in any of its tiles over a
    // square beside it that touches the rest, or taking one out: none has the region's tiles on
    // its colours with the X outside it.
    RegionTried,
    EveryBoardTried, // the search tried every board the moves can reach from it
    NotTheGamesBoard, // codes, counts or the X are not what the game deals
};

struct Answer {
    Outcome outcome = Outcome::Undecided;
    std::vector<Position> moves; // the tiles to click, in turn
    Proof proof = Proof::None;
    Position stuck = 0; // StuckTile: the tile
    // Pocket: the cut square, and the free squares behind it. The pocket's tiles (with the X
    // inside, the tile on the cut too) stay its tiles for good; solved, they must be its squares'
    // colours, less the centre's black and plus the cut square's colour when the centre is inside.
    // ShutIn: pocket is the region the X would be shut in, colour the colour of its ways out.
    // RegionTried: pocket is the region.
    Position cut = 0;
    Positions pocket = 0;
    char colour = 0; // ColourCount, ShutIn: the colour's code
};

struct Limits {
    // Boards kept at each step of the beam's first search; a search that fails tries again wider.
    // On a board without locks, twice as many, in each of two beams. With 0, the ring-by-ring
    // method alone, on a board without locks.
    int width = 160;
    // The whole search, on one core; past it the answer is Undecided. With zero, only the proofs
    // that take no search, and a board already solved, are answered.
    std::chrono::milliseconds time { 2'000 };
    std::stop_token stop; // a stop requested ends the search soon after, Undecided
    // Told, on the searching thread, of the first complete plan found, before it is shortened:
    // clicks that end on the solved board, as Answer::moves would be. The search goes on.
    std::function<void(const std::vector<Position>&)> firstPlan;
};

// Plans from a board. A board that is not the game's (codes, the game's counts of each colour, one
// X, one black square) has no solution, with the proof NotTheGamesBoard.
Answer solve(const game::Board& board, const Limits& limits = {});

// A tile off its colour that can never move for good, or 0: one that the X cannot reach through
// free squares, or one in a dead end, a free square other than the centre with one free neighbour,
// which the X can only leave the way it came, putting the tile back.
Position stuckTile(const game::Board& board);

} // namespace solver

#endif
