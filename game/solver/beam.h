#ifndef ZINDLETS_GAME_SOLVER_BEAM_H
#define ZINDLETS_GAME_SOLVER_BEAM_H

#include "game/solver/effort.h"

#include <vector>

// The beam search. Each step keeps the boards that look nearest to solved by their effort left,
// plays every move from each, and keeps the best of what comes out, until one is solved. A move
// that locks a tile and leaves a board with a proof of no solution is never tried. A beam that
// never had to drop a board has tried every board the moves reach.
namespace solver::internal {

class Beam {
public:
    // The search ends where every tile stands where the goal has tiles of its colour: the solved
    // board by default, else a board further along a plan. (Where the tiles stand says which are
    // locked: a free tile never stands on a tested square of its colour.)
    Beam(const State& root, const Squares& squares, Positions tested);
    // Toward a board of a plan, which has a solution, boards with none are not looked for: they
    // only never reach it.
    Beam(const State& root, const Squares& squares, Positions tested, const Squares& goal);

    int rootDistance() const { return m_root.distance; }

    enum class End {
        Found, // a solution
        Exhausted, // every board the moves reach was kept and tried, and none is solved
        Cut, // boards were dropped, or the depth or the deadline ended it
    };

    // One beam of the given width, its solutions shorter than depthLimit.
    End run(int width, int depthLimit, const Deadline& deadline);

    // Whether the last run dropped boards for want of room.
    bool dropped() const { return m_dropped; }

    // The solution of the last run that found one.
    const std::vector<Position>& plan() const { return m_plan; }

private:
    struct Candidate;
    struct Step;
    State apply(const State& s, const Candidate& move) const;
    void record(const std::vector<std::vector<Step>>& steps, std::size_t index);

    State m_root;
    Squares m_squares;
    Positions m_tested;
    EffortTable m_effort;
    std::vector<Position> m_plan;
    bool m_dropped = false;
    bool m_prune = true; // whether boards with a proof of no solution are left out
};

// The widest beam: 8 moves from each of its boards fill a few megabytes.
inline constexpr int MostWidth = 1 << 13;

} // namespace solver::internal

#endif
