#include "game/worker.h"

#include <exception>
#include <stop_token>

namespace game {

Worker::Worker(const Search& testSearch, WhenStopped whenStopped)
    : m_testSearch(testSearch)
    , m_whenStopped(whenStopped)
{
}

Worker::~Worker()
{
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool Worker::start(const Board& board, const solver::Limits& limits, FirstPlan firstPlan)
{
    // One search at a time: a stopped one that has not ended yet is waited for.
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
    {
        const std::lock_guard lock(m_mailboxLock);
        m_firstPlan.reset();
        m_answer.reset();
    }
    const int search = ++m_search;
    const Search run = m_testSearch ? m_testSearch : Search(&solver::solve);
    try {
        m_thread = std::jthread([this, board, limits, firstPlan, search, run](const std::stop_token& stop) {
            solver::Answer answer;
            std::optional<std::vector<Position>> first;
            try {
                // The search stops when told to, or where its first plan is enough.
                std::stop_source enough;
                const std::stop_callback passOn(stop, [&enough] { enough.request_stop(); });
                solver::Limits given = limits;
                given.stop = enough.get_token();
                given.firstPlan
                    = [this, &first, &enough, &stop, firstPlan, search](const std::vector<Position>& plan) {
                          if (first || firstPlan == FirstPlan::Ignored)
                              return;
                          try {
                              first = plan;
                              if (firstPlan == FirstPlan::Enough) {
                                  enough.request_stop();
                                  return;
                              }
                              const std::lock_guard lock(m_mailboxLock);
                              m_firstPlan.emplace(search, plan);
                          } catch (...) {
                              // No memory for the copy: the search goes on to its answer.
                              return;
                          }
                          post(stop);
                      };
                answer = run(board, given);
                if (firstPlan == FirstPlan::Enough && first && !stop.stop_requested()) {
                    answer = solver::Answer();
                    answer.outcome = solver::Outcome::Solution;
                    answer.moves = std::move(*first);
                }
            } catch (...) {
                // Whatever the search throws, running out of memory above all, would end the game
                // from here: the board is left undecided, as by a search out of time.
                answer = solver::Answer();
                answer.outcome = solver::Outcome::Undecided;
            }
            {
                const std::lock_guard lock(m_mailboxLock);
                m_answer.emplace(search, std::move(answer));
            }
            post(stop);
        });
    } catch (const std::exception&) {
        // No thread, under a limit of memory or of threads.
        m_running = false;
        return false;
    }
    m_running = true;
    return true;
}

void Worker::post(const std::stop_token& stop)
{
    if (m_whenStopped == WhenStopped::PostNothing && stop.stop_requested())
        return;
    try {
        emit posted(QPrivateSignal());
    } catch (...) {
        // No memory for the event: the mail waits for the owner to ask for it.
    }
}

void Worker::stop()
{
    if (!m_running)
        return;
    m_thread.request_stop();
    m_running = false;
}

std::optional<std::vector<Worker::Position>> Worker::takeFirstPlan()
{
    std::optional<std::pair<int, std::vector<Position>>> posted;
    {
        const std::lock_guard lock(m_mailboxLock);
        posted.swap(m_firstPlan);
    }
    if (!posted || posted->first != m_search || !m_running)
        return std::nullopt;
    return std::move(posted->second);
}

std::optional<solver::Answer> Worker::takeAnswer()
{
    std::optional<std::pair<int, solver::Answer>> posted;
    {
        const std::lock_guard lock(m_mailboxLock);
        posted.swap(m_answer);
    }
    if (!posted || posted->first != m_search || !m_running)
        return std::nullopt;
    m_thread.join();
    m_running = false;
    return std::move(posted->second);
}

} // namespace game
