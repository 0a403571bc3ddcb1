#ifndef ZINDLETS_BENCH_SOLVER_CHECKS_H
#define ZINDLETS_BENCH_SOLVER_CHECKS_H

#include "game/board.h"

#include <cstddef>
#include <string_view>

// The bench's own reading of a board and its own proofs of no solution. They take from the game
// only its move rule (which squares touch) and its board, and share nothing with the solver: the
// solver's verdicts and plans are checked against them.
namespace bench {

using game::Board;
using game::Positions;
using Unit1::Position;

inline constexpr Positions Everywhere = (Positions { 1 } << 49) - 1;
inline constexpr std::string_view Colours = "RYAGBPF";

// The least distance the tiles must travel: for each colour, the cheapest way to give its tiles
// its squares over king-move distance, by trying every way.
int leastTravel(const Board& board);

Position lowest(Positions set);
// The squares that touch any of the set.
Positions aroundAll(Positions set);
// The squares of within that steps between touching squares reach from start, inside within.
Positions flood(Positions start, Positions within);
// Where the codes hold the code.
Positions where(const std::string& codes, char code);
Position xAt(const Board& board);

// The tiles off their colour that can never move for good: those the X cannot reach through free
// squares, and those in a dead end (one free neighbour) other than the centre, which the X can
// only leave the way it came, putting the tile back.
Positions stuckTiles(const Board& board);
// What is wrong with a pocket as a proof, or nothing.
const char* pocketFault(const Board& board, Position cut, Positions pocket);
// Whether some free square parts the free squares so that a side of it is a pocket that misfits.
bool anyPocketMisfits(const Board& board);
// Whether the free tiles of a colour can all be given free squares of it.
bool colourFits(const Board& board, char code);
bool anyColourMisfits(const Board& board);
// What is wrong with an X shut in as a proof, or nothing.
const char* shutInFault(const Board& board, Positions region, char code);
// Whether some region of free squares, walled in by a colour's ways out, would shut the X in.
bool anyShutIn(const Board& board);
// What is wrong with a region tried as a proof, or nothing.
const char* regionFault(const Board& board, Positions region);
// Whether the proofs above call the board dead.
bool deadHere(const Board& board);
// Whether they call the board after a click dead, where they call the board before it alive.
bool deadAfter(const Board& before, const Board& after, Position click);
// Whether some board that moves reach from this one is solved, by trying them all but those that
// the proofs above call dead; finished is false when there were more than the cap.
bool reachesSolved(const Board& board, std::size_t cap, bool& finished);

} // namespace bench

#endif
