// Where the days of a month stand in a 7 x 7 grid (row 0 is the header of day
// names) and how one part of the grid's date is set.
#pragma once

#include "core/dates.h"

#include <optional>

namespace morvane {

// The grid: seven columns, a header row and six rows of days.
inline constexpr int kGridColumns = 7;
inline constexpr int kDayRows = 6;

struct GridCell {
    int column = 0; // 0..6
    int row = 0;    // 1..6 for day rows

    friend bool operator==(const GridCell &a, const GridCell &b)
    {
        return a.column == b.column && a.row == b.row;
    }
};

// The number the top-left day cell would carry; the first of the month always
// falls in the first day row. startOfWeek: 0 = Sunday .. 6 = Saturday.
int MonthOffset(int year, int month, int startOfWeek);

// Index 0..6 into the Sunday-first day-name list for header column 0..6.
int HeaderDayIndex(int startOfWeek, int column);

// The day number shown in a day cell (row 1..6), or none for a blank cell.
std::optional<int> CellNumber(int monthOffset, int daysInMonth, int column, int row);

GridCell CellOfDay(int monthOffset, int day);

enum class DatePart { Year, Month, Day };

// The date after setting one part to value: none when the setting is ignored
// (below 1, a month above 12, a day above the current month's days, or no
// change); throws DateEncodeError when the new date does not exist.
std::optional<Date> SetDatePart(const Date &current, DatePart part, int value);

} // namespace morvane
