/*
 * Places top-level windows by clamping their frame to a screen's available area, and raises them
 * where the platform stacks windows.
 */
#include "toolkit/desktop/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <QStringList>

#include <algorithm>

namespace toolkit {

QPoint keepInside(const QRect& frame, const QRect& area)
{
    auto axis = [](int start, int length, int areaStart, int areaLength) {
        // The far edge is fitted first, so the near edge wins: in an area from 0 to 1000, a length
        // of 300 at 900 goes to 700, while 1200 at 0 goes to -200 and then back to 0.
        const int shifted = std::min(start, areaStart + areaLength - length);
        return std::max(shifted, areaStart);
    };
    return { axis(frame.left(), frame.width(), area.left(), area.width()),
        axis(frame.top(), frame.height(), area.top(), area.height()) };
}

namespace {
    // The available area of the screen at a point, or of the primary screen.
    QRect availableAreaAt(const QPoint& point)
    {
        const QScreen* screen = QGuiApplication::screenAt(point);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // With no screen at all the null QRect is invalid, which makes moveOnScreen() use the
        // designed place unchanged.
        return screen ? screen->availableGeometry() : QRect();
    }
}

void moveOnScreen(QWidget* window, int x, int y)
{
    const QPoint designed(x, y);
    const QRect area = availableAreaAt(designed);
    const QRect frame(designed, window->frameGeometry().size());
    window->move(area.isValid() ? keepInside(frame, area) : designed);
}

void raiseWindow(QWidget* window)
{
    // Qt's own platforms with no stacking of windows to change.
    static const QStringList unstacked { QStringLiteral("offscreen"), QStringLiteral("minimal") };
    if (!unstacked.contains(QGuiApplication::platformName()))
        window->raise();
}

} // namespace toolkit
