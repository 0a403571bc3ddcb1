#include "bench/solver/tally.h"

#include "bench/solver/checks.h"
#include "bench/solver/verdict.h"

#include <algorithm>
#include <chrono>

namespace bench {

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

double worstOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

solver::Answer timedSolve(const Board& board, Tally& tally)
{
    const auto start = std::chrono::steady_clock::now();
    solver::Answer answer = solver::solve(board);
    tally.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    check(board, answer);
    switch (answer.outcome) {
    case solver::Outcome::Solution: {
        ++tally.solved;
        const int bound = leastTravel(board);
        tally.moves += long(answer.moves.size());
        tally.bounds += bound;
        tally.ratios.push_back(double(answer.moves.size()) / bound);
        break;
    }
    case solver::Outcome::NoSolution:
        ++tally.dead;
        ++tally.proofs[std::size_t(answer.proof)];
        if (answer.proof == solver::Proof::EveryBoardTried)
            tally.everyMs.push_back(tally.ms.back());
        break;
    default:
        ++tally.undecided;
    }
    return answer;
}

} // namespace bench
