// Gregorian dates of years 1 to 9999.
#pragma once

namespace morvane {

inline constexpr int kMinYear = 1;
inline constexpr int kMaxYear = 9999;

struct Date {
    int year = 1;
    int month = 1;
    int day = 1;

    friend bool operator==(const Date &a, const Date &b)
    {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const Date &a, const Date &b) { return !(a == b); }
};

bool IsLeapYear(int year);

// Days of the month in that year (February follows the leap-year rule).
int DaysInMonth(int year, int month);

// 1 for Sunday to 7 for Saturday. Any year, counted by the Gregorian rule.
int DayOfWeek(int year, int month, int day);

bool IsValidDate(int year, int month, int day);

// The date if it exists in years 1..9999; otherwise throws DateEncodeError.
Date EncodeDate(int year, int month, int day);

} // namespace morvane
