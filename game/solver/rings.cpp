#include "game/solver/rings.h"

#include "game/solver/proofs.h"

#include <algorithm>
#include <unordered_map>

namespace solver::internal {

namespace {

    // The outer ring, then the next, clockwise from their top-left corners, and the first half of
    // the ring round the centre.
    std::vector<int> ringOrder()
    {
        std::vector<int> cells;
        constexpr int side = Unit1::BoardSide;
        for (int ring = 0; ring < 3; ++ring) {
            const int lo = ring, hi = side - 1 - ring;
            std::vector<int> round;
            for (int c = lo; c <= hi; ++c)
                round.push_back(lo * side + c);
            for (int r = lo + 1; r <= hi; ++r)
                round.push_back(r * side + hi);
            for (int c = hi - 1; c >= lo; --c)
                round.push_back(hi * side + c);
            for (int r = hi - 1; r > lo; --r)
                round.push_back(r * side + lo);
            if (ring == 2)
                round.resize(round.size() / 2);
            cells.insert(cells.end(), round.begin(), round.end());
        }
        return cells;
    }

    // The cells from the one after from to to, through the given cells; empty if there is no way.
    std::vector<int> path(int from, int to, Positions through)
    {
        const Tables& t = tables();
        std::array<int, Cells> parent {};
        parent.fill(-1);
        parent[std::size_t(from)] = from;
        std::array<int, Cells> queue {};
        int head = 0, tail = 0;
        queue[std::size_t(tail++)] = from;
        while (head < tail && parent[std::size_t(to)] < 0) {
            const int at = queue[std::size_t(head++)];
            for (int k = 0; k < t.neighbourCount[std::size_t(at)]; ++k) {
                const int next = t.neighbours[std::size_t(at)][std::size_t(k)];
                if (parent[std::size_t(next)] < 0 && (through >> next & 1)) {
                    parent[std::size_t(next)] = at;
                    queue[std::size_t(tail++)] = next;
                }
            }
        }
        std::vector<int> cells;
        if (parent[std::size_t(to)] < 0)
            return cells;
        for (int at = to; at != from; at = parent[std::size_t(at)])
            cells.push_back(at);
        std::reverse(cells.begin(), cells.end());
        return cells;
    }

    // The squares at most this many, the centre's among them, are finished by trying every way.
    constexpr int EndgameCells = 9;
    // When no square can be filled, the most open squares that are still tried every way.
    constexpr int MostEndgameFallback = 14;
    // The most boards an endgame may try.
    constexpr std::size_t MostEndgameBoards = 60'000;
    // The dead ends a square's filling may leave: the X in one fills it next, from the only
    // square beside it; a second would be a tile stuck.
    constexpr int MostDeadEnds = 1;
    // The most boards the search that brings two tiles at once may find.
    constexpr std::size_t MostPairBoards = 40'000;
    // The ways to fill a square that may end on a board with no solution before it waits.
    constexpr int MostRefusedWays = 16;
    // How often a try goes back, and how many squares at most.
    constexpr int MostBacktracks = 40;
    constexpr std::size_t MostBacktrackDepth = 8;
    // How far a try's choices stray from the rule, in the score of open neighbours.
    constexpr double MostShake = 2.5;

} // namespace

Rings::Rings(const State& s, const Squares& squares)
    : m_tile(s.tile)
    , m_x(s.x)
{
    for (std::size_t c = 0; c < squares.size(); ++c)
        for (Positions left = squares[c]; left; left &= left - 1)
            m_square[std::size_t(firstCell(left))] = static_cast<std::uint8_t>(c);
}

bool Rings::solve()
{
    Positions placed = 0;
    for (int target : ringOrder()) {
        if (m_tile[std::size_t(target)] != m_square[std::size_t(target)] && !bring(target, placed))
            return false;
        placed |= cellBit(target);
    }
    return finish(Everywhere & ~placed);
}

void Rings::click(int cell)
{
    m_tile[std::size_t(m_x)] = m_tile[std::size_t(cell)];
    m_tile[std::size_t(cell)] = Black;
    m_x = cell;
    m_moves.push_back(positionOf(cell));
}

// Carries the nearest tile of the target's colour there, without touching the placed ones.
bool Rings::bring(int target, Positions placed)
{
    const Positions open = Everywhere & ~placed;
    int from = -1;
    std::size_t nearest = Cells + 1;
    for (int cell = 0; cell < Cells; ++cell)
        if ((open >> cell & 1) && m_tile[std::size_t(cell)] == m_square[std::size_t(target)]) {
            const std::size_t steps = path(cell, target, open).size();
            if (steps > 0 && steps < nearest) {
                nearest = steps;
                from = cell;
            }
        }
    if (from < 0)
        return false;
    int at = from;
    for (int next : path(from, target, open)) {
        // The X goes round the tile to the square in front of it, then takes its place.
        if (m_x != next) {
            const std::vector<int> way = path(m_x, next, open & ~cellBit(at));
            if (way.empty())
                return false;
            for (int cell : way)
                click(cell);
        }
        click(at);
        at = next;
    }
    return true;
}

namespace {

    // The tiles of the listed cells, three bits a cell.
    std::uint32_t packCells(const std::vector<int>& list, const std::array<std::uint8_t, Cells>& tile)
    {
        std::uint32_t k = 0;
        for (int cell : list)
            k = k << 3 | tile[std::size_t(cell)];
        return k;
    }

    void unpackCells(const std::vector<int>& list, std::uint32_t k, std::array<std::uint8_t, Cells>& tile)
    {
        for (std::size_t i = list.size(); i-- > 0; k >>= 3)
            tile[std::size_t(list[i])] = static_cast<std::uint8_t>(k & 7);
    }

    // The clicks that bring the tiles on the listed cells to the goal, moving the X among those
    // cells only, by trying every board they make, nearest first; empty if none does (or if the
    // tiles are there already).
    std::vector<int> everyWay(
        const std::vector<int>& list, const std::array<std::uint8_t, Cells>& tiles, std::uint32_t goal)
    {
        struct Seen {
            std::uint32_t parent;
            int cell;
        };
        std::unordered_map<std::uint32_t, Seen> seen;
        std::vector<std::uint32_t> queue { packCells(list, tiles) };
        seen[queue.front()] = { queue.front(), -1 };
        std::array<std::uint8_t, Cells> tile = tiles;
        for (std::size_t head = 0; head < queue.size() && !seen.count(goal); ++head) {
            unpackCells(list, queue[head], tile);
            const int x = *std::find_if(
                list.begin(), list.end(), [&tile](int c) { return tile[std::size_t(c)] == Black; });
            for (int cell : list)
                if (Unit1::Touching(positionOf(x), positionOf(cell))) {
                    std::swap(tile[std::size_t(x)], tile[std::size_t(cell)]);
                    if (seen.try_emplace(packCells(list, tile), Seen { queue[head], cell }).second)
                        queue.push_back(packCells(list, tile));
                    std::swap(tile[std::size_t(x)], tile[std::size_t(cell)]);
                }
        }
        std::vector<int> clicks;
        if (!seen.count(goal))
            return clicks;
        for (std::uint32_t k = goal; seen[k].cell >= 0; k = seen[k].parent)
            clicks.push_back(seen[k].cell);
        std::reverse(clicks.begin(), clicks.end());
        return clicks;
    }

} // namespace

// Every order of the tiles left on the given cells, nearest first, until they are all home.
bool Rings::finish(Positions cells)
{
    std::vector<int> list;
    for (Positions left = cells; left; left &= left - 1)
        list.push_back(firstCell(left));
    const std::uint32_t goal = packCells(list, m_square);
    if (packCells(list, m_tile) == goal)
        return true;
    const std::vector<int> clicks = everyWay(list, m_tile, goal);
    for (int cell : clicks)
        click(cell);
    return !clicks.empty();
}

Placer::Placer(const Squares& squares, Positions tested)
    : m_squares(squares)
    , m_tested(game::testable(tested))
{
    for (std::size_t c = 0; c < squares.size(); ++c)
        for (Positions left = squares[c]; left; left &= left - 1)
            m_square[std::size_t(firstCell(left))] = static_cast<std::uint8_t>(c);
}

void Placer::click(int cell)
{
    move(m_state, cell, m_squares, m_tested);
    m_moves.push_back(positionOf(cell));
}

bool Placer::keepsOpen(int cell, Positions done, int deadEnds)
{
    const Positions open = ~done & Everywhere & ~cellBit(cell);
    if (reach(cellBit(firstCell(open)), open) != open)
        return false;
    for (Positions left = tables().around[std::size_t(cell)] & open; left; left &= left - 1)
        if (countOf(tables().around[std::size_t(firstCell(left))] & open) < 2 && deadEnds-- == 0)
            return false;
    return true;
}

bool Placer::solve(const State& start, std::uint64_t seed, const Deadline& deadline)
{
    m_state = start;
    m_done = start.locked;
    m_moves.clear();
    m_random.seed(seed);
    m_earlyLocks = seed % 2 == 1;
    m_shake = seed ? MostShake : 0.0;
    m_filled.clear();
    for (int backtracks = 0;; ++backtracks) {
        if (fillRings(deadline) && finish(deadline))
            return true;
        if (deadline.passed() || backtracks >= MostBacktracks || m_filled.empty())
            return false;
        backUp();
    }
}

// Back a few squares, to fill them another way: the end of a try is where it fails.
void Placer::backUp()
{
    m_shake = MostShake;
    const std::size_t back = 1 + m_random() % std::min<std::size_t>(m_filled.size(), MostBacktrackDepth);
    const Snapshot& to = m_filled[m_filled.size() - back];
    m_state = to.state;
    m_done = to.done;
    m_moves.resize(to.moves);
    m_filled.resize(m_filled.size() - back);
}

bool Placer::boardBefore(int open, State& board, std::size_t& moves) const
{
    for (const Snapshot& before : m_filled)
        if (countOf(~before.done & Everywhere) <= open) {
            board = before.state;
            moves = before.moves;
            return true;
        }
    return false;
}

bool Placer::fillRings(const Deadline& deadline)
{
    Positions waiting = 0; // squares that found no way since the last one was filled
    while (countOf(~m_done & Everywhere) > EndgameCells) {
        if (deadline.passed())
            return false;
        const Positions open = ~m_done & Everywhere;
        const int best = nextSquare(open, waiting);
        if (best < 0) {
            // Stuck among few squares: every way may still find one.
            return countOf(open) <= MostEndgameFallback;
        }
        const Snapshot before { m_state, m_done, m_moves.size() };
        if (!fillSquare(best, open)) {
            waiting |= cellBit(best);
            continue;
        }
        waiting = 0;
        m_done |= cellBit(best);
        m_filled.push_back(before);
        if (m_state.locked != before.state.locked && disprove(m_state, m_squares, m_tested))
            return false;
    }
    return true;
}

int Placer::nextSquare(Positions open, Positions waiting)
{
    std::uniform_real_distribution<double> shake(0.0, m_shake);
    const Tables& t = tables();
    int best = -1;
    double bestScore = 0;
    for (Positions left = open & ~waiting & ~cellBit(CentreCell); left; left &= left - 1) {
        const int cell = firstCell(left);
        if (!keepsOpen(cell, m_done, MostDeadEnds))
            continue;
        const double score = countOf(t.around[std::size_t(cell)] & open)
            - 0.5 * t.distance[std::size_t(cell)][CentreCell] + shake(m_random);
        if (best < 0 || score < bestScore) {
            best = cell;
            bestScore = score;
        }
    }
    return best;
}

bool Placer::fillSquare(int target, Positions open)
{
    if (fill(target))
        return true;
    // A square whose filling leaves a dead end seldom finds the dead end's tile at hand.
    const Tables& t = tables();
    const Positions rest = open & ~cellBit(target);
    for (Positions left = t.around[std::size_t(target)] & rest; left; left &= left - 1) {
        const int end = firstCell(left);
        const Positions out = t.around[std::size_t(end)] & rest;
        if (countOf(out) == 1 && fillIntoDeadEnd(target, end, firstCell(out)))
            return true;
    }
    return false;
}

template <class SearchNode>
bool Placer::takeWay(const std::vector<SearchNode>& nodes, std::size_t head, int last)
{
    std::vector<int> clicks { last };
    for (auto at = static_cast<std::int32_t>(head); nodes[std::size_t(at)].parent >= 0;
         at = nodes[std::size_t(at)].parent)
        clicks.push_back(nodes[std::size_t(at)].x);
    std::reverse(clicks.begin(), clicks.end());
    State after = m_state;
    for (int cell : clicks)
        move(after, cell, m_squares, m_tested);
    if (after.locked != m_state.locked && disprove(after, m_squares, m_tested))
        return false;
    m_state = after;
    for (int cell : clicks)
        m_moves.push_back(positionOf(cell));
    return true;
}

bool Placer::fill(int target)
{
    const int colour = m_square[std::size_t(target)];
    if (m_state.tile[std::size_t(target)] == colour)
        return true;
    const Tables& t = tables();
    const Positions open = ~m_done & Everywhere;
    std::array<std::array<bool, Cells>, Cells> seen {}; // by where the tile and the X stand
    startCarries(colour, open & ~cellBit(target), seen);
    int refused = 0;
    for (std::size_t head = 0; head < m_nodes.size(); ++head) {
        const Node node = m_nodes[head];
        const int x = node.x;
        for (int k = 0; k < t.neighbourCount[std::size_t(x)]; ++k) {
            const int y = t.neighbours[std::size_t(x)][std::size_t(k)];
            if (!(open >> y & 1) || (node.locked >> y & 1))
                continue;
            const int moving = node.tile[std::size_t(y)];
            const bool locks = locksOn(m_tested, positionOf(x), m_square[std::size_t(x)] == moving);
            const bool arrives = x == target && moving == colour;
            if (locks && !arrives && !mayLockOnTheWay(node, x, y, target))
                continue;
            const int carried = y == node.carried ? x : node.carried;
            if (!arrives && seen[std::size_t(carried)][std::size_t(y)])
                continue;
            seen[std::size_t(carried)][std::size_t(y)] = true;
            Node next { node.tile, node.locked | (locks ? cellBit(x) : 0), static_cast<std::int32_t>(head),
                static_cast<std::uint8_t>(carried), static_cast<std::uint8_t>(y) };
            next.tile[std::size_t(x)] = static_cast<std::uint8_t>(moving);
            next.tile[std::size_t(y)] = Black;
            if (arrives) {
                if (takeWay(m_nodes, head, y)) {
                    m_done |= node.locked;
                    return true;
                }
                // A way that leaves a board with no solution is no way: look on for another.
                if (++refused > MostRefusedWays)
                    return false;
                continue;
            }
            m_nodes.push_back(next);
        }
    }
    return false;
}

// The search's first boards: each tile of the colour on the cells, in a shaken order, so that a
// tie between tiles goes another way on another try.
void Placer::startCarries(int colour, Positions cells, std::array<std::array<bool, Cells>, Cells>& seen)
{
    m_nodes.clear();
    for (Positions left = m_state.colourTiles[std::size_t(colour)] & cells; left; left &= left - 1) {
        const int cell = firstCell(left);
        m_nodes.push_back({ m_state.tile, 0, -1, static_cast<std::uint8_t>(cell), m_state.x });
        seen[std::size_t(cell)][m_state.x] = true;
    }
    std::shuffle(m_nodes.begin(), m_nodes.end(), m_random);
}

// A tile other than the one carried that locks on the X's square as it moves there is filled
// early: on some tries, where it walls nothing in.
bool Placer::mayLockOnTheWay(const Node& node, int x, int y, int target) const
{
    return m_earlyLocks && y != node.carried && x != target
        && keepsOpen(x, m_done | node.locked | cellBit(target));
}

bool Placer::fillIntoDeadEnd(int target, int deadEnd, int exit)
{
    const int colour = m_square[std::size_t(target)];
    const int wanted = m_square[std::size_t(deadEnd)];
    // The dead end's tile would lock on its way out before it could fill it.
    if (locksOn(m_tested, positionOf(exit), m_square[std::size_t(exit)] == wanted))
        return false;
    const Tables& t = tables();
    const Positions open = ~m_done & Everywhere;
    startPairs(m_state.colourTiles[std::size_t(colour)] & open & ~cellBit(target),
        m_state.colourTiles[std::size_t(wanted)] & open & ~cellBit(deadEnd));
    int refused = 0;
    for (std::size_t head = 0; head < m_pairNodes.size() && m_pairNodes.size() < MostPairBoards; ++head) {
        const PairNode node = m_pairNodes[head];
        const int x = node.x;
        for (int k = 0; k < t.neighbourCount[std::size_t(x)]; ++k) {
            const int y = t.neighbours[std::size_t(x)][std::size_t(k)];
            if (!(open >> y & 1))
                continue;
            const int moving = node.tile[std::size_t(y)];
            const bool locks = locksOn(m_tested, positionOf(x), m_square[std::size_t(x)] == moving);
            const bool arrives = x == target && y == deadEnd && node.carried == y && node.next == exit;
            if (locks && !arrives)
                continue;
            const int carried = y == node.carried ? x : node.carried;
            const int next = y == node.next ? x : node.next;
            if (!arrives && !firstPairVisit(carried, next, y))
                continue;
            if (arrives) {
                if (takeWay(m_pairNodes, head, y))
                    return true;
                if (++refused > MostRefusedWays)
                    return false;
                continue;
            }
            PairNode then { node.tile, static_cast<std::int32_t>(head), static_cast<std::uint8_t>(carried),
                static_cast<std::uint8_t>(next), static_cast<std::uint8_t>(y) };
            then.tile[std::size_t(x)] = static_cast<std::uint8_t>(moving);
            then.tile[std::size_t(y)] = Black;
            m_pairNodes.push_back(then);
        }
    }
    return false;
}

// The search's first boards: each pair of a tile for the target and one for the dead end.
void Placer::startPairs(Positions forTarget, Positions forDeadEnd)
{
    m_pairNodes.clear();
    m_pairSeen.assign(std::size_t(Cells * Cells * Cells) / 64 + 1, 0);
    for (Positions a = forTarget; a; a &= a - 1)
        for (Positions b = forDeadEnd; b; b &= b - 1) {
            const int carried = firstCell(a), next = firstCell(b);
            if (carried != next && firstPairVisit(carried, next, m_state.x))
                m_pairNodes.push_back({ m_state.tile, -1, static_cast<std::uint8_t>(carried),
                    static_cast<std::uint8_t>(next), m_state.x });
        }
}

bool Placer::firstPairVisit(int carried, int next, int x)
{
    const std::size_t k = (std::size_t(carried) * Cells + std::size_t(next)) * Cells + std::size_t(x);
    const std::uint64_t bit = std::uint64_t { 1 } << (k % 64);
    const bool seen = m_pairSeen[k / 64] & bit;
    m_pairSeen[k / 64] |= bit;
    return !seen;
}

// Every board the open squares can make, breadth first, until one is solved.
bool Placer::finish(const Deadline& deadline)
{
    if (solved(m_state, m_squares))
        return true;
    // An endgame is known by its board and by the squares it may use.
    auto key = [this](const State& s) { return s.hash ^ (m_done * 0x9e3779b97f4a7c15); };
    if (m_deadEndgames.contains(key(m_state)))
        return false;
    const Tables& t = tables();
    std::vector<EndgameBoard>& boards = m_endgame;
    boards.assign(1, { m_state, -1, 0 });
    HashSet& seen = m_endgameSeen;
    seen.clear();
    seen.insert(m_state.hash);
    for (std::size_t head = 0; head < boards.size(); ++head) {
        if (boards.size() > MostEndgameBoards || ((head & (DeadlineEvery - 1)) == 0 && deadline.passed()))
            return false;
        const State from = boards[head].state;
        for (int k = 0; k < t.neighbourCount[from.x]; ++k) {
            const int cell = t.neighbours[from.x][std::size_t(k)];
            if (m_done >> cell & 1 || from.locked >> cell & 1)
                continue;
            State next = from;
            move(next, cell, m_squares, m_tested);
            if (!seen.insert(next.hash))
                continue;
            if (next.locked != from.locked
                && (m_deadEndgames.contains(key(next)) || disprove(next, m_squares, m_tested)))
                continue;
            boards.push_back({ next, static_cast<std::int32_t>(head), static_cast<std::uint8_t>(cell) });
            if (solved(next, m_squares)) {
                playEndgameTo(boards.size() - 1);
                return true;
            }
        }
    }
    m_deadEndgames.insert(key(m_state));
    return false;
}

// Plays the clicks that led the endgame's search to the board at index.
void Placer::playEndgameTo(std::size_t index)
{
    std::vector<int> clicks;
    for (auto at = static_cast<std::int32_t>(index); m_endgame[std::size_t(at)].parent >= 0;
         at = m_endgame[std::size_t(at)].parent)
        clicks.push_back(m_endgame[std::size_t(at)].cell);
    std::reverse(clicks.begin(), clicks.end());
    for (int c : clicks)
        click(c);
}

} // namespace solver::internal
