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
    using Search = std::function<solver::Answer(const solver::Board&, const solver::Limits&)>;

    // liveBoard reads the board as it stands, which an answer must still be for when it comes.
    explicit Hint(std::function<solver::Board()> liveBoard, QObject* parent = nullptr);
    // Stops a search under way and waits for its worker, which the solver lets go soon.
    ~Hint() override;

    // The next move from board: outlined at once while the board is on the plan, else searched for.
    // Asking again while that board is searched, or of a board already said to have no move from
    // it, says nothing.
    void ask(const solver::Board& board);
    // The board after a click, an undo or a deal. When it has changed, the outline goes and a
    // search under way stops; its answer never comes.
    void played(const solver::Board& board);
    // Stops a search under way; its answer never comes.
    void stop();
    // Whether a search is under way.
    bool pending() const { return m_searched.has_value(); }

    // Every search begun from now on runs search; an empty one brings the solver back.
    static void setSearchForTesting(Search search);

signals:
    // The tile to outline, 0 for none; an outline goes by itself after a while.
    void outlineChanged(Hint::Position p);
    // A search began (true), or ended (false), answered or stopped.
    void busyChanged(bool busy);
    // The board has no solution. Said once of a board.
    void lost();
    // The search ended with neither a solution nor a proof that there is none. Said once of a board.
    void noWayFound();
    // From the worker: its answer waits in the mailbox.
    void answerPosted(QPrivateSignal);

private:
    void start(const solver::Board& board);
    // The worker's answer, on the window's thread.
    void take();
    void outline(Position p);

    std::function<solver::Board()> m_liveBoard;
    // Counts the searches begun; an answer is taken only from the last, and only while awaited.
    int m_search = 0;
    std::optional<solver::Board> m_searched; // the board of the search under way
    solver::Board m_board; // the board as last asked of or played to
    // The plan: the boards it passes and the click from each.
    std::vector<solver::Board> m_planBoards;
    std::vector<Position> m_planMoves;
    std::optional<solver::Board> m_said; // the last board said to be lost, or to have no way found
    QTimer* m_outlineTimer = nullptr;
    // The worker hands its answer over here; the signal only says that it has.
    std::mutex m_mailboxLock;
    std::optional<std::pair<int, solver::Answer>> m_mailbox;
    std::jthread m_worker;
};

#endif
