#include "game/solver/solver.h"

#include "game/solver/beam.h"
#include "game/solver/proofs.h"
#include "game/solver/rings.h"
#include "game/solver/rules.h"
#include "game/solver/shorten.h"

#include <algorithm>

namespace solver {

using namespace internal;

namespace {

    // The first beam's depth: well beyond what a solution takes, so that the beam ends by
    // finding one, by trying every board or by the deadline.
    constexpr int DepthPerEffort = 8;
    constexpr int DepthMargin = 200;
    // The beam runs after the first try of the ring-by-ring method, then after this many times
    // as many, twice as wide each time: it seldom solves a board that the rings do not, but may
    // try every board there is.
    constexpr std::uint64_t BeamSpacing = 8;
    // The stretches of a plan that the beam straightens, in moves; each begins half its length
    // after the one before. Longer ones are seldom straightened.
    constexpr std::size_t StretchLengths[] = { 40, 60 };
    // How long before its time a search stops: more than its last piece of work takes.
    constexpr std::chrono::milliseconds ReturnMargin { 50 };
    // How much wider than the first search the beams are on a board without locks: the rings
    // always solve it, so the beams' time goes to shorter plans.
    constexpr int FreeWidthFactor = 2;
    // A beam's plan this long against the least its tiles must travel, on a board without locks,
    // is rare, and comes where both beams went wrong early: they run again this many times as
    // wide, and their plan is straightened. Some 6 deals in 1,000, each then taking a few hundred
    // ms. (Where the ring-by-ring plan is still the shortest, the board is beyond the beams.)
    constexpr double FreeTailRatio = 1.40;
    constexpr int FreeTailWidthFactor = 3;
    // After each try of the ring-by-ring method that fails, the beam runs from one of its boards,
    // with this many squares open or a few less: in turn nearer the end and further back. The
    // rings fill the squares one at a time, and where a thin passage is left among the open
    // ones, its tiles must be brought in an order that no one fill sees; the beam moves every
    // tile at once, and from there it has few squares left to go wrong in.
    constexpr int LateBeamOpen[] = { 14, 18, 24, 30, 12, 16, 21, 27 };
    // How much wider than the first search those beams are.
    constexpr int LateWidthFactor = 3;
    // Small regions are tried every way right after the first try of the rings, briefly: most
    // regions that show a board lost do so within milliseconds, and need not wait for the beams.
    // The rest are tried after the first beam, and the smallest of those that ran out of room
    // again with more two tries later. Each time for so long at most: on a board that can be won
    // the regions show nothing, and their searches would take the time the rings and beams need.
    constexpr std::chrono::milliseconds RegionsAtOnceFor { 30 };
    constexpr std::uint64_t RegionsAfter = 1;
    constexpr std::chrono::milliseconds RegionsFor { 100 };
    constexpr std::uint64_t RegionsAgainAfter = 3;
    constexpr std::chrono::milliseconds RegionsAgainFor { 200 };
    constexpr std::size_t MostRegionsAgain = 4;
    // The most time a found plan is shortened for.
    constexpr std::chrono::milliseconds ShortenFor { 1000 };
    // How much wider the beams of each round of shortening are than the last's.
    constexpr int ShortenWidening = 2;

    // The moves up to the first that solves the board; none if they never do. The plans come from
    // the packed state: played on the board, they answer to the game's own rule.
    std::vector<Position> firstSolved(const Board& board, std::vector<Position> moves)
    {
        Board b = board;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (!b.play(moves[i]))
                break;
            if (b.solved()) {
                moves.resize(i + 1);
                return moves;
            }
        }
        return {};
    }

    // A found plan made shorter by the beam, which finds shorter solutions than the rings but
    // fewer of them: from the start, then from boards further along the plan, where less is left
    // to go wrong. A solution from a board replaces the plan's rest from there.
    std::vector<Position> improve(const State& root, std::vector<Position> plan, const Squares& squares,
        Positions tested, int width, const Deadline& deadline)
    {
        for (const double along : { 0.0, 0.5, 0.75, 0.25, 0.875, 0.625, 0.375, 0.125 }) {
            if (deadline.passed())
                break;
            const auto from = static_cast<std::size_t>(along * double(plan.size()));
            State s = root;
            for (std::size_t i = 0; i < from; ++i)
                move(s, plan[i] - 1, squares, tested);
            Beam beam(s, squares, tested);
            if (beam.run(width, static_cast<int>(plan.size() - from) - 1, deadline) == Beam::End::Found) {
                plan.resize(from);
                plan.insert(plan.end(), beam.plan().begin(), beam.plan().end());
            }
        }
        return plan;
    }

    // Where the tiles of each colour stand, as squares for a goal.
    Squares arrangement(const State& s)
    {
        Squares where {};
        for (int c = 0; c < Colours; ++c)
            where[std::size_t(c)] = s.colourTiles[std::size_t(c)];
        where[Black] = cellBit(s.x);
        return where;
    }

    // The plan's stretches between boards some way apart, each replaced by the beam's shorter way
    // between the same two boards where it finds one.
    std::vector<Position> straighten(const State& root, std::vector<Position> plan, const Squares& squares,
        Positions tested, int width, const Deadline& deadline, std::size_t length)
    {
        // The boards a stretch joins, as where the tiles stand.
        for (std::size_t from = 0; from + 2 < plan.size() && !deadline.passed(); from += length / 2) {
            std::vector<State> boards { root };
            for (Position p : plan) {
                boards.push_back(boards.back());
                move(boards.back(), p - 1, squares, tested);
            }
            const std::size_t to = std::min(plan.size(), from + length);
            Beam beam(boards[from], squares, tested, arrangement(boards[to]));
            if (beam.run(width, static_cast<int>(to - from) - 1, deadline) == Beam::End::Found) {
                plan.erase(plan.begin() + std::ptrdiff_t(from), plan.begin() + std::ptrdiff_t(to));
                plan.insert(plan.begin() + std::ptrdiff_t(from), beam.plan().begin(), beam.plan().end());
            }
        }
        return plan;
    }

    // Straightened with short stretches, then longer, for as long as that shortens the plan.
    std::vector<Position> straightened(const State& root, std::vector<Position> plan, const Squares& squares,
        Positions tested, int width, const Deadline& deadline)
    {
        for (std::size_t before = plan.size() + 1; plan.size() < before && !deadline.passed();) {
            before = plan.size();
            for (std::size_t length : StretchLengths)
                plan = straighten(root, plan, squares, tested, width, deadline, length);
        }
        return plan;
    }

    Answer noSolution(const Disproof& d)
    {
        Answer answer;
        answer.outcome = Outcome::NoSolution;
        answer.proof = d.proof;
        answer.stuck = d.stuck;
        answer.cut = d.cut;
        answer.pocket = d.pocket;
        answer.colour = d.colour;
        return answer;
    }

    Answer solution(std::vector<Position> moves)
    {
        Answer answer;
        answer.outcome = Outcome::Solution;
        answer.moves = std::move(moves);
        return answer;
    }

    // A plan from the solved board to a board, played backwards: each click undone by a click
    // where the X came from, the last on the centre, where it started.
    std::vector<Position> backwards(const std::vector<Position>& moves)
    {
        if (moves.empty())
            return {};
        std::vector<Position> back;
        back.reserve(moves.size());
        for (std::size_t i = moves.size() - 1; i-- > 0;)
            back.push_back(moves[i]);
        back.push_back(Unit1::Centre);
        return back;
    }

    // Without locks the ring-by-ring method always finishes: the beam must then beat it. The
    // beam runs from the board to the solved board, then from the solved board back to the
    // board, as every move can be taken back: the two go wrong in different places, and the
    // shorter plan is kept.
    Answer solveFree(const Board& board, const State& root, const Squares& squares, const Limits& limits,
        const Deadline& deadline)
    {
        Rings rings(root, squares);
        std::vector<Position> sure;
        if (rings.solve())
            sure = firstSolved(board, rings.moves());
        if (limits.width == 0)
            return sure.empty() ? Answer {} : solution(sure);
        Beam beam(root, squares, 0);
        const int depthLimit = sure.empty() ? DepthPerEffort * beam.rootDistance() + DepthMargin
                                            : static_cast<int>(sure.size()) - 1;
        const int width = std::clamp(FreeWidthFactor * limits.width, 1, MostWidth);
        if (!sure.empty() && limits.firstPlan)
            limits.firstPlan(sure);
        std::vector<Position> plan = sure;
        Board solvedBoard = board;
        solvedBoard.tiles = board.squares;
        Squares same {};
        State solvedState;
        read(solvedBoard, same, solvedState);
        Beam back(solvedState, squares, 0, arrangement(root));
        // The beam forward, and the beam back: each plan it finds, shorter than the limit, is kept.
        auto forward = [&](int w, int limit) {
            if (beam.run(w, limit, deadline) == Beam::End::Found)
                plan = beam.plan();
        };
        auto backward = [&](int w, int limit) {
            if (back.run(w, limit, deadline) == Beam::End::Found)
                if (std::vector<Position> shorter = firstSolved(board, backwards(back.plan()));
                    !shorter.empty())
                    plan = std::move(shorter);
        };
        forward(width, depthLimit);
        if (sure.empty() && !plan.empty() && limits.firstPlan)
            limits.firstPlan(plan);
        backward(width, plan.empty() ? depthLimit : static_cast<int>(plan.size()) - 1);
        if (!plan.empty() && (sure.empty() || plan.size() < sure.size())
            && double(plan.size()) > FreeTailRatio * leastTravel(root, squares)) {
            const int wide = std::clamp(FreeTailWidthFactor * width, 1, MostWidth);
            forward(wide, static_cast<int>(plan.size()) - 1);
            backward(wide, static_cast<int>(plan.size()) - 1);
            if (std::vector<Position> shorter
                = firstSolved(board, straightened(root, plan, squares, 0, wide, deadline));
                !shorter.empty() && shorter.size() < plan.size())
                plan = std::move(shorter);
        }
        if (plan.empty())
            return {};
        return solution(plan);
    }

    Answer solveLocked(const Board& board, const State& root, const Squares& squares, const Limits& limits,
        const Deadline& deadline)
    {
        const Positions tested = game::testable(board.tested);
        Placer placer(squares, tested);
        Beam beam(root, squares, tested);
        const int depthLimit = DepthPerEffort * beam.rootDistance() + DepthMargin;
        int beamWidth = std::clamp(limits.width, 1, MostWidth);
        std::uint64_t nextBeam = 1;
        std::vector<Position> plan;
        Regions regions; // small regions not yet decided
        // The regions' searches for so long at most.
        auto disproveFor = [&](std::chrono::milliseconds time, std::size_t most) {
            const Deadline until { std::min(deadline.at, std::chrono::steady_clock::now() + time),
                deadline.stop };
            return disproveByRegions(root, squares, tested, regions, most, until);
        };
        for (std::uint64_t attempt = 0; plan.empty() && !deadline.passed(); ++attempt) {
            if (placer.solve(root, attempt, deadline))
                plan = firstSolved(board, placer.moves());
            if (plan.empty() && attempt == 0) {
                regions.untried = smallRegions(root, squares);
                if (const Disproof d = disproveFor(RegionsAtOnceFor, MostRegionBoards))
                    return noSolution(d);
            }
            State late;
            std::size_t lateMoves = 0;
            if (plan.empty() && !deadline.passed()
                && placer.boardBefore(LateBeamOpen[attempt % std::size(LateBeamOpen)], late, lateMoves)) {
                Beam fromThere(late, squares, tested);
                const int width = std::clamp(LateWidthFactor * limits.width, 1, MostWidth);
                if (fromThere.run(width, depthLimit, deadline) == Beam::End::Found) {
                    std::vector<Position> whole(
                        placer.moves().begin(), placer.moves().begin() + std::ptrdiff_t(lateMoves));
                    whole.insert(whole.end(), fromThere.plan().begin(), fromThere.plan().end());
                    plan = firstSolved(board, whole);
                }
            }
            // The beam between the tries, wider each time, while it still drops boards.
            if (plan.empty() && attempt == nextBeam && beamWidth <= MostWidth) {
                nextBeam *= BeamSpacing;
                const Beam::End end = beam.run(beamWidth, depthLimit, deadline);
                if (end == Beam::End::Found)
                    plan = beam.plan();
                else if (end == Beam::End::Exhausted) {
                    // The beam knows boards by their hashes: one that shares its hash with a board
                    // kept before is never tried. Only whole boards prove that none is solved.
                    std::vector<Position> found;
                    const Tried tried
                        = tryEveryBoard(root, squares, tested, MostBoardsTried, deadline, found);
                    if (tried == Tried::Never) {
                        Disproof every;
                        every.proof = Proof::EveryBoardTried;
                        return noSolution(every);
                    }
                    if (tried == Tried::Found)
                        plan = firstSolved(board, found);
                }
                beamWidth = beam.dropped() ? 2 * beamWidth : MostWidth + 1;
            }
            if (plan.empty() && attempt == RegionsAfter)
                if (const Disproof d = disproveFor(RegionsFor, MostRegionBoards))
                    return noSolution(d);
            if (plan.empty() && attempt == RegionsAgainAfter) {
                if (regions.outOfRoom.size() > MostRegionsAgain)
                    regions.outOfRoom.resize(MostRegionsAgain);
                regions.untried.insert(
                    regions.untried.begin(), regions.outOfRoom.begin(), regions.outOfRoom.end());
                regions.outOfRoom.clear();
                if (const Disproof d = disproveFor(RegionsAgainFor, MostRegionBoardsAgain))
                    return noSolution(d);
            }
        }
        if (plan.empty())
            return {};
        if (limits.firstPlan)
            limits.firstPlan(plan);
        const Deadline shortening { std::min(deadline.at, std::chrono::steady_clock::now() + ShortenFor),
            deadline.stop };
        const int width = std::clamp(limits.width, 1, MostWidth);
        // A step's plan is kept only if it still solves the board: the steps know boards by
        // their hashes, which two boards may share.
        auto keep = [&board, &plan](std::vector<Position> shorter) {
            if (shorter = firstSolved(board, std::move(shorter)); !shorter.empty())
                plan = std::move(shorter);
        };
        // Each round with beams twice as wide as the last, while time is left.
        for (int w = width; w <= MostWidth && !shortening.passed(); w *= ShortenWidening) {
            keep(straightened(root, plan, squares, tested, w, shortening));
            keep(improve(root, plan, squares, tested, w, shortening));
            keep(straightened(root, plan, squares, tested, w, shortening));
            keep(shorten(root, plan, squares, tested, shortening));
        }
        return solution(plan);
    }

} // namespace

Answer solve(const game::Board& board, const Limits& limits)
{
    Squares squares {};
    State root;
    if (!read(board, squares, root)) {
        Disproof d;
        d.proof = Proof::NotTheGamesBoard;
        return noSolution(d);
    }
    if (board.solved()) {
        Answer answer;
        answer.outcome = Outcome::Solved;
        return answer;
    }
    const Positions tested = game::testable(board.tested);
    if (const Disproof d = disprove(root, squares, tested))
        return noSolution(d);
    if (limits.time <= std::chrono::milliseconds::zero())
        return {};
    // The searches stop a little early, so that the answer is back within the time allowed.
    const auto searchFor = std::max(limits.time - ReturnMargin, limits.time / 2);
    const Deadline deadline { std::chrono::steady_clock::now() + searchFor, limits.stop };
    Answer answer = tested == 0 && root.locked == 0 ? solveFree(board, root, squares, limits, deadline)
                                                    : solveLocked(board, root, squares, limits, deadline);
    // Whoever stopped the search no longer wants its answer.
    return limits.stop.stop_requested() ? Answer {} : answer;
}

Position stuckTile(const game::Board& board)
{
    Squares squares {};
    State state;
    if (!read(board, squares, state))
        return 0;
    const Positions tiles = stuck(state, squares);
    return tiles ? positionOf(firstCell(tiles)) : 0;
}

} // namespace solver
