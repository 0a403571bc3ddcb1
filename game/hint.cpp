#include "game/hint.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <new>

namespace {

// Long enough to find the tile, short enough not to stay on the board.
constexpr int OutlineMs = 2000;

Hint::Search& searchForTesting()
{
    static Hint::Search search;
    return search;
}

} // namespace

Hint::Hint(std::function<game::Board()> currentBoard, QObject* parent)
    : QObject(parent)
    , m_currentBoard(std::move(currentBoard))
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

void Hint::ask(const game::Board& board)
{
    // A board changed without a word has no board before it that played() saw.
    if (board != m_board)
        m_before.reset();
    m_board = board;
    // While the player follows the plan it holds; off it, or at its end, a new one is made.
    const auto at = std::find(m_planBoards.begin(), m_planBoards.end(), board);
    if (at != m_planBoards.end()) {
        outline(m_planMoves[static_cast<std::size_t>(at - m_planBoards.begin())]);
        return;
    }
    if (m_searched == board) {
        // An answer whose signal could not be posted waits in the mailbox; taken now, if it is there.
        take();
        return;
    }
    const auto said = std::find_if(
        m_said.begin(), m_said.end(), [&board](const auto& verdict) { return verdict.first == board; });
    if (said != m_said.end()) {
        if (said->second == solver::Outcome::NoSolution)
            emit lost();
        else
            emit noWayFound();
        return;
    }
    start(board);
}

void Hint::played(const game::Board& board)
{
    // A click that was no move leaves the outline and the search alone.
    if (board == m_board)
        return;
    m_before = m_board;
    m_board = board;
    outline(0);
    stop();
}

void Hint::restarted()
{
    forgetPlan();
}

void Hint::dealt()
{
    forgetPlan();
    m_said.clear();
}

void Hint::forgetPlan()
{
    outline(0);
    m_planBoards.clear();
    m_planMoves.clear();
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

bool Hint::lostBefore() const
{
    return m_before && saidLost(*m_before);
}

bool Hint::saidLost(const game::Board& board) const
{
    return std::any_of(m_said.begin(), m_said.end(), [&board](const auto& verdict) {
        return verdict.second == solver::Outcome::NoSolution && verdict.first == board;
    });
}

void Hint::planned(const game::Board& board, const std::vector<Position>& moves)
{
    forgetPlan();
    if (board != m_board)
        m_before.reset();
    m_board = board;
    keepPlan(board, moves);
}

void Hint::keepPlan(const game::Board& board, const std::vector<Position>& moves)
{
    m_planBoards.clear();
    m_planMoves = moves;
    game::Board next = board;
    for (Position move : m_planMoves) {
        m_planBoards.push_back(next);
        next.play(move);
    }
}

void Hint::start(const game::Board& board)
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
            solver::Answer answer;
            try {
                solver::Limits limits;
                limits.stop = std::move(stop);
                answer = run(board, limits);
            } catch (...) {
                // Whatever the search throws, running out of memory above all, would end the
                // game from here: the board is left undecided, as by a search out of time.
                answer = solver::Answer();
                answer.outcome = solver::Outcome::Undecided;
            }
            {
                const std::lock_guard lock(m_mailboxLock);
                m_mailbox.emplace(search, std::move(answer));
            }
            // Posted even when stopped: only the window's thread knows whether the answer is still
            // wanted, since a stop and an answer may cross.
            try {
                emit answerPosted(QPrivateSignal());
            } catch (...) {
                // No memory for the event: the answer waits in the mailbox for the next Ctrl+H.
            }
        });
    } catch (const std::exception&) {
        // No thread to search on, under a limit of memory or of threads: no hint from this board,
        // said as for a search that found none, and the game goes on.
        m_searched.reset();
        say(board, solver::Outcome::Undecided);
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
    const game::Board board = *m_searched;
    m_searched.reset();
    emit busyChanged(false);
    // A board changed without a word, as under a box that a move opened before it was told.
    if (m_currentBoard() != board)
        return;
    const solver::Answer& answer = posted->second;
    m_planBoards.clear();
    m_planMoves.clear();
    switch (answer.outcome) {
    case solver::Outcome::Solution: {
        keepPlan(board, answer.moves);
        if (!m_planMoves.empty())
            outline(m_planMoves.front());
        break;
    }
    case solver::Outcome::NoSolution:
    case solver::Outcome::Undecided:
        say(board, answer.outcome);
        break;
    case solver::Outcome::Solved:
        break;
    }
}

void Hint::say(const game::Board& board, solver::Outcome outcome)
{
    try {
        m_said.emplace_back(board, outcome);
    } catch (const std::bad_alloc&) {
        // Said all the same; only asked again, the board is searched anew.
    }
    if (outcome == solver::Outcome::NoSolution)
        emit lost();
    else
        emit noWayFound();
}

void Hint::outline(Position p)
{
    if (p == 0)
        m_outlineTimer->stop();
    else
        m_outlineTimer->start();
    emit outlineChanged(p);
}
