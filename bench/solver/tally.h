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

struct Tally {
    int solved = 0, dead = 0, undecided = 0;
    std::array<int, 8> proofs {}; // the dead, by solver::Proof
    std::vector<double> ms, ratios;
    std::vector<double> everyMs; // the times of those proven by trying every board
    long moves = 0, bounds = 0;
    int by(solver::Proof proof) const { return proofs[std::size_t(proof)]; }
    double ratio() const { return bounds ? double(moves) / double(bounds) : 0.0; }
};

// Solves at the default limits, checks the answer and counts it.
solver::Answer timedSolve(const game::Board& board, Tally& tally);

} // namespace bench

#endif
