#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/cores.h"
#include "bench/solver/verdict.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <cstdint>
#include <cstdio>
#include <random>

namespace bench {

namespace {

    // Follows the hints alone from a fresh deal: the plan of the first answer, then, after a
    // number of its moves drawn from askAgain, a fresh answer from there, followed to its end; after
    // every hinted move the solver is asked again for the proofs that take no search. Every board on
    // a checked solution can be won, so "no solution" on one is a hint that led astray.
    Following followHints(Board board, std::uint32_t askAgain)
    {
        Following tally;
        const int bound = leastTravel(board);
        long played = 0;
        auto follow = [&board, &played](const std::vector<Position>& moves, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                board.play(moves[i]);
                ++played;
                if (saidLost(board))
                    return false;
            }
            return true;
        };
        auto astray = [&board, &tally](const char* when) {
            std::fprintf(stderr, "solver_bench: led astray %s\n", when);
            printBoard(board);
            ++tally.ledAstray;
            return tally;
        };
        solver::Answer answer = checkedSolve(board);
        if (answer.outcome == solver::Outcome::NoSolution) {
            ++tally.lostAtDeal;
            return tally;
        }
        if (answer.outcome == solver::Outcome::Undecided) {
            ++tally.undecided;
            return tally;
        }
        if (answer.moves.size() >= 2) {
            if (!follow(answer.moves, 1 + askAgain % (answer.moves.size() - 1)))
                return astray("by a proof that takes no search");
            answer = checkedSolve(board);
            if (answer.outcome == solver::Outcome::NoSolution)
                return astray("when asked again");
            if (answer.outcome == solver::Outcome::Undecided) {
                ++tally.undecided;
                ++tally.undecidedLater;
                return tally;
            }
        }
        if (!follow(answer.moves, answer.moves.size()))
            return astray("by a proof that takes no search");
        if (board.solved()) {
            ++tally.won;
            tally.moves = played;
            tally.bounds = bound;
        }
        return tally;
    }

} // namespace

Following playThrough(TForm1& form, int deals)
{
    std::mt19937 askAgain(11);
    Following hints;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        std::vector<Board> boards;
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < deals; ++i) {
            form.BitBtn51->click();
            boards.push_back(form.CurrentBoard());
            draws.push_back(askAgain());
        }
        Following tally;
        for (const Following& one : onCores<Following>(boards.size(),
                 [&boards, &draws](std::size_t i) { return followHints(boards[i], draws[i]); }))
            tally += one;
        std::printf(
            "%s, following the hints on %d fresh deals: won %d, said lost at the deal %d, led astray %d, "
            "undecided %d (%d of them after hinted moves); moves %.3f x the bound\n",
            LevelNames[level], deals, tally.won, tally.lostAtDeal, tally.ledAstray, tally.undecided,
            tally.undecidedLater, tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0);
        hints += tally;
    }

    return hints;
}

} // namespace bench
