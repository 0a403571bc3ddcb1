#ifndef ZINDLETS_GAME_SOLVER_EFFORT_H
#define ZINDLETS_GAME_SOLVER_EFFORT_H

#include "game/solver/rules.h"

#include <vector>

// The effort left, the beam's guide: for each colour, the cheapest assignment of its tiles to its
// squares, a tile costing 1, 3, 6, 10 ... for 1, 2, 3, 4 ... king steps from its square. A tile far
// from home thus counts for more than its steps, and the search will disturb tiles in place to
// carry it on. A colour's effort changes only when one of its tiles moves, and is kept in a table
// by where its tiles stand: a move costs one look-up.
namespace solver::internal {

class EffortTable {
public:
    enum class Weighing {
        Effort, // as above
        Steps, // a tile costs its king steps: the least the tiles must travel, a bound on the moves
    };
    explicit EffortTable(const Squares& squares, Weighing weighing = Weighing::Effort);
    EffortTable(const EffortTable&) = delete;
    EffortTable& operator=(const EffortTable&) = delete;
    ~EffortTable();

    int cost(int colour, Positions tiles) { return cost(colour, tiles, -1); }
    // The same, where the tile on cell is the one that moved last. What the others cost, with
    // each square left out in turn, is kept too: the boards that differ in where that tile went
    // then cost a few additions. Found in the table, which it mostly is, it costs a look-up.
    int cost(int colour, Positions tiles, int cell)
    {
        const std::uint64_t key = keyOf(colour, tiles);
        for (std::size_t i = slotOf(key, SizeBits);; i = (i + 1) & (Size - 1)) {
            if ((m_slots[i] & KeyMask) == key)
                return static_cast<int>(m_slots[i] >> CostShift);
            if (m_slots[i] == 0)
                return fill(colour, tiles, cell, i);
        }
    }

    // Brings the slot of a look-up into the cache.
    void prefetch(int colour, Positions tiles) const
    {
        __builtin_prefetch(&m_slots[slotOf(keyOf(colour, tiles), SizeBits)]);
    }

    // Fills in the state's costs and distance.
    void measure(State& s);

private:
    // The least cost of the tiles, given squares in turn, with the colour's squares but one each:
    // best[left out], or with no square left out when they are as many as the squares.
    using Best = std::array<std::uint8_t, 8>;
    static std::uint64_t keyOf(int colour, Positions tiles)
    {
        return tiles | (std::uint64_t(colour + 1) << Cells);
    }
    // Where a look-up of the key starts, in a table of 2^bits slots.
    static std::size_t slotOf(std::uint64_t key, int bits)
    {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15) >> (64 - bits));
    }
    // The cost not in the table, worked out and put in its free slot i.
    int fill(int colour, Positions tiles, int cell, std::size_t i);
    Best compute(int colour, Positions tiles) const;
    Best others(int colour, Positions tiles);

    // A slot holds the tiles and the colour as its key, the cost in its top byte; 0 is free.
    static constexpr int CostShift = 56;
    static constexpr std::uint64_t KeyMask = (std::uint64_t { 1 } << CostShift) - 1;
    static constexpr int SizeBits = 15;
    static constexpr std::size_t Size = std::size_t { 1 } << SizeBits;
    // The tables of the others: a key, then its costs, in two words.
    static constexpr int OthersBits = 14;
    static constexpr std::size_t OthersSize = std::size_t { 1 } << OthersBits;

    Squares m_goal;
    std::array<int, Colours> m_count {}; // each colour's squares
    // What a tile on each cell costs on each of its colour's squares.
    std::array<std::array<Best, Cells>, Colours> m_weight {};
    std::vector<std::uint64_t> m_slots;
    std::size_t m_used = 0;
    std::vector<std::uint64_t> m_others;
    std::size_t m_othersUsed = 0;
};

// The least the tiles must travel to squares of their colours, in king steps: each move takes a
// tile one step, so no plan is shorter.
int leastTravel(const State& s, const Squares& squares);

} // namespace solver::internal

#endif
