#ifndef ZINDLETS_GAME_HINT_H
#define ZINDLETS_GAME_HINT_H

#include "game/solver/solver.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class QTimer;

// The hint behind Ctrl+H: the first move of a complete solution from the board as it stands,
// searched for off the window's thread, and the plan that move belongs to while the player follows
// it. It knows nothing of the window: it is told the board and answers by its signals.
class Hint : public QObject {
    Q_OBJECT
public:
    using Position = Unit1::Position;
    // What a search runs on its worker: solver::solve, unless a test puts something in its place.
    using Search = std::function<solver::Answer(const game::Board&, const solver::Limits&)>;

    // currentBoard gives the board as it stands, which an answer must still be for when it comes.
    explicit Hint(std::function<game::Board()> currentBoard, QObject* parent = nullptr);
    // Stops a search under way and waits for its worker, which the solver lets go soon.
    ~Hint() override;

    // The next move from board: outlined at once while the board is on the plan, else searched for.
    // Asking again while that board is searched says nothing; of a board of this deal already said
    // to have no solution, or no way found, the same is said again at once, with no search.
    void ask(const game::Board& board);
    // The board after a click, an undo or a deal. When it has changed, the outline goes and a
    // search under way stops; its answer never comes.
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
    // shown: the first ask of that board outlines at once.
    void planned(const game::Board& board, const std::vector<Position>& moves);
    // Whether board is one of this deal's said to have no solution.
    bool saidLost(const game::Board& board) const;
    // Whether a search is under way.
    bool pending() const { return m_searched.has_value(); }

    // Every search begun from now on runs search; an empty one brings the solver back.
    static void setSearchForTesting(Search search);

signals:
    // The tile to outline, 0 for none; an outline goes by itself after a while.
    void outlineChanged(Hint::Position p);
    // A search began (true), or ended (false), answered or stopped.
    void busyChanged(bool busy);
    // The board has no solution: found by a search, or asked again of a board found so.
    void lost();
    // The search ended with neither a solution nor a proof that there is none, or threw; or the
    // board asked of is one that this was said of before.
    void noWayFound();
    // From the worker: its answer waits in the mailbox.
    void answerPosted(QPrivateSignal);

private:
    void start(const game::Board& board);
    // The worker's answer, on the window's thread.
    void take();
    void outline(Position p);
    // Keeps moves from board as the plan.
    void keepPlan(const game::Board& board, const std::vector<Position>& moves);
    // Drops the outline and the plan, and stops a search under way.
    void forgetPlan();
    // Says the outcome, and keeps it for the board until the next deal.
    void say(const game::Board& board, solver::Outcome outcome);

    std::function<game::Board()> m_currentBoard;
    // Counts the searches begun; an answer is taken only from the last, and only while awaited.
    int m_search = 0;
    std::optional<game::Board> m_searched; // the board of the search under way
    game::Board m_board; // the board as last asked of or played to
    std::optional<game::Board> m_before; // the board before m_board, when played() told of both
    // The plan: the boards it passes and the click from each.
    std::vector<game::Board> m_planBoards;
    std::vector<Position> m_planMoves;
    // This deal's boards said to be lost (NoSolution) or to have no way found (Undecided). A deal
    // has few: each took a Ctrl+H.
    std::vector<std::pair<game::Board, solver::Outcome>> m_said;
    QTimer* m_outlineTimer = nullptr;
    // The worker hands its answer over here; the signal only says that it has.
    std::mutex m_mailboxLock;
    std::optional<std::pair<int, solver::Answer>> m_mailbox;
    std::jthread m_worker;
};

#endif
