#include "game/solver/beam.h"

#include "game/solver/proofs.h"

#include <algorithm>

namespace solver::internal {

namespace {

    // The most boards a beam finds: past them its tables would take tens of megabytes, and
    // growing them would hold the search up past its deadline.
    constexpr std::size_t MostSeen = std::size_t { 1 } << 19;
    // The bits for the boards kept: 2^20 of them, taken from the top of its hash.
    constexpr int KeptBitShift = 64 - 20;
    constexpr std::size_t KeptBitWords = (std::size_t { 1 } << 20) / 64;

    // What a pinching lock counts for in the beam, in steps of distance.
    constexpr int PinchPenalty = 6;

    // A candidate's score: its distance above, and below it bits of its hash, so that boards at
    // one distance are kept in an order that does not depend on the order they were found in.
    constexpr int ScoreTieBits = 20;
    constexpr std::uint32_t ScoreTieMask = (std::uint32_t { 1 } << ScoreTieBits) - 1;

    // Whether a lock on the cell would part its free neighbours from one another around it: the
    // walls it builds then make passages the tiles cannot pass each other in.
    bool pinches(int cell, Positions locked)
    {
        const int row = cell / Unit1::BoardSide, column = cell % Unit1::BoardSide;
        // The eight around, in turn round the cell; a corner's two sides also touch each other.
        static constexpr int around[8][2]
            = { { -1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 1, -1 }, { 0, -1 }, { -1, -1 } };
        std::array<bool, 8> open {};
        for (int k = 0; k < 8; ++k) {
            const int r = row + around[k][0], c = column + around[k][1];
            open[std::size_t(k)] = r >= 0 && r < Unit1::BoardSide && c >= 0 && c < Unit1::BoardSide
                && !(locked >> (r * Unit1::BoardSide + c) & 1);
        }
        std::array<int, 8> group {};
        for (int k = 0; k < 8; ++k)
            group[std::size_t(k)] = k;
        auto find = [&group](int k) {
            while (group[std::size_t(k)] != k)
                k = group[std::size_t(k)] = group[std::size_t(group[std::size_t(k)])];
            return k;
        };
        auto join = [&](int a, int b) {
            if (open[std::size_t(a)] && open[std::size_t(b)])
                group[std::size_t(find(a))] = find(b);
        };
        for (int k = 0; k < 8; ++k)
            join(k, (k + 1) % 8);
        for (int k = 0; k < 8; k += 2)
            join(k, (k + 2) % 8);
        int groups = 0;
        for (int k = 0; k < 8; ++k)
            groups += open[std::size_t(k)] && find(k) == k;
        return groups > 1;
    }

} // namespace

// Sixteen bytes, built in one go: the selection moves thousands of them at each step.
struct Beam::Candidate {
    std::uint64_t hash;
    std::uint32_t score;
    std::uint32_t packed; // the parent's index, then the cell, the lock and the cost above it

    static constexpr int CellShift = 13;
    static constexpr int LocksShift = CellShift + 6;
    static constexpr int CostShift = LocksShift + 1;
    static_assert(MostWidth <= 1 << CellShift);

    static Candidate of(
        std::uint64_t hash, std::uint32_t score, std::uint32_t parent, int cell, bool locks, int cost)
    {
        return { hash, score,
            parent | std::uint32_t(cell) << CellShift | std::uint32_t(locks) << LocksShift
                | std::uint32_t(cost) << CostShift };
    }
    std::uint32_t parent() const { return packed & ((1u << CellShift) - 1); }
    int cell() const { return int(packed >> CellShift & 63); }
    bool locks() const { return (packed >> LocksShift & 1) != 0; }
    int cost() const { return int(packed >> CostShift); }
};

struct Beam::Step {
    std::uint32_t parent;
    std::uint8_t cell;
};

Beam::Beam(const State& root, const Squares& squares, Positions tested)
    : m_root(root)
    , m_squares(squares)
    , m_tested(tested)
    , m_effort(squares)
{
    m_effort.measure(m_root);
}

Beam::Beam(const State& root, const Squares& squares, Positions tested, const Squares& goal)
    : m_root(root)
    , m_squares(squares)
    , m_tested(tested)
    , m_effort(goal)
    , m_prune(false)
{
    m_effort.measure(m_root);
}

Beam::End Beam::run(int width, int depthLimit, const Deadline& deadline)
{
    const Tables& t = tables();
    // The boards the beam kept, and this step's new ones. A board dropped may come back at a
    // later step: held against those kept then, it may win a place it lost before.
    HashSet kept, layer;
    kept.insert(m_root.hash);
    // A bit for each kept board's hash, in a table small enough to stay in the cache: most moves
    // lead to boards never kept, and a clear bit says so without a look in the set.
    struct Words {
        std::vector<std::uint64_t> bits = zeroedWords(KeptBitWords);
        Words() = default;
        Words(const Words&) = delete;
        Words& operator=(const Words&) = delete;
        ~Words() { giveBack(std::move(bits)); }
    } table;
    std::vector<std::uint64_t>& keptBits = table.bits;
    auto markKept = [&keptBits](std::uint64_t hash) {
        const auto bit = static_cast<std::size_t>(hash >> KeptBitShift);
        keptBits[bit >> 6] |= std::uint64_t { 1 } << (bit & 63);
    };
    auto prefetchKept = [&keptBits](std::uint64_t hash) {
        __builtin_prefetch(&keptBits[static_cast<std::size_t>(hash >> KeptBitShift) >> 6]);
    };
    auto mayBeKept = [&keptBits](std::uint64_t hash) {
        const auto bit = static_cast<std::size_t>(hash >> KeptBitShift);
        return (keptBits[bit >> 6] >> (bit & 63) & 1) != 0;
    };
    markKept(m_root.hash);
    // Where each board's X came from: without tested squares, the move back leads to the board
    // before, always kept.
    std::vector<std::uint8_t> cameFrom { std::uint8_t(Cells) };
    std::size_t seen = 1; // the boards found, the same boards counted again at each step
    std::vector<State> beam { m_root };
    std::vector<std::vector<Step>> steps;
    std::vector<Candidate> candidates;
    m_dropped = false;
    for (int depth = 1; depth <= depthLimit; ++depth) {
        if (deadline.passed())
            return End::Cut;
        candidates.clear();
        for (std::uint32_t i = 0; i < beam.size(); ++i) {
            // A wide beam's step takes a while: the deadline is looked at within it too.
            if ((i & (DeadlineEvery - 1)) == DeadlineEvery - 1 && deadline.passed())
                return End::Cut;
            const State& s = beam[i];
            // The boards a move leads to, their hashes first: the look-ups in the tables then
            // overlap, rather than each waiting on the last.
            struct Move {
                std::uint64_t hash;
                std::uint8_t cell;
                bool locks;
            };
            std::array<Move, 8> moves;
            std::size_t count = 0;
            for (int k = 0; k < t.neighbourCount[s.x]; ++k) {
                const int cell = t.neighbours[s.x][std::size_t(k)];
                if ((cell == cameFrom[i] && m_tested == 0) || s.locked >> cell & 1)
                    continue;
                const int c = s.tile[std::size_t(cell)];
                std::uint64_t hash = s.hash ^ t.tileKey[s.x][Black] ^ t.tileKey[s.x][std::size_t(c)]
                    ^ t.tileKey[std::size_t(cell)][std::size_t(c)] ^ t.tileKey[std::size_t(cell)][Black];
                const bool locks = locksOn(m_tested, positionOf(s.x), m_squares[std::size_t(c)] >> s.x & 1);
                if (locks)
                    hash ^= t.lockKey[s.x];
                prefetchKept(hash);
                layer.prefetch(hash);
                m_effort.prefetch(c, s.colourTiles[std::size_t(c)] ^ cellBit(cell) ^ cellBit(s.x));
                moves[count++] = { hash, static_cast<std::uint8_t>(cell), locks };
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::uint64_t hash = moves[k].hash;
                const int cell = moves[k].cell;
                const bool locks = moves[k].locks;
                const int c = s.tile[std::size_t(cell)];
                if ((mayBeKept(hash) && kept.contains(hash)) || !layer.insert(hash))
                    continue;
                // The effort only now: most moves lead back to boards already kept.
                const Positions moved = cellBit(cell) | cellBit(s.x);
                const int cost = m_effort.cost(c, s.colourTiles[std::size_t(c)] ^ moved, s.x);
                const int distance = s.distance - s.cost[std::size_t(c)] + cost;
                const int penalty = locks && pinches(s.x, s.locked) ? PinchPenalty : 0;
                const Candidate candidate = Candidate::of(hash,
                    static_cast<std::uint32_t>(distance + penalty) << ScoreTieBits
                        | static_cast<std::uint32_t>(hash & ScoreTieMask),
                    i, cell, locks, cost);
                if (distance == 0) {
                    steps.push_back({ { i, static_cast<std::uint8_t>(cell) } });
                    record(steps, 0);
                    return End::Found;
                }
                if (locks && m_prune && disprove(apply(s, candidate), m_squares, m_tested))
                    continue;
                candidates.push_back(candidate);
            }
        }
        seen += layer.size();
        if (candidates.empty())
            return m_dropped || seen > MostBoardsTried ? End::Cut : End::Exhausted;
        if (seen > MostSeen)
            return End::Cut;
        m_dropped = m_dropped || candidates.size() > static_cast<std::size_t>(width);
        const auto keep = std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(width));
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep) - 1,
            candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        candidates.resize(keep);
        layer.clear();
        std::vector<State> next;
        next.reserve(keep);
        std::vector<Step> moves;
        moves.reserve(keep);
        cameFrom.clear();
        for (const Candidate& candidate : candidates) {
            kept.insert(candidate.hash);
            markKept(candidate.hash);
            cameFrom.push_back(beam[candidate.parent()].x);
            next.push_back(apply(beam[candidate.parent()], candidate));
            moves.push_back({ candidate.parent(), static_cast<std::uint8_t>(candidate.cell()) });
        }
        steps.push_back(std::move(moves));
        beam = std::move(next);
    }
    return End::Cut;
}

State Beam::apply(const State& s, const Candidate& move) const
{
    State n = s;
    const int cell = move.cell();
    const int c = s.tile[std::size_t(cell)];
    n.tile[s.x] = static_cast<std::uint8_t>(c);
    n.tile[std::size_t(cell)] = Black;
    n.colourTiles[std::size_t(c)] ^= cellBit(cell) | cellBit(s.x);
    n.distance = static_cast<std::uint16_t>(s.distance - s.cost[std::size_t(c)] + move.cost());
    n.cost[std::size_t(c)] = static_cast<std::uint8_t>(move.cost());
    if (move.locks())
        n.locked |= cellBit(s.x);
    n.hash = move.hash;
    n.x = static_cast<std::uint8_t>(cell);
    return n;
}

void Beam::record(const std::vector<std::vector<Step>>& steps, std::size_t index)
{
    m_plan.assign(steps.size(), 0);
    for (std::size_t depth = steps.size(); depth-- > 0;) {
        const Step& step = steps[depth][index];
        m_plan[depth] = positionOf(step.cell);
        index = step.parent;
    }
}

} // namespace solver::internal
