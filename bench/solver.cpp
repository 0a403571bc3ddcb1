// The hint's solver on the game's own boards, dealt by the game's window offscreen: seeded deals
// at Easy; positions taken mid-game at Level 3 and at Hell, with their locks, after a seeded
// number of random moves; fresh deals at Levels 1, 2, 3 and Hell; and those levels played by
// following the hints alone, asking again along the way; and boards drawn here at Hell, all
// locked but a small region by the centre, whose tiles are shuffled. Every solution is replayed
// under the move rule and must end solved, and only there. Every "no solution" is checked here by
// code of the bench's own, which shares nothing with the solver's: a stuck tile must be off its
// colour and out of the X's reach or in a dead end; a pocket must be walled in but for its cut and
// keep tiles that do not fit its squares; a colour's tiles must fail to reach squares of it; a
// region that would shut the X in must be walled in but for squares that lock the colour's tiles
// that must leave, no more of them than those tiles; a region tried must find no way here either,
// the rest of the board bringing in any tile it holds; and where the solver says it tried every
// board, every board reachable is tried here too, less those that these proofs call dead, and none
// is solved. Solutions are measured against the least distance the tiles must travel.
// Usage: solver_bench [EASY_DEALS [MIDGAME_POSITIONS [FRESH_DEALS [PLAYTHROUGH_DEALS [SMALL_REGIONS]]]]]
//        (default 1000 500 1000 200 5000)
#include "game/solver/solver.h"
#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/random.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using game::Board;
using solver::Positions;
using Unit1::Position;

namespace {

constexpr Positions Everywhere = (Positions { 1 } << 49) - 1;
constexpr std::string_view Colours = "RYAGBPF";
constexpr const char* LevelNames[] = { "Easy", "Level 1", "Level 2", "Level 3", "Hell" };

int kingDistance(int a, int b)
{
    return std::max(std::abs(a / 7 - b / 7), std::abs(a % 7 - b % 7));
}

// For each colour, the cheapest way to give its tiles its squares, by trying every way.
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

// The bench's own proofs of no solution. They take from the game only its move rule (which
// squares touch) and its board; the solver's proofs are checked against them.

Position lowest(Positions set)
{
    return Position(std::countr_zero(set) + 1);
}

// The squares that touch each position.
const std::array<Positions, 50>& around()
{
    static const std::array<Positions, 50> table = [] {
        std::array<Positions, 50> t {};
        for (Position p = 1; p <= 49; ++p)
            for (Position q = 1; q <= 49; ++q)
                if (Unit1::Touching(p, q))
                    t[p] |= solver::bit(q);
        return t;
    }();
    return table;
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

Positions freeSquares(const Board& board)
{
    return Everywhere & ~board.locked;
}

Positions where(const std::string& codes, char code)
{
    Positions at = 0;
    for (Position p = 1; p <= 49; ++p)
        if (codes[p - 1u] == code)
            at |= solver::bit(p);
    return at;
}

Position xAt(const Board& board)
{
    return Position(board.tiles.find('X') + 1);
}

// The tiles off their colour that can never move for good: those the X cannot reach through free
// squares, and those in a dead end (one free neighbour) other than the centre, which the X can
// only leave the way it came, putting the tile back.
Positions stuckTiles(const Board& board)
{
    const Positions free = freeSquares(board);
    const Positions reached = flood(solver::bit(xAt(board)), free);
    Positions stuck = 0;
    for (Positions tiles = free & ~where(board.tiles, 'X'); tiles; tiles &= tiles - 1) {
        const Position p = lowest(tiles);
        if (board.tiles[p - 1u] == board.squares[p - 1u])
            continue;
        if (!(reached & solver::bit(p)) || (p != Unit1::Centre && std::popcount(around()[p] & free) <= 1))
            stuck |= solver::bit(p);
    }
    return stuck;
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
    if (pocket & solver::bit(xAt(board)))
        ++have[std::size_t(slot(board.tiles[cut - 1u]))];
    if (pocket & solver::bit(Unit1::Centre))
        ++need[std::size_t(slot(board.squares[cut - 1u]))];
    have[7] = need[7] = 0;
    return have != need;
}

// What is wrong with a pocket as a proof, or nothing.
const char* pocketFault(const Board& board, Position cut, Positions pocket)
{
    const Positions free = freeSquares(board);
    if (cut < 1 || cut > 49 || !(free & solver::bit(cut)))
        return "a pocket whose cut is not a free square";
    if (!pocket || (pocket & ~free) || (pocket & solver::bit(cut)))
        return "a pocket that is not free squares beside its cut";
    if (flood(pocket & -pocket, pocket) != pocket)
        return "a pocket in pieces";
    if (aroundAll(pocket) & free & ~pocket & ~solver::bit(cut))
        return "a pocket with a way out past its cut";
    return pocketMisfits(board, cut, pocket) ? nullptr : "a pocket whose tiles fit its squares";
}

// Whether some free square parts the free squares so that a side of it is a pocket that misfits.
bool anyPocketMisfits(const Board& board)
{
    const Positions free = freeSquares(board);
    for (Positions cuts = free; cuts; cuts &= cuts - 1) {
        const Position cut = lowest(cuts);
        const Positions rest = free & ~solver::bit(cut);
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
            if (tried & solver::bit(q))
                continue;
            tried |= solver::bit(q);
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

// What is wrong with an X shut in as a proof, or nothing. A tile of the colour leaves the region
// only onto a free square beside it, each a tested square of the colour with no tile of it, where
// it locks; none comes in, as it would lock there first. When at least as many must leave as there
// are such squares, the last to leave walls in the X, and the centre is not inside.
const char* shutInFault(const Board& board, Positions region, char code)
{
    const Positions free = freeSquares(board);
    if (slot(code) == 7)
        return "an X shut in by no colour";
    if (!region || (region & ~free) || (region & solver::bit(Unit1::Centre)))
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
    if (!region || (region & ~free) || (region & solver::bit(Unit1::Centre)))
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
        return !(region & solver::bit(at[k])) && (around()[at[k]] & free & ~cells) != 0;
    };
    auto arrive = [&](std::string& codes, std::size_t k, char tile) {
        const bool locks = (board.tested & solver::bit(at[k])) && board.squares[at[k] - 1u] == tile;
        codes[k] = locks ? char(std::tolower(tile)) : tile;
    };
    std::string start;
    for (Position p : at)
        start += board.tiles[p - 1u];
    start += (cells & solver::bit(xAt(board))) ? 'i' : 'o';
    std::set<std::string> seen { start };
    std::deque<std::string> queue { start };
    for (; !queue.empty(); queue.pop_front()) {
        if (seen.size() > 2'000'000)
            return "a region tried with too many boards to check";
        const std::string codes = queue.front();
        bool finished = true;
        for (std::size_t k = 0; k < at.size(); ++k)
            if ((region & solver::bit(at[k])) && std::toupper(codes[k]) != board.squares[at[k] - 1u])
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
    return (before.tested & solver::bit(click)) && before.squares[click - 1u] == tile
        && !colourFits(after, tile);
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

// Whether some board that moves reach from this one is solved, by trying them all but those that
// the bench's own proofs call dead; finished is false when there were more than the cap.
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

// What is wrong with an answer, or nothing.
std::string fault(const Board& board, const solver::Answer& answer)
{
    switch (answer.outcome) {
    case solver::Outcome::Solved:
        return board.solved() ? "" : "called solved";
    case solver::Outcome::NoSolution:
        switch (answer.proof) {
        case solver::Proof::StuckTile:
            return answer.stuck >= 1 && answer.stuck <= 49 && (stuckTiles(board) & solver::bit(answer.stuck))
                ? ""
                : "a stuck tile that can move";
        case solver::Proof::Pocket: {
            const char* what = pocketFault(board, answer.cut, answer.pocket);
            return what ? what : "";
        }
        case solver::Proof::ColourCount:
            if (slot(answer.colour) == 7)
                return "a colour count without a colour";
            return colourFits(board, answer.colour) ? "a colour count whose tiles fit" : "";
        case solver::Proof::ShutIn: {
            const char* what = shutInFault(board, answer.pocket, answer.colour);
            return what ? what : "";
        }
        case solver::Proof::RegionTried: {
            const char* what = regionFault(board, answer.pocket);
            return what ? what : "";
        }
        case solver::Proof::EveryBoardTried: {
            bool finished = false;
            if (reachesSolved(board, 1'000'000, finished))
                return "a dead board that can be solved";
            return finished ? "" : "a dead board with too many boards to check";
        }
        default:
            return "no solution without a proof";
        }
    case solver::Outcome::Undecided:
        return answer.moves.empty() ? "" : "an undecided answer with moves";
    case solver::Outcome::Solution: {
        // Every board on a solution can be won: the bench's own proofs must not call one dead.
        bool proofsHold = !deadHere(board);
        Board b = board;
        for (std::size_t i = 0; i < answer.moves.size(); ++i) {
            const Board before = b;
            if (!b.play(answer.moves[i]))
                return "an illegal move";
            if (b.solved() && i + 1 < answer.moves.size())
                return "solved before its end";
            proofsHold = proofsHold && !deadAfter(before, b, answer.moves[i]);
        }
        if (!b.solved())
            return "a solution that does not solve";
        return proofsHold ? "" : "the bench's own proofs call a board on a solution dead";
    }
    }
    return "no outcome";
}

void printBoard(const Board& board)
{
    for (int row = 0; row < 7; ++row)
        std::fprintf(
            stderr, "  %.7s  %.7s\n", board.squares.c_str() + 7 * row, board.tiles.c_str() + 7 * row);
    std::fprintf(stderr, "  locked %013llx, tested %013llx\n", static_cast<unsigned long long>(board.locked),
        static_cast<unsigned long long>(board.tested));
}

// Ends the bench on a wrong answer, with the board.
void check(const Board& board, const solver::Answer& answer)
{
    if (const std::string what = fault(board, answer); !what.empty()) {
        std::fprintf(stderr, "solver_bench: %s (proof %d, stuck %d, cut %d, pocket %013llx, colour %c)\n",
            what.c_str(), int(answer.proof), int(answer.stuck), int(answer.cut),
            static_cast<unsigned long long>(answer.pocket), answer.colour ? answer.colour : '-');
        printBoard(board);
        std::exit(1);
    }
}

solver::Answer checkedSolve(const Board& board)
{
    solver::Answer answer = solver::solve(board);
    check(board, answer);
    return answer;
}

// The bench's own proofs on boards drawn by hand: each must hold where it should, and only there.
void selfCheck()
{
    const std::string squares(Unit1::BaseLayout);
    const Positions hell = Everywhere & ~solver::bit(Unit1::Centre);
    auto fail = [](const char* what) {
        std::fprintf(stderr, "solver_bench: self-check: %s\n", what);
        std::exit(1);
    };
    auto proof = [](solver::Proof kind) {
        solver::Answer answer;
        answer.outcome = solver::Outcome::NoSolution;
        answer.proof = kind;
        return answer;
    };

    // The corner 1 and 2 is walled in by locks on 3, 9 and 10 but for 8; it keeps a yellow tile.
    const Positions walls = solver::bit(3) | solver::bit(9) | solver::bit(10);
    const Board pocket { squares,
        "YRRRRRR"
        "RYYYYYY"
        "AAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        walls, walls };
    solver::Answer answer = proof(solver::Proof::Pocket);
    answer.cut = 8;
    answer.pocket = solver::bit(1) | solver::bit(2);
    if (!fault(pocket, answer).empty() || !deadHere(pocket) || stuckTiles(pocket) || anyColourMisfits(pocket))
        fail("a pocket that keeps a yellow tile");
    answer.pocket = solver::bit(1);
    if (fault(pocket, answer).empty())
        fail("a pocket with a way out");
    answer.cut = 15;
    answer.pocket = solver::bit(1) | solver::bit(2);
    if (fault(pocket, answer).empty())
        fail("a pocket behind the wrong cut");
    // More locks put 15 behind 8 as well, but it does not touch the corner.
    Board pieces = pocket;
    pieces.locked |= solver::bit(16) | solver::bit(17) | solver::bit(22) | solver::bit(23);
    answer.cut = 8;
    answer.pocket |= solver::bit(15);
    if (fault(pieces, answer) != "a pocket in pieces")
        fail("a pocket in pieces");
    answer.pocket = solver::bit(1) | solver::bit(2);
    // With the X inside, the tile on the cut is the pocket's: here a red one, so it fits.
    const Board inside { squares,
        "XRRRRRR"
        "RYYYYYY"
        "AAAAAAA"
        "GGGYGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        walls, walls };
    if (fault(inside, answer).empty() || deadHere(inside))
        fail("a pocket that fits, the X inside");
    Board yellowCut = inside;
    std::swap(yellowCut.tiles[7], yellowCut.tiles[24]);
    if (!fault(yellowCut, answer).empty())
        fail("a pocket that keeps the yellow tile on its cut");

    // Locks on 2 and 9 leave the yellow tile on 1 a dead end.
    Board deadEnd = pocket;
    deadEnd.locked = solver::bit(2) | solver::bit(9);
    solver::Answer stuck = proof(solver::Proof::StuckTile);
    stuck.stuck = 1;
    if (!fault(deadEnd, stuck).empty())
        fail("a yellow tile in a dead end");
    stuck.stuck = 8;
    if (fault(deadEnd, stuck).empty())
        fail("a red tile that can move");

    // At Hell, square 8 is reached only over 9 and 10, which lock a yellow tile that steps on them.
    const Board colour { squares,
        "RRRRRRR"
        "AAAYYYY"
        "AAYYYAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        solver::bit(1) | solver::bit(3) | solver::bit(15) | solver::bit(16), hell };
    answer = proof(solver::Proof::ColourCount);
    answer.colour = 'Y';
    if (!fault(colour, answer).empty() || stuckTiles(colour) || anyPocketMisfits(colour))
        fail("a yellow tile that cannot reach square 8");
    answer.colour = 'A';
    if (fault(colour, answer).empty())
        fail("aqua tiles that fit");
    answer.colour = 'X';
    if (fault(colour, answer).empty())
        fail("a colour count of the X");
    answer = proof(solver::Proof::EveryBoardTried);
    if (!fault(colour, answer).empty())
        fail("a dead board, every board tried");

    // At Hell, the corner 1 and 2 is walled in but for the yellow squares 8 and 9, on which red
    // tiles stand: its two yellow tiles must leave over them, locking on them, and the X with them.
    const Positions corner = solver::bit(1) | solver::bit(2) | solver::bit(8) | solver::bit(9)
        | solver::bit(15) | solver::bit(16) | solver::bit(17) | solver::bit(Unit1::Centre);
    const Board shutIn { squares,
        "YYRRRRR"
        "RRYYYYY"
        "AAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        Everywhere & ~corner, hell };
    answer = proof(solver::Proof::ShutIn);
    answer.pocket = solver::bit(1) | solver::bit(2);
    answer.colour = 'Y';
    if (!fault(shutIn, answer).empty() || !deadHere(shutIn) || stuckTiles(shutIn) || anyPocketMisfits(shutIn)
        || anyColourMisfits(shutIn))
        fail("two yellow tiles that would shut the X in");
    answer.colour = 'R';
    if (fault(shutIn, answer).empty())
        fail("red tiles that leave over the yellow squares");
    answer.colour = 'Y';
    answer.pocket = solver::bit(1);
    if (fault(shutIn, answer).empty())
        fail("a corner with a way out over a red square");
    // With one yellow tile there, the X leaves over the other yellow square.
    Board oneYellow = shutIn;
    oneYellow.tiles[1] = 'A';
    oneYellow.tiles[14] = 'Y';
    answer.pocket = solver::bit(1) | solver::bit(2);
    if (fault(oneYellow, answer).empty() || anyShutIn(oneYellow))
        fail("a corner that one yellow tile leaves");
    // Where square 8 is not tested, a yellow tile leaves over it without locking.
    Board untested = shutIn;
    untested.tested &= ~solver::bit(8);
    if (fault(untested, answer).empty() || anyShutIn(untested))
        fail("a corner with a way out that is not tested");
    answer.pocket |= solver::bit(15) | solver::bit(16) | solver::bit(17) | solver::bit(Unit1::Centre);
    if (fault(shutIn, answer).empty())
        fail("an X shut in with the centre");

    // At Hell, 8 and the corner 1 and 2 are walled in but for 3 and 15; the aqua on 8 and the
    // yellow on 15 have swapped, and no way puts the yellow on 8 and the X back out.
    Positions cornerLocks = 0;
    for (Position p : { 4, 5, 6, 7, 9, 10, 12, 13, 14, 16, 18, 19, 20, 21, 26, 27, 28 })
        cornerLocks |= solver::bit(p);
    const Board region { squares,
        "RRRRRRR"
        "AYYYYYY"
        "YAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        cornerLocks, hell };
    answer = proof(solver::Proof::RegionTried);
    answer.pocket = solver::bit(1) | solver::bit(2) | solver::bit(8);
    if (!fault(region, answer).empty() || deadHere(region))
        fail("a corner that no way finishes");
    answer.pocket = solver::bit(1) | solver::bit(2);
    if (fault(region, answer).empty())
        fail("a corner whose tiles are home");
    answer.pocket = solver::bit(8) | solver::bit(Unit1::Centre);
    if (fault(region, answer).empty())
        fail("a region tried with the centre");
    Board swappedBack = region;
    std::swap(swappedBack.tiles[7], swappedBack.tiles[14]);
    answer.pocket = solver::bit(1) | solver::bit(2) | solver::bit(8);
    if (fault(swappedBack, answer).empty())
        fail("a corner already finished");
    // With the aqua on 1 and a red on 8 instead, a way finishes the corner: the aqua can leave
    // it for 3, and the yellow come to 8 from 15.
    Board cycle = region;
    cycle.tiles[0] = 'A';
    cycle.tiles[7] = 'R';
    if (fault(cycle, answer) != "a region tried that can be finished")
        fail("a corner that a way finishes");

    // One move from solved: no proof may hold.
    answer = proof(solver::Proof::EveryBoardTried);
    Board near { squares, std::string(Unit1::BaseLayout), 0, hell };
    std::swap(near.tiles[23], near.tiles[24]);
    if (deadHere(near) || fault(near, answer).empty())
        fail("a board one move from solved");
    answer = proof(solver::Proof::StuckTile);
    answer.stuck = 24;
    if (fault(near, answer).empty())
        fail("a stuck tile next to the X");
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

double worstOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

struct Tally {
    int solved = 0, dead = 0, undecided = 0;
    std::array<int, 8> proofs {}; // the dead, by solver::Proof
    std::vector<double> ms, ratios;
    std::vector<double> everyMs; // the times of those proven by trying every board
    long moves = 0, bounds = 0;
    int by(solver::Proof proof) const { return proofs[std::size_t(proof)]; }
};

solver::Answer timedSolve(const Board& board, Tally& tally)
{
    const auto start = std::chrono::steady_clock::now();
    solver::Answer answer = solver::solve(board);
    tally.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    check(board, answer);
    switch (answer.outcome) {
    case solver::Outcome::Solution: {
        ++tally.solved;
        const int bound = leastTravel(board);
        tally.moves += long(answer.moves.size());
        tally.bounds += bound;
        tally.ratios.push_back(double(answer.moves.size()) / bound);
        break;
    }
    case solver::Outcome::NoSolution:
        ++tally.dead;
        ++tally.proofs[std::size_t(answer.proof)];
        if (answer.proof == solver::Proof::EveryBoardTried)
            tally.everyMs.push_back(tally.ms.back());
        break;
    default:
        ++tally.undecided;
    }
    return answer;
}

// Whether the solver, given no time, says the board is lost.
bool saidLost(const Board& board)
{
    solver::Limits instant;
    instant.time = std::chrono::milliseconds(0);
    const solver::Answer answer = solver::solve(board, instant);
    check(board, answer);
    return answer.outcome == solver::Outcome::NoSolution;
}

struct Following {
    int won = 0, lostAtDeal = 0, ledAstray = 0, undecided = 0, undecidedLater = 0;
};

// Follows the hints alone from a fresh deal: the plan of the first answer, then, after a seeded
// number of its moves, a fresh answer from there, followed to its end; after every hinted move the
// solver is asked again for the proofs that take no search. Every board on a checked solution can
// be won, so "no solution" on one is a hint that led astray.
void followHints(Board board, std::mt19937& askAgain, Following& tally)
{
    auto follow = [&board](const std::vector<Position>& moves, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            board.play(moves[i]);
            if (saidLost(board))
                return false;
        }
        return true;
    };
    auto astray = [&board, &tally](const char* when) {
        std::fprintf(stderr, "solver_bench: led astray %s\n", when);
        printBoard(board);
        ++tally.ledAstray;
    };
    solver::Answer answer = checkedSolve(board);
    if (answer.outcome == solver::Outcome::NoSolution) {
        ++tally.lostAtDeal;
        return;
    }
    if (answer.outcome == solver::Outcome::Undecided) {
        ++tally.undecided;
        return;
    }
    if (answer.moves.size() >= 2) {
        const std::size_t played = 1 + askAgain() % (answer.moves.size() - 1);
        if (!follow(answer.moves, played))
            return astray("by a proof that takes no search");
        answer = checkedSolve(board);
        if (answer.outcome == solver::Outcome::NoSolution)
            return astray("when asked again");
        if (answer.outcome == solver::Outcome::Undecided) {
            ++tally.undecided;
            ++tally.undecidedLater;
            return;
        }
    }
    if (!follow(answer.moves, answer.moves.size()))
        return astray("by a proof that takes no search");
    if (board.solved())
        ++tally.won;
}

} // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int positions = argc > 2 ? std::atoi(argv[2]) : 500;
    const int freshDeals = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int followed = argc > 4 ? std::atoi(argv[4]) : 200;
    const int smallRegions = argc > 5 ? std::atoi(argv[5]) : 5000;
    const int winnableDeals = argc > 6 ? std::atoi(argv[6]) : 1000;
    selfCheck();
    std::mt19937_64 draws(20261216);
    long drawn = 0;
    toolkit::setDrawSource([&draws, &drawn] {
        ++drawn;
        return double(draws() >> 11) * 0x1.0p-53;
    });
    TForm1 form;
    std::vector<double> all;

    Tally easy;
    long ringMoves = 0;
    double ringWorst = 0;
    for (int i = 0; i < deals; ++i) {
        form.BitBtn51->click();
        const Board board = form.CurrentBoard();
        timedSolve(board, easy);
        // The baseline: the ring-by-ring method alone.
        solver::Limits rings;
        rings.width = 0;
        const solver::Answer baseline = solver::solve(board, rings);
        if (const std::string what = fault(board, baseline);
            !what.empty() || baseline.outcome != solver::Outcome::Solution) {
            std::fprintf(
                stderr, "solver_bench: ring by ring: %s\n", what.empty() ? "no solution" : what.c_str());
            return 1;
        }
        ringMoves += long(baseline.moves.size());
        ringWorst = std::max(ringWorst, double(baseline.moves.size()) / leastTravel(board));
    }
    all.insert(all.end(), easy.ms.begin(), easy.ms.end());
    const double meanRatio = easy.bounds ? double(easy.moves) / double(easy.bounds) : 0;
    const double worst = worstOf(easy.ratios);
    std::printf("Easy, %d deals: mean solution %.1f moves, mean bound %.1f, ratio %.3f, worst %.3f, "
                "solve time p50 %.1f ms, p99 %.1f ms\n",
        deals, easy.solved ? double(easy.moves) / easy.solved : 0.0,
        easy.solved ? double(easy.bounds) / easy.solved : 0.0, meanRatio, worst, percentile(easy.ms, 0.5),
        percentile(easy.ms, 0.99));

    std::printf("Easy, ring by ring alone: mean solution %.1f moves, ratio %.3f, worst %.3f\n",
        deals ? double(ringMoves) / deals : 0.0, easy.bounds ? double(ringMoves) / double(easy.bounds) : 0.0,
        ringWorst);

    std::mt19937 moves(7);
    std::array<std::array<int, 4>, 5> otherProofs {};
    for (int level : { 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        Tally tally;
        for (int i = 0; i < positions; ++i) {
            form.BitBtn51->click();
            // Random play, as far as a seeded count of moves; a move that would solve is passed over,
            // and play ends early where the X is walled in.
            const int count = 30 + int(moves() % 121);
            for (int m = 0; m < count; ++m) {
                const Board board = form.CurrentBoard();
                std::vector<Position> free;
                for (Position p = 1; p <= 49; ++p) {
                    Board after = board;
                    if (after.play(p) && !after.solved())
                        free.push_back(p);
                }
                if (free.empty())
                    break;
                form.BitBtn(free[moves() % free.size()])->click();
            }
            timedSolve(form.CurrentBoard(), tally);
        }
        all.insert(all.end(), tally.ms.begin(), tally.ms.end());
        std::printf(
            "%s, %d positions after 30 to 150 random moves: solved %d, proven dead %d (%d by a stuck tile, "
            "%d by trying every board, in p50 %.2f ms, worst %.2f ms), undecided %d; ratio over the solved "
            "%.3f; solve time p99 %.1f ms, worst %.1f ms\n",
            LevelNames[level], positions, tally.solved, tally.dead, tally.by(solver::Proof::StuckTile),
            tally.by(solver::Proof::EveryBoardTried), percentile(tally.everyMs, 0.5), worstOf(tally.everyMs),
            tally.undecided, tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0,
            percentile(tally.ms, 0.99), worstOf(tally.ms));
        otherProofs[std::size_t(level)]
            = { tally.by(solver::Proof::Pocket), tally.by(solver::Proof::ColourCount),
                  tally.by(solver::Proof::ShutIn), tally.by(solver::Proof::RegionTried) };
    }
    std::printf(
        "Positions mid-game proven dead by the other proofs: Level 3 %d by a pocket, %d by a colour count, "
        "%d by the X shut in, %d by a region tried; Hell %d by a pocket, %d by a colour count, %d by the X "
        "shut in, %d by a region tried\n",
        otherProofs[3][0], otherProofs[3][1], otherProofs[3][2], otherProofs[3][3], otherProofs[4][0],
        otherProofs[4][1], otherProofs[4][2], otherProofs[4][3]);
    std::printf("Every board: solve time p99 %.1f ms, worst %.1f ms\n", percentile(all, 0.99), worstOf(all));

    // Small regions at Hell, drawn here: the solved board with every tile locked but those of a
    // region of 5 to 10 squares grown at random from the centre, whose tiles and X are shuffled.
    // The boards the moves reach are few, and a lost one is often proven only by trying them all.
    std::mt19937 draw(13);
    Tally small;
    for (int i = 0; i < smallRegions; ++i) {
        Positions region = solver::bit(Unit1::Centre);
        for (const int size = 5 + int(draw() % 6); std::popcount(region) < size;) {
            std::vector<Position> beside;
            for (Position p = 1; p <= 49; ++p)
                if ((aroundAll(region) & ~region) & solver::bit(p))
                    beside.push_back(p);
            region |= solver::bit(beside[draw() % beside.size()]);
        }
        Board board { std::string(Unit1::BaseLayout), std::string(Unit1::BaseLayout), Everywhere & ~region,
            Everywhere & ~solver::bit(Unit1::Centre) };
        std::vector<std::size_t> cells;
        for (Positions left = region; left; left &= left - 1)
            cells.push_back(std::size_t(lowest(left) - 1));
        while (board.solved())
            for (std::size_t k = cells.size(); k > 1; --k)
                std::swap(board.tiles[cells[k - 1]], board.tiles[cells[draw() % k]]);
        board.locked = Everywhere & ~region & ~solver::bit(xAt(board));
        timedSolve(board, small);
    }
    std::printf(
        "Hell, %d small regions by the centre: solved %d, proven dead %d (%d by a stuck tile, %d by a "
        "pocket, %d by a colour count, %d by the X shut in, %d by a region tried, %d by trying every "
        "board, in p50 %.2f ms, worst %.2f ms), undecided %d; solve time p99 %.1f ms, worst %.1f ms\n",
        smallRegions, small.solved, small.dead, small.by(solver::Proof::StuckTile),
        small.by(solver::Proof::Pocket), small.by(solver::Proof::ColourCount),
        small.by(solver::Proof::ShutIn), small.by(solver::Proof::RegionTried),
        small.by(solver::Proof::EveryBoardTried), percentile(small.everyMs, 0.5), worstOf(small.everyMs),
        small.undecided, percentile(small.ms, 0.99), worstOf(small.ms));

    std::vector<double> freshMs;
    std::array<double, 5> undecidedShare {};
    long freshMoves = 0, freshBounds = 0;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        Tally tally;
        for (int i = 0; i < freshDeals; ++i) {
            form.BitBtn51->click();
            timedSolve(form.CurrentBoard(), tally);
        }
        freshMs.insert(freshMs.end(), tally.ms.begin(), tally.ms.end());
        freshMoves += tally.moves;
        freshBounds += tally.bounds;
        undecidedShare[std::size_t(level)] = freshDeals ? 100.0 * tally.undecided / freshDeals : 0.0;
        std::printf(
            "%s, %d fresh deals: solved %d, proven lost %d (%d by a stuck tile, %d by a pocket, %d by a "
            "colour count, %d by the X shut in, %d by a region tried, %d by trying every board, in p50 %.2f "
            "ms, worst %.2f ms), undecided %d; ratio over the solved %.3f; solve time p99 %.1f ms, worst "
            "%.1f ms\n",
            LevelNames[level], freshDeals, tally.solved, tally.dead, tally.by(solver::Proof::StuckTile),
            tally.by(solver::Proof::Pocket), tally.by(solver::Proof::ColourCount),
            tally.by(solver::Proof::ShutIn), tally.by(solver::Proof::RegionTried),
            tally.by(solver::Proof::EveryBoardTried), percentile(tally.everyMs, 0.5), worstOf(tally.everyMs),
            tally.undecided, tally.bounds ? double(tally.moves) / double(tally.bounds) : 0.0,
            percentile(tally.ms, 0.99), worstOf(tally.ms));
    }

    std::mt19937 askAgain(11);
    Following hints;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        Following tally;
        for (int i = 0; i < followed; ++i) {
            form.BitBtn51->click();
            followHints(form.CurrentBoard(), askAgain, tally);
        }
        std::printf(
            "%s, following the hints on %d fresh deals: won %d, said lost at the deal %d, led astray %d, "
            "undecided %d (%d of them after hinted moves)\n",
            LevelNames[level], followed, tally.won, tally.lostAtDeal, tally.ledAstray, tally.undecided,
            tally.undecidedLater);
        hints.won += tally.won;
        hints.lostAtDeal += tally.lostAtDeal;
        hints.ledAstray += tally.ledAstray;
        hints.undecided += tally.undecided;
    }

    std::printf(
        "fresh deals: undecided L1 %.1f %%, L2 %.1f %%, L3 %.1f %%, Hell %.1f %%; p99 %.1f ms, worst %.1f "
        "ms; plans %.3f x the bound\n",
        undecidedShare[1], undecidedShare[2], undecidedShare[3], undecidedShare[4], percentile(freshMs, 0.99),
        worstOf(freshMs), freshBounds ? double(freshMoves) / double(freshBounds) : 0.0);
    std::printf("following the hints: won %d, said lost at the deal %d, led astray %d, undecided %d\n",
        hints.won, hints.lostAtDeal, hints.ledAstray, hints.undecided);
    // With only deals that can be won dealt: the time from New Game to the deal shown, each draw
    // solved within the deal's budget, and the plan that the window keeps for the hint replayed.
    form.DealWinnableOnly(true);
    game::Board shown;
    std::vector<Position> plan;
    QObject::connect(&form, &TForm1::WinnableDealt,
        [&shown, &plan](const game::Board& board, const std::vector<Position>& moves) {
            shown = board;
            plan = moves;
        });
    // A deal takes 1,440 draws: ten passes of 48 exchanges over each layout and the tested order.
    constexpr long DrawsADeal = 3 * 10 * 48;
    for (int level : { 1, 2, 3, 4 }) {
        form.RadioGroup1->item(level)->click();
        while (form.DealPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::vector<double> dealMs;
        long tries = 0, planMoves = 0, bounds = 0;
        for (int i = 0; i < winnableDeals; ++i) {
            const long before = drawn;
            const auto start = std::chrono::steady_clock::now();
            form.BitBtn51->click();
            while (form.DealPending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            dealMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            tries += (drawn - before) / DrawsADeal;
            if (form.CurrentBoard() != shown) {
                std::fprintf(stderr, "solver_bench: a deal shown is not the one checked\n");
                printBoard(form.CurrentBoard());
                return 1;
            }
            solver::Answer answer;
            answer.outcome = plan.empty() ? solver::Outcome::Solved : solver::Outcome::Solution;
            answer.moves = plan;
            check(shown, answer);
            planMoves += long(plan.size());
            bounds += leastTravel(shown);
        }
        std::printf("%s, %d deals with only those that can be won: %.2f draws a deal, every plan replayed, "
                    "plans %.3f x the bound; deal time p50 %.1f ms, p99 %.1f ms, worst %.1f ms\n",
            LevelNames[level], winnableDeals, winnableDeals ? double(tries) / winnableDeals : 0.0,
            bounds ? double(planMoves) / double(bounds) : 0.0, percentile(dealMs, 0.5),
            percentile(dealMs, 0.99), worstOf(dealMs));
    }
    form.DealWinnableOnly(false);

    std::printf("mean ratio %.3f, worst %.3f, p99 %.1f ms, unanswered %d\n", meanRatio, worst,
        percentile(easy.ms, 0.99), deals - easy.solved);
    return deals == easy.solved && hints.ledAstray == 0 ? 0 : 1;
}
