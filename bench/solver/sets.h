#ifndef ZINDLETS_BENCH_SOLVER_SETS_H
#define ZINDLETS_BENCH_SOLVER_SETS_H

#include <vector>

class TForm1;

// The sets of boards the bench solves, each dealt by the game's window (or drawn here), each
// printing its figures; their summary lines are the bench's last.
namespace bench {

inline constexpr const char* LevelNames[] = { "Easy", "Level 1", "Level 2", "Level 3", "Hell" };

// The bench's own proofs on boards drawn by hand: each must hold where it should, and only there.
// Ends the bench if one does not.
void selfCheck();

struct EasyFigures {
    std::vector<double> ms;
    double meanRatio = 0, worst = 0;
    int unanswered = 0;
    bool ringsFailed = false;
};
// Seeded deals at Easy, against the bound, and the ring-by-ring method alone on each.
EasyFigures easyDeals(TForm1& form, int deals);

// Positions at Level 3 and at Hell after a seeded number of random moves, with their locks: the
// solve times.
std::vector<double> midGame(TForm1& form, int positions);

// Boards drawn here at Hell, all locked but a small region by the centre, whose tiles are shuffled.
void smallRegions(int count);

struct FreshFigures {
    std::vector<double> ms, firstMs;
    std::vector<double> undecidedShare = std::vector<double>(5); // per cent, by level
    long moves = 0, bounds = 0;
};
// Fresh deals at each level that locks.
FreshFigures freshDeals(TForm1& form, int deals);

struct Following {
    int won = 0, lostAtDeal = 0, ledAstray = 0, undecided = 0, undecidedLater = 0;
    long moves = 0, bounds = 0; // over the games won: the moves played, the least travel of their deals
    Following& operator+=(const Following& other)
    {
        won += other.won;
        lostAtDeal += other.lostAtDeal;
        ledAstray += other.ledAstray;
        undecided += other.undecided;
        undecidedLater += other.undecidedLater;
        moves += other.moves;
        bounds += other.bounds;
        return *this;
    }
};
// Fresh deals at each level that locks, played by following the hints alone.
Following playThrough(TForm1& form, int deals);

// Deals with only those that can be won dealt, timed from New Game to the deal shown, each with
// the plan the window keeps replayed; false if a deal shown is not the one checked. drawn counts
// the draws from the toolkit's generator.
bool winnableDeals(TForm1& form, int deals, const long& drawn);

// Solves the boards of a file, one a line as noteUndecided writes them, printing each answer's
// outcome and time; the exit status.
int boardsFrom(const char* name);

} // namespace bench

#endif
