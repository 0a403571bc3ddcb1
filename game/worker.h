#ifndef ZINDLETS_GAME_WORKER_H
#define ZINDLETS_GAME_WORKER_H

#include "game/solver/solver.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace game {

// One search of the solver at a time on a thread of its own, for an owner on the window's thread:
// the hint and the deal's check. What a search finds waits in a mailbox, and posted() only says
// that something does; only the latest search's is handed over, and only while it is wanted.
class Worker : public QObject {
    Q_OBJECT
public:
    using Position = Unit1::Position;
    // What a search runs: solver::solve, unless a test puts something in its place.
    using Search = std::function<solver::Answer(const Board&, const solver::Limits&)>;
    // Whether a search stopped still posts. The hint's answer may cross its stop, and only the
    // window's thread knows whether it is still wanted; the deal's check, which the window has gone
    // on without, wants no event.
    enum class WhenStopped { Post, PostNothing };
    // What becomes of the first complete plan that the solver tells of.
    enum class FirstPlan {
        Ignored,
        Posted, // handed over as soon as found; the search goes on and answers as ever
        Enough, // the search stops there and answers with it, unshortened
    };

    // While testSearch holds a search, every search begun runs it: the owner's test seam.
    Worker(const Search& testSearch, WhenStopped whenStopped);
    // Stops a search under way and waits for it, which the solver lets go soon.
    ~Worker() override;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Searches board within limits, whose stop and firstPlan are the worker's, in place of a search
    // under way, which is stopped and waited for. False, with nothing under way, when no thread
    // could be had.
    bool start(const Board& board, const solver::Limits& limits, FirstPlan firstPlan);
    // The search under way is no longer wanted: it is told to stop and nothing it posts is handed
    // over. Not waited for: it ends soon, and the next start waits for it.
    void stop();
    // Whether a search was begun that is neither stopped nor answered.
    bool running() const { return m_running; }
    // The search's first complete plan, once, when it has been posted.
    std::optional<std::vector<Position>> takeFirstPlan();
    // The search's answer, when it has been posted: the search is over then.
    std::optional<solver::Answer> takeAnswer();

signals:
    // From the worker's thread: something waits in the mailbox.
    void posted(QPrivateSignal);

private:
    // Not inlined, so that the thread sanitizer's reports name it (tests/tsan.supp).
    [[gnu::noinline]] void post(const std::stop_token& stop);

    const Search& m_testSearch;
    const WhenStopped m_whenStopped;
    int m_search = 0; // counts the searches begun; only the last one's mail is taken
    bool m_running = false;
    std::mutex m_mailboxLock;
    std::optional<std::pair<int, std::vector<Position>>> m_firstPlan;
    std::optional<std::pair<int, solver::Answer>> m_answer;
    std::jthread m_thread;
};

} // namespace game

#endif
