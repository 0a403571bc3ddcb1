#ifndef ZINDLETS_GAME_SOLVER_RINGS_H
#define ZINDLETS_GAME_SOLVER_RINGS_H

#include "game/solver/rules.h"

#include <random>
#include <vector>

// The ring-by-ring method a player uses: squares are filled from the edge in, each with a tile of
// its colour carried a step at a time by bringing the X round in front of it, and the last few
// are finished by trying every way.
namespace solver::internal {

// Without locks: each square of the rings in turn gets the nearest tile of its colour; the five
// squares left at the centre are finished by trying every way. Sure, and about twice as long as
// the beam's solutions.
class Rings {
public:
    Rings(const State& s, const Squares& squares);

    // False when a step finds no way; the moves are then of no use.
    bool solve();

    const std::vector<Position>& moves() const { return m_moves; }

private:
    bool bring(int target, Positions placed);
    bool finish(Positions cells);
    void click(int cell);

    std::array<std::uint8_t, Cells> m_tile;
    std::array<std::uint8_t, Cells> m_square {};
    int m_x;
    std::vector<Position> m_moves;
};

// With locks: the next square to fill is the one with the fewest open neighbours, farthest from
// the centre, whose filling keeps the open squares in one piece with at most one dead end among
// them (a square in a passage one square wide: the X must then stand in the dead end, to fill it
// next, or the proofs refuse the way). Its
// tile is carried by a search over where the tile and the X stand that locks no tile on the way,
// and a square that finds none waits until another is filled. The last squares round the centre
// are finished by trying every board they can make. Each try after the first shakes the choices.
class Placer {
public:
    Placer(const Squares& squares, Positions tested);

    // One try from the state; seed 0 makes no random choice. True when moves() solve the board.
    bool solve(const State& start, std::uint64_t seed, const Deadline& deadline);

    const std::vector<Position>& moves() const { return m_moves; }

    // The last try's board before the first square it filled with at most this many squares
    // open, and how many of moves() led there; false if the try never got so far.
    bool boardBefore(int open, State& board, std::size_t& moves) const;

private:
    // A board of the search that carries one tile: where it stands, where the X stands, the tiles.
    struct Node {
        std::array<std::uint8_t, Cells> tile;
        Positions locked; // tiles locked on the way
        std::int32_t parent;
        std::uint8_t carried;
        std::uint8_t x;
    };
    // Fills squares until the endgame's few are left; false when stuck before.
    bool fillRings(const Deadline& deadline);
    // The open square to fill next, none of those waiting; -1 if none keeps the rest open.
    int nextSquare(Positions open, Positions waiting);
    // Fills the target by carrying a tile there, or by one from the dead end its filling leaves.
    bool fillSquare(int target, Positions open);
    // Goes back a few squares of the try, to fill them another way.
    void backUp();
    bool fill(int target);
    void startCarries(int colour, Positions cells, std::array<std::array<bool, Cells>, Cells>& seen);
    // Whether a tile moved onto the X's square at x from y may lock there on the way.
    bool mayLockOnTheWay(const Node& node, int x, int y, int target) const;
    // Fills the target with its tile brought from the dead end its filling leaves, the X left in
    // the dead end and a tile of the dead end's colour beside it on its one way out, ready to
    // fill it next: a search over where the two tiles and the X stand that locks nothing else.
    bool fillIntoDeadEnd(int target, int deadEnd, int exit);
    void startPairs(Positions forTarget, Positions forDeadEnd);
    // Whether the search has not yet been where the two tiles and the X stand; marks it.
    bool firstPairVisit(int carried, int next, int x);
    // Plays the clicks that led a search to the board at head, then the last: false, and nothing
    // played, if the board they leave has a proof of no solution.
    template <class SearchNode>
    bool takeWay(const std::vector<SearchNode>& nodes, std::size_t head, int last);
    bool finish(const Deadline& deadline);
    void playEndgameTo(std::size_t index);
    void click(int cell);
    // Whether taking the cell out of the open ones, those not done, keeps them in one piece, with
    // no more dead ends than given.
    static bool keepsOpen(int cell, Positions done, int deadEnds = 0);

    Squares m_squares;
    std::array<std::uint8_t, Cells> m_square {};
    Positions m_tested;
    State m_state;
    bool m_earlyLocks = false; // whether a tile may lock on the way of another
    double m_shake = 0; // the most random weight a choice of square takes
    // The board before each square that the try filled, to go back to.
    struct Snapshot {
        State state;
        Positions done;
        std::size_t moves;
    };
    std::vector<Snapshot> m_filled;
    Positions m_done = 0; // filled squares and locked tiles: walls for the rest of the try
    std::vector<Position> m_moves;
    std::mt19937_64 m_random;
    std::vector<Node> m_nodes;
    struct PairNode {
        std::array<std::uint8_t, Cells> tile;
        std::int32_t parent;
        std::uint8_t carried; // the target's tile
        std::uint8_t next; // the dead end's
        std::uint8_t x;
    };
    std::vector<PairNode> m_pairNodes;
    std::vector<std::uint64_t> m_pairSeen; // by where the two tiles and the X stand
    // Endgames tried to the end without a solution, by board hash, for the later tries.
    HashSet m_deadEndgames;
    struct EndgameBoard {
        State state;
        std::int32_t parent;
        std::uint8_t cell;
    };
    std::vector<EndgameBoard> m_endgame;
    HashSet m_endgameSeen;
};

} // namespace solver::internal

#endif
