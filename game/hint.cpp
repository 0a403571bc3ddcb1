#include "game/hint.h"

#include <QTimer>

#include <algorithm>
#include <climits>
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
    , m_worker(searchForTesting(), game::Worker::WhenStopped::Post)
{
    m_outlineTimer->setSingleShot(true);
    m_outlineTimer->setInterval(OutlineMs);
    connect(m_outlineTimer, &QTimer::timeout, this, [this] { emit outlineChanged(0); });
    connect(&m_worker, &game::Worker::posted, this, &Hint::take, Qt::QueuedConnection);
}

// The worker, a member, stops its search and waits for it.
Hint::~Hint() = default;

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
    // A shorter plan whose signal could not be posted is taken now, if it is there.
    if (shortening())
        take();
    // While the player follows the plan it holds; off it, or at its end, a new one is made.
    const auto at = std::find(m_planBoards.begin(), m_planBoards.end(), board);
    if (at != m_planBoards.end()) {
        outline(m_planMoves[static_cast<std::size_t>(at - m_planBoards.begin())]);
        // Shortened from here, while the player plays it.
        if (m_unshortened && !m_searched) {
            m_unshortened = false;
            start(board, false);
        }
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
    start(board, true);
}

void Hint::played(const game::Board& board)
{
    // A click that was no move leaves the outline and the search alone.
    if (board == m_board)
        return;
    m_before = m_board;
    m_board = board;
    outline(0);
    if (shortening() && onPlan(board))
        return;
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
    stop();
    clearPlan();
}

void Hint::clearPlan()
{
    m_planSteps.clear();
    m_planBoards.clear();
    m_planMoves.clear();
    m_unshortened = false;
}

void Hint::stop()
{
    if (!m_searched)
        return;
    m_worker.stop();
    m_searched.reset();
    if (std::exchange(m_waitedOn, false))
        emit busyChanged(false);
    else
        // Shortened again from the next board on the plan asked of.
        m_unshortened = true;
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
    m_unshortened = !moves.empty();
}

void Hint::keepPlan(const game::Board& board, const std::vector<Position>& moves)
{
    clearPlan();
    joinPlan(board, moves);
}

void Hint::joinPlan(const game::Board& board, const std::vector<Position>& moves)
{
    game::Board next = board;
    for (Position move : moves) {
        Step step { next, move, next };
        step.to.play(move);
        next = step.to;
        m_planSteps.push_back(std::move(step));
    }
    // The fewest clicks left from each board, over every click of the plans and every click that
    // takes one back: each plan ends solved, and a board of one may be passed by another, or be a
    // click away from one. The plans are short, a few hundred clicks at most.
    std::vector<game::Board> boards;
    auto index = [&boards](const game::Board& b) {
        const auto at = std::find(boards.begin(), boards.end(), b);
        if (at != boards.end())
            return static_cast<std::size_t>(at - boards.begin());
        boards.push_back(b);
        return boards.size() - 1;
    };
    struct Link {
        std::size_t from;
        std::size_t to;
        Position click;
    };
    std::vector<Link> links;
    for (const Step& step : m_planSteps) {
        links.push_back({ index(step.from), index(step.to), step.click });
        // Taken back, unless the tile locked where it went.
        game::Board back = step.to;
        if (back.play(step.from.x()) && back == step.from)
            links.push_back({ index(step.to), index(step.from), step.from.x() });
    }
    std::vector<int> left(boards.size(), INT_MAX);
    std::vector<Position> click(boards.size(), 0);
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i].solved())
            left[i] = 0;
    for (bool shorter = true; shorter;) {
        shorter = false;
        // From the plans' ends backwards, which settles most boards in one pass.
        for (std::size_t k = links.size(); k-- > 0;) {
            const Link& link = links[k];
            if (left[link.to] != INT_MAX && left[link.to] + 1 < left[link.from]) {
                left[link.from] = left[link.to] + 1;
                click[link.from] = link.click;
                shorter = true;
            }
        }
    }
    m_planBoards.clear();
    m_planMoves.clear();
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (left[i] != INT_MAX && left[i] > 0) {
            m_planBoards.push_back(boards[i]);
            m_planMoves.push_back(click[i]);
        }
}

bool Hint::onPlan(const game::Board& board) const
{
    return std::find(m_planBoards.begin(), m_planBoards.end(), board) != m_planBoards.end();
}

void Hint::start(const game::Board& board, bool waitedOn)
{
    if (waitedOn)
        outline(0);
    // The first plan is outlined at once only where the player waits for it.
    const auto firstPlan = waitedOn ? game::Worker::FirstPlan::Posted : game::Worker::FirstPlan::Ignored;
    const bool wasWaitedOn = pending();
    if (!m_worker.start(board, solver::Limits(), firstPlan)) {
        m_searched.reset();
        m_waitedOn = false;
        if (wasWaitedOn)
            emit busyChanged(false);
        // No thread to search on, under a limit of memory or of threads: no hint from this board,
        // said as for a search that found none, and the game goes on.
        if (waitedOn)
            say(board, solver::Outcome::Undecided);
        return;
    }
    m_searched = board;
    m_waitedOn = waitedOn;
    if (waitedOn != wasWaitedOn)
        emit busyChanged(waitedOn);
}

void Hint::take()
{
    if (!m_searched)
        return;
    const game::Board board = *m_searched;
    if (m_waitedOn)
        if (std::optional<std::vector<Position>> first = m_worker.takeFirstPlan()) {
            // A board changed without a word, as under a box that a move opened before it was told.
            if (m_currentBoard() != board) {
                stop();
                return;
            }
            m_waitedOn = false;
            emit busyChanged(false);
            keepPlan(board, *first);
            if (!first->empty())
                outline(first->front());
        }
    std::optional<solver::Answer> answer = m_worker.takeAnswer();
    // Not posted yet, taken already, or the answer of a search stopped or replaced since.
    if (!answer)
        return;
    m_searched.reset();
    if (!m_waitedOn) {
        // The shortening's: what the player was told stays, and a shorter plan joins the kept one.
        if (answer->outcome == solver::Outcome::Solution)
            joinPlan(board, answer->moves);
        return;
    }
    m_waitedOn = false;
    emit busyChanged(false);
    if (m_currentBoard() != board)
        return;
    clearPlan();
    switch (answer->outcome) {
    case solver::Outcome::Solution: {
        keepPlan(board, answer->moves);
        if (!answer->moves.empty())
            outline(answer->moves.front());
        break;
    }
    case solver::Outcome::NoSolution:
    case solver::Outcome::Undecided:
        say(board, answer->outcome);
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
