/*
 * Turns a game board into the search's State, plays clicks on that state and supplies the
 * neighbour, distance and key tables. read builds the hash from nothing as an XOR of keys, and
 * move then swaps only the keys of what it touched, so a board has the same hash by whatever moves
 * it was reached. Beside these, each thread keeps a small stock of used word tables, which
 * giveBack fills and zeroedWords draws on.
 */
#include "game/solver/rules.h"

#include "game/colours.h"
#include "game/levels.h"

#include <algorithm>
#include <cstdlib>

namespace solver {

namespace internal {

    namespace {

        // What the thread keeps for its next tables: a few, none bigger than a search at Easy needs.
        constexpr std::size_t KeptTables = 6;
        constexpr std::size_t MostKeptWords = std::size_t { 1 } << 17;

        std::vector<std::vector<std::uint64_t>>& keptTables()
        {
            thread_local std::vector<std::vector<std::uint64_t>> kept;
            return kept;
        }

    } // namespace

    // Takes the smallest kept table that holds the count, leaving larger ones for larger requests:
    // with capacities 4096, 16384 and 65536 kept, a count of 8192 takes the 16384.
    std::vector<std::uint64_t> zeroedWords(std::size_t count)
    {
        auto& kept = keptTables();
        auto best = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->capacity() >= count && (best == kept.end() || it->capacity() < best->capacity()))
                best = it;
        if (best == kept.end())
            return std::vector<std::uint64_t>(count, 0);
        std::vector<std::uint64_t> words = std::move(*best);
        kept.erase(best);
        // The capacity is enough, so nothing is allocated; the last user's words are wiped, as
        // HashSet would take them for hashes already in it.
        words.assign(count, 0);
        return words;
    }

    void giveBack(std::vector<std::uint64_t>&& words)
    {
        // A set that never grew has no words to keep. Returning before the move leaves the words
        // with the caller, who still owns them.
        if (words.capacity() == 0 || words.capacity() > MostKeptWords)
            return;
        auto& kept = keptTables();
        if (kept.size() >= KeptTables) {
            // The smallest makes room, unless these are smaller still.
            const auto smallest = std::min_element(kept.begin(), kept.end(),
                [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            if (smallest->capacity() >= words.capacity())
                return;
            kept.erase(smallest);
        }
        kept.push_back(std::move(words));
    }

    namespace {

        // The hash's keys: fixed, so that a board always gets the same plan.
        void makeKeys(Tables& t)
        {
            // The same start at each call gives the same keys, which is how shareOneHashForTesting
            // brings them back after clearing them.
            std::uint64_t state = 0x9e3779b97f4a7c15;
            auto next = [&state] {
                // splitmix64
                std::uint64_t z = (state += 0x9e3779b97f4a7c15);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
                z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
                return z ^ (z >> 31);
            };
            for (int a = 0; a < Cells; ++a) {
                for (auto& key : t.tileKey[std::size_t(a)])
                    key = next();
                t.lockKey[std::size_t(a)] = next();
            }
        }

        Tables& writableTables()
        {
            static Tables t = [] {
                Tables made;
                for (int a = 0; a < Cells; ++a) {
                    const Position pa = positionOf(a);
                    for (int b = 0; b < Cells; ++b) {
                        const Position pb = positionOf(b);
                        // The larger difference counts, as a diagonal step covers a row and a
                        // column at once: one row and three columns apart is 3.
                        made.distance[a][b] = static_cast<std::uint8_t>(
                            std::max(std::abs(Unit1::RowOf(pa) - Unit1::RowOf(pb)),
                                std::abs(Unit1::ColumnOf(pa) - Unit1::ColumnOf(pb))));
                        if (Unit1::Touching(pa, pb)) {
                            made.neighbours[a][made.neighbourCount[a]++] = static_cast<std::uint8_t>(b);
                            made.around[a] |= cellBit(b);
                        }
                    }
                }
                makeKeys(made);
                return made;
            }();
            return t;
        }

    } // namespace

    const Tables& tables()
    {
        return writableTables();
    }

    void shareOneHashForTesting(bool shared)
    {
        Tables& t = writableTables();
        if (!shared)
            return makeKeys(t);
        // With zero keys the XORs in read and move change nothing. A State read earlier keeps its
        // old hash, so boards must be read anew after a switch.
        for (int a = 0; a < Cells; ++a) {
            t.tileKey[std::size_t(a)].fill(0);
            t.lockKey[std::size_t(a)] = 0;
        }
    }

    Positions offColour(const State& s, const Squares& squares)
    {
        Positions on = 0;
        for (int c = 0; c < Colours; ++c)
            on |= s.colourTiles[c] & squares[c];
        // The X is in no colour's tiles, so its cell would count as off wherever it stands; it is
        // taken out here.
        return Everywhere & ~on & ~cellBit(s.x);
    }

    // A false found after the sizes are checked leaves squares and state partly filled, so the
    // caller must not use them.
    bool read(const Board& board, Squares& squares, State& state)
    {
        if (board.squares.size() != std::size_t(Cells) || board.tiles.size() != std::size_t(Cells))
            return false;
        const Tables& t = tables();
        std::array<int, Colours + 1> squareCount {}, tileCount {};
        squares = {};
        state = {};
        for (int cell = 0; cell < Cells; ++cell) {
            const int square = Unit1::ColourIndexOf(board.squares[std::size_t(cell)]);
            const int tile = Unit1::ColourIndexOf(board.tiles[std::size_t(cell)]);
            if (square < 0 || tile < 0)
                return false;
            ++squareCount[std::size_t(square)];
            ++tileCount[std::size_t(tile)];
            squares[std::size_t(square)] |= cellBit(cell);
            state.tile[std::size_t(cell)] = static_cast<std::uint8_t>(tile);
            state.hash ^= t.tileKey[std::size_t(cell)][std::size_t(tile)];
            if (tile == Black)
                state.x = static_cast<std::uint8_t>(cell);
            else
                state.colourTiles[std::size_t(tile)] |= cellBit(cell);
        }
        // Other counts would overrun what the search keeps per colour.
        if (squareCount != ColourCounts || tileCount != ColourCounts || squares[Black] != cellBit(CentreCell))
            return false;
        state.locked = board.locked & Everywhere & ~cellBit(state.x);
        for (int cell = 0; cell < Cells; ++cell)
            if (state.locked >> cell & 1)
                state.hash ^= t.lockKey[std::size_t(cell)];
        return true;
    }

    bool move(State& s, int cell, const Squares& squares, Positions tested)
    {
        // The range comes first, as the shifts need a cell on the board, and nothing is written
        // until each refusal has been ruled out.
        if (cell < 0 || cell >= Cells || (s.locked >> cell & 1) || !(tables().around[s.x] >> cell & 1))
            return false;
        const Tables& t = tables();
        const int c = s.tile[std::size_t(cell)];
        // Four keys change: the X's cell gives up Black for c, the clicked cell c for Black. XOR
        // with a key already in the hash takes it out.
        s.hash ^= t.tileKey[s.x][Black] ^ t.tileKey[s.x][std::size_t(c)]
            ^ t.tileKey[std::size_t(cell)][std::size_t(c)] ^ t.tileKey[std::size_t(cell)][Black];
        s.tile[s.x] = static_cast<std::uint8_t>(c);
        s.tile[std::size_t(cell)] = Black;
        // One XOR moves the tile: the clicked cell's bit was set and goes, the X's cell's bit was
        // clear and comes.
        s.colourTiles[std::size_t(c)] ^= cellBit(cell) | cellBit(s.x);
        // The tile has just landed on s.x, so the lock is judged there; s.x must keep its old
        // value until this is done.
        if (locksOn(tested, positionOf(s.x), squares[std::size_t(c)] >> s.x & 1)) {
            s.locked |= cellBit(s.x);
            s.hash ^= t.lockKey[s.x];
        }
        s.x = static_cast<std::uint8_t>(cell);
        return true;
    }

} // namespace internal

} // namespace solver
