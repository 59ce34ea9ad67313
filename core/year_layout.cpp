#include "core/year_layout.h"

#include "core/dates.h"

#include <algorithm>

namespace morvane {

MonthDaysTable YearViewDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void SetFebruaryForYear(MonthDaysTable &table, int year)
{
    table[1] = IsLeapYear(year) ? 29 : 28;
}

YearGeometry::YearGeometry(const YearViewMetrics &metrics) : m_(metrics)
{
    if (m_.numColumns < 1)
        m_.numColumns = 1;
}

int YearGeometry::height() const
{
    return blockRows() * monthHeight() - m_.vertMonthGap + 2 * marginY() - m_.vertDayGap;
}

ViewPoint YearGeometry::blockOrigin(int month) const
{
    const int index = month - 1;
    return {marginX() + index % m_.numColumns * monthWidth(), marginY() + index / m_.numColumns * monthHeight()};
}

ViewPoint YearGeometry::dayNumberPosition(ViewPoint origin, int firstWeekday, int day) const
{
    const int cell = day - 1 + firstWeekday - 1;
    const int x = columnAnchor(origin.x, cell % 7) - (day >= 10 ? m_.charWidth : 0);
    return {x, origin.y + (2 + cell / 7) * rowPitch()};
}

MonthAndDay YearGeometry::dateAtPoint(int x, int y, int year, const MonthDaysTable &days) const
{
    const int a = x + m_.horzDayGap / 2;
    const int blockColumn = a / monthWidth();
    const int dayColumn = std::clamp((a % monthWidth() - marginX()) / columnPitch(), 0, 6);

    const int b = y + m_.vertDayGap / 2;
    const int blockRow = b / monthHeight();
    const int weekRow = std::clamp((b % monthHeight() - marginY()) / rowPitch() - 2, 0, 5);

    const int month = std::clamp(m_.numColumns * blockRow + blockColumn + 1, 1, 12);
    const int firstWeekday = DayOfWeek(year, month, 1);
    // The table may come from another view's year; a 29 February that this
    // year does not have would name a date that cannot be encoded.
    const int lastDay = std::min(int(days[month - 1]), DaysInMonth(year, month));
    const int day = std::clamp(dayColumn + 7 * weekRow + 2 - firstWeekday, 1, lastDay);
    return {month, day};
}

std::array<ViewPoint, 4> YearGeometry::markerPolygon(int year, int month, int day) const
{
    const int cell = (day - 1) + (DayOfWeek(year, month, 1) - 1);
    const int x = cell % 7 * columnPitch() + (month - 1) % m_.numColumns * monthWidth() + marginX();
    const int y = (cell / 7 + 2) * rowPitch() + (month - 1) / m_.numColumns * monthHeight() + marginY();
    const int right = x + 2 * m_.charWidth + 1;
    const int bottom = y + m_.charHeight;
    return {ViewPoint{x - 1, y}, ViewPoint{right, y}, ViewPoint{right, bottom}, ViewPoint{x - 1, bottom}};
}

} // namespace morvane
