// The program's time source: the system's local time unless a test pins it.
#include "core/time_source.h"

#include <gtest/gtest.h>

#include <ctime>

namespace morvane {
namespace {

TEST(TimeSource, TodayCanBePinnedAndUnpinned)
{
    TimeSource source;
    source.Pin([] { return LocalTime{Date{2002, 1, 15}, 21, 7, 45}; });
    EXPECT_EQ(source.Today(), (Date{2002, 1, 15}));
    EXPECT_EQ(source.Now().second, 45);
    source.Pin({});
    const Date now = source.Today();
    EXPECT_TRUE(IsValidDate(now.year, now.month, now.day));
}

// Minutes since midnight of the local time at `when`.
int LocalMinutes(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_hour * 60 + local.tm_min;
}

TEST(TimeSource, UnpinnedItReadsTheLocalClock)
{
    const std::time_t before = std::time(nullptr);
    const LocalTime now = TimeSource::System().Now();
    const std::time_t after = std::time(nullptr);
    const int minutes = now.hour * 60 + now.minute;
    EXPECT_TRUE(minutes == LocalMinutes(before) || minutes == LocalMinutes(after)) << minutes;
}

} // namespace
} // namespace morvane
