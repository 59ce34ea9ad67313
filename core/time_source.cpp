/*
 * Gives the pinned function's time when one is set, otherwise the system's.
 */
#include "core/time_source.h"

#include <ctime>

namespace morvane {

LocalTime TimeSource::Now() const
{
    if (pinned_)
        return pinned_();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm holds 2002 as 102 and January as 0.
    return LocalTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour,
                     local.tm_min, local.tm_sec};
}

const TimeSource &TimeSource::System()
{
    static const TimeSource system;
    return system;
}

} // namespace morvane
