// The hint's solver on the game's own boards, dealt by the game's window offscreen: seeded deals
// at Easy, and positions taken mid-game at Level 3 and at Hell, with their locks, after a
// seeded number of random moves. Every solution is replayed under the move rule and must end
// solved, and only there; every "no solution" must name a tile off its colour that the X cannot
// reach, or that stands in a dead end, or else every board reachable from it is tried here and
// none is solved. Solutions are measured against the least distance the tiles must
// travel. Usage: solver_bench [EASY_DEALS [MIDGAME_POSITIONS]]   (default 1000 500)
#include "game/solver/solver.h"
#include "startup/sequence.h"
#include "toolkit/application.h"
#include "toolkit/captionbutton.h"
#include "toolkit/radiogroup.h"
#include "toolkit/random.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

using solver::Board;
using Unit1::Position;

namespace {

int kingDistance(int a, int b)
{
    return std::max(std::abs(a / 7 - b / 7), std::abs(a % 7 - b % 7));
}

// For each colour, the cheapest way to give its tiles its squares, by trying every way.
int leastTravel(const Board& board)
{
    int total = 0;
    for (char code : std::string("RYAGBPF")) {
        std::vector<int> tiles, squares;
        for (int i = 0; i < 49; ++i) {
            if (board.tiles[std::size_t(i)] == code)
                tiles.push_back(i);
            if (board.squares[std::size_t(i)] == code)
                squares.push_back(i);
        }
        std::sort(squares.begin(), squares.end());
        int best = 1 << 30;
        do {
            int sum = 0;
            for (std::size_t k = 0; k < tiles.size(); ++k)
                sum += kingDistance(tiles[k], squares[k]);
            best = std::min(best, sum);
        } while (std::next_permutation(squares.begin(), squares.end()));
        total += best;
    }
    return total;
}

// How many free squares touch p.
int freeNeighbours(const Board& board, Position p)
{
    int n = 0;
    for (Position q = 1; q <= 49; ++q)
        n += Unit1::Touching(p, q) && !(board.locked & solver::bit(q));
    return n;
}

// The squares the X can reach through free squares, and those next to them.
std::array<bool, 50> reach(const Board& board)
{
    std::vector<Position> todo { Position(board.tiles.find('X') + 1) };
    std::array<bool, 50> seen {};
    seen[todo.front()] = true;
    while (!todo.empty()) {
        const Position at = todo.back();
        todo.pop_back();
        for (Position q = 1; q <= 49; ++q)
            if (!seen[q] && Unit1::Touching(at, q) && !(board.locked & solver::bit(q))) {
                seen[q] = true;
                todo.push_back(q);
            }
    }
    return seen;
}

// Whether the tile on p is off its colour and can never move for good: the X cannot reach it, or
// it stands in a dead end (one free neighbour) other than the centre.
bool stuck(const Board& board, const std::array<bool, 50>& reached, Position p)
{
    return p >= 1 && p <= 49 && board.tiles[p - 1u] != 'X' && board.tiles[p - 1u] != board.squares[p - 1u]
        && !(board.locked & solver::bit(p))
        && (!reached[p] || (p != Unit1::Centre && freeNeighbours(board, p) <= 1));
}

bool anyStuck(const Board& board)
{
    const auto reached = reach(board);
    for (Position p = 1; p <= 49; ++p)
        if (stuck(board, reached, p))
            return true;
    return false;
}

// Whether some board that moves reach from this one is solved, by trying them all (but for those
// with a stuck tile); finished is false when there were more than the cap.
bool reachesSolved(const Board& board, std::size_t cap, bool& finished)
{
    auto key = [](const Board& b) { return b.tiles + std::to_string(b.locked); };
    std::unordered_set<std::string> seen { key(board) };
    std::vector<Board> queue { board };
    finished = false;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (seen.size() > cap)
            return false;
        for (Position p = 1; p <= 49; ++p) {
            Board next = queue[head];
            if (!solver::play(next, p))
                continue;
            if (solver::isSolved(next))
                return true;
            if (seen.insert(key(next)).second && (next.locked == queue[head].locked || !anyStuck(next)))
                queue.push_back(std::move(next));
        }
    }
    finished = true;
    return false;
}

// What is wrong with an answer, or nothing.
const char* fault(const Board& board, const solver::Answer& answer)
{
    switch (answer.outcome) {
    case solver::Outcome::Solved:
        return solver::isSolved(board) ? nullptr : "called solved";
    case solver::Outcome::NoSolution: {
        if (answer.proof == solver::Proof::EveryBoardTried) {
            bool finished = false;
            if (reachesSolved(board, 1'000'000, finished))
                return "a dead board that can be solved";
            return finished ? nullptr : "a dead board with too many boards to check";
        }
        if (answer.proof != solver::Proof::StuckTile)
            return "no solution without a proof";
        return stuck(board, reach(board), answer.stuck) ? nullptr : "no solution without a proof";
    }
    case solver::Outcome::Solution:
    case solver::Outcome::Undecided: {
        Board b = board;
        for (std::size_t i = 0; i < answer.moves.size(); ++i) {
            if (!solver::play(b, answer.moves[i]))
                return "an illegal move";
            if (solver::isSolved(b) && i + 1 < answer.moves.size())
                return "solved before its end";
        }
        if (answer.outcome == solver::Outcome::Solution && !solver::isSolved(b))
            return "a solution that does not solve";
        return nullptr;
    }
    }
    return "no outcome";
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

struct Tally {
    int solved = 0, dead = 0, stuck = 0, undecided = 0;
    std::vector<double> ms, ratios;
    long moves = 0, bounds = 0;
};

solver::Answer timedSolve(const Board& board, Tally& tally)
{
    const auto start = std::chrono::steady_clock::now();
    solver::Answer answer = solver::solve(board);
    tally.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (const char* what = fault(board, answer)) {
        std::fprintf(stderr, "solver_bench: %s\n  squares %s\n  tiles   %s\n", what, board.squares.c_str(),
            board.tiles.c_str());
        std::exit(1);
    }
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
        tally.stuck += answer.proof == solver::Proof::StuckTile;
        break;
    default:
        ++tally.undecided;
    }
    return answer;
}

} // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int positions = argc > 2 ? std::atoi(argv[2]) : 500;
    std::mt19937_64 draws(20261216);
    toolkit::setDrawSource([&draws] { return double(draws() >> 11) * 0x1.0p-53; });
    TForm1 form;
    std::vector<double> all;

    Tally easy;
    long ringMoves = 0;
    double ringWorst = 0;
    for (int i = 0; i < deals; ++i) {
        form.BitBtn51->click();
        const Board board = form.LiveBoard();
        timedSolve(board, easy);
        // The baseline: the ring-by-ring method alone.
        solver::Limits rings;
        rings.width = 0;
        const solver::Answer baseline = solver::solve(board, rings);
        if (const char* what = fault(board, baseline);
            what || baseline.outcome != solver::Outcome::Solution) {
            std::fprintf(stderr, "solver_bench: ring by ring: %s\n", what ? what : "no solution");
            return 1;
        }
        ringMoves += long(baseline.moves.size());
        ringWorst = std::max(ringWorst, double(baseline.moves.size()) / leastTravel(board));
    }
    all.insert(all.end(), easy.ms.begin(), easy.ms.end());
    const double meanRatio = easy.bounds ? double(easy.moves) / double(easy.bounds) : 0;
    const double worst = easy.ratios.empty() ? 0 : *std::max_element(easy.ratios.begin(), easy.ratios.end());
    std::printf("Easy, %d deals: mean solution %.1f moves, mean bound %.1f, ratio %.3f, worst %.3f, "
                "solve time p50 %.1f ms, p99 %.1f ms\n",
        deals, easy.solved ? double(easy.moves) / easy.solved : 0.0,
        easy.solved ? double(easy.bounds) / easy.solved : 0.0, meanRatio, worst, percentile(easy.ms, 0.5),
        percentile(easy.ms, 0.99));

    std::printf("Easy, ring by ring alone: mean solution %.1f moves, ratio %.3f, worst %.3f\n",
        deals ? double(ringMoves) / deals : 0.0, easy.bounds ? double(ringMoves) / double(easy.bounds) : 0.0,
        ringWorst);

    std::mt19937 moves(7);
    for (int level : { 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        Tally tally;
        for (int i = 0; i < positions; ++i) {
            form.BitBtn51->click();
            // Random play, as far as a seeded count of moves; a move that would solve is passed over,
            // and play ends early where the X is walled in.
            const int count = 30 + int(moves() % 121);
            for (int m = 0; m < count; ++m) {
                const Board board = form.LiveBoard();
                std::vector<Position> free;
                for (Position p = 1; p <= 49; ++p) {
                    Board after = board;
                    if (solver::play(after, p) && !solver::isSolved(after))
                        free.push_back(p);
                }
                if (free.empty())
                    break;
                form.BitBtn(free[moves() % free.size()])->click();
            }
            timedSolve(form.LiveBoard(), tally);
        }
        all.insert(all.end(), tally.ms.begin(), tally.ms.end());
        std::printf(
            "%s, %d positions after 30 to 150 random moves: solved %d, proven dead %d (%d by a stuck tile, "
            "%d by trying every board), undecided %d; ratio over the solved %.3f; solve time p99 %.1f ms, "
            "worst %.1f ms\n",
            level == 3 ? "Level 3" : "Hell", positions, tally.solved, tally.dead, tally.stuck,
            tally.dead - tally.stuck, tally.undecided,
            tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0, percentile(tally.ms, 0.99),
            tally.ms.empty() ? 0.0 : *std::max_element(tally.ms.begin(), tally.ms.end()));
    }
    std::printf("Every board: solve time p99 %.1f ms, worst %.1f ms\n", percentile(all, 0.99),
        all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
    std::printf("mean ratio %.3f, worst %.3f, p99 %.1f ms, unanswered %d\n", meanRatio, worst,
        percentile(easy.ms, 0.99), deals - easy.solved);
    return deals == easy.solved ? 0 : 1;
}
