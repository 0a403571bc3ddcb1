#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/verdict.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <cstdio>
#include <random>

namespace bench {

namespace {

    // Follows the hints alone from a fresh deal: the plan of the first answer, then, after a seeded
    // number of its moves, a fresh answer from there, followed to its end; after every hinted move the
    // solver is asked again for the proofs that take no search. Every board on a checked solution can
    // be won, so "no solution" on one is a hint that led astray.
    void followHints(Board board, std::mt19937& askAgain, Following& tally)
    {
        auto follow = [&board](const std::vector<Position>& moves, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                board.play(moves[i]);
                if (saidLost(board))
                    return false;
            }
            return true;
        };
        auto astray = [&board, &tally](const char* when) {
            std::fprintf(stderr, "solver_bench: led astray %s\n", when);
            printBoard(board);
            ++tally.ledAstray;
        };
        solver::Answer answer = checkedSolve(board);
        if (answer.outcome == solver::Outcome::NoSolution) {
            ++tally.lostAtDeal;
            return;
        }
        if (answer.outcome == solver::Outcome::Undecided) {
            ++tally.undecided;
            return;
        }
        if (answer.moves.size() >= 2) {
            const std::size_t played = 1 + askAgain() % (answer.moves.size() - 1);
            if (!follow(answer.moves, played))
                return astray("by a proof that takes no search");
            answer = checkedSolve(board);
            if (answer.outcome == solver::Outcome::NoSolution)
                return astray("when asked again");
            if (answer.outcome == solver::Outcome::Undecided) {
                ++tally.undecided;
                ++tally.undecidedLater;
                return;
            }
        }
        if (!follow(answer.moves, answer.moves.size()))
            return astray("by a proof that takes no search");
        if (board.solved())
            ++tally.won;
    }

} // namespace

Following playThrough(TForm1& form, int deals)
{
    std::mt19937 askAgain(11);
    Following hints;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        Following tally;
        for (int i = 0; i < deals; ++i) {
            form.BitBtn51->click();
            followHints(form.CurrentBoard(), askAgain, tally);
        }
        std::printf(
            "%s, following the hints on %d fresh deals: won %d, said lost at the deal %d, led astray %d, "
            "undecided %d (%d of them after hinted moves)\n",
            LevelNames[level], deals, tally.won, tally.lostAtDeal, tally.ledAstray, tally.undecided,
            tally.undecidedLater);
        hints.won += tally.won;
        hints.lostAtDeal += tally.lostAtDeal;
        hints.ledAstray += tally.ledAstray;
        hints.undecided += tally.undecided;
    }

    return hints;
}

} // namespace bench
