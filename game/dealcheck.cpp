#include "game/dealcheck.h"

#include <exception>

namespace {

DealCheck::Search& checkForTesting()
{
    static DealCheck::Search search;
    return search;
}

} // namespace

DealCheck::DealCheck(QObject* parent)
    : QObject(parent)
{
    connect(this, &DealCheck::answerPosted, this, &DealCheck::take, Qt::QueuedConnection);
}

DealCheck::~DealCheck()
{
    m_worker.request_stop();
    if (m_worker.joinable())
        m_worker.join();
}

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
    m_worker.request_stop();
    if (m_worker.joinable())
        m_worker.join();
    m_board = board;
    const int check = ++m_check;
    const Search run = checkForTesting() ? checkForTesting() : Search(&solver::solve);
    const bool wasPending = m_pending;
    m_pending = true;
    try {
        m_worker = std::jthread([this, board, check, run](const std::stop_token& stop) {
            solver::Answer answer;
            try {
                solver::Limits limits = DealCheck::limits();
                limits.stop = stop;
                answer = run(board, limits);
            } catch (...) {
                // Out of memory above all: the draw is taken for one not solved in time.
                answer = solver::Answer();
            }
            {
                const std::lock_guard lock(m_mailboxLock);
                m_mailbox.emplace(check, std::move(answer));
            }
            // A stopped check's answer is never taken: no event for it, which would come to a
            // window gone on without it.
            if (stop.stop_requested())
                return;
            try {
                emit answerPosted(QPrivateSignal());
            } catch (...) {
                // No memory for the event: the check is left pending until the next deal.
            }
        });
    } catch (const std::exception&) {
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
    m_worker.request_stop();
    m_pending = false;
    ++m_check;
    emit busyChanged(false);
}

void DealCheck::take()
{
    std::optional<std::pair<int, solver::Answer>> posted;
    {
        const std::lock_guard lock(m_mailboxLock);
        posted.swap(m_mailbox);
    }
    if (!posted || posted->first != m_check || !m_pending)
        return;
    m_worker.join();
    // Still pending: the window draws again at once on a draw that is not to be shown, and the
    // pointer stays busy between draws.
    emit checked(m_board, posted->second);
    if (m_check == posted->first && m_pending) {
        m_pending = false;
        emit busyChanged(false);
    }
}
