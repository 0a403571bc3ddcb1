/*
 * Shortens a plan of moves by cutting out loops and by replacing stretches with shorter ways
 * between the same two boards. The plan is replayed into a list of boards, one longer than the
 * moves, and the two lists must stay in step. For a pair of boards on the plan, a Ball of nearby
 * boards is built round each; a board found in both balls joins them by a way whose length is the
 * sum of its two depths. Passes over the plan repeat until one finds nothing or the deadline
 * passes.
 */
#include "game/solver/shorten.h"

#include <algorithm>
#include <unordered_map>

namespace solver::internal {

namespace {

    // How far the boards compared lie from the plan's, in moves, and the longest stretch tried.
    constexpr int BallRadius = 3;
    // Two balls of radius 3 join by at most six moves, so a stretch of 16 can lose ten or more.
    constexpr std::size_t LongestStretch = 16;

    // The boards a few moves from one, by moves that lock nothing, each with the way to it.
    class Ball {
    public:
        // Searches breadth first, a layer for each depth, so the first way found to a board is a
        // shortest one within the ball.
        void build(const State& centre, const Squares& squares, Positions tested)
        {
            m_entries.clear();
            m_index.clear();
            m_entries.push_back({ centre, -1, 0 });
            m_index.emplace(centre.hash, 0);
            const Tables& t = tables();
            std::size_t layerStart = 0;
            for (int depth = 1; depth <= BallRadius; ++depth) {
                const std::size_t layerEnd = m_entries.size();
                for (std::size_t i = layerStart; i < layerEnd; ++i) {
                    // A copy, not a reference: the push_back below may move the entries in memory.
                    const State from = m_entries[i].state;
                    for (int k = 0; k < t.neighbourCount[from.x]; ++k) {
                        State next = from;
                        const int cell = t.neighbours[from.x][std::size_t(k)];
                        // A step that locks a tile is dropped, since stepping back means clicking
                        // that same tile, which move refuses once it is locked.
                        if (!move(next, cell, squares, tested) || next.locked != from.locked)
                            continue;
                        // The index is the place the new entry is about to take. For a hash
                        // already known emplace changes nothing, so the earlier, no deeper entry
                        // stays.
                        if (m_index.emplace(next.hash, static_cast<std::int32_t>(m_entries.size())).second)
                            m_entries.push_back(
                                { next, static_cast<std::int32_t>(i), static_cast<std::uint8_t>(depth) });
                    }
                }
                layerStart = layerEnd;
            }
        }

        // The entry of a board, or -1.
        std::int32_t find(std::uint64_t hash) const
        {
            const auto at = m_index.find(hash);
            return at == m_index.end() ? -1 : at->second;
        }

        int depth(std::int32_t entry) const { return m_entries[std::size_t(entry)].depth; }
        std::size_t size() const { return m_entries.size(); }
        std::uint64_t hash(std::size_t entry) const { return m_entries[entry].state.hash; }

        // The X's squares on the way from the centre to the entry, the centre's first.
        std::vector<int> way(std::int32_t entry) const
        {
            std::vector<int> cells;
            for (std::int32_t at = entry; at >= 0; at = m_entries[std::size_t(at)].parent)
                cells.push_back(m_entries[std::size_t(at)].state.x);
            std::reverse(cells.begin(), cells.end());
            return cells;
        }

    private:
        struct Entry {
            State state;
            std::int32_t parent;
            std::uint8_t depth;
        };
        std::vector<Entry> m_entries;
        std::unordered_map<std::uint64_t, std::int32_t> m_index;
    };

    // boards[i] is the board before moves[i], and the last one is where the plan ends. A refused
    // click would repeat its board, and cutLoops then drops that move.
    std::vector<State> boardsOf(
        const State& root, const std::vector<Position>& moves, const Squares& squares, Positions tested)
    {
        std::vector<State> boards { root };
        boards.reserve(moves.size() + 1);
        for (Position p : moves) {
            State next = boards.back();
            move(next, p - 1, squares, tested);
            boards.push_back(next);
        }
        return boards;
    }

    // Cuts out every stretch that comes back to a board it passed.
    void cutLoops(std::vector<Position>& moves, std::vector<State>& boards)
    {
        std::unordered_map<std::uint64_t, std::size_t> last;
        for (std::size_t i = 0; i < boards.size(); ++i)
            last[boards[i].hash] = i;
        std::vector<Position> kept;
        std::vector<State> keptBoards;
        for (std::size_t i = 0; i < boards.size();) {
            // Jumps to the last visit of this board and goes on from there. Boards A B C B D keep
            // A, the second B and D, with the moves A to B and B to D.
            const std::size_t j = last[boards[i].hash];
            keptBoards.push_back(boards[j]);
            if (j + 1 < boards.size())
                kept.push_back(moves[j]);
            i = j + 1;
        }
        moves.swap(kept);
        boards.swap(keptBoards);
    }

} // namespace

// Each replacement is strictly shorter than what it replaces, so the passes come to an end. When
// the deadline passes, the plan as shortened so far is returned.
std::vector<Position> shorten(const State& root, std::vector<Position> moves, const Squares& squares,
    Positions tested, const Deadline& deadline)
{
    std::vector<State> boards = boardsOf(root, moves, squares, tested);
    cutLoops(moves, boards);
    std::vector<Ball> balls(LongestStretch + 1);
    bool shorter = true;
    while (shorter && !deadline.passed()) {
        shorter = false;
        // The balls of the boards in reach, round a window that slides along the plan.
        for (std::size_t i = 0; i + 1 < boards.size() && !deadline.passed(); ++i) {
            // A lock parts the stretch: the ways compared lock nothing.
            const std::size_t last = std::min(boards.size() - 1, i + LongestStretch);
            std::size_t end = i;
            // If moves[i + 4] is the first to lock a tile, end stops at i + 4, the last board
            // before that lock.
            while (end < last && boards[end + 1].locked == boards[i].locked)
                ++end;
            // A single move could only be replaced by none, which would need two equal boards, and
            // cutLoops has removed those.
            if (end < i + 2)
                continue;
            balls[0].build(boards[i], squares, tested);
            std::size_t bestJ = 0;
            std::int32_t bestFrom = -1, bestTo = -1;
            std::size_t bestSaving = 0;
            for (std::size_t j = i + 2; j <= end; ++j) {
                Ball& ball = balls[j - i];
                ball.build(boards[j], squares, tested);
                for (std::size_t e = 0; e < ball.size(); ++e) {
                    const std::int32_t from = balls[0].find(ball.hash(e));
                    if (from < 0)
                        continue;
                    const std::size_t length = std::size_t(balls[0].depth(from))
                        + std::size_t(ball.depth(static_cast<std::int32_t>(e)));
                    // The length is compared first because the unsigned subtraction would wrap.
                    // With nine moves between the boards and depths 3 and 2, the new way has five
                    // and saves four.
                    if (length < j - i && j - i - length > bestSaving) {
                        bestSaving = j - i - length;
                        bestJ = j;
                        bestFrom = from;
                        bestTo = std::int32_t(e);
                    }
                }
            }
            if (!bestSaving)
                continue;
            // Out from the earlier board, then back along the later one's way, played backwards.
            std::vector<Position> between;
            const std::vector<int> out = balls[0].way(bestFrom);
            // Entry 0 is where the X already stands on boards[i], so it is no click.
            for (std::size_t k = 1; k < out.size(); ++k)
                between.push_back(positionOf(out[k]));
            const std::vector<int> back = balls[bestJ - i].way(bestTo);
            // Starts one short of the end, as the X already stands on the meeting board's square.
            // A way of X squares 24, 25, 32 gives the clicks on 25, then 24.
            for (std::size_t k = back.size() - 1; k-- > 0;)
                between.push_back(positionOf(back[k]));
            moves.erase(moves.begin() + std::ptrdiff_t(i), moves.begin() + std::ptrdiff_t(bestJ));
            moves.insert(moves.begin() + std::ptrdiff_t(i), between.begin(), between.end());
            // Boards after the splice have shifted, so the plan is replayed from the root. The new
            // way may also cross a board the plan visits elsewhere, hence the second cut.
            boards = boardsOf(root, moves, squares, tested);
            cutLoops(moves, boards);
            shorter = true;
        }
    }
    return moves;
}

} // namespace solver::internal
