/*
 * Deals boards by clicking the form's button, then solves each twice on the cores: with
 * timedSolve, and with a width of 0 as a baseline. The form is touched only while dealing; the
 * jobs read the copied boards. Both sets of move counts are then set against a bound and printed,
 * and the first set is summed up in the figures returned.
 */
#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/cores.h"
#include "bench/solver/tally.h"
#include "bench/solver/verdict.h"
#include "toolkit/widgets/captionbutton.h"
#include "ui/form1.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bench {

EasyFigures easyDeals(TForm1& form, int deals)
{
    EasyFigures figures;
    std::vector<Board> boards;
    for (int i = 0; i < deals; ++i) {
        form.BitBtn51->click();
        boards.push_back(form.CurrentBoard());
    }
    struct Easy {
        Timed timed;
        solver::Answer rings; // the baseline: the ring-by-ring method alone
    };
    const std::vector<Easy> answers = onCores<Easy>(boards.size(), [&boards](std::size_t i) {
        solver::Limits rings;
        rings.width = 0;
        return Easy { timedSolve(boards[i]), solver::solve(boards[i], rings) };
    });
    Tally easy;
    long ringMoves = 0;
    double ringWorst = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        easy.add(answers[i].timed);
        const solver::Answer& baseline = answers[i].rings;
        // One bad baseline ends the run: only ringsFailed is set, the other figures stay as they
        // began, and main exits with 1.
        if (const std::string what = fault(boards[i], baseline);
            !what.empty() || baseline.outcome != solver::Outcome::Solution) {
            std::fprintf(
                stderr, "solver_bench: ring by ring: %s\n", what.empty() ? "no solution" : what.c_str());
            figures.ringsFailed = true;
            return figures;
        }
        ringMoves += long(baseline.moves.size());
        // The worst is taken board by board: 30 moves for a least travel of 20 give 1.5.
        ringWorst = std::max(ringWorst, double(baseline.moves.size()) / leastTravel(boards[i]));
    }
    figures.ms = easy.ms;
    figures.meanRatio = easy.ratio();
    figures.worst = worstOf(easy.ratios);
    // Everything the tally did not count as solved: 998 of 1000 leave 2, and main then returns 1.
    figures.unanswered = deals - easy.solved;
    std::printf("Easy, %d deals: mean solution %.1f moves, mean bound %.1f, ratio %.3f, worst %.3f, "
                "solve time p50 %.1f ms, p99 %.1f ms\n",
        deals, easy.solved ? double(easy.moves) / easy.solved : 0.0,
        easy.solved ? double(easy.bounds) / easy.solved : 0.0, figures.meanRatio, figures.worst,
        percentile(easy.ms, 0.5), percentile(easy.ms, 0.99));

    std::printf("Easy, ring by ring alone: mean solution %.1f moves, ratio %.3f, worst %.3f\n",
        deals ? double(ringMoves) / deals : 0.0, easy.bounds ? double(ringMoves) / double(easy.bounds) : 0.0,
        ringWorst);
    return figures;
}

} // namespace bench
