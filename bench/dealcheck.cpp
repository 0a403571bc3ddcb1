// The check behind "Deal only games that can be won", through the game's window offscreen: at each
// locked level, seeded New Games with the choice on, timed from the click to the deal shown, with
// the draws it took. The plan the window keeps for the first hint is replayed under the move rule
// and must end solved, and only there.
// Usage: dealcheck_bench [DEALS_A_LEVEL [SEED]] (default 300 20261218)
#include "game/board.h"
#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/random.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using Unit1::Position;

namespace {

constexpr const char* LevelNames[] = { "Easy", "Level 1", "Level 2", "Level 3", "Hell" };
// A deal takes 1,440 draws: ten passes of 48 exchanges over each layout and the tested order.
constexpr long DrawsADeal = 3 * 10 * 48;

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Empty when the plan, played from board, reaches the solved board at its last click and not before.
const char* replayFault(game::Board board, const std::vector<Position>& plan)
{
    if (plan.empty())
        return board.solved() ? nullptr : "no plan for a board not solved";
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (board.solved())
            return "the plan passes the solved board";
        if (!board.play(plan[i]))
            return "a click of the plan is no move";
    }
    return board.solved() ? nullptr : "the plan does not end solved";
}

} // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 300;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20261218;
    std::mt19937_64 draws(seed);
    long drawn = 0;
    toolkit::setDrawSource([&draws, &drawn] {
        ++drawn;
        return double(draws() >> 11) * 0x1.0p-53;
    });
    TForm1 form;
    game::Board shown;
    std::vector<Position> plan;
    QObject::connect(&form, &TForm1::WinnableDealt,
        [&shown, &plan](const game::Board& board, const std::vector<Position>& moves) {
            shown = board;
            plan = moves;
        });
    form.DealWinnableOnly(true);
    int faults = 0;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        while (form.DealPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::vector<double> ms;
        long tries = 0, moves = 0;
        for (int i = 0; i < deals; ++i) {
            const long before = drawn;
            const auto start = std::chrono::steady_clock::now();
            form.BitBtn51->click();
            while (form.DealPending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            tries += (drawn - before) / DrawsADeal;
            moves += long(plan.size());
            const char* fault = form.CurrentBoard() != shown ? "the deal shown is not the one checked"
                                                             : replayFault(shown, plan);
            if (fault) {
                std::fprintf(stderr, "dealcheck_bench: %s, %s\n", LevelNames[level], fault);
                ++faults;
            }
        }
        std::printf("%s: %d deals, %.2f draws a deal, plans of %.1f moves; draw to deal p50 %.1f ms, "
                    "p99 %.1f ms, worst %.1f ms\n",
            LevelNames[level], deals, double(tries) / deals, double(moves) / deals, percentile(ms, 0.5),
            percentile(ms, 0.99), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
    }
    return faults == 0 ? 0 : 1;
}
