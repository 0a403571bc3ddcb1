/*
 * Times the solver over a set of boards and sums its answers into figures. tallyAll has the whole
 * set solved on the cores by timedSolve, then adds the results one after another in its own loop,
 * so the tally and the note files are not shared between solving threads. Each answer is checked
 * before it is counted, and a wrong one ends the bench.
 */
#include "bench/solver/tally.h"

#include "bench/solver/checks.h"
#include "bench/solver/cores.h"
#include "bench/solver/verdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stop_token>

namespace bench {

// Takes the values by copy, so sorting leaves the caller's order alone. The index is q times the
// count, rounded down and held to the last: of 4 values, 0.5 picks index 2, and 1.0 gives 4, held
// to 3.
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

Timed timedSolve(const Board& board)
{
    Timed timed;
    const auto start = std::chrono::steady_clock::now();
    auto since = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    bool planned = false;
    solver::Limits limits;
    // Another budget than the hint's, to see which boards more time decides.
    if (const char* ms = std::getenv("SOLVER_BENCH_TIME_MS"); ms && std::atoi(ms) > 0)
        limits.time = std::chrono::milliseconds(std::atoi(ms));
    // Or the search stopped at its first plan, which then is the answer: a whole set's first
    // outlines and verdicts in a minute, without the shortening's second a board.
    static const bool firstOnly = std::getenv("SOLVER_BENCH_FIRST_PLAN") != nullptr;
    // Each board has its own stop source, so stopping one search leaves those on other cores
    // running.
    std::stop_source stop;
    limits.stop = stop.get_token();
    std::vector<Position> first;
    limits.firstPlan = [&](const std::vector<Position>& plan) {
        if (!planned)
            timed.firstMs = since();
        planned = true;
        if (firstOnly) {
            first = plan;
            stop.request_stop();
        }
    };
    timed.answer = solver::solve(board, limits);
    // Read before the check, whose replay would otherwise count as solve time.
    timed.ms = since();
    if (!planned)
        timed.firstMs = timed.ms;
    else if (firstOnly) {
        // The stopped search's own outcome is dropped and the kept plan stands in as the solution,
        // to be replayed by the check like any other.
        timed.answer = {};
        timed.answer.outcome = solver::Outcome::Solution;
        timed.answer.moves = first;
    }
    check(board, timed.answer);
    if (timed.answer.outcome == solver::Outcome::Solution)
        timed.bound = leastTravel(board);
    return timed;
}

std::vector<Timed> timedSolveAll(const std::vector<Board>& boards)
{
    return onCores<Timed>(boards.size(), [&boards](std::size_t i) { return timedSolve(boards[i]); });
}

void noteUndecided(const Board& board, const Timed& timed)
{
    const char* name = std::getenv("SOLVER_BENCH_UNDECIDED");
    const char* slow = std::getenv("SOLVER_BENCH_SLOW");
    // An undecided board goes to its own file however quick it was; a decided one is noted only if
    // the slow file is named and firstMs is at least 300.
    if (timed.answer.outcome == solver::Outcome::Undecided || !slow || timed.firstMs < SlowFirstMs)
        name = timed.answer.outcome == solver::Outcome::Undecided ? name : nullptr;
    else
        name = slow;
    if (!name)
        return;
    // Appends, so the boards of several sets gather in one file.
    if (std::FILE* file = std::fopen(name, "a")) {
        std::fprintf(file, "%s %s %llx %llx\n", board.squares.c_str(), board.tiles.c_str(),
            static_cast<unsigned long long>(board.locked), static_cast<unsigned long long>(board.tested));
        std::fclose(file);
    }
}

void Tally::add(const Timed& timed)
{
    ms.push_back(timed.ms);
    firstMs.push_back(timed.firstMs);
    const solver::Answer& answer = timed.answer;
    switch (answer.outcome) {
    case solver::Outcome::Solution:
        ++solved;
        moves += long(answer.moves.size());
        bounds += timed.bound;
        // Kept for each board as well, since the sums weigh long boards more: 10 moves over 10 and
        // 30 over 20 give 1.333 from the sums, but a mean of 1.25.
        ratios.push_back(double(answer.moves.size()) / timed.bound);
        break;
    case solver::Outcome::NoSolution:
        ++dead;
        // The proof's value is the index, so it must stay below the array's size of 8.
        ++proofs[std::size_t(answer.proof)];
        if (answer.proof == solver::Proof::EveryBoardTried)
            everyMs.push_back(timed.ms);
        break;
    default:
        ++undecided;
    }
}

Tally tallyAll(const std::vector<Board>& boards)
{
    Tally tally;
    // Results must come back in the order of the boards, as the loop pairs them by index.
    const std::vector<Timed> timed = timedSolveAll(boards);
    for (std::size_t i = 0; i < timed.size(); ++i) {
        tally.add(timed[i]);
        noteUndecided(boards[i], timed[i]);
    }
    return tally;
}

} // namespace bench
