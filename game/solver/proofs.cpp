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

    Cuts cutsOf(Positions free)
    {
        Cuts cuts;
        for (Positions left = free; left; left &= left - 1) {
            const int cut = firstCell(left);
            const Positions rest = free & ~cellBit(cut);
            const Positions touching = tables().around[std::size_t(cut)] & rest;
            if (!touching || reach(cellBit(firstCell(touching)), rest) == rest)
                continue;
            const auto k = std::size_t(cuts.count++);
            cuts.cell[k] = static_cast<std::uint8_t>(cut);
            for (Positions parts = rest; parts && cuts.partCount[k] < 8;) {
                const Positions part = reach(cellBit(firstCell(parts)), rest);
                parts &= ~part;
                cuts.parts[k][cuts.partCount[k]++] = part;
            }
        }
        return cuts;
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
            const Positions stops = mine & tested;
            std::array<Positions, 8> reachable {};
            int n = 0;
            for (Positions left = s.colourTiles[std::size_t(c)] & free; left; left &= left - 1) {
                const int from = firstCell(left);
                const Positions allowed = free & cuts.allowed(from);
                const Positions region = reach(cellBit(from), allowed & ~stops);
                reachable[std::size_t(n++)] = (region | (grow(region) & stops & allowed)) & mine;
            }
            if (!matchable(reachable, n)) {
                Disproof d;
                d.proof = Proof::ColourCount;
                d.colour = Unit1::BoardColours[c].code;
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
            const Positions gates = free & tested & squares[std::size_t(c)] & ~s.colourTiles[std::size_t(c)];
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
                    d.colour = Unit1::BoardColours[c].code;
                    return d;
                }
            }
        }
        return {};
    }

    // The regions tried: at most this many squares, and at most this many with the squares beside
    // them; the most boards a region may make.
    constexpr int MostRegionSquares = 8;
    constexpr int MostRegionCells = 10;
    constexpr std::size_t MostRegionBoards = 200'000;

    enum class RegionEnd { Finished, Never, TooMany };

    // Every board the region and the free squares beside it can make, breadth first. The rest of
    // the board is any tiles it holds: where a square beside the region touches it, the X may
    // step out there and bring in any tile of those, or step in from it and take a tile out. A
    // board of the search holds four bits a square, its colour (the X's black) and whether it
    // locked, from bit 1 up (a HashSet keeps bit 0 for its own mark), and the top bit for the X
    // outside.
    RegionEnd tryRegion(
        const State& s, const Squares& squares, Positions tested, Positions region, const Deadline& deadline)
    {
        const Positions free = Everywhere & ~s.locked;
        const Positions cells = grow(region) & free;
        std::array<int, MostRegionCells> cell {};
        int n = 0;
        for (Positions left = cells; left; left &= left - 1)
            cell[std::size_t(n++)] = firstCell(left);
        std::array<std::uint16_t, MostRegionCells> touching {};
        std::array<std::uint8_t, MostRegionCells> square {};
        std::array<bool, MostRegionCells> locks {};
        std::uint16_t open = 0; // beside the region and touching the rest
        std::uint16_t inside = 0;
        for (int i = 0; i < n; ++i) {
            const int at = cell[std::size_t(i)];
            for (int j = 0; j < n; ++j)
                if (tables().around[std::size_t(at)] >> cell[std::size_t(j)] & 1)
                    touching[std::size_t(i)] |= std::uint16_t(1u << j);
            for (int c = 0; c < Colours; ++c)
                if (squares[std::size_t(c)] >> at & 1)
                    square[std::size_t(i)] = static_cast<std::uint8_t>(c);
            locks[std::size_t(i)] = tested >> at & 1;
            if (region >> at & 1)
                inside |= std::uint16_t(1u << i);
            else if (tables().around[std::size_t(at)] & free & ~cells)
                open |= std::uint16_t(1u << i);
        }
        constexpr std::uint64_t Out = std::uint64_t { 1 } << 63;
        auto tileAt = [](std::uint64_t board, int i) { return int(board >> (1 + 4 * i) & 7); };
        auto lockedAt = [](std::uint64_t board, int i) { return (board >> (4 + 4 * i) & 1) != 0; };
        auto put = [&](std::uint64_t board, int i, int tile) {
            const bool lock = tile != Black && locks[std::size_t(i)] && square[std::size_t(i)] == tile;
            board &= ~(std::uint64_t { 15 } << (1 + 4 * i));
            return board | std::uint64_t(tile | (lock ? 8 : 0)) << (1 + 4 * i);
        };
        // The free tiles of each colour: less those a board's squares hold, the rest holds them.
        std::array<int, Colours> rest {};
        for (int c = 0; c < Colours; ++c)
            rest[std::size_t(c)] = countOf(s.colourTiles[std::size_t(c)] & free);
        // Every square starts unlocked, a tile standing free on its tested square among them.
        std::uint64_t start = cells >> s.x & 1 ? 0 : Out;
        for (int i = 0; i < n; ++i)
            start |= std::uint64_t(s.tile[std::size_t(cell[std::size_t(i)])]) << (1 + 4 * i);
        auto finished = [&](std::uint64_t board) {
            for (int i = 0; i < n; ++i)
                if ((inside >> i & 1) && tileAt(board, i) != square[std::size_t(i)])
                    return false;
            return true;
        };
        if (finished(start))
            return RegionEnd::Finished;
        HashSet seen;
        seen.insert(start);
        std::vector<std::uint64_t> queue { start };
        for (std::size_t head = 0; head < queue.size(); ++head) {
            if (queue.size() > MostRegionBoards || ((head & (DeadlineEvery - 1)) == 0 && deadline.passed()))
                return RegionEnd::TooMany;
            const std::uint64_t board = queue[head];
            std::array<int, Colours> out = rest;
            int x = -1;
            for (int i = 0; i < n; ++i) {
                const int tile = tileAt(board, i);
                if (tile == Black)
                    x = i;
                else
                    --out[std::size_t(tile)];
            }
            auto visit = [&](std::uint64_t next) {
                if (finished(next))
                    return true;
                if (seen.insert(next))
                    queue.push_back(next);
                return false;
            };
            if (x < 0) {
                for (int i = 0; i < n; ++i)
                    if ((open >> i & 1) && !lockedAt(board, i) && visit(put(board & ~Out, i, Black)))
                        return RegionEnd::Finished;
                continue;
            }
            for (int j = 0; j < n; ++j)
                if ((touching[std::size_t(x)] >> j & 1) && j != x && !lockedAt(board, j)
                    && visit(put(put(board, x, tileAt(board, j)), j, Black)))
                    return RegionEnd::Finished;
            if (open >> x & 1)
                for (int c = 0; c < Colours; ++c)
                    if (out[std::size_t(c)] > 0 && visit(put(board, x, c) | Out))
                        return RegionEnd::Finished;
        }
        return RegionEnd::Never;
    }

} // namespace

Disproof disproveByRegions(const State& s, const Squares& squares, Positions tested, const Deadline& deadline)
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
    for (Positions region : regions) {
        if (deadline.passed())
            break;
        if (tryRegion(s, squares, tested, region, deadline) == RegionEnd::Never) {
            Disproof d;
            d.proof = Proof::RegionTried;
            d.pocket = region;
            return d;
        }
    }
    return {};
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
    const Cuts cuts = cutsOf(Everywhere & ~s.locked);
    if (Disproof d = pocketProof(s, squares, cuts))
        return d;
    if (Disproof d = colourProof(s, squares, tested, cuts))
        return d;
    return shutInProof(s, squares, tested);
}

} // namespace solver::internal
