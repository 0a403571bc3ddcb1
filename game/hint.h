#ifndef ZINDLETS_GAME_HINT_H
#define ZINDLETS_GAME_HINT_H

#include "game/solver/solver.h"
#include "game/worker.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTimer;

// The hint behind Ctrl+H: the first move of a complete solution from the board as it stands,
// searched for off the window's thread, and the plan that move belongs to while the player follows
// it. The first complete plan found is outlined at once; the search goes on to shorten it while
// the player follows it, and the shorter plan joins the kept one. It knows nothing of the window:
// it is told the board and answers by its signals.
class Hint : public QObject {
    Q_OBJECT
public:
    using Position = Unit1::Position;
    // What a search runs on its worker: solver::solve, unless a test puts something in its place.
    using Search = game::Worker::Search;

    // currentBoard gives the board as it stands, which an answer must still be for when it comes.
    explicit Hint(std::function<game::Board()> currentBoard, QObject* parent = nullptr);
    // Stops a search under way and waits for its worker, which the solver lets go soon.
    ~Hint() override;

    // The next move from board: outlined at once while the board is on the plan, else searched for.
    // Asking again while that board is searched says nothing; of a board of this deal already said
    // to have no solution, or no way found, the same is said again at once, with no search.
    void ask(const game::Board& board);
    // The board after a click, an undo or a deal. When it has changed, the outline goes and a
    // search under way stops, its answer never coming; but a move along the plan leaves its
    // shortening alone.
    void played(const game::Board& board);
    // The same deal again: the outline, the plan and a search under way go. What was said of its
    // boards stays: a board without a solution has none whatever led to it, and a board left
    // undecided would only cost the same search again.
    void restarted();
    // A new deal: as a restart, and what was said of the last deal's boards is forgotten.
    void dealt();
    // Stops a search under way; its answer never comes.
    void stop();
    // Whether the board before the last change that played() was told of is one said to have no
    // solution: after a move, the board that its undo brings back.
    bool lostBefore() const;
    // A plan from board found before the hint was asked, as for a deal checked before it was
    // shown, and not shortened: the first ask of a board on it outlines at once, and shortens it
    // from there.
    void planned(const game::Board& board, const std::vector<Position>& moves);
    // Whether board is one of this deal's said to have no solution.
    bool saidLost(const game::Board& board) const;
    // Whether a search is under way that has no complete plan yet: the player waits on it.
    bool pending() const { return m_searched && m_waitedOn; }
    // Whether a search under way shortens the plan kept, while the player plays on.
    bool shortening() const { return m_searched && !m_waitedOn; }

    // Every search begun from now on runs search; an empty one brings the solver back.
    static void setSearchForTesting(Search search);

signals:
    // The tile to outline, 0 for none; an outline goes by itself after a while.
    void outlineChanged(Hint::Position p);
    // A search began (true), or ended (false): answered, stopped, or with a first complete plan
    // outlined, for the player never waits on the shortening.
    void busyChanged(bool busy);
    // The board has no solution: found by a search, or asked again of a board found so.
    void lost();
    // The search ended with neither a solution nor a proof that there is none, or threw; or the
    // board asked of is one that this was said of before.
    void noWayFound();

private:
    // Searches board: waitedOn for a hint, with the busy pointer until the first complete plan,
    // else to shorten the plan kept.
    void start(const game::Board& board, bool waitedOn);
    // What the worker posted, on the window's thread.
    void take();
    void outline(Position p);
    // Keeps moves from board as the plan.
    void keepPlan(const game::Board& board, const std::vector<Position>& moves);
    // Adds moves from board to the plan: from each board of either, the click that leads to the
    // solved board in the fewest clicks that the two make.
    void joinPlan(const game::Board& board, const std::vector<Position>& moves);
    bool onPlan(const game::Board& board) const;
    void clearPlan();
    // Drops the outline and the plan, and stops a search under way.
    void forgetPlan();
    // Says the outcome, and keeps it for the board until the next deal.
    void say(const game::Board& board, solver::Outcome outcome);

    std::function<game::Board()> m_currentBoard;
    std::optional<game::Board> m_searched; // the board of the search under way
    bool m_waitedOn = false; // the search under way has no complete plan yet
    // The plan is as first found, by the deal's check or by a search stopped while it shortened
    // it: the next ask of a board on it shortens it from there.
    bool m_unshortened = false;
    game::Board m_board; // the board as last asked of or played to
    std::optional<game::Board> m_before; // the board before m_board, when played() told of both
    // The plan: the boards it passes and the click from each. Of plans joined, the clicks of each
    // (from, click, to), and the boards and clicks that lead on the fewest.
    struct Step {
        game::Board from;
        Position click;
        game::Board to;
    };
    std::vector<Step> m_planSteps;
    std::vector<game::Board> m_planBoards;
    std::vector<Position> m_planMoves;
    // This deal's boards said to be lost (NoSolution) or to have no way found (Undecided). A deal
    // has few: each took a Ctrl+H.
    std::vector<std::pair<game::Board, solver::Outcome>> m_said;
    QTimer* m_outlineTimer = nullptr;
    game::Worker m_worker;
};

#endif
