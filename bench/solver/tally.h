#ifndef ZINDLETS_BENCH_SOLVER_TALLY_H
#define ZINDLETS_BENCH_SOLVER_TALLY_H

#include "game/board.h"
#include "game/solver/solver.h"

#include <array>
#include <vector>

// The figures of a set of boards.
namespace bench {

double percentile(std::vector<double> values, double q);
double worstOf(const std::vector<double>& values);

// A board's answer, checked, and how long it took: all of it, and to the first complete plan (or
// to the answer, where it has none).
struct Timed {
    solver::Answer answer;
    double ms = 0, firstMs = 0;
    int bound = 0; // the least travel, for a solution
};

// Solves at the default limits, times the search and checks its answer; on any core.
Timed timedSolve(const game::Board& board);
// The same for each board, on the bench's cores.
std::vector<Timed> timedSolveAll(const std::vector<game::Board>& boards);

// Writes the board, if undecided, to the file SOLVER_BENCH_UNDECIDED names, if any, and if decided
// but slow to its first plan or proof, to the one SOLVER_BENCH_SLOW names, for solver_bench
// --boards to solve again.
inline constexpr double SlowFirstMs = 300;
void noteUndecided(const game::Board& board, const Timed& timed);

struct Tally {
    int solved = 0, dead = 0, undecided = 0;
    std::array<int, 8> proofs {}; // the dead, by solver::Proof
    std::vector<double> ms, ratios, firstMs;
    std::vector<double> everyMs; // the times of those proven by trying every board
    long moves = 0, bounds = 0;
    int by(solver::Proof proof) const { return proofs[std::size_t(proof)]; }
    double ratio() const { return bounds ? double(moves) / double(bounds) : 0.0; }
    void add(const Timed& timed);
};

// Solves the boards on the bench's cores, tallies their answers and notes the undecided and slow.
Tally tallyAll(const std::vector<game::Board>& boards);

} // namespace bench

#endif
