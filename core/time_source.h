// The local date and time as the program reads them. The run's one source
// lives in AppState and is handed to every window and control that shows
// today or the time, so a test pins the whole program's clock in one place.
#pragma once

#include "core/dates.h"

#include <functional>

namespace morvane {

struct LocalTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class TimeSource {
public:
    // The system's local time, or what the pinned function returns.
    LocalTime Now() const;
    Date Today() const { return Now().date; }

    // Tests pin the time here; {} goes back to the system's clock.
    void Pin(std::function<LocalTime()> now) { pinned_ = std::move(now); }

    // An unpinned source, for a control that was given none.
    static const TimeSource &System();

private:
    std::function<LocalTime()> pinned_;
};

} // namespace morvane
