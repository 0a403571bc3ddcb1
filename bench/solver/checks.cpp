#include "bench/solver/checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace bench {

namespace {

    int kingDistance(int a, int b)
    {
        return std::max(std::abs(a / 7 - b / 7), std::abs(a % 7 - b % 7));
    }

    // The squares that touch each position.
    const std::array<Positions, 50>& around()
    {
        static const std::array<Positions, 50> table = [] {
            std::array<Positions, 50> t {};
            for (Position p = 1; p <= 49; ++p)
                for (Position q = 1; q <= 49; ++q)
                    if (Unit1::Touching(p, q))
                        t[p] |= game::bit(q);
            return t;
        }();
        return table;
    }

    Positions freeSquares(const Board& board)
    {
        return Everywhere & ~board.locked;
    }

    // Colour codes counted, the X's among them.
    using Counts = std::array<int, 8>;

    int slot(char code)
    {
        const auto at = Colours.find(code);
        return at == std::string_view::npos ? 7 : int(at);
    }

    // Whether the tiles a pocket keeps for good are not the colours it needs once solved. No tile
    // crosses the cut but the one the X swaps in and out of it, so with the X inside, the tile on
    // the cut counts as the pocket's; solved, the X stands on the centre and the cut's tile on its own
    // colour.
    bool pocketMisfits(const Board& board, Position cut, Positions pocket)
    {
        Counts have {}, need {};
        for (Positions s = pocket; s; s &= s - 1) {
            ++have[std::size_t(slot(board.tiles[lowest(s) - 1u]))];
            ++need[std::size_t(slot(board.squares[lowest(s) - 1u]))];
        }
        if (pocket & game::bit(xAt(board)))
            ++have[std::size_t(slot(board.tiles[cut - 1u]))];
        if (pocket & game::bit(Unit1::Centre))
            ++need[std::size_t(slot(board.squares[cut - 1u]))];
        have[7] = need[7] = 0;
        return have != need;
    }
    // A board of the search below, less what every board of it shares.
    struct Seen {
        std::array<char, 49> tiles;
        Positions locked;
        bool operator==(const Seen&) const = default;
    };

    struct SeenHash {
        std::size_t operator()(const Seen& s) const
        {
            return std::hash<std::string_view> {}(std::string_view(s.tiles.data(), s.tiles.size()))
                ^ (s.locked * 0x9e3779b97f4a7c15u);
        }
    };

    Seen seen(const Board& board)
    {
        Seen s;
        std::copy(board.tiles.begin(), board.tiles.end(), s.tiles.begin());
        s.locked = board.locked;
        return s;
    }

} // namespace

int leastTravel(const Board& board)
{
    int total = 0;
    for (char code : std::string("RYAGBPF")) {
        std::vector<int> tiles, squares;
        for (int i = 0; i < 49; ++i) {
            if (board.tiles[std::size_t(i)] == code)
                tiles.push_back(i);
            if (board.squares[std::size_t(i)] == code)
                squares.push_back(i);
        }
        std::sort(squares.begin(), squares.end());
        int best = 1 << 30;
        do {
            int sum = 0;
            for (std::size_t k = 0; k < tiles.size(); ++k)
                sum += kingDistance(tiles[k], squares[k]);
            best = std::min(best, sum);
        } while (std::next_permutation(squares.begin(), squares.end()));
        total += best;
    }
    return total;
}

Position lowest(Positions set)
{
    return Position(std::countr_zero(set) + 1);
}

Positions aroundAll(Positions set)
{
    Positions touched = 0;
    for (; set; set &= set - 1)
        touched |= around()[lowest(set)];
    return touched;
}

// The squares of within that steps between touching squares reach from start, inside within.
Positions flood(Positions start, Positions within)
{
    Positions seen = start & within;
    for (Positions grow = seen; grow;) {
        grow = aroundAll(grow) & within & ~seen;
        seen |= grow;
    }
    return seen;
}

Positions where(const std::string& codes, char code)
{
    Positions at = 0;
    for (Position p = 1; p <= 49; ++p)
        if (codes[p - 1u] == code)
            at |= game::bit(p);
    return at;
}

Position xAt(const Board& board)
{
    return Position(board.tiles.find('X') + 1);
}

Positions stuckTiles(const Board& board)
{
    const Positions free = freeSquares(board);
    const Positions reached = flood(game::bit(xAt(board)), free);
    Positions stuck = 0;
    for (Positions tiles = free & ~where(board.tiles, 'X'); tiles; tiles &= tiles - 1) {
        const Position p = lowest(tiles);
        if (board.tiles[p - 1u] == board.squares[p - 1u])
            continue;
        if (!(reached & game::bit(p)) || (p != Unit1::Centre && std::popcount(around()[p] & free) <= 1))
            stuck |= game::bit(p);
    }
    return stuck;
}

const char* pocketFault(const Board& board, Position cut, Positions pocket)
{
    const Positions free = freeSquares(board);
    if (cut < 1 || cut > 49 || !(free & game::bit(cut)))
        return "a pocket whose cut is not a free square";
    if (!pocket || (pocket & ~free) || (pocket & game::bit(cut)))
        return "a pocket that is not free squares beside its cut";
    if (flood(pocket & -pocket, pocket) != pocket)
        return "a pocket in pieces";
    if (aroundAll(pocket) & free & ~pocket & ~game::bit(cut))
        return "a pocket with a way out past its cut";
    return pocketMisfits(board, cut, pocket) ? nullptr : "a pocket whose tiles fit its squares";
}

// Whether some free square parts the free squares so that a side of it is a pocket that misfits.
bool anyPocketMisfits(const Board& board)
{
    const Positions free = freeSquares(board);
    for (Positions cuts = free; cuts; cuts &= cuts - 1) {
        const Position cut = lowest(cuts);
        const Positions rest = free & ~game::bit(cut);
        for (Positions left = around()[cut] & rest; left;) {
            const Positions side = flood(left & -left, rest);
            left &= ~side;
            if (pocketMisfits(board, cut, side))
                return true;
        }
    }
    return false;
}

// Whether the free tiles of a colour can all be given free squares of it, each tile a square it
// can reach through free squares where it would not lock (it may end on one), matched by
// augmenting paths.
bool colourFits(const Board& board, char code)
{
    const Positions free = freeSquares(board);
    const Positions squares = where(board.squares, code) & free;
    const Positions through = free & ~(board.tested & where(board.squares, code));
    std::vector<Positions> reach;
    for (Positions tiles = where(board.tiles, code) & free; tiles; tiles &= tiles - 1) {
        // The tile stands on its start without locking; from any other square it locks on, it
        // goes no further.
        Positions seen = tiles & -tiles;
        for (Positions grow = seen; grow;) {
            const Positions next = aroundAll(grow) & free & ~seen;
            seen |= next;
            grow = next & through;
        }
        reach.push_back(seen & squares);
    }
    std::array<int, 50> holder;
    holder.fill(-1);
    std::function<bool(int, Positions&)> place = [&](int tile, Positions& tried) {
        for (Positions s = reach[std::size_t(tile)]; s; s &= s - 1) {
            const Position q = lowest(s);
            if (tried & game::bit(q))
                continue;
            tried |= game::bit(q);
            if (holder[q] < 0 || place(holder[q], tried)) {
                holder[q] = tile;
                return true;
            }
        }
        return false;
    };
    for (int tile = 0; tile < int(reach.size()); ++tile) {
        Positions tried = 0;
        if (!place(tile, tried))
            return false;
    }
    return true;
}

bool anyColourMisfits(const Board& board)
{
    for (char code : Colours)
        if (!colourFits(board, code))
            return true;
    return false;
}

const char* shutInFault(const Board& board, Positions region, char code)
{
    const Positions free = freeSquares(board);
    if (slot(code) == 7)
        return "an X shut in by no colour";
    if (!region || (region & ~free) || (region & game::bit(Unit1::Centre)))
        return "an X shut in away from free squares, or with the centre";
    const Positions ways = aroundAll(region) & free & ~region;
    if ((ways & ~board.tested) || (ways & ~where(board.squares, code)) || (ways & where(board.tiles, code)))
        return "an X shut in with a way out that a tile of the colour crosses";
    const int leaving = std::popcount(where(board.tiles, code) & region)
        - std::popcount(where(board.squares, code) & region);
    return leaving > 0 && leaving >= std::popcount(ways)
        ? nullptr
        : "an X shut in that fewer tiles leave than ways out";
}

// What is wrong with a region tried as a proof, or nothing. The region's boards are tried again
// here, each as the codes of the region and the free squares beside it, a locked tile's in lower
// case, and a mark for whether the X is outside them. Where a square beside the region touches the
// rest of the board, the X may step out there, bringing in any tile of those the rest holds, or
// step back in, taking the tile there out. No board may have the region's tiles on its colours.
const char* regionFault(const Board& board, Positions region)
{
    const Positions free = freeSquares(board);
    if (!region || (region & ~free) || (region & game::bit(Unit1::Centre)))
        return "a region tried that is not free squares away from the centre";
    const Positions cells = region | (aroundAll(region) & free);
    std::vector<Position> at;
    for (Positions s = cells; s; s &= s - 1)
        at.push_back(lowest(s));
    std::string all; // the free tiles, each a code
    for (Positions s = free & ~where(board.tiles, 'X'); s; s &= s - 1)
        all += board.tiles[lowest(s) - 1u];
    auto held = [](const std::string& codes, char code) {
        return std::count(codes.begin(), codes.end(), code)
            + std::count(codes.begin(), codes.end(), char(std::tolower(code)));
    };
    auto toRest = [&](std::size_t k) {
        return !(region & game::bit(at[k])) && (around()[at[k]] & free & ~cells) != 0;
    };
    auto arrive = [&](std::string& codes, std::size_t k, char tile) {
        const bool locks = (board.tested & game::bit(at[k])) && board.squares[at[k] - 1u] == tile;
        codes[k] = locks ? char(std::tolower(tile)) : tile;
    };
    std::string start;
    for (Position p : at)
        start += board.tiles[p - 1u];
    start += (cells & game::bit(xAt(board))) ? 'i' : 'o';
    std::set<std::string> seen { start };
    std::deque<std::string> queue { start };
    for (; !queue.empty(); queue.pop_front()) {
        if (seen.size() > 2'000'000)
            return "a region tried with too many boards to check";
        const std::string codes = queue.front();
        bool finished = true;
        for (std::size_t k = 0; k < at.size(); ++k)
            if ((region & game::bit(at[k])) && std::toupper(codes[k]) != board.squares[at[k] - 1u])
                finished = false;
        if (finished)
            return "a region tried that can be finished";
        std::vector<std::string> next;
        const std::size_t x = codes.find('X');
        for (std::size_t k = 0; k < at.size(); ++k) {
            const bool loose = std::isupper(codes[k]) && codes[k] != 'X';
            if (x == std::string::npos && loose && toRest(k)) {
                std::string in = codes;
                in[k] = 'X';
                in.back() = 'i';
                next.push_back(in);
            }
            if (x != std::string::npos && loose && Unit1::Touching(at[x], at[k])) {
                std::string step = codes;
                arrive(step, x, codes[k]);
                step[k] = 'X';
                next.push_back(step);
            }
        }
        if (x != std::string::npos && toRest(x))
            for (char code : Colours)
                if (held(all, code) > held(codes, code)) {
                    std::string out = codes;
                    arrive(out, x, code);
                    out.back() = 'o';
                    next.push_back(out);
                }
        for (const std::string& after : next)
            if (seen.insert(after).second)
                queue.push_back(after);
    }
    return nullptr;
}

// Whether some region of free squares, walled in by a colour's ways out, would shut the X in.
bool anyShutIn(const Board& board)
{
    const Positions free = freeSquares(board);
    for (char code : Colours) {
        const Positions open
            = free & ~(board.tested & where(board.squares, code) & ~where(board.tiles, code));
        for (Positions left = open; left;) {
            const Positions region = flood(left & -left, open);
            left &= ~region;
            if (!shutInFault(board, region, code))
                return true;
        }
    }
    return false;
}

// Whether the bench's own proofs call the board dead.
bool deadHere(const Board& board)
{
    return stuckTiles(board) || anyPocketMisfits(board) || anyColourMisfits(board) || anyShutIn(board);
}

// Whether they call the board after a click dead, where they call the board before it alive. When
// no tile locked, the free squares, and so every pocket and what it keeps, stay as they were: only
// the tile that moved needs a look, which may now stand in a dead end, or have left a square that
// it cannot come back to without locking. (Where it left such a square of its colour unlocked,
// which no deal of the game's has, the X may now be shut in unseen: the search here then only
// tries more boards.)
bool deadAfter(const Board& before, const Board& after, Position click)
{
    if (after.locked != before.locked)
        return deadHere(after);
    const Position to = xAt(before);
    const char tile = after.tiles[to - 1u];
    if (to != Unit1::Centre && tile != after.squares[to - 1u]
        && std::popcount(around()[to] & freeSquares(after)) <= 1)
        return true;
    return (before.tested & game::bit(click)) && before.squares[click - 1u] == tile
        && !colourFits(after, tile);
}

bool reachesSolved(const Board& board, std::size_t cap, bool& finished)
{
    finished = false;
    if (board.solved())
        return true;
    if (deadHere(board)) {
        finished = true;
        return false;
    }
    std::unordered_set<Seen, SeenHash> known { seen(board) };
    std::vector<Seen> queue { seen(board) };
    Board at = board, next = board;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (known.size() > cap)
            return false;
        at.tiles.assign(queue[head].tiles.begin(), queue[head].tiles.end());
        at.locked = queue[head].locked;
        for (Positions clicks = around()[xAt(at)] & ~at.locked; clicks; clicks &= clicks - 1) {
            next.tiles = at.tiles;
            next.locked = at.locked;
            if (!next.play(lowest(clicks)))
                continue;
            if (next.solved())
                return true;
            if (known.insert(seen(next)).second && !deadAfter(at, next, lowest(clicks)))
                queue.push_back(seen(next));
        }
    }
    finished = true;
    return false;
}

} // namespace bench
