/*
 * Drives tick from a precise QTimer; a new interval or minimum pace reaches it through
 * effectiveInterval(), even while it runs.
 */
#include "toolkit/timer.h"

namespace toolkit {

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool on)
{
    if (on == m_timer.isActive())
        return;
    if (on)
        m_timer.start(effectiveInterval());
    else
        m_timer.stop();
}

void Timer::setInterval(int ms)
{
    // Setting the interval of an active QTimer restarts its wait, so an unchanged value must not
    // get that far.
    if (ms == m_interval)
        return;
    m_interval = ms;
    m_timer.setInterval(effectiveInterval());
}

void Timer::setMinimumPace(int ms)
{
    m_minimumPace = ms;
    m_timer.setInterval(effectiveInterval());
}

} // namespace toolkit
