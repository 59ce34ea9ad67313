/*
 * Checks the calendar arithmetic: leap years and month lengths, the weekday of a date, and the
 * encoding that refuses dates which do not exist. The weekday count works beyond the years that
 * can be encoded, so year 10000 is valid for the one and an error for the other.
 */
#include "core/dates.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(Dates, LeapYearsFollowTheGregorianRule)
{
    // 2000 and 1600 are leap years because 400 divides them; 1900 and 2100 below are not, being
    // divisible by 100 but not by 400.
    for (int year : {2000, 2004, 1600, 2024, 4})
        EXPECT_TRUE(IsLeapYear(year)) << year;
    for (int year : {1900, 2100, 2002, 2023, 1})
        EXPECT_FALSE(IsLeapYear(year)) << year;
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

TEST(Dates, WeekdaysCountFromSunday)
{
    struct Row {
        int year, month, day, weekday;
    };
    // Weekdays run from 1 for Sunday to 7 for Saturday. The last row is the day after 9999-12-31,
    // so its weekday goes from 6 to 7.
    const Row rows[] = {
        {2002, 1, 1, 3},  // Tuesday
        {2015, 2, 1, 1},  // Sunday
        {2024, 1, 1, 2},  // Monday
        {2023, 10, 1, 1}, // Sunday
        {2026, 12, 20, 1},
        {1999, 12, 31, 6}, // Friday
        {1, 1, 1, 2},      // Monday, by the Gregorian rule carried back
        {9999, 12, 31, 6},
        {2000, 2, 29, 3},
        {10000, 1, 1, 7}, // beyond the encodable years the count goes on
    };
    for (const Row &row : rows)
        EXPECT_EQ(DayOfWeek(row.year, row.month, row.day), row.weekday)
            << row.year << "-" << row.month << "-" << row.day;
}

TEST(Dates, EncodeRejectsDatesThatDoNotExist)
{
    EXPECT_EQ(EncodeDate(2000, 2, 29), (Date{2000, 2, 29}));
    EXPECT_EQ(EncodeDate(9999, 12, 31), (Date{9999, 12, 31}));
    const Date missing[] = {{2001, 2, 29}, {1900, 2, 29}, {2023, 4, 31}, {0, 1, 1},
                            {10000, 1, 1}, {2023, 13, 1}, {2023, 0, 1},  {2023, 1, 0}};
    for (const Date &date : missing) {
        try {
            EncodeDate(date.year, date.month, date.day);
            // Reached when no exception came, which is the failure; the catch also lets the
            // message text be checked.
            ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day;
        } catch (const DateEncodeError &error) {
            EXPECT_STREQ(error.what(), "Invalid argument to date encode");
        }
    }
}

} // namespace
} // namespace morvane
