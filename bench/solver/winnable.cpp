#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/tally.h"
#include "bench/solver/verdict.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <chrono>
#include <cstdio>

namespace bench {

// With only deals that can be won dealt: the time from New Game to the deal shown, each draw
// solved within the deal's budget, and the plan that the window keeps for the hint replayed.
bool winnableDeals(TForm1& form, int deals, const long& drawn)
{
    form.DealWinnableOnly(true);
    game::Board shown;
    std::vector<Position> plan;
    QObject::connect(&form, &TForm1::WinnableDealt,
        [&shown, &plan](const game::Board& board, const std::vector<Position>& moves) {
            shown = board;
            plan = moves;
        });
    // A deal takes 1,440 draws: ten passes of 48 exchanges over each layout and the tested order.
    constexpr long DrawsADeal = 3 * 10 * 48;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        while (form.DealPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::vector<double> dealMs;
        long tries = 0, planMoves = 0, bounds = 0;
        for (int i = 0; i < deals; ++i) {
            const long before = drawn;
            const auto start = std::chrono::steady_clock::now();
            form.BitBtn51->click();
            while (form.DealPending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            dealMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            tries += (drawn - before) / DrawsADeal;
            if (form.CurrentBoard() != shown) {
                std::fprintf(stderr, "solver_bench: a deal shown is not the one checked\n");
                printBoard(form.CurrentBoard());
                return false;
            }
            solver::Answer answer;
            answer.outcome = plan.empty() ? solver::Outcome::Solved : solver::Outcome::Solution;
            answer.moves = plan;
            check(shown, answer);
            planMoves += long(plan.size());
            bounds += leastTravel(shown);
        }
        std::printf("%s, %d deals with only those that can be won: %.2f draws a deal, every plan replayed, "
                    "plans %.3f x the bound; deal time p50 %.1f ms, p99 %.1f ms, worst %.1f ms\n",
            LevelNames[level], deals, deals ? double(tries) / deals : 0.0,
            bounds ? double(planMoves) / double(bounds) : 0.0, percentile(dealMs, 0.5),
            percentile(dealMs, 0.99), worstOf(dealMs));
    }
    form.DealWinnableOnly(false);
    return true;
}

} // namespace bench
