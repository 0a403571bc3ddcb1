/*
 * Measures the solver on new deals at the levels of radio items 1 to 4. The level is clicked
 * before its boards are dealt, and they are tallied and printed together. Times and sums from the
 * four levels go into one set of figures, while the undecided share is kept by level.
 */
#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/tally.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <cstdio>

namespace bench {

FreshFigures freshDeals(TForm1& form, int deals)
{
    FreshFigures figures;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        std::vector<Board> boards;
        for (int i = 0; i < deals; ++i) {
            form.BitBtn51->click();
            boards.push_back(form.CurrentBoard());
        }
        const Tally tally = tallyAll(boards);
        // Raw times are pooled, since a p99 over the four levels cannot be had from four separate
        // ones.
        figures.ms.insert(figures.ms.end(), tally.ms.begin(), tally.ms.end());
        figures.firstMs.insert(figures.firstMs.end(), tally.firstMs.begin(), tally.firstMs.end());
        // Sums, not ratios, are kept: 300 moves over 200 and 100 over 100 make 400/300, or 1.333,
        // not the mean 1.25.
        figures.moves += tally.moves;
        figures.bounds += tally.bounds;
        // Indexed by the level itself, so slot 0 is not written here; 5 undecided of 1000 give
        // 0.5.
        figures.undecidedShare[std::size_t(level)] = deals ? 100.0 * tally.undecided / deals : 0.0;
        std::printf(
            "%s, %d fresh deals: solved %d, proven lost %d (%d by a stuck tile, %d by a pocket, %d by a "
            "colour count, %d by the X shut in, %d by a region tried, %d by trying every board, in p50 %.2f "
            "ms, worst %.2f ms), undecided %d; ratio over the solved %.3f; solve time p99 %.1f ms, worst "
            "%.1f ms\n",
            LevelNames[level], deals, tally.solved, tally.dead, tally.by(solver::Proof::StuckTile),
            tally.by(solver::Proof::Pocket), tally.by(solver::Proof::ColourCount),
            tally.by(solver::Proof::ShutIn), tally.by(solver::Proof::RegionTried),
            tally.by(solver::Proof::EveryBoardTried), percentile(tally.everyMs, 0.5), worstOf(tally.everyMs),
            tally.undecided, tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0,
            percentile(tally.ms, 0.99), worstOf(tally.ms));
    }
    return figures;
}

} // namespace bench
