/*
 * Judges the solver's answers by the bench's own means and stops the bench on a wrong one. fault
 * replays a solution or tests the proof claimed, and gives back a text that is empty when nothing
 * is wrong; check turns any other text into a report and an exit. checkedSolve and saidLost put
 * the solver and check together, so their callers only see answers that passed.
 */
#include "bench/solver/verdict.h"

#include "bench/solver/checks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

// What is wrong with an answer, or nothing.
std::string fault(const Board& board, const solver::Answer& answer)
{
    switch (answer.outcome) {
    case solver::Outcome::Solved:
        return board.solved() ? "" : "called solved";
    case solver::Outcome::NoSolution:
        switch (answer.proof) {
        case solver::Proof::StuckTile:
            // The range is tested first, so a number that is no square never reaches game::bit.
            return answer.stuck >= 1 && answer.stuck <= 49 && (stuckTiles(board) & game::bit(answer.stuck))
                ? ""
                : "a stuck tile that can move";
        case solver::Proof::Pocket: {
            // A null here means no fault; it must become an empty text, as a std::string cannot be
            // built from null.
            const char* what = pocketFault(board, answer.cut, answer.pocket);
            return what ? what : "";
        }
        case solver::Proof::ColourCount:
            if (slot(answer.colour) == 7)
                return "a colour count without a colour";
            return colourFits(board, answer.colour) ? "a colour count whose tiles fit" : "";
        case solver::Proof::ShutIn: {
            const char* what = shutInFault(board, answer.pocket, answer.colour);
            return what ? what : "";
        }
        case solver::Proof::RegionTried: {
            const char* what = regionFault(board, answer.pocket);
            return what ? what : "";
        }
        case solver::Proof::EveryBoardTried: {
            bool finished = false;
            // Not reaching a solved board is no confirmation by itself: finished must also say
            // that the search was not cut short by its limit of 1,000,000.
            if (reachesSolved(board, 1'000'000, finished))
                return "a dead board that can be solved";
            return finished ? "" : "a dead board with too many boards to check";
        }
        default:
            return "no solution without a proof";
        }
    case solver::Outcome::Undecided:
        return answer.moves.empty() ? "" : "an undecided answer with moves";
    case solver::Outcome::Solution: {
        // Every board on a solution can be won: the bench's own proofs must not call one dead.
        bool proofsHold = !deadHere(board);
        Board b = board;
        for (std::size_t i = 0; i < answer.moves.size(); ++i) {
            // Kept because play changes b, and deadAfter needs the board on both sides of the
            // move.
            const Board before = b;
            if (!b.play(answer.moves[i]))
                return "an illegal move";
            // Only the last move may solve: of 3 moves, i + 1 is 3 at the last, and the test lets
            // it through.
            if (b.solved() && i + 1 < answer.moves.size())
                return "solved before its end";
            proofsHold = proofsHold && !deadAfter(before, b, answer.moves[i]);
        }
        // Catches a solution with no moves on an unsolved board too.
        if (!b.solved())
            return "a solution that does not solve";
        return proofsHold ? "" : "the bench's own proofs call a board on a solution dead";
    }
    }
    // Every case above returns, so only an outcome not listed there comes this far.
    return "no outcome";
}

void printBoard(const Board& board)
{
    // Squares on the left, tiles on the right; each row starts 7 characters further on, the last
    // at 42.
    for (int row = 0; row < 7; ++row)
        std::fprintf(
            stderr, "  %.7s  %.7s\n", board.squares.c_str() + 7 * row, board.tiles.c_str() + 7 * row);
    // Thirteen hex digits hold 52 bits, enough for 49 squares.
    std::fprintf(stderr, "  locked %013llx, tested %013llx\n", static_cast<unsigned long long>(board.locked),
        static_cast<unsigned long long>(board.tested));
}

// Ends the bench on a wrong answer, with the board.
void check(const Board& board, const solver::Answer& answer)
{
    if (const std::string what = fault(board, answer); !what.empty()) {
        std::fprintf(stderr, "solver_bench: %s (proof %d, stuck %d, cut %d, pocket %013llx, colour %c)\n",
            what.c_str(), int(answer.proof), int(answer.stuck), int(answer.cut),
            static_cast<unsigned long long>(answer.pocket), answer.colour ? answer.colour : '-');
        printBoard(board);
        std::exit(1);
    }
}

solver::Answer checkedSolve(const Board& board)
{
    solver::Answer answer = solver::solve(board);
    check(board, answer);
    return answer;
}

// False means only that no proof was found in no time, not that the board can be won.
bool saidLost(const Board& board)
{
    solver::Limits instant;
    instant.time = std::chrono::milliseconds(0);
    const solver::Answer answer = solver::solve(board, instant);
    check(board, answer);
    return answer.outcome == solver::Outcome::NoSolution;
}

} // namespace bench
