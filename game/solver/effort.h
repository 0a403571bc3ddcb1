#ifndef ZINDLETS_GAME_SOLVER_EFFORT_H
#define ZINDLETS_GAME_SOLVER_EFFORT_H

#include "game/solver/rules.h"

#include <memory>

// The effort left, the beam's guide: for each colour, the cheapest assignment of its tiles to its
// squares, a tile costing 1, 3, 6, 10 ... for 1, 2, 3, 4 ... king steps from its square. A tile far
// from home thus counts for more than its steps, and the search will disturb tiles in place to
// carry it on. A colour's effort changes only when one of its tiles moves, and is kept in a table
// by where its tiles stand: a move costs one look-up.
namespace solver::internal {

class EffortTable {
public:
    explicit EffortTable(const Squares& squares);

    int cost(int colour, Positions tiles);

    // Fills in the state's costs and distance.
    void measure(State& s);

private:
    // Over subsets of the squares taken: the tiles are given squares in turn.
    int compute(int colour, Positions tiles) const;

    struct Slot {
        std::uint64_t key = 0;
        std::uint16_t cost = 0;
    };
    static constexpr int SizeBits = 15;
    static constexpr std::size_t Size = std::size_t { 1 } << SizeBits;
    Squares m_goal;
    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_used = 0;
};

} // namespace solver::internal

#endif
