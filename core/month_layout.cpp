/*
 * Maps days to grid cells and back through one number, the month offset, and changes single parts
 * of a date.
 */
#include "core/month_layout.h"

namespace morvane {

int MonthOffset(int year, int month, int startOfWeek)
{
    // One more than the first's column, modulo 7: with Sunday weeks, a Sunday first gives 1 and
    // offset 1, a Saturday first 0 and offset 2, corrected to -5.
    const int a = (DayOfWeek(year, month, 1) - startOfWeek + 7) % 7;
    const int offset = 2 - a;
    // A first in the last column would leave the first day row empty.
    return offset == 2 ? -5 : offset;
}

int HeaderDayIndex(int startOfWeek, int column)
{
    return (startOfWeek + column) % 7;
}

std::optional<int> CellNumber(int monthOffset, int daysInMonth, int column, int row)
{
    if (row < 1 || row > 6 || column < 0 || column > 6)
        return std::nullopt;
    const int n = monthOffset + column + 7 * (row - 1);
    if (n < 1 || n > daysInMonth)
        return std::nullopt;
    return n;
}

GridCell CellOfDay(int monthOffset, int day)
{
    // Inverts CellNumber: offset -5 and day 1 give index 6, so column 6, row 1.
    const int index = day - monthOffset;
    return {index % 7, index / 7 + 1};
}

std::optional<Date> SetDatePart(const Date &current, DatePart part, int value)
{
    if (value < 1)
        return std::nullopt;
    Date next = current;
    switch (part) {
    case DatePart::Year:
        if (value == current.year)
            return std::nullopt;
        next.year = value;
        break;
    case DatePart::Month:
        if (value > 12 || value == current.month)
            return std::nullopt;
        next.month = value;
        break;
    case DatePart::Day:
        if (value > DaysInMonth(current.year, current.month) || value == current.day)
            return std::nullopt;
        next.day = value;
        break;
    }
    // The other parts stay as they were, so 31 January set to month 2 throws here.
    return EncodeDate(next.year, next.month, next.day);
}

} // namespace morvane
