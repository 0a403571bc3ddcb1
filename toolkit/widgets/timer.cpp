/*
 * Wraps a QTimer and passes its timeout on as tick. Changes to the enabled and driven flags meet
 * in one private step, which starts or stops the real timer.
 */
#include "toolkit/widgets/timer.h"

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
    if (on == m_enabled)
        return;
    m_enabled = on;
    follow();
}

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    // With 1 asked and a minimum pace of 10, the real timer gets 10 while m_interval stays 1.
    m_timer.setInterval(effectiveInterval());
}

void Timer::setMinimumPace(int ms)
{
    m_minimumPace = ms;
    m_timer.setInterval(effectiveInterval());
}

void Timer::setDriven(bool driven)
{
    m_driven = driven;
    follow();
}

// The real timer runs while the flag is on, unless a test drives the ticks.
void Timer::follow()
{
    const bool run = m_enabled && !m_driven;
    if (run && !m_timer.isActive())
        m_timer.start(effectiveInterval());
    else if (!run)
        m_timer.stop();
}

} // namespace toolkit
