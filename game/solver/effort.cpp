#include "game/solver/effort.h"

#include <algorithm>
#include <limits>

namespace solver::internal {

namespace {

    int weight(int steps)
    {
        return steps * (steps + 1) / 2;
    }

} // namespace

EffortTable::EffortTable(const Squares& squares)
    : m_goal(squares)
    , m_slots(std::make_unique<Slot[]>(Size))
{
}

int EffortTable::cost(int colour, Positions tiles)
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

void EffortTable::measure(State& s)
{
    s.distance = 0;
    for (int c = 0; c < Colours; ++c) {
        s.cost[std::size_t(c)] = static_cast<std::uint8_t>(cost(c, s.colourTiles[std::size_t(c)]));
        s.distance = static_cast<std::uint16_t>(s.distance + s.cost[std::size_t(c)]);
    }
}

int EffortTable::compute(int colour, Positions tiles) const
{
    const Positions home = m_goal[std::size_t(colour)];
    if (tiles == home)
        return 0;
    const auto& distance = tables().distance;
    std::array<std::uint8_t, 8> cells {}, squares {};
    int n = 0, m = 0;
    for (Positions left = tiles; left && n < 7; left &= left - 1)
        cells[std::size_t(n++)] = static_cast<std::uint8_t>(firstCell(left));
    for (Positions left = home; left && m < 7; left &= left - 1)
        squares[std::size_t(m++)] = static_cast<std::uint8_t>(firstCell(left));
    if (n != m)
        return 0;
    // Over subsets of the squares taken: the tiles are given squares in turn.
    std::array<int, 1 << 7> best {};
    best.fill(std::numeric_limits<int>::max() / 2);
    best[0] = 0;
    for (int taken = 0; taken < (1 << n); ++taken) {
        const int t = countOf(static_cast<unsigned>(taken));
        if (t >= n)
            continue;
        for (int s = 0; s < n; ++s)
            if (!(taken & (1 << s)))
                best[std::size_t(taken | (1 << s))] = std::min(best[std::size_t(taken | (1 << s))],
                    best[std::size_t(taken)]
                        + weight(distance[cells[std::size_t(t)]][squares[std::size_t(s)]]));
    }
    return best[std::size_t((1 << n) - 1)];
}

} // namespace solver::internal
