#ifndef ZINDLETS_GAME_SOLVER_RULES_H
#define ZINDLETS_GAME_SOLVER_RULES_H

#include "game/solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <vector>

// The board in the solver's terms, the move rule's tables, and the reading of a board.
namespace solver::internal {

using game::Board;
using game::locksOn;

inline constexpr int Cells = Unit1::Squares;
inline constexpr int Colours = 7; // the board's colours; the X's black comes after them
inline constexpr std::uint8_t Black = Colours;
inline constexpr Positions Everywhere = (Positions { 1 } << Cells) - 1;
// The game's tiles of each colour: seven, six green, one X.
inline constexpr std::array<int, Colours + 1> ColourCounts { 7, 7, 7, 6, 7, 7, 7, 1 };
inline constexpr int CentreCell = Unit1::Centre - 1;

// A cell is a position less one, as the bits count them.
constexpr Position positionOf(int cell)
{
    return static_cast<Position>(cell + 1);
}
constexpr Positions cellBit(int cell)
{
    return Positions { 1 } << cell;
}
// How many cells; inline, as the library's count is a call on the processors Debian builds for.
constexpr int countOf(Positions cells)
{
    cells -= (cells >> 1) & 0x5555555555555555ull;
    cells = (cells & 0x3333333333333333ull) + ((cells >> 2) & 0x3333333333333333ull);
    cells = (cells + (cells >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((cells * 0x0101010101010101ull) >> 56);
}
inline int firstCell(Positions cells)
{
    return std::countr_zero(cells);
}

// The squares of each colour, the black centre last.
using Squares = std::array<Positions, Colours + 1>;

struct Tables {
    std::array<std::array<std::uint8_t, 8>, Cells> neighbours {};
    std::array<std::uint8_t, Cells> neighbourCount {};
    std::array<Positions, Cells> around {}; // the neighbours as bits
    std::array<std::array<std::uint8_t, Cells>, Cells> distance {}; // in king steps
    // Random keys for a hash of the board: a tile's colour on a cell, a lock on a cell.
    std::array<std::array<std::uint64_t, Colours + 1>, Cells> tileKey {};
    std::array<std::uint64_t, Cells> lockKey {};
};
const Tables& tables();
// For tests: with true every board has the same hash, as if any two boards had collided; with
// false the keys are the solver's again. The keys are data, so the solver pays nothing for this.
// Only while no search runs.
void shareOneHashForTesting(bool shared);

// The cells next to any of the given ones, a king's step away, and the given ones.
inline Positions grow(Positions cells)
{
    constexpr Positions leftColumn = 0x0040810204081ull; // cells 0, 7, ... 42
    constexpr Positions notLeft = Everywhere & ~leftColumn;
    constexpr Positions notRight = Everywhere & ~(leftColumn << (Unit1::BoardSide - 1));
    Positions grown = cells | (cells << Unit1::BoardSide) | (cells >> Unit1::BoardSide);
    grown |= ((grown & notRight) << 1) | ((grown & notLeft) >> 1);
    return grown & Everywhere;
}

// The cells reachable from start through the given ones, a king's step at a time.
inline Positions reach(Positions start, Positions through)
{
    Positions region = start;
    for (;;) {
        const Positions grown = (grow(region) & through) | start;
        if (grown == region)
            return region;
        region = grown;
    }
}

// The board in the search's terms.
struct State {
    std::array<std::uint8_t, Cells> tile {}; // colour index of each cell's tile
    std::array<Positions, Colours> colourTiles {}; // where each colour's tiles stand
    std::array<std::uint8_t, Colours> cost {}; // each colour's effort: see Effort
    Positions locked = 0;
    std::uint64_t hash = 0;
    std::uint16_t distance = 0; // the sum of the colours' efforts, 0 when solved
    std::uint8_t x = 0;
};

// The tiles off their colour, the X on the centre not counted.
Positions offColour(const State& s, const Squares& squares);

// The board's squares by colour, and its state; false for a board that is not the game's: a code
// of none of the colours, other counts than the game's, or the black square off the centre.
bool read(const Board& board, Squares& squares, State& state);

// Plays a click by the game's rules, as Board::play does: false, and the state untouched, if it is
// no move. The cost and the distance are left as they were.
bool move(State& s, int cell, const Squares& squares, Positions tested);

// Whether every tile stands on its colour.
inline bool solved(const State& s, const Squares& squares)
{
    for (int c = 0; c < Colours; ++c)
        if (s.colourTiles[c] != squares[c])
            return false;
    return true;
}

// Zeroed words for a table, from those the thread gave back when one is big enough: fresh memory
// costs a page fault a page, more than a search's work on it.
std::vector<std::uint64_t> zeroedWords(std::size_t count);
// Keeps a table's words for the thread's next one, unless they are too many.
void giveBack(std::vector<std::uint64_t>&& words);

// A set of board hashes, open-addressed; it grows as a search goes on.
class HashSet {
public:
    HashSet() = default;
    HashSet(const HashSet&) = default;
    HashSet(HashSet&&) = default;
    HashSet& operator=(const HashSet&) = default;
    HashSet& operator=(HashSet&&) = default;
    ~HashSet() { giveBack(std::move(m_slots)); }

    // False if the hash was there already.
    bool insert(std::uint64_t hash)
    {
        hash |= 1; // 0 marks a free slot
        if (m_used * 2 >= m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = firstSlot(hash);; i = (i + 1) & mask) {
            if (m_slots[i] == hash)
                return false;
            if (m_slots[i] == 0) {
                m_slots[i] = hash;
                ++m_used;
                return true;
            }
        }
    }

    bool contains(std::uint64_t hash) const
    {
        hash |= 1;
        if (m_slots.empty())
            return false;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = firstSlot(hash);; i = (i + 1) & mask) {
            if (m_slots[i] == hash)
                return true;
            if (m_slots[i] == 0)
                return false;
        }
    }

    // Brings the slot a look-up of the hash starts at into the cache.
    void prefetch(std::uint64_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[firstSlot(hash | 1)]);
    }

    std::size_t size() const { return m_used; }

    // Empty again, keeping the room it had.
    void clear()
    {
        m_slots.assign(std::min<std::size_t>(m_slots.size(), FirstSize), 0);
        m_used = 0;
    }

private:
    // Where a look-up of the hash, its low bit set, starts; the slots are not empty.
    std::size_t firstSlot(std::uint64_t hash) const
    {
        return (hash * 0x9e3779b97f4a7c15) >> 20 & (m_slots.size() - 1);
    }

    void grow()
    {
        std::vector<std::uint64_t> old = zeroedWords(std::max<std::size_t>(m_slots.size() * 2, FirstSize));
        old.swap(m_slots);
        m_used = 0;
        for (std::uint64_t h : old)
            if (h)
                insert(h);
        giveBack(std::move(old));
    }

    static constexpr std::size_t FirstSize = 1 << 12;
    std::vector<std::uint64_t> m_slots;
    std::size_t m_used = 0;
};

// How many boards a search expands between two looks at its deadline: few enough that a search
// ends within milliseconds of it, even with the proofs looked for on each.
inline constexpr std::size_t DeadlineEvery = 16;

// When a search must end: at a time, or on a stop requested.
struct Deadline {
    std::chrono::steady_clock::time_point at;
    std::stop_token stop;
    bool passed() const { return stop.stop_requested() || std::chrono::steady_clock::now() >= at; }
};

} // namespace solver::internal

#endif
