// What ends a decode from outside it: a cancellation set by another thread
// and a wall-clock deadline. The default stops nothing, so a decode on the
// calling thread is decided by the data alone.
#pragma once

#include <QDeadlineTimer>

#include <atomic>

namespace morvane {

struct DecodeStop {
    const std::atomic<bool> *cancelled = nullptr;
    QDeadlineTimer deadline{QDeadlineTimer::Forever};

    bool reached() const
    {
        return (cancelled && cancelled->load(std::memory_order_relaxed)) || deadline.hasExpired();
    }
};

} // namespace morvane
