#ifndef ZINDLETS_GAME_DEALCHECK_H
#define ZINDLETS_GAME_DEALCHECK_H

#include "game/solver/solver.h"
#include "game/worker.h"

#include <QObject>

#include <chrono>

// Whether a deal can be won, asked of the solver off the window's thread before the deal is
// shown: the first complete plan found settles it, unshortened. It knows nothing of the window: it
// is given a board and answers by its signals.
class DealCheck : public QObject {
    Q_OBJECT
public:
    // What a check runs on its worker: solver::solve, unless a test puts something in its place.
    using Search = game::Worker::Search;

    // How long one draw is given. The solver searches until 50 ms before it, and its first complete
    // plan ends the check; most lost draws are proven at once. At Hell about one winnable draw in
    // 17 is not solved by then and is drawn again, which costs less than waiting for it
    // (bench/README.md).
    static constexpr std::chrono::milliseconds Budget { 110 };

    explicit DealCheck(QObject* parent = nullptr);
    // Stops a check under way and waits for its worker, which the solver lets go soon.
    ~DealCheck() override;

    // Checks board; a check under way is stopped, and its answer never comes.
    void check(const game::Board& board);
    // Stops a check under way; its answer never comes.
    void stop();
    bool pending() const { return m_pending; }

    // The limits a draw is solved within.
    static solver::Limits limits();
    // Whether a deal with this answer is one to show.
    static bool winnable(const solver::Answer& answer);

    // Every check begun from now on runs search; an empty one brings the solver back.
    static void setSearchForTesting(Search search);

signals:
    // The answer for the board last given, on the window's thread. With no thread to check on,
    // the board is answered as solved at once: a deal unchecked rather than none.
    void checked(const game::Board& board, const solver::Answer& answer);
    // A check began (true), or ended (false), answered or stopped.
    void busyChanged(bool busy);

private:
    void take();

    bool m_pending = false; // a check under way, or its answer being handed over
    game::Board m_board;
    game::Worker m_worker;
};

#endif
