#include "game/hint.h"

#include <QTimer>

#include <algorithm>
#include <system_error>

namespace {

// Long enough to find the tile, short enough not to stay on the board.
constexpr int OutlineMs = 2000;

Hint::Search& searchForTesting()
{
    static Hint::Search search;
    return search;
}

} // namespace

Hint::Hint(std::function<solver::Board()> liveBoard, QObject* parent)
    : QObject(parent)
    , m_liveBoard(std::move(liveBoard))
    , m_outlineTimer(new QTimer(this))
{
    m_outlineTimer->setSingleShot(true);
    m_outlineTimer->setInterval(OutlineMs);
    connect(m_outlineTimer, &QTimer::timeout, this, [this] { emit outlineChanged(0); });
    connect(this, &Hint::answerPosted, this, &Hint::take, Qt::QueuedConnection);
}

Hint::~Hint()
{
    m_worker.request_stop();
    if (m_worker.joinable())
        m_worker.join();
}

void Hint::setSearchForTesting(Search search)
{
    searchForTesting() = std::move(search);
}

void Hint::ask(const solver::Board& board)
{
    m_board = board;
    // While the player follows the plan it holds; off it, or at its end, a new one is made.
    const auto at = std::find(m_planBoards.begin(), m_planBoards.end(), board);
    if (at != m_planBoards.end()) {
        outline(m_planMoves[static_cast<std::size_t>(at - m_planBoards.begin())]);
        return;
    }
    if (m_said == board || m_searched == board)
        return;
    start(board);
}

void Hint::played(const solver::Board& board)
{
    // A click that was no move leaves the outline and the search alone.
    if (board == m_board)
        return;
    m_board = board;
    outline(0);
    stop();
}

void Hint::stop()
{
    if (!m_searched)
        return;
    // Not joined here: the worker ends soon on its own, and the next search waits for it.
    m_worker.request_stop();
    m_searched.reset();
    emit busyChanged(false);
}

void Hint::start(const solver::Board& board)
{
    // One worker at a time: a stopped one that has not ended yet is waited for.
    m_worker.request_stop();
    if (m_worker.joinable())
        m_worker.join();
    outline(0);
    m_searched = board;
    const int search = ++m_search;
    const Search run = searchForTesting() ? searchForTesting() : Search(&solver::solve);
    try {
        m_worker = std::jthread([this, board, search, run](std::stop_token stop) {
            solver::Limits limits;
            limits.stop = std::move(stop);
            solver::Answer answer = run(board, limits);
            {
                const std::lock_guard lock(m_mailboxLock);
                m_mailbox.emplace(search, std::move(answer));
            }
            // Posted even when stopped: only the window's thread knows whether the answer is still
            // wanted, since a stop and an answer may cross.
            emit answerPosted(QPrivateSignal());
        });
    } catch (const std::system_error&) {
        // No thread to search on, under a limit of memory or of threads: no hint from this board,
        // said as for a search that found none, and the game goes on.
        m_searched.reset();
        m_said = board;
        emit noWayFound();
        return;
    }
    emit busyChanged(true);
}

void Hint::take()
{
    std::optional<std::pair<int, solver::Answer>> posted;
    {
        const std::lock_guard lock(m_mailboxLock);
        posted.swap(m_mailbox);
    }
    // Taken already, or the answer of a search stopped or replaced since.
    if (!posted || posted->first != m_search || !m_searched)
        return;
    m_worker.join();
    const solver::Board board = *m_searched;
    m_searched.reset();
    emit busyChanged(false);
    // A board changed without a word, as under a box that a move opened before it was told.
    if (m_liveBoard() != board)
        return;
    const solver::Answer& answer = posted->second;
    m_planBoards.clear();
    m_planMoves.clear();
    switch (answer.outcome) {
    case solver::Outcome::Solution: {
        m_planMoves = answer.moves;
        solver::Board next = board;
        for (Position move : m_planMoves) {
            m_planBoards.push_back(next);
            solver::play(next, move);
        }
        if (!m_planMoves.empty())
            outline(m_planMoves.front());
        break;
    }
    case solver::Outcome::NoSolution:
        m_said = board;
        emit lost();
        break;
    case solver::Outcome::Undecided:
        m_said = board;
        emit noWayFound();
        break;
    case solver::Outcome::Solved:
        break;
    }
}

void Hint::outline(Position p)
{
    if (p == 0)
        m_outlineTimer->stop();
    else
        m_outlineTimer->start();
    emit outlineChanged(p);
}
