#include "game/solver/proofs.h"

#include "game/colours.h"

#include <algorithm>
#include <vector>

namespace solver::internal {

namespace {

    // The tiles of each colour on the given cells.
    std::array<int, Colours> tileCounts(const State& s, Positions cells)
    {
        std::array<int, Colours> counts {};
        for (int c = 0; c < Colours; ++c)
            counts[std::size_t(c)] = countOf(s.colourTiles[std::size_t(c)] & cells);
        return counts;
    }

    std::array<int, Colours> squareCounts(const Squares& squares, Positions cells)
    {
        std::array<int, Colours> counts {};
        for (int c = 0; c < Colours; ++c)
            counts[std::size_t(c)] = countOf(squares[std::size_t(c)] & cells);
        return counts;
    }

    // No tile crosses a free square that alone joins a pocket of free squares to the rest: the
    // tile would stand on it with the X on the side it came from. The X crosses, but leaves with
    // the tile it took out, so the pocket's tiles (and the cut's, while the X is inside) stay
    // the pocket's for good. Solved, they are its squares' colours; with the centre inside, the X
    // came last, and the tile it took out stands on the cut.
    bool pocketHolds(const State& s, const Squares& squares, int cut, Positions pocket)
    {
        const bool xInside = pocket >> s.x & 1;
        const std::array<int, Colours> tiles = tileCounts(s, xInside ? pocket | cellBit(cut) : pocket);
        std::array<int, Colours> wanted = squareCounts(squares, pocket);
        if (pocket >> CentreCell & 1)
            for (int c = 0; c < Colours; ++c)
                wanted[std::size_t(c)] += squares[std::size_t(c)] >> cut & 1;
        return tiles == wanted;
    }

    // For each free cell that parts the free ones, the parts it leaves: a tile crosses no such
    // cell (see pocketHolds), so a tile may go only where the cut leaves it, and onto the cut.
    struct Cuts {
        std::array<std::uint8_t, Cells> cell {};
        std::array<std::array<Positions, 8>, Cells> parts {};
        std::array<std::uint8_t, Cells> partCount {};
        int count = 0;

        // Where a tile on the cell may go, as far as the cuts say.
        Positions allowed(int from) const
        {
            Positions cells = Everywhere;
            for (int k = 0; k < count; ++k) {
                const int cut = this->cell[std::size_t(k)];
                if (cut == from)
                    continue;
                for (int p = 0; p < partCount[std::size_t(k)]; ++p)
                    if (parts[std::size_t(k)][std::size_t(p)] >> from & 1)
                        cells &= parts[std::size_t(k)][std::size_t(p)] | cellBit(cut);
            }
            return cells;
        }
    };

    // Fills cuts in place: the searches ask so often that a copy of them costs.
    void findCuts(Positions free, Cuts& cuts)
    {
        cuts.count = 0;
        // Free squares in more than one piece make every square a cut of theirs.
        const bool whole = reach(cellBit(firstCell(free)), free) == free;
        for (Positions left = free; left; left &= left - 1) {
            const int cut = firstCell(left);
            const Positions rest = free & ~cellBit(cut);
            const Positions touching = tables().around[std::size_t(cut)] & rest;
            // Neighbours that touch one another round the cell keep the rest in one piece.
            if (!touching || (whole && reach(cellBit(firstCell(touching)), touching) == touching)
                || reach(cellBit(firstCell(touching)), rest) == rest)
                continue;
            const auto k = std::size_t(cuts.count++);
            cuts.cell[k] = static_cast<std::uint8_t>(cut);
            cuts.partCount[k] = 0;
            for (Positions parts = rest; parts && cuts.partCount[k] < 8;) {
                const Positions part = reach(cellBit(firstCell(parts)), rest);
                parts &= ~part;
                cuts.parts[k][cuts.partCount[k]++] = part;
            }
        }
    }

    Disproof pocketProof(const State& s, const Squares& squares, const Cuts& cuts)
    {
        for (int k = 0; k < cuts.count; ++k)
            for (int p = 0; p < cuts.partCount[std::size_t(k)]; ++p) {
                const int cut = cuts.cell[std::size_t(k)];
                const Positions pocket = cuts.parts[std::size_t(k)][std::size_t(p)];
                if (!pocketHolds(s, squares, cut, pocket)) {
                    Disproof d;
                    d.proof = Proof::Pocket;
                    d.cut = positionOf(cut);
                    d.pocket = pocket;
                    return d;
                }
            }
        return {};
    }

    // Whether the tiles can each be given a square of their own, from the squares each can
    // reach: augmenting paths, seven tiles at most.
    bool matchable(const std::array<Positions, 8>& reachable, int tiles)
    {
        std::array<int, Cells> owner {};
        owner.fill(-1);
        for (int t = 0; t < tiles; ++t) {
            Positions tried = 0;
            auto augment = [&](auto&& self, int tile) -> bool {
                for (Positions left = reachable[std::size_t(tile)] & ~tried; left; left &= left - 1) {
                    const int cell = firstCell(left);
                    tried |= cellBit(cell);
                    if (owner[std::size_t(cell)] < 0 || self(self, owner[std::size_t(cell)])) {
                        owner[std::size_t(cell)] = tile;
                        return true;
                    }
                }
                return false;
            };
            if (!augment(augment, t))
                return false;
        }
        return true;
    }

    // A tile locks on the first tested square of its colour that it steps on: each tile reaches
    // only the squares of its colour inside the region it can cross, and the tested ones on its
    // rim. If the colour's tiles cannot share those out, one of them never gets home.
    Disproof colourProof(const State& s, const Squares& squares, Positions tested, const Cuts& cuts)
    {
        const Positions free = Everywhere & ~s.locked;
        for (int c = 0; c < Colours; ++c) {
            const Positions mine = squares[std::size_t(c)] & free;
            const Positions stops = locksOn(tested, mine);
            std::array<Positions, 8> reachable {};
            // A tile inside a region found for another, with the same cells allowed, reaches
            // what that one reaches: most boards have few regions for many tiles.
            std::array<Positions, 8> regions {};
            std::array<Positions, 8> alloweds {};
            int n = 0;
            for (Positions left = s.colourTiles[std::size_t(c)] & free; left; left &= left - 1) {
                const int from = firstCell(left);
                const Positions allowed = free & cuts.allowed(from);
                int same = 0;
                while (same < n
                    && !(alloweds[std::size_t(same)] == allowed && (regions[std::size_t(same)] >> from & 1)))
                    ++same;
                const auto k = std::size_t(n++);
                if (same < int(k)) {
                    reachable[k] = reachable[std::size_t(same)];
                    regions[k] = regions[std::size_t(same)];
                    alloweds[k] = allowed;
                    continue;
                }
                const Positions region = reach(cellBit(from), allowed & ~stops);
                // From a tile on a square that stops it, the region joins what that square parts.
                regions[k] = stops >> from & 1 ? 0 : region;
                alloweds[k] = allowed;
                reachable[k] = (region | (grow(region) & stops & allowed)) & mine;
            }
            if (!matchable(reachable, n)) {
                Disproof d;
                d.proof = Proof::ColourCount;
                d.colour = Unit1::ColourCodes[std::size_t(c)];
                return d;
            }
        }
        return {};
    }

    // A region of free squares walled in but for tested squares of a colour that no tile of it
    // stands on: a tile of the colour that leaves it locks on one of them, and none comes in, as
    // it would lock there first. Solved, its tiles of the colour beyond its squares of it have
    // left, each shutting one way out: with at least as many of them as ways out, the last leaves
    // the X shut inside, away from the centre.
    Disproof shutInProof(const State& s, const Squares& squares, Positions tested)
    {
        const Positions free = Everywhere & ~s.locked;
        for (int c = 0; c < Colours; ++c) {
            const Positions gates
                = free & locksOn(tested, squares[std::size_t(c)]) & ~s.colourTiles[std::size_t(c)];
            const Positions rest = free & ~gates;
            for (Positions left = rest; left;) {
                const Positions region = reach(cellBit(firstCell(left)), rest);
                left &= ~region;
                const int leaving = countOf(s.colourTiles[std::size_t(c)] & region)
                    - countOf(squares[std::size_t(c)] & region);
                if (!(region >> CentreCell & 1) && leaving > 0 && leaving >= countOf(grow(region) & gates)) {
                    Disproof d;
                    d.proof = Proof::ShutIn;
                    d.pocket = region;
                    d.colour = Unit1::ColourCodes[std::size_t(c)];
                    return d;
                }
            }
        }
        return {};
    }

    // The regions tried: at most this many squares, and at most this many with the squares beside
    // them.
    constexpr int MostRegionSquares = 8;
    constexpr int MostRegionCells = 10;

    enum class RegionEnd { Finished, Never, TooMany };

    // Every board the region and the free squares beside it can make, breadth first. The rest of
    // the board is any tiles it holds: where a square beside the region touches it, the X may
    // step out there and bring in any tile of those, or step in from it and take a tile out. A
    // board of the search holds four bits a square, its colour (the X's black) and whether it
    // locked, from bit 1 up (a HashSet keeps bit 0 for its own mark), and the top bit for the X
    // outside.
    class RegionSearch {
    public:
        RegionSearch(const State& s, const Squares& squares, Positions tested, Positions region)
        {
            const Positions free = Everywhere & ~s.locked;
            listCells(grow(region) & free);
            describeCells(squares, tested, region, free);
            for (int c = 0; c < Colours; ++c)
                m_free[std::size_t(c)] = countOf(s.colourTiles[std::size_t(c)] & free);
            m_start = startBoard(s, grow(region) & free);
        }

        RegionEnd run(std::size_t most, const Deadline& deadline)
        {
            if (finished(m_start))
                return RegionEnd::Finished;
            m_seen.insert(m_start);
            m_queue.assign(1, m_start);
            for (std::size_t head = 0; head < m_queue.size(); ++head) {
                if (m_queue.size() > most || ((head & (DeadlineEvery - 1)) == 0 && deadline.passed()))
                    return RegionEnd::TooMany;
                if (expand(m_queue[head]))
                    return RegionEnd::Finished;
            }
            return RegionEnd::Never;
        }

    private:
        using Packed = std::uint64_t;
        static constexpr Packed Out = Packed { 1 } << 63;

        void listCells(Positions cells)
        {
            for (Positions left = cells; left; left &= left - 1)
                m_cell[std::size_t(m_count++)] = firstCell(left);
        }

        // Which cells touch, their squares' colours, where a tile locks, which are the region's
        // and which of the others touch the rest of the board.
        void describeCells(const Squares& squares, Positions tested, Positions region, Positions free)
        {
            const Positions cells = grow(region) & free;
            for (int i = 0; i < m_count; ++i) {
                const int at = m_cell[std::size_t(i)];
                for (int j = 0; j < m_count; ++j)
                    if (tables().around[std::size_t(at)] >> m_cell[std::size_t(j)] & 1)
                        m_touching[std::size_t(i)] |= std::uint16_t(1u << j);
                for (int c = 0; c < Colours; ++c)
                    if (squares[std::size_t(c)] >> at & 1)
                        m_square[std::size_t(i)] = static_cast<std::uint8_t>(c);
                m_locks[std::size_t(i)] = locksOn(tested, positionOf(at), true);
                if (region >> at & 1)
                    m_inside |= std::uint16_t(1u << i);
                else if (tables().around[std::size_t(at)] & free & ~cells)
                    m_open |= std::uint16_t(1u << i);
            }
        }

        // Every square starts unlocked, a tile standing free on its tested square among them.
        Packed startBoard(const State& s, Positions cells) const
        {
            Packed start = cells >> s.x & 1 ? 0 : Out;
            for (int i = 0; i < m_count; ++i)
                start |= Packed(s.tile[std::size_t(m_cell[std::size_t(i)])]) << (1 + 4 * i);
            return start;
        }

        static int tileAt(Packed board, int i) { return int(board >> (1 + 4 * i) & 7); }
        static bool lockedAt(Packed board, int i) { return (board >> (4 + 4 * i) & 1) != 0; }

        // The board with the tile on the cell, locked where the lock rule says.
        Packed put(Packed board, int i, int tile) const
        {
            const bool lock = tile != Black && m_locks[std::size_t(i)] && m_square[std::size_t(i)] == tile;
            board &= ~(Packed { 15 } << (1 + 4 * i));
            return board | Packed(tile | (lock ? 8 : 0)) << (1 + 4 * i);
        }

        bool finished(Packed board) const
        {
            for (int i = 0; i < m_count; ++i)
                if ((m_inside >> i & 1) && tileAt(board, i) != m_square[std::size_t(i)])
                    return false;
            return true;
        }

        // True if the board is finished; else queued, unless it was seen before.
        bool visit(Packed next)
        {
            if (finished(next))
                return true;
            if (m_seen.insert(next))
                m_queue.push_back(next);
            return false;
        }

        // Visits the boards one step makes from this one; true if one is finished.
        bool expand(Packed board)
        {
            std::array<int, Colours> outside = m_free;
            int x = -1;
            for (int i = 0; i < m_count; ++i) {
                const int tile = tileAt(board, i);
                if (tile == Black)
                    x = i;
                else
                    --outside[std::size_t(tile)];
            }
            if (x < 0)
                return stepIn(board);
            return stepWithin(board, x) || ((m_open >> x & 1) && stepOut(board, x, outside));
        }

        // The X, outside, comes in over an open cell, taking its tile out.
        bool stepIn(Packed board)
        {
            for (int i = 0; i < m_count; ++i)
                if ((m_open >> i & 1) && !lockedAt(board, i) && visit(put(board & ~Out, i, Black)))
                    return true;
            return false;
        }

        bool stepWithin(Packed board, int x)
        {
            for (int j = 0; j < m_count; ++j)
                if ((m_touching[std::size_t(x)] >> j & 1) && j != x && !lockedAt(board, j)
                    && visit(put(put(board, x, tileAt(board, j)), j, Black)))
                    return true;
            return false;
        }

        // The X steps out from an open cell, bringing in any tile the rest of the board holds.
        bool stepOut(Packed board, int x, const std::array<int, Colours>& outside)
        {
            for (int c = 0; c < Colours; ++c)
                if (outside[std::size_t(c)] > 0 && visit(put(board, x, c) | Out))
                    return true;
            return false;
        }

        std::array<int, MostRegionCells> m_cell {};
        int m_count = 0;
        std::array<std::uint16_t, MostRegionCells> m_touching {};
        std::array<std::uint8_t, MostRegionCells> m_square {};
        std::array<bool, MostRegionCells> m_locks {};
        std::uint16_t m_open = 0; // beside the region and touching the rest
        std::uint16_t m_inside = 0;
        std::array<int, Colours> m_free {}; // the free tiles of each colour, the region's among them
        Packed m_start = 0;
        HashSet m_seen;
        std::vector<Packed> m_queue;
    };

    // Boards kept whole, each found once, with the board each was found from. A board takes
    // three words: three bits a cell, the colour of its tile, or 7 for the X's cell and for a
    // locked tile, whose colour is its square's; then where the X stands. Above those bits the
    // last word holds whether the board is dead and the index of the board it came from.
    class WholeBoards {
    public:
        explicit WholeBoards(const Squares& squares)
        {
            for (int c = 0; c <= Colours; ++c)
                for (Positions left = squares[std::size_t(c)]; left; left &= left - 1)
                    m_square[std::size_t(firstCell(left))] = static_cast<std::uint8_t>(c);
        }

        std::size_t size() const { return m_boards.size(); }

        void addRoot(const State& s)
        {
            Words words {};
            for (int cell = 0; cell < Cells; ++cell)
                put(words, cell, s.locked >> cell & 1 ? Black : s.tile[std::size_t(cell)]);
            words[2] |= std::uint64_t { s.x } << XShift;
            insert(words, 0);
        }

        // Adds the board a move makes from the one at from, unless it was there already: the X's
        // cell takes the tile, locked or not, and the tile's cell the X.
        bool addMove(std::size_t from, const State& before, const State& after)
        {
            Words words = m_boards[from];
            words[2] &= KeyMask & ~(std::uint64_t { 63 } << XShift);
            put(words, before.x, after.locked >> before.x & 1 ? Black : after.tile[before.x]);
            put(words, after.x, Black);
            words[2] |= std::uint64_t { after.x } << XShift;
            return insert(words, from);
        }

        void markDead(std::size_t index) { m_boards[index][2] |= DeadBit; }
        bool dead(std::size_t index) const { return (m_boards[index][2] & DeadBit) != 0; }
        std::size_t parent(std::size_t index) const { return std::size_t(m_boards[index][2] >> ParentShift); }
        int x(std::size_t index) const { return int(m_boards[index][2] >> XShift & 63); }

        State state(std::size_t index) const
        {
            const Words& words = m_boards[index];
            State s;
            s.x = static_cast<std::uint8_t>(x(index));
            for (int cell = 0; cell < Cells; ++cell) {
                int tile = int(words[std::size_t(cell / CellsPerWord)] >> (3 * (cell % CellsPerWord)) & 7);
                if (cell == s.x)
                    tile = Black;
                else if (tile == Black) {
                    s.locked |= cellBit(cell);
                    tile = m_square[std::size_t(cell)];
                }
                s.tile[std::size_t(cell)] = static_cast<std::uint8_t>(tile);
                if (tile != Black)
                    s.colourTiles[std::size_t(tile)] |= cellBit(cell);
            }
            return s;
        }

    private:
        using Words = std::array<std::uint64_t, 3>;
        static constexpr int CellsPerWord = 21;
        static constexpr int XShift = 3 * (Cells - 2 * CellsPerWord);
        static constexpr std::uint64_t KeyMask = (std::uint64_t { 1 } << (XShift + 6)) - 1;
        static constexpr std::uint64_t DeadBit = KeyMask + 1;
        static constexpr int ParentShift = XShift + 7;

        static void put(Words& words, int cell, std::uint64_t code)
        {
            const int shift = 3 * (cell % CellsPerWord);
            std::uint64_t& word = words[std::size_t(cell / CellsPerWord)];
            word = (word & ~(std::uint64_t { 7 } << shift)) | code << shift;
        }

        bool insert(Words words, std::size_t from)
        {
            if (m_boards.size() * 2 >= m_slots.size())
                grow();
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = slotOf(words) & mask;; i = (i + 1) & mask) {
                if (m_slots[i] == 0) {
                    words[2] |= std::uint64_t(from) << ParentShift;
                    m_boards.push_back(words);
                    m_slots[i] = static_cast<std::uint32_t>(m_boards.size());
                    return true;
                }
                const Words& there = m_boards[m_slots[i] - 1];
                if (there[0] == words[0] && there[1] == words[1] && (there[2] & KeyMask) == words[2])
                    return false;
            }
        }

        static std::size_t slotOf(const Words& words)
        {
            std::uint64_t h = words[0] * 0x9e3779b97f4a7c15 ^ words[1] * 0xbf58476d1ce4e5b9
                ^ (words[2] & KeyMask) * 0x94d049bb133111eb;
            h ^= h >> 31;
            return std::size_t(h * 0x9e3779b97f4a7c15 >> 20);
        }

        void grow()
        {
            m_slots.assign(std::max<std::size_t>(m_slots.size() * 2, std::size_t { 1 } << 12), 0);
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t b = 0; b < m_boards.size(); ++b) {
                std::size_t i = slotOf(m_boards[b]) & mask;
                while (m_slots[i])
                    i = (i + 1) & mask;
                m_slots[i] = static_cast<std::uint32_t>(b + 1);
            }
        }

        std::array<std::uint8_t, Cells> m_square {};
        std::vector<Words> m_boards;
        std::vector<std::uint32_t> m_slots; // a board's index and 1, or 0 for a free slot
    };

} // namespace

std::vector<Positions> smallRegions(const State& s, const Squares& squares)
{
    const Positions free = Everywhere & ~s.locked;
    std::vector<Positions> regions;
    auto consider = [&](Positions cut) {
        const Positions rest = free & ~cut;
        for (Positions left = rest; left;) {
            const Positions region = reach(cellBit(firstCell(left)), rest);
            left &= ~region;
            if ((region >> CentreCell & 1) || countOf(region) > MostRegionSquares
                || countOf(grow(region) & free) > MostRegionCells
                || std::find(regions.begin(), regions.end(), region) != regions.end())
                continue;
            // Tiles that already fit the region's squares seldom fail to finish it.
            if (tileCounts(s, region) != squareCounts(squares, region))
                regions.push_back(region);
        }
    };
    for (Positions a = free; a; a &= a - 1) {
        consider(a & -a);
        for (Positions b = a & (a - 1); b; b &= b - 1) {
            consider((a & -a) | (b & -b));
            for (Positions c = b & (b - 1); c; c &= c - 1)
                consider((a & -a) | (b & -b) | (c & -c));
        }
    }
    std::stable_sort(
        regions.begin(), regions.end(), [](Positions p, Positions q) { return countOf(p) < countOf(q); });
    return regions;
}

Disproof disproveByRegions(const State& s, const Squares& squares, Positions tested, Regions& regions,
    std::size_t most, const Deadline& deadline)
{
    std::size_t i = 0;
    for (; i < regions.untried.size() && !deadline.passed(); ++i) {
        const RegionEnd end = RegionSearch(s, squares, tested, regions.untried[i]).run(most, deadline);
        if (end == RegionEnd::Never) {
            Disproof d;
            d.proof = Proof::RegionTried;
            d.pocket = regions.untried[i];
            return d;
        }
        // One that the deadline cut short is tried again as it was.
        if (end == RegionEnd::TooMany && deadline.passed())
            break;
        if (end == RegionEnd::TooMany)
            regions.outOfRoom.push_back(regions.untried[i]);
    }
    regions.untried.erase(regions.untried.begin(), regions.untried.begin() + std::ptrdiff_t(i));
    return {};
}

Tried tryEveryBoard(const State& root, const Squares& squares, Positions tested, std::size_t most,
    const Deadline& deadline, std::vector<Position>& plan)
{
    const Tables& t = tables();
    WholeBoards boards(squares);
    boards.addRoot(root);
    for (std::size_t head = 0; head < boards.size(); ++head) {
        if ((head & (DeadlineEvery - 1)) == 0 && deadline.passed())
            return Tried::TooMany;
        if (boards.dead(head))
            continue;
        const State from = boards.state(head);
        for (int k = 0; k < t.neighbourCount[from.x]; ++k) {
            State next = from;
            if (!move(next, t.neighbours[from.x][std::size_t(k)], squares, tested))
                continue;
            if (solved(next, squares)) {
                plan.assign(1, positionOf(next.x));
                for (std::size_t at = head; at != 0; at = boards.parent(at))
                    plan.push_back(positionOf(boards.x(at)));
                std::reverse(plan.begin(), plan.end());
                return Tried::Found;
            }
            if (!boards.addMove(head, from, next))
                continue;
            if (boards.size() > most)
                return Tried::TooMany;
            if (next.locked != from.locked && disprove(next, squares, tested))
                boards.markDead(boards.size() - 1);
        }
    }
    return Tried::Never;
}

Positions stuck(const State& s, const Squares& squares)
{
    const Positions free = Everywhere & ~s.locked;
    const Positions off = offColour(s, squares) & free;
    Positions result = off & ~reach(cellBit(s.x), free);
    for (Positions left = off & ~result & ~squares[Black]; left; left &= left - 1) {
        const int cell = firstCell(left);
        if (countOf(tables().around[std::size_t(cell)] & free) <= 1)
            result |= cellBit(cell);
    }
    return result;
}

Disproof disprove(const State& s, const Squares& squares, Positions tested)
{
    if (const Positions tiles = stuck(s, squares)) {
        Disproof d;
        d.proof = Proof::StuckTile;
        d.stuck = positionOf(firstCell(tiles));
        return d;
    }
    // The searches ask again and again about boards that lock the same squares.
    thread_local Positions cutFree = 0;
    thread_local Cuts cuts;
    if (const Positions free = Everywhere & ~s.locked; free != cutFree) {
        findCuts(free, cuts);
        cutFree = free;
    }
    if (Disproof d = pocketProof(s, squares, cuts))
        return d;
    if (Disproof d = colourProof(s, squares, tested, cuts))
        return d;
    return shutInProof(s, squares, tested);
}

} // namespace solver::internal
