/*
 * Prices a board by the cheapest one-to-one assignment of tiles to squares, colour by colour. The
 * constructor works out what a tile on each cell costs for its colour's squares; the header's
 * look-up probes the table and hands a miss to fill. That either runs the whole assignment through
 * compute, or adds the last moved tile to what others keeps for the rest. Both tables are caches,
 * emptied once more than half full and filled again on demand.
 */
#include "game/solver/effort.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace solver::internal {

namespace {

    // Going from n steps to n - 1 saves n: 4 steps cost 10 and 3 cost 6, so the farther tile gains
    // more from a step than the nearer one.
    int weight(int steps)
    {
        return steps * (steps + 1) / 2;
    }

    // The subsets of seven squares, by their size: those of size t from start[t] on.
    struct SubsetsBySize {
        std::array<std::uint8_t, 1 << 7> order {};
        // One entry more than there are sizes, so that start[t + 1] ends size 7 too: the starts
        // run 0, 1, 8, 29 and so on to 127 and 128.
        std::array<int, 9> start {};
    };

    const SubsetsBySize& subsetsBySize()
    {
        static const SubsetsBySize subsets = [] {
            SubsetsBySize s;
            int k = 0;
            for (int t = 0; t <= 7; ++t) {
                s.start[std::size_t(t)] = k;
                for (unsigned taken = 0; taken < (1u << 7); ++taken)
                    if (countOf(taken) == t)
                        s.order[std::size_t(k++)] = static_cast<std::uint8_t>(taken);
            }
            s.start[8] = k;
            return s;
        }();
        return subsets;
    }

} // namespace

// The tables must start zeroed, as 0 marks a free slot; a key is never 0, since it holds the
// colour plus one above the tiles.
EffortTable::EffortTable(const Squares& squares, Weighing weighing)
    : m_goal(squares)
    , m_slots(zeroedWords(Size))
    , m_others(zeroedWords(2 * OthersSize))
{
    const auto& distance = tables().distance;
    for (int c = 0; c < Colours; ++c) {
        int j = 0;
        for (Positions left = m_goal[std::size_t(c)]; left && j < 7; left &= left - 1, ++j)
            for (int cell = 0; cell < Cells; ++cell) {
                const int steps = distance[std::size_t(cell)][std::size_t(firstCell(left))];
                m_weight[std::size_t(c)][std::size_t(cell)][std::size_t(j)]
                    = static_cast<std::uint8_t>(weighing == Weighing::Steps ? steps : weight(steps));
            }
        m_count[std::size_t(c)] = j;
    }
}

EffortTable::~EffortTable()
{
    giveBack(std::move(m_slots));
    giveBack(std::move(m_others));
}

int EffortTable::fill(int colour, Positions tiles, int cell, std::size_t i)
{
    const std::uint64_t key = keyOf(colour, tiles);
    // Free slots must remain, or a probe for an absent key would never end. Clearing makes i
    // stale, so the look-up starts over; it comes back here with m_used at 0 and goes on.
    if (m_used * 2 > Size) {
        std::fill(m_slots.begin(), m_slots.end(), 0);
        m_used = 0;
        return cost(colour, tiles, cell);
    }
    const int squares = m_count[std::size_t(colour)];
    // The cost stays 0 for a colour already home, and where tiles and squares differ in number.
    int value = 0;
    if (tiles == m_goal[std::size_t(colour)] || countOf(tiles) != squares)
        value = 0;
    else if (cell < 0 || !(tiles >> cell & 1))
        value = compute(colour, tiles)[std::size_t(squares)];
    else {
        // This touches only the other table, so slot i is still the right one below.
        const Best best = others(colour, tiles & ~cellBit(cell));
        const Best& last = m_weight[std::size_t(colour)][std::size_t(cell)];
        value = std::numeric_limits<int>::max();
        for (int j = 0; j < squares; ++j)
            value = std::min(value, best[std::size_t(j)] + last[std::size_t(j)]);
    }
    m_slots[i] = key | std::uint64_t(value) << CostShift;
    ++m_used;
    return value;
}

EffortTable::Best EffortTable::others(int colour, Positions tiles)
{
    const std::uint64_t key = keyOf(colour, tiles);
    std::size_t i = slotOf(key, OthersBits);
    for (;; i = (i + 1) & (OthersSize - 1)) {
        if (m_others[2 * i] == key) {
            Best best;
            std::memcpy(best.data(), &m_others[2 * i + 1], sizeof best);
            return best;
        }
        if (m_others[2 * i] == 0)
            break;
    }
    if (m_othersUsed * 2 > OthersSize) {
        std::fill(m_others.begin(), m_others.end(), 0);
        m_othersUsed = 0;
        return others(colour, tiles);
    }
    const Best best = compute(colour, tiles);
    m_others[2 * i] = key;
    std::memcpy(&m_others[2 * i + 1], best.data(), sizeof best);
    ++m_othersUsed;
    return best;
}

void EffortTable::measure(State& s)
{
    s.distance = 0;
    for (int c = 0; c < Colours; ++c) {
        s.cost[std::size_t(c)] = static_cast<std::uint8_t>(cost(c, s.colourTiles[std::size_t(c)]));
        s.distance = static_cast<std::uint16_t>(s.distance + s.cost[std::size_t(c)]);
    }
}

EffortTable::Best EffortTable::compute(int colour, Positions tiles) const
{
    const int m = m_count[std::size_t(colour)];
    const auto& weights = m_weight[std::size_t(colour)];
    std::array<const Best*, 7> row {};
    int n = 0;
    for (Positions left = tiles; left && n < m; left &= left - 1)
        row[std::size_t(n++)] = &weights[std::size_t(firstCell(left))];
    // Over subsets of the squares taken, by the first tiles: each subset's best from those a
    // square smaller, the last tile on the square left out. The subsets come by their size, so
    // that each is reached only once those a square smaller are done.
    const SubsetsBySize& subsets = subsetsBySize();
    // best[0] = 0 is the empty start. With tiles costing {1, 3} and {6, 1} on two squares, the
    // first gives 1 and 3, and the second makes the pair min(3 + 6, 1 + 1) = 2.
    std::array<std::uint8_t, 1 << 7> best {};
    const unsigned all = (1u << m) - 1;
    for (int t = 1; t <= n; ++t) {
        const Best& last = *row[std::size_t(t - 1)];
        const auto size = static_cast<std::size_t>(t);
        for (int k = subsets.start[size]; k < subsets.start[size + 1]; ++k) {
            const unsigned taken = subsets.order[std::size_t(k)];
            if (taken & ~all)
                continue;
            int least = std::numeric_limits<int>::max();
            for (unsigned left = taken; left; left &= left - 1) {
                const auto s = static_cast<unsigned>(std::countr_zero(left));
                least = std::min(least, best[taken & ~(1u << s)] + last[s]);
            }
            best[taken] = static_cast<std::uint8_t>(least);
        }
    }
    // With one tile fewer than squares, entry j reads the subset lacking square j, which the last
    // round filled. Two or more fewer would read subsets never reached, still 0.
    Best result {};
    if (n == m)
        result[std::size_t(m)] = best[all];
    else
        for (int j = 0; j < m; ++j)
            result[std::size_t(j)] = best[all & ~(1u << j)];
    return result;
}

int leastTravel(const State& s, const Squares& squares)
{
    EffortTable steps(squares, EffortTable::Weighing::Steps);
    // Measuring writes costs into the state, so it works on a copy.
    State measured = s;
    steps.measure(measured);
    return measured.distance;
}

} // namespace solver::internal
