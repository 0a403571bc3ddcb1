#include "game/solver/solver.h"

#include "game/colours.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <unordered_map>

namespace solver {

namespace {

    constexpr int Cells = Unit1::Squares;
    constexpr int Colours = 7; // the board's colours; the X's black comes after them
    constexpr std::uint8_t Black = Colours;
    constexpr Positions Everywhere = (Positions { 1 } << Cells) - 1;

    // A cell is a position less one, as the bits count them.
    constexpr Position positionOf(int cell)
    {
        return static_cast<Position>(cell + 1);
    }

    // The colour's index in the game's table, or -1 for a code of none.
    int colourIndex(char code)
    {
        const Unit1::BoardColour* colour = Unit1::ColourOfCode(code);
        return colour ? static_cast<int>(colour - Unit1::BoardColours) : -1;
    }

    struct Tables {
        std::array<std::array<std::uint8_t, 8>, Cells> neighbours {};
        std::array<std::uint8_t, Cells> neighbourCount {};
        std::array<Positions, Cells> around {}; // the neighbours as bits
        std::array<std::array<std::uint8_t, Cells>, Cells> distance {};
        // Random keys for a hash of the board: a tile's colour on a cell, a lock on a cell.
        std::array<std::array<std::uint64_t, Colours + 1>, Cells> tileKey {};
        std::array<std::uint64_t, Cells> lockKey {};
        Positions notLeft = 0;
        Positions notRight = 0;
    };

    const Tables& tables()
    {
        static const Tables t = [] {
            Tables made;
            std::uint64_t state = 0x9e3779b97f4a7c15;
            auto next = [&state] {
                // splitmix64: fixed, so that a board always gets the same plan.
                std::uint64_t z = (state += 0x9e3779b97f4a7c15);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
                z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
                return z ^ (z >> 31);
            };
            for (int a = 0; a < Cells; ++a) {
                const Position pa = positionOf(a);
                for (int b = 0; b < Cells; ++b) {
                    const Position pb = positionOf(b);
                    made.distance[a][b]
                        = static_cast<std::uint8_t>(std::max(std::abs(Unit1::RowOf(pa) - Unit1::RowOf(pb)),
                            std::abs(Unit1::ColumnOf(pa) - Unit1::ColumnOf(pb))));
                    if (Unit1::Touching(pa, pb)) {
                        made.neighbours[a][made.neighbourCount[a]++] = static_cast<std::uint8_t>(b);
                        made.around[a] |= bit(pb);
                    }
                }
                for (auto& key : made.tileKey[a])
                    key = next();
                made.lockKey[a] = next();
                if (Unit1::ColumnOf(pa) != 1)
                    made.notLeft |= bit(pa);
                if (Unit1::ColumnOf(pa) != Unit1::BoardSide)
                    made.notRight |= bit(pa);
            }
            return made;
        }();
        return t;
    }

    // The cells reachable from start through the given ones, a king's step at a time.
    Positions reach(Positions start, Positions through)
    {
        const Tables& t = tables();
        Positions region = start;
        for (;;) {
            Positions grown = region | (region << Unit1::BoardSide) | (region >> Unit1::BoardSide);
            grown |= ((grown & t.notRight) << 1) | ((grown & t.notLeft) >> 1);
            grown &= through & Everywhere;
            grown |= start;
            if (grown == region)
                return region;
            region = grown;
        }
    }

    // The board in the search's terms.
    struct State {
        std::array<std::uint8_t, Cells> tile {}; // colour index of each cell's tile
        std::array<Positions, Colours> colourTiles {}; // where each colour's tiles stand
        std::array<std::uint8_t, Colours> cost {}; // each colour's effort: see Assignments
        Positions locked = 0;
        std::uint64_t hash = 0;
        std::uint16_t distance = 0; // the sum of the colours' efforts, 0 when solved
        std::uint8_t x = 0;
    };

    // The tiles off their colour.
    Positions offColour(const State& s, const std::array<Positions, Colours + 1>& squares)
    {
        Positions on = 0;
        for (int c = 0; c < Colours; ++c)
            on |= s.colourTiles[c] & squares[c];
        return Everywhere & ~on & ~(Positions { 1 } << s.x);
    }

    // Whether a lock on the cell would part its free neighbours from one another around it: the
    // walls it builds then make passages the tiles cannot pass each other in.
    bool pinches(int cell, Positions locked)
    {
        const int row = cell / Unit1::BoardSide, column = cell % Unit1::BoardSide;
        // The eight around, in turn round the cell; a corner's two sides also touch each other.
        static constexpr int around[8][2]
            = { { -1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 1, -1 }, { 0, -1 }, { -1, -1 } };
        std::array<bool, 8> open {};
        for (int k = 0; k < 8; ++k) {
            const int r = row + around[k][0], c = column + around[k][1];
            open[k] = r >= 0 && r < Unit1::BoardSide && c >= 0 && c < Unit1::BoardSide
                && !(locked >> (r * Unit1::BoardSide + c) & 1);
        }
        std::array<int, 8> group {};
        for (int k = 0; k < 8; ++k)
            group[k] = k;
        auto find = [&group](int k) {
            while (group[k] != k)
                k = group[k] = group[group[k]];
            return k;
        };
        auto join = [&](int a, int b) {
            if (open[a] && open[b])
                group[find(a)] = find(b);
        };
        for (int k = 0; k < 8; ++k)
            join(k, (k + 1) % 8);
        for (int k = 0; k < 8; k += 2)
            join(k, (k + 2) % 8);
        int groups = 0;
        for (int k = 0; k < 8; ++k)
            groups += open[k] && find(k) == k;
        return groups > 1;
    }

    // The tiles off their colour that can never move for good: out of the X's reach through free
    // squares, or in a dead end, a free square with one free neighbour, which the X can only
    // leave the way it came in, putting the tile back. (The centre is the one dead end that the
    // X may enter last.)
    Positions stuck(const State& s, const std::array<Positions, Colours + 1>& squares)
    {
        const Positions free = Everywhere & ~s.locked;
        const Positions off = offColour(s, squares) & free;
        Positions result = off & ~reach(Positions { 1 } << s.x, free);
        for (Positions left = off & ~result & ~squares[Black]; left; left &= left - 1) {
            const int cell = std::countr_zero(left);
            if (std::popcount(tables().around[cell] & free) <= 1)
                result |= Positions { 1 } << cell;
        }
        return result;
    }

    // Each colour's effort: the cheapest assignment of its tiles to its squares, each tile costing
    // by the king-move distance it must go. Kept by where the tiles stand: the boards of a search
    // share most of them.
    class Assignments {
    public:
        explicit Assignments(const std::array<Positions, Colours + 1>& squares)
        {
            for (int c = 0; c < Colours; ++c) {
                int n = 0;
                for (Positions left = squares[c]; left; left &= left - 1)
                    m_squares[c][n++] = static_cast<std::uint8_t>(std::countr_zero(left));
                m_count[c] = n;
            }
            m_slots = std::make_unique<Slot[]>(Size);
        }

        int cost(int colour, Positions tiles)
        {
            const std::uint64_t key = tiles | (std::uint64_t(colour + 1) << Cells);
            std::size_t i = (key * 0x9e3779b97f4a7c15) >> (64 - SizeBits);
            for (;; i = (i + 1) & (Size - 1)) {
                if (m_slots[i].key == key)
                    return m_slots[i].cost;
                if (m_slots[i].key == 0)
                    break;
            }
            if (m_used * 2 > Size) {
                std::fill_n(m_slots.get(), Size, Slot {});
                m_used = 0;
                return cost(colour, tiles);
            }
            const int value = compute(colour, tiles);
            m_slots[i] = { key, static_cast<std::uint16_t>(value) };
            ++m_used;
            return value;
        }

    private:
        // Over subsets of the squares taken: the tiles are given squares in turn.
        int compute(int colour, Positions tiles) const
        {
            const auto& distance = tables().distance;
            const int n = m_count[colour];
            std::array<std::uint8_t, 8> cells {};
            int k = 0;
            for (Positions left = tiles; left && k < 8; left &= left - 1)
                cells[k++] = static_cast<std::uint8_t>(std::countr_zero(left));
            std::array<int, 1 << 7> best {};
            best.fill(std::numeric_limits<int>::max() / 2);
            best[0] = 0;
            for (int taken = 0; taken < (1 << n); ++taken) {
                const int t = std::popcount(static_cast<unsigned>(taken));
                if (t >= n)
                    continue;
                for (int s = 0; s < n; ++s)
                    if (!(taken & (1 << s)))
                        best[taken | (1 << s)] = std::min(best[taken | (1 << s)],
                            best[taken] + weight(distance[cells[t]][m_squares[colour][s]]));
            }
            return best[(1 << n) - 1];
        }

        // A tile that must go far counts for more than the sum of its steps, so that the search
        // will disturb a few placed tiles to carry it a step: 1, 3, 6, 10, ... for 1, 2, 3, 4 ...
        static int weight(int d) { return d * (d + 1) / 2; }

        struct Slot {
            std::uint64_t key = 0;
            std::uint16_t cost = 0;
        };
        static constexpr int SizeBits = 15;
        static constexpr std::size_t Size = std::size_t { 1 } << SizeBits;
        std::array<std::array<std::uint8_t, 7>, Colours> m_squares {};
        std::array<int, Colours> m_count {};
        std::unique_ptr<Slot[]> m_slots;
        std::size_t m_used = 0;
    };

    // A set of board hashes, open-addressed; it grows as a search goes on.
    class Seen {
    public:
        // False if the hash was there already.
        bool insert(std::uint64_t hash)
        {
            hash |= 1; // 0 marks a free slot
            if (m_used * 2 >= m_slots.size())
                grow();
            std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = (hash * 0x9e3779b97f4a7c15) >> 20 & mask;; i = (i + 1) & mask) {
                if (m_slots[i] == hash)
                    return false;
                if (m_slots[i] == 0) {
                    m_slots[i] = hash;
                    ++m_used;
                    return true;
                }
            }
        }

        std::size_t size() const { return m_used; }

    private:
        void grow()
        {
            std::vector<std::uint64_t> old(std::max<std::size_t>(m_slots.size() * 2, 1 << 14), 0);
            old.swap(m_slots);
            m_used = 0;
            for (std::uint64_t h : old)
                if (h)
                    insert(h);
        }

        std::vector<std::uint64_t> m_slots;
        std::size_t m_used = 0;
    };

    struct Candidate {
        std::uint32_t parent;
        std::uint32_t score;
        std::uint64_t hash;
        std::uint8_t cell;
        std::uint8_t cost;
        bool locks;
    };

    // The widest beam: 8 moves from each of its boards fill a few megabytes.
    constexpr int MostWidth = 1 << 13;
    // The most boards a search may have tried and still say that it tried them all.
    constexpr std::size_t MostExhausted = 500'000;

    // What a pinching lock counts for in the beam, in steps of distance.
    constexpr int PinchPenalty = 6;

    struct Step {
        std::uint32_t parent;
        std::uint8_t cell;
    };

    class Search {
    public:
        Search(const State& root, const std::array<Positions, Colours + 1>& squares, Positions tested)
            : m_root(root)
            , m_squares(squares)
            , m_tested(tested)
            , m_assignments(squares)
        {
            for (int c = 0; c < Colours; ++c) {
                m_root.cost[c] = static_cast<std::uint8_t>(m_assignments.cost(c, m_root.colourTiles[c]));
                m_root.distance = static_cast<std::uint16_t>(m_root.distance + m_root.cost[c]);
            }
        }

        int rootDistance() const { return m_root.distance; }

        enum class End {
            Found, // a solution
            Exhausted, // every board the moves reach was kept and tried, and none is solved
            Cut, // boards were dropped, or the depth, the budget or a cancel ended it
        };

        // One beam of the given width.
        End run(int width, int depthLimit, std::int64_t& budget, const Limits& limits,
            std::chrono::steady_clock::time_point deadline)
        {
            const Tables& t = tables();
            Seen seen;
            seen.insert(m_root.hash);
            std::vector<State> beam { m_root };
            std::vector<std::vector<Step>> steps;
            std::vector<Candidate> candidates;
            m_dropped = false;
            for (int depth = 1; depth <= depthLimit && budget > 0; ++depth) {
                if (limits.stop.stop_requested() || std::chrono::steady_clock::now() > deadline) {
                    budget = 0;
                    break;
                }
                candidates.clear();
                for (std::uint32_t i = 0; i < beam.size(); ++i) {
                    const State& s = beam[i];
                    for (int k = 0; k < t.neighbourCount[s.x]; ++k) {
                        const int cell = t.neighbours[s.x][k];
                        if (s.locked >> cell & 1)
                            continue;
                        --budget;
                        const int c = s.tile[cell];
                        const Positions moved = (Positions { 1 } << cell) | (Positions { 1 } << s.x);
                        const int cost = m_assignments.cost(c, s.colourTiles[c] ^ moved);
                        const int distance = s.distance - s.cost[c] + cost;
                        std::uint64_t hash = s.hash ^ t.tileKey[s.x][Black] ^ t.tileKey[s.x][c]
                            ^ t.tileKey[cell][c] ^ t.tileKey[cell][Black];
                        const bool locks = (m_tested >> s.x & 1) && (m_squares[c] >> s.x & 1);
                        if (locks)
                            hash ^= t.lockKey[s.x];
                        if (!seen.insert(hash))
                            continue;
                        const int penalty = locks && pinches(s.x, s.locked) ? PinchPenalty : 0;
                        const Candidate candidate { i,
                            static_cast<std::uint32_t>(distance + penalty) << 20
                                | static_cast<std::uint32_t>(hash & 0xfffff),
                            hash, static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(cost), locks };
                        if (distance == 0) {
                            steps.push_back({ { i, candidate.cell } });
                            record(steps, 0);
                            return End::Found;
                        }
                        if (locks && stuck(apply(s, candidate), m_squares))
                            continue;
                        candidates.push_back(candidate);
                    }
                }
                // A claim that every board was tried is kept to what a check can try again.
                if (candidates.empty())
                    return m_dropped || seen.size() > MostExhausted ? End::Cut : End::Exhausted;
                m_dropped = m_dropped || candidates.size() > static_cast<std::size_t>(width);
                const auto kept = std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(width));
                std::nth_element(candidates.begin(),
                    candidates.begin() + static_cast<std::ptrdiff_t>(kept) - 1, candidates.end(),
                    [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
                candidates.resize(kept);
                std::vector<State> next;
                next.reserve(kept);
                std::vector<Step> layer;
                layer.reserve(kept);
                std::size_t bestIndex = 0;
                for (const Candidate& candidate : candidates) {
                    next.push_back(apply(beam[candidate.parent], candidate));
                    layer.push_back({ candidate.parent, candidate.cell });
                    if (next.back().distance < next[bestIndex].distance)
                        bestIndex = next.size() - 1;
                }
                steps.push_back(std::move(layer));
                if (next[bestIndex].distance < m_bestDistance) {
                    m_bestDistance = next[bestIndex].distance;
                    record(steps, bestIndex);
                }
                beam = std::move(next);
            }
            return End::Cut;
        }

        // Whether the last run dropped boards for want of room.
        bool dropped() const { return m_dropped; }

        // The solution of the last run that found one, else the path to the nearest board seen.
        const std::vector<Position>& plan() const { return m_plan; }

    private:
        State apply(const State& s, const Candidate& move) const
        {
            State n = s;
            const int c = s.tile[move.cell];
            n.tile[s.x] = static_cast<std::uint8_t>(c);
            n.tile[move.cell] = Black;
            n.colourTiles[c] ^= (Positions { 1 } << move.cell) | (Positions { 1 } << s.x);
            n.distance = static_cast<std::uint16_t>(s.distance - s.cost[c] + move.cost);
            n.cost[c] = move.cost;
            if (move.locks)
                n.locked |= Positions { 1 } << s.x;
            n.hash = move.hash;
            n.x = move.cell;
            return n;
        }

        void record(const std::vector<std::vector<Step>>& steps, std::size_t index)
        {
            m_plan.assign(steps.size(), 0);
            for (std::size_t depth = steps.size(); depth-- > 0;) {
                const Step& step = steps[depth][index];
                m_plan[depth] = positionOf(step.cell);
                index = step.parent;
            }
        }

        State m_root;
        std::array<Positions, Colours + 1> m_squares;
        Positions m_tested;
        Assignments m_assignments;
        std::vector<Position> m_plan;
        int m_bestDistance = std::numeric_limits<int>::max();
        bool m_dropped = false;
    };

    // The ring-by-ring method a player uses, for a board without locks: each square from the edge
    // in gets the nearest tile of its colour, carried a step at a time by bringing the X round in
    // front of it; the five squares left at the centre are finished by trying every way. Sure,
    // and about twice as long as the beam's solutions: the beam must beat it to be used.
    class Rings {
    public:
        Rings(const State& s, const std::array<Positions, Colours + 1>& squares)
            : m_tile(s.tile)
            , m_x(s.x)
        {
            for (std::size_t c = 0; c < squares.size(); ++c)
                for (Positions left = squares[c]; left; left &= left - 1)
                    m_square[std::countr_zero(left)] = static_cast<std::uint8_t>(c);
        }

        // False when a step finds no way; the moves are then of no use.
        bool solve()
        {
            Positions placed = 0;
            for (int target : order()) {
                if (m_tile[target] != m_square[target] && !bring(target, placed))
                    return false;
                placed |= Positions { 1 } << target;
            }
            return finish(Everywhere & ~placed);
        }

        const std::vector<Position>& moves() const { return m_moves; }

    private:
        // The outer ring, then the next, clockwise from their top-left corners, and the first
        // half of the ring round the centre.
        static std::vector<int> order()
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
        static std::vector<int> path(int from, int to, Positions through)
        {
            const Tables& t = tables();
            std::array<int, Cells> parent {};
            parent.fill(-1);
            parent[from] = from;
            std::array<int, Cells> queue {};
            int head = 0, tail = 0;
            queue[tail++] = from;
            while (head < tail && parent[to] < 0) {
                const int at = queue[head++];
                for (int k = 0; k < t.neighbourCount[at]; ++k) {
                    const int next = t.neighbours[at][k];
                    if (parent[next] < 0 && (through >> next & 1)) {
                        parent[next] = at;
                        queue[tail++] = next;
                    }
                }
            }
            std::vector<int> cells;
            if (parent[to] < 0)
                return cells;
            for (int at = to; at != from; at = parent[at])
                cells.push_back(at);
            std::reverse(cells.begin(), cells.end());
            return cells;
        }

        void click(int cell)
        {
            m_tile[m_x] = m_tile[cell];
            m_tile[cell] = Black;
            m_x = cell;
            m_moves.push_back(positionOf(cell));
        }

        // Carries the nearest tile of the target's colour there, without touching the placed ones.
        bool bring(int target, Positions placed)
        {
            const Positions open = Everywhere & ~placed;
            int from = -1;
            std::size_t nearest = Cells + 1;
            for (int cell = 0; cell < Cells; ++cell)
                if ((open >> cell & 1) && m_tile[cell] == m_square[target]) {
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
                    const std::vector<int> way = path(m_x, next, open & ~(Positions { 1 } << at));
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

        // Every order of the tiles left on the given cells, nearest first, until they are all home.
        bool finish(Positions cells)
        {
            std::vector<int> list;
            for (Positions left = cells; left; left &= left - 1)
                list.push_back(std::countr_zero(left));
            auto key = [&list](const std::array<std::uint8_t, Cells>& tile) {
                std::uint32_t k = 0;
                for (int cell : list)
                    k = k << 3 | tile[cell];
                return k;
            };
            std::uint32_t goal = 0;
            for (int cell : list)
                goal = goal << 3 | m_square[cell];
            struct Seen {
                std::uint32_t parent;
                int cell;
            };
            std::unordered_map<std::uint32_t, Seen> seen;
            std::vector<std::uint32_t> queue { key(m_tile) };
            seen[queue.front()] = { queue.front(), -1 };
            auto decode = [&list](std::uint32_t k, std::array<std::uint8_t, Cells>& tile) {
                for (std::size_t i = list.size(); i-- > 0; k >>= 3)
                    tile[list[i]] = static_cast<std::uint8_t>(k & 7);
            };
            std::array<std::uint8_t, Cells> tile = m_tile;
            for (std::size_t head = 0; head < queue.size() && !seen.count(goal); ++head) {
                decode(queue[head], tile);
                const int x
                    = *std::find_if(list.begin(), list.end(), [&tile](int c) { return tile[c] == Black; });
                for (int cell : list)
                    if (Unit1::Touching(positionOf(x), positionOf(cell))) {
                        std::swap(tile[x], tile[cell]);
                        if (seen.try_emplace(key(tile), Seen { queue[head], cell }).second)
                            queue.push_back(key(tile));
                        std::swap(tile[x], tile[cell]);
                    }
            }
            if (!seen.count(goal))
                return false;
            std::vector<int> clicks;
            for (std::uint32_t k = goal; seen[k].cell >= 0; k = seen[k].parent)
                clicks.push_back(seen[k].cell);
            std::reverse(clicks.begin(), clicks.end());
            for (int cell : clicks)
                click(cell);
            return true;
        }

        std::array<std::uint8_t, Cells> m_tile;
        std::array<std::uint8_t, Cells> m_square {};
        int m_x;
        std::vector<Position> m_moves;
    };

    // The board's squares by colour, and its state; false for a board that is not the game's.
    bool read(const Board& board, std::array<Positions, Colours + 1>& squares, State& state)
    {
        if (board.squares.size() != std::size_t(Cells) || board.tiles.size() != std::size_t(Cells))
            return false;
        const Tables& t = tables();
        std::array<int, Colours + 1> balance {};
        squares = {};
        for (int cell = 0; cell < Cells; ++cell) {
            const int square = colourIndex(board.squares[std::size_t(cell)]);
            const int tile = colourIndex(board.tiles[std::size_t(cell)]);
            if (square < 0 || tile < 0)
                return false;
            ++balance[square];
            --balance[tile];
            squares[square] |= Positions { 1 } << cell;
            state.tile[cell] = static_cast<std::uint8_t>(tile);
            state.hash ^= t.tileKey[cell][tile];
            if (tile == Black)
                state.x = static_cast<std::uint8_t>(cell);
            else
                state.colourTiles[tile] |= Positions { 1 } << cell;
        }
        if (std::any_of(balance.begin(), balance.end(), [](int b) { return b != 0; })
            || std::popcount(squares[Black]) != 1)
            return false;
        state.locked = board.locked & Everywhere & ~(Positions { 1 } << state.x);
        for (int cell = 0; cell < Cells; ++cell)
            if (state.locked >> cell & 1)
                state.hash ^= t.lockKey[cell];
        return true;
    }

    // The moves up to the first that solves the board; none if they never do.
    std::vector<Position> firstSolved(const Board& board, std::vector<Position> moves)
    {
        Board b = board;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (!play(b, moves[i]))
                break;
            if (isSolved(b)) {
                moves.resize(i + 1);
                return moves;
            }
        }
        return {};
    }

} // namespace

bool isSolved(const Board& board)
{
    return board.squares.size() == std::size_t(Cells) && board.squares == board.tiles;
}

Position stuckTile(const Board& board)
{
    std::array<Positions, Colours + 1> squares {};
    State state;
    if (!read(board, squares, state))
        return 0;
    const Positions tiles = stuck(state, squares);
    return tiles ? positionOf(std::countr_zero(tiles)) : 0;
}

bool play(Board& board, Position click)
{
    const auto x = board.tiles.find('X');
    if (x == std::string::npos || click < 1 || click > Cells || (board.locked & bit(click))
        || !Unit1::Touching(positionOf(static_cast<int>(x)), click))
        return false;
    const Position from = positionOf(static_cast<int>(x));
    std::swap(board.tiles[x], board.tiles[click - 1]);
    if ((board.tested & bit(from)) && board.tiles[x] == board.squares[x])
        board.locked |= bit(from);
    return true;
}

Positions testedAt(int level, const Unit1::ByPosition<std::uint8_t>& order)
{
    Positions tested = 0;
    if (level >= 1 && level <= 3)
        for (int e = 1; e <= 10 * level; ++e)
            if (order[static_cast<Position>(e)] != Unit1::Centre)
                tested |= bit(order[static_cast<Position>(e)]);
    if (level == 4)
        tested = Everywhere & ~bit(Unit1::Centre);
    return tested;
}

Answer solve(const Board& board, const Limits& limits)
{
    Answer answer;
    std::array<Positions, Colours + 1> squares {};
    State root;
    if (!read(board, squares, root)) {
        answer.outcome = Outcome::NoSolution;
        answer.proof = Proof::NotTheGamesBoard;
        return answer;
    }
    if (isSolved(board)) {
        answer.outcome = Outcome::Solved;
        return answer;
    }
    if (const Positions tiles = stuck(root, squares)) {
        answer.outcome = Outcome::NoSolution;
        answer.proof = Proof::StuckTile;
        answer.stuck = positionOf(std::countr_zero(tiles));
        return answer;
    }
    // Without locks the ring-by-ring method always finishes: the beam must then beat it, and gets
    // one try.
    std::vector<Position> sure;
    if (board.tested == 0 && root.locked == 0) {
        Rings rings(root, squares);
        if (rings.solve())
            sure = firstSolved(board, rings.moves());
    }
    if (limits.width == 0) {
        answer.outcome = sure.empty() ? Outcome::Undecided : Outcome::Solution;
        answer.moves = sure;
        return answer;
    }
    Search search(root, squares, board.tested & ~bit(Unit1::Centre));
    std::int64_t budget = 2'500'000;
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    const int depthLimit = sure.empty() ? 8 * search.rootDistance() + 200 : static_cast<int>(sure.size()) - 1;
    // Wider each time, while a try drops boards for want of room and the budget lasts.
    for (int width = std::clamp(limits.width, 1, MostWidth); budget > 0;
         width = std::min(2 * width, MostWidth)) {
        const Search::End end = search.run(width, depthLimit, budget, limits, deadline);
        if (end == Search::End::Found) {
            answer.outcome = Outcome::Solution;
            answer.moves = search.plan();
            return answer;
        }
        if (end == Search::End::Exhausted && sure.empty()) {
            answer.outcome = Outcome::NoSolution;
            answer.proof = Proof::EveryBoardTried;
            return answer;
        }
        if (!sure.empty() || !search.dropped() || width == MostWidth)
            break;
    }
    if (!sure.empty()) {
        answer.outcome = Outcome::Solution;
        answer.moves = sure;
        return answer;
    }
    answer.outcome = Outcome::Undecided;
    return answer;
}

} // namespace solver
