#ifndef ZINDLETS_TOOLKIT_WIDGETS_TIMER_H
#define ZINDLETS_TOOLKIT_WIDGETS_TIMER_H

#include <QObject>
#include <QTimer>

#include <algorithm>

namespace toolkit {

// A timer with an enabled flag and an interval in milliseconds, ticking on the user-interface
// thread, also inside a modal box's loop. Enabling it again while it runs changes nothing;
// a new interval restarts the count. Ticks come no faster than the minimum pace, while
// interval() still reads what was asked.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int interval() const { return m_interval; }
    void setInterval(int ms);

    // The shortest real gap between ticks, 0 for none.
    void setMinimumPace(int ms);

    // A driven timer keeps its flag and interval but never ticks by itself: a test that
    // delivers every tick itself sets it, so that no real tick can slip in between.
    void setDriven(bool driven);

signals:
    void tick();

private:
    int effectiveInterval() const { return std::max(m_interval, m_minimumPace); }
    void follow();

    QTimer m_timer;
    int m_interval = 1000;
    int m_minimumPace = 0;
    bool m_enabled = false;
    bool m_driven = false;
};

} // namespace toolkit

#endif
