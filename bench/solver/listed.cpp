/*
 * Solves the boards listed in a file, one to a line, and prints a numbered verdict with times for
 * each.
 */
#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/tally.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

int boardsFrom(const char* name)
{
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "solver_bench: cannot read %s\n", name);
        return 1;
    }
    std::vector<Board> boards;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        Board board;
        // std::hex holds for both numbers after it. A missing or unreadable field fails the
        // stream, and the line is dropped.
        words >> board.squares >> board.tiles >> std::hex >> board.locked >> board.tested;
        if (words)
            boards.push_back(board);
    }
    const std::vector<Timed> timed = timedSolveAll(boards);
    // Indexed by the outcome's integer value, so the order must follow solver::Outcome.
    constexpr const char* Outcomes[] = { "solved", "solution", "no solution", "undecided" };
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const solver::Answer& answer = timed[i].answer;
        std::printf("%zu: %s, proof %d, %zu moves (bound %d), %.1f ms, first plan %.1f ms\n", i + 1,
            Outcomes[int(answer.outcome)], int(answer.proof), answer.moves.size(), timed[i].bound,
            timed[i].ms, timed[i].firstMs);
    }
    return 0;
}

} // namespace bench
