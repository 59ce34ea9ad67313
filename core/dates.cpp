#include "core/dates.h"

#include "core/errors.h"


namespace morvane {

namespace {

// Days since 1 January of year 0 in the proleptic Gregorian calendar (year > 0).
long long DayNumber(long long year, int month, int day)
{
    // Counting March as the first month puts the leap day at the end of the year.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const long long era = year >= 0 ? year / 400 : (year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month - 3) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DayOfWeek(int year, int month, int day)
{
    // 1 March of year 0 (day number 0) was a Wednesday.
    const long long n = DayNumber(year, month, day);
    const long long fromWednesday = ((n % 7) + 7) % 7;
    return static_cast<int>((fromWednesday + 3) % 7) + 1;
}

bool IsValidDate(int year, int month, int day)
{
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, month);
}

Date EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day))
        throw DateEncodeError();
    return Date{year, month, day};
}

} // namespace morvane
