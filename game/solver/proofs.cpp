#include "game/solver/proofs.h"

#include "game/colours.h"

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

} // namespace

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
