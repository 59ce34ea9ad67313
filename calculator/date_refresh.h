// When the calculator's date panel reads today's date again. A paint alone is
// not enough: on an expose, or when a minimised window comes back, Qt shows
// the window's stored image without painting it, so a day that turned while
// the window was covered, hidden or minimised would stay on it. The refresh
// runs whenever the window is shown, exposed, restored or activated, and at
// each midnight of the time source.
#pragma once

#include "core/time_source.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;
class QWindow;

namespace morvane {

class DateRefresh : public QObject {
public:
    // Watches window (a top-level widget, which owns this) and calls refresh.
    DateRefresh(QWidget *window, const TimeSource &clock, std::function<void()> refresh);

    // Milliseconds from now until the next midnight of the clock (a little past it, so the date has turned).
    static int MillisecondsToMidnight(const LocalTime &now);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();
    void armMidnight();

    QWidget *window_;
    const TimeSource &clock_;
    std::function<void()> refresh_;
    QPointer<QWindow> watchedHandle_;
    QTimer midnight_;
};

} // namespace morvane
