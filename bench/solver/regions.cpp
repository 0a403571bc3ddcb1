#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/tally.h"

#include <bit>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace bench {

// The solved board with every tile locked but those of a region of 5 to 10 squares grown at random
// from the centre, whose tiles and X are shuffled. The boards the moves reach are few, and a lost
// one is often proven only by trying them all.
void smallRegions(int count)
{
    std::mt19937 draw(13);
    std::vector<Board> boards;
    for (int i = 0; i < count; ++i) {
        Positions region = game::bit(Unit1::Centre);
        for (const int size = 5 + int(draw() % 6); std::popcount(region) < size;) {
            std::vector<Position> beside;
            for (Position p = 1; p <= 49; ++p)
                if ((aroundAll(region) & ~region) & game::bit(p))
                    beside.push_back(p);
            region |= game::bit(beside[draw() % beside.size()]);
        }
        Board board { std::string(Unit1::BaseLayout), std::string(Unit1::BaseLayout), Everywhere & ~region,
            Everywhere & ~game::bit(Unit1::Centre) };
        std::vector<std::size_t> cells;
        for (Positions left = region; left; left &= left - 1)
            cells.push_back(std::size_t(lowest(left) - 1));
        while (board.solved())
            for (std::size_t k = cells.size(); k > 1; --k)
                std::swap(board.tiles[cells[k - 1]], board.tiles[cells[draw() % k]]);
        board.locked = Everywhere & ~region & ~game::bit(xAt(board));
        boards.push_back(board);
    }
    Tally small;
    for (const Timed& timed : timedSolveAll(boards))
        small.add(timed);
    std::printf(
        "Hell, %d small regions by the centre: solved %d, proven dead %d (%d by a stuck tile, %d by a "
        "pocket, %d by a colour count, %d by the X shut in, %d by a region tried, %d by trying every "
        "board, in p50 %.2f ms, worst %.2f ms), undecided %d; solve time p99 %.1f ms, worst %.1f ms\n",
        count, small.solved, small.dead, small.by(solver::Proof::StuckTile), small.by(solver::Proof::Pocket),
        small.by(solver::Proof::ColourCount), small.by(solver::Proof::ShutIn),
        small.by(solver::Proof::RegionTried), small.by(solver::Proof::EveryBoardTried),
        percentile(small.everyMs, 0.5), worstOf(small.everyMs), small.undecided, percentile(small.ms, 0.99),
        worstOf(small.ms));
}

} // namespace bench
