#include "calculator/date_refresh.h"

#include "controls/error_box.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace morvane {

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;
// A little after midnight, so the clock read then has surely turned.
constexpr int kPastMidnightMs = 50;
} // namespace

DateRefresh::DateRefresh(QWidget *window, const TimeSource &clock, std::function<void()> refresh)
    : QObject(window), window_(window), clock_(clock), refresh_(std::move(refresh))
{
    midnight_.setSingleShot(true);
    midnight_.setTimerType(Qt::CoarseTimer);
    ConnectGuarded(&midnight_, &QTimer::timeout, window_, [this] { run(); });
    window_->installEventFilter(this);
    armMidnight();
}

int DateRefresh::MillisecondsToMidnight(const LocalTime &now)
{
    const int elapsed = std::clamp(now.hour * 3600 + now.minute * 60 + now.second, 0, kSecondsPerDay - 1);
    return (kSecondsPerDay - elapsed) * 1000 + kPastMidnightMs;
}

void DateRefresh::armMidnight()
{
    midnight_.start(MillisecondsToMidnight(clock_.Now()));
}

void DateRefresh::run()
{
    // Re-armed on every run: a timer slept through a suspend, or a changed
    // system time, is put right at the next refresh.
    armMidnight();
    refresh_();
}

bool DateRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == window_) {
            // The native window exists once the widget is shown; its exposes
            // never reach the widget.
            QWindow *handle = window_->windowHandle();
            if (handle && handle != watchedHandle_) {
                if (watchedHandle_)
                    watchedHandle_->removeEventFilter(this);
                handle->installEventFilter(this);
                watchedHandle_ = handle;
            }
            Guarded(window_, [&] { run(); });
        }
        break;
    case QEvent::Expose:
        if (watched == watchedHandle_ && watchedHandle_->isExposed())
            Guarded(window_, [&] { run(); });
        break;
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
        if (watched == window_)
            Guarded(window_, [&] { run(); });
        break;
    default:
        break;
    }
    return false;
}

} // namespace morvane
