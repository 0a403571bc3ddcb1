#ifndef ZINDLETS_GAME_SOLVER_SHORTEN_H
#define ZINDLETS_GAME_SOLVER_SHORTEN_H

#include "game/solver/rules.h"

#include <vector>

// Shortening a found plan, in the time left: a stretch between two boards of the plan that lock
// nothing is replaced by a shorter way between them where one is found. The boards a few moves
// from each, by moves that lock nothing, are compared: a board near both joins them. (A move
// that locks nothing can be played back, so the way back from the later board is a way to it.)
namespace solver::internal {

std::vector<Position> shorten(const State& root, std::vector<Position> moves, const Squares& squares,
    Positions tested, const Deadline& deadline);

} // namespace solver::internal

#endif
