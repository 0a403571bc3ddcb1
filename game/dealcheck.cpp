#include "game/dealcheck.h"

#include <utility>

namespace {

DealCheck::Search& checkForTesting()
{
    static DealCheck::Search search;
    return search;
}

} // namespace

DealCheck::DealCheck(QObject* parent)
    : QObject(parent)
    , m_worker(checkForTesting(), game::Worker::WhenStopped::PostNothing)
{
    connect(&m_worker, &game::Worker::posted, this, &DealCheck::take, Qt::QueuedConnection);
}

// The worker, a member, stops its check and waits for it.
DealCheck::~DealCheck() = default;

void DealCheck::setSearchForTesting(Search search)
{
    checkForTesting() = std::move(search);
}

solver::Limits DealCheck::limits()
{
    solver::Limits limits;
    limits.time = Budget;
    return limits;
}

bool DealCheck::winnable(const solver::Answer& answer)
{
    // A deal already solved is won by moving away and back.
    return answer.outcome == solver::Outcome::Solution || answer.outcome == solver::Outcome::Solved;
}

void DealCheck::check(const game::Board& board)
{
    m_board = board;
    const bool wasPending = std::exchange(m_pending, true);
    if (!m_worker.start(board, limits(), game::Worker::FirstPlan::Enough)) {
        // No thread to check on: the deal is shown unchecked, as with the choice off.
        m_pending = false;
        if (wasPending)
            emit busyChanged(false);
        solver::Answer solved;
        solved.outcome = solver::Outcome::Solved;
        emit checked(board, solved);
        return;
    }
    if (!wasPending)
        emit busyChanged(true);
}

void DealCheck::stop()
{
    if (!m_pending)
        return;
    m_worker.stop();
    m_pending = false;
    emit busyChanged(false);
}

void DealCheck::take()
{
    const std::optional<solver::Answer> answer = m_worker.takeAnswer();
    if (!answer || !m_pending)
        return;
    // Still pending: the window draws again at once on a draw that is not to be shown, and the
    // pointer stays busy between draws.
    emit checked(m_board, *answer);
    if (m_pending && !m_worker.running()) {
        m_pending = false;
        emit busyChanged(false);
    }
}
