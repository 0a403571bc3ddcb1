#ifndef ZINDLETS_BENCH_SOLVER_VERDICT_H
#define ZINDLETS_BENCH_SOLVER_VERDICT_H

#include "game/board.h"
#include "game/solver/solver.h"

#include <string>

// The solver's answers held against the bench's own checks (checks.h).
namespace bench {

// What is wrong with an answer, or nothing: a solution must replay under the move rule and end
// solved, and only there, through no board the bench's own proofs call dead; a proof must hold by
// the bench's own code.
std::string fault(const game::Board& board, const solver::Answer& answer);
void printBoard(const game::Board& board);
// Ends the bench on a wrong answer, with the board.
void check(const game::Board& board, const solver::Answer& answer);
// The solver's answer at its default limits, checked.
solver::Answer checkedSolve(const game::Board& board);
// Whether the solver, given no time, says the board is lost; checked.
bool saidLost(const game::Board& board);

} // namespace bench

#endif
