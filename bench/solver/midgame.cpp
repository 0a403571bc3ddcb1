/*
 * Plays seeded random moves through the game's window at Level 3 and Hell, and times the solver on
 * the positions they lead to. For each level it first deals and plays all the boards, then has
 * tallyAll solve them together, so no clicks fall within the timing. Each level prints its own
 * line, four of the proof kinds wait for a line covering both, and the solve times of both levels
 * are returned in one list.
 */
#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/tally.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <array>
#include <cstdio>
#include <random>

namespace bench {

std::vector<double> midGame(TForm1& form, int positions)
{
    std::vector<double> all;

    // One generator serves both levels, so a change to the draws at Level 3 also changes the play
    // at Hell.
    std::mt19937 moves(7);
    // The level is the row index, so rows 0 to 2 stay zero and unread.
    std::array<std::array<int, 4>, 5> otherProofs {};
    for (int level : { 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        std::vector<Board> boards;
        for (int i = 0; i < positions; ++i) {
            form.BitBtn51->click();
            // Random play, as far as a seeded count of moves; a move that would solve is passed over,
            // and play ends early where the X is walled in.
            const int count = 30 + int(moves() % 121);
            for (int m = 0; m < count; ++m) {
                const Board board = form.CurrentBoard();
                std::vector<Position> free;
                for (Position p = 1; p <= 49; ++p) {
                    // Tried on a copy, so that testing one square leaves the board as it was for
                    // the next.
                    Board after = board;
                    if (after.play(p) && !after.solved())
                        free.push_back(p);
                }
                // Leaving here also keeps the modulo below from dividing by zero.
                if (free.empty())
                    break;
                form.BitBtn(free[moves() % free.size()])->click();
            }
            boards.push_back(form.CurrentBoard());
        }
        const Tally tally = tallyAll(boards);
        all.insert(all.end(), tally.ms.begin(), tally.ms.end());
        std::printf(
            "%s, %d positions after 30 to 150 random moves: solved %d, proven dead %d (%d by a stuck tile, "
            "%d by trying every board, in p50 %.2f ms, worst %.2f ms), undecided %d; ratio over the solved "
            "%.3f; solve time p99 %.1f ms, worst %.1f ms\n",
            LevelNames[level], positions, tally.solved, tally.dead, tally.by(solver::Proof::StuckTile),
            tally.by(solver::Proof::EveryBoardTried), percentile(tally.everyMs, 0.5), worstOf(tally.everyMs),
            tally.undecided, tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0,
            percentile(tally.ms, 0.99), worstOf(tally.ms));
        // The printf after the loop reads these four by position, so both orders must change
        // together.
        otherProofs[std::size_t(level)]
            = { tally.by(solver::Proof::Pocket), tally.by(solver::Proof::ColourCount),
                  tally.by(solver::Proof::ShutIn), tally.by(solver::Proof::RegionTried) };
    }
    std::printf(
        "Positions mid-game proven dead by the other proofs: Level 3 %d by a pocket, %d by a colour count, "
        "%d by the X shut in, %d by a region tried; Hell %d by a pocket, %d by a colour count, %d by the X "
        "shut in, %d by a region tried\n",
        otherProofs[3][0], otherProofs[3][1], otherProofs[3][2], otherProofs[3][3], otherProofs[4][0],
        otherProofs[4][1], otherProofs[4][2], otherProofs[4][3]);
    return all;
}

} // namespace bench
