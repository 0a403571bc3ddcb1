// The hint's solver on the game's own boards, dealt by the game's window offscreen: seeded deals
// at Easy; positions taken mid-game at Level 3 and at Hell, with their locks, after a seeded
// number of random moves; fresh deals at Levels 1, 2, 3 and Hell; and those levels played by
// following the hints alone, asking again along the way; and boards drawn here at Hell, all
// locked but a small region by the centre, whose tiles are shuffled. Every solution is replayed
// under the move rule and must end solved, and only there. Every "no solution" is checked by
// code of the bench's own (checks.h), which shares nothing with the solver's: a stuck tile must be
// off its colour and out of the X's reach or in a dead end; a pocket must be walled in but for its
// cut and keep tiles that do not fit its squares; a colour's tiles must fail to reach squares of
// it; a region that would shut the X in must be walled in but for squares that lock the colour's
// tiles that must leave, no more of them than those tiles; a region tried must find no way here
// either, the rest of the board bringing in any tile it holds; and where the solver says it tried
// every board, every board reachable is tried here too, less those that these proofs call dead,
// and none is solved. Solutions are measured against the least distance the tiles must travel.
// With --boards FILE, it solves the boards listed there instead (as SOLVER_BENCH_UNDECIDED writes
// them: squares, tiles, then the locked and tested positions in hexadecimal), and prints each
// verdict and time, for a profiler.
// Usage: solver_bench [EASY_DEALS [MIDGAME_POSITIONS [FRESH_DEALS [PLAYTHROUGH_DEALS [SMALL_REGIONS
//        [WINNABLE_DEALS]]]]]] (default 1000 500 1000 200 5000 1000)
#include "bench/solver/sets.h"
#include "bench/solver/tally.h"
#include "game/solver/solver.h"
#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/random.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 2 && std::string_view(argv[1]) == "--boards")
        return bench::boardsFrom(argv[2]);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int positions = argc > 2 ? std::atoi(argv[2]) : 500;
    const int freshDeals = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int followed = argc > 4 ? std::atoi(argv[4]) : 200;
    const int smallRegions = argc > 5 ? std::atoi(argv[5]) : 5000;
    const int winnableDeals = argc > 6 ? std::atoi(argv[6]) : 1000;
    bench::selfCheck();
    std::mt19937_64 draws(20261216);
    long drawn = 0;
    toolkit::setDrawSource([&draws, &drawn] {
        ++drawn;
        return double(draws() >> 11) * 0x1.0p-53;
    });
    TForm1 form;

    const bench::EasyFigures easy = bench::easyDeals(form, deals);
    if (easy.ringsFailed)
        return 1;
    std::vector<double> all = easy.ms;
    const std::vector<double> midGame = bench::midGame(form, positions);
    all.insert(all.end(), midGame.begin(), midGame.end());
    std::printf("Every board: solve time p99 %.1f ms, worst %.1f ms\n", bench::percentile(all, 0.99),
        bench::worstOf(all));

    bench::smallRegions(smallRegions);
    const bench::FreshFigures fresh = bench::freshDeals(form, freshDeals);
    const bench::Following hints = bench::playThrough(form, followed);

    if (!bench::winnableDeals(form, winnableDeals, drawn))
        return 1;

    std::printf(
        "fresh deals: undecided L1 %.1f %%, L2 %.1f %%, L3 %.1f %%, Hell %.1f %%; p99 %.1f ms, worst %.1f "
        "ms; plans %.3f x the bound\n",
        fresh.undecidedShare[1], fresh.undecidedShare[2], fresh.undecidedShare[3], fresh.undecidedShare[4],
        bench::percentile(fresh.ms, 0.99), bench::worstOf(fresh.ms),
        fresh.bounds ? double(fresh.moves) / double(fresh.bounds) : 0.0);
    std::printf("following the hints: won %d, said lost at the deal %d, led astray %d, undecided %d; moves "
                "%.3f x the bound\n",
        hints.won, hints.lostAtDeal, hints.ledAstray, hints.undecided,
        hints.bounds ? double(hints.moves) / double(hints.bounds) : 0.0);
    std::printf("first outline: p50 %.1f ms, p99 %.1f ms, worst %.1f ms; budget %lld ms\n",
        bench::percentile(fresh.firstMs, 0.5), bench::percentile(fresh.firstMs, 0.99),
        bench::worstOf(fresh.firstMs), static_cast<long long>(solver::Limits {}.time.count()));
    std::printf("mean ratio %.3f, worst %.3f, p99 %.1f ms, unanswered %d\n", easy.meanRatio, easy.worst,
        bench::percentile(easy.ms, 0.99), easy.unanswered);
    return easy.unanswered == 0 && hints.ledAstray == 0 ? 0 : 1;
}
