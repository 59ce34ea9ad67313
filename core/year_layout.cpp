/*
 * Maps the months and days of a year view to pixels, and mouse points back to dates. Both
 * directions share one cell arithmetic: cells count from the Sunday of the week that holds day 1,
 * seven to a row, and the day rows begin two rows below the block's top.
 */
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
    // numColumns is a divisor in the methods below, so 0 must not get through.
    if (m_.numColumns < 1)
        m_.numColumns = 1;
}

int YearGeometry::Height() const
{
    return BlockRows() * MonthHeight() - m_.vertMonthGap + 2 * MarginY() - m_.vertDayGap;
}

ViewPoint YearGeometry::BlockOrigin(int month) const
{
    const int index = month - 1;
    // Month 6 in four columns has index 5: column 1 of block row 1.
    return {MarginX() + index % m_.numColumns * MonthWidth(), MarginY() + index / m_.numColumns * MonthHeight()};
}

ViewPoint YearGeometry::DayNumberPosition(ViewPoint origin, int firstWeekday, int day) const
{
    const int cell = day - 1 + firstWeekday - 1;
    const int x = ColumnAnchor(origin.x, cell % 7) - (day >= 10 ? m_.charWidth : 0);
    return {x, origin.y + (2 + cell / 7) * RowPitch()};
}

MonthAndDay YearGeometry::DateAtPoint(int x, int y, int year, const MonthDaysTable &days) const
{
    // Half a gap is added so that a point between two days goes to the nearer one.
    const int a = x + m_.horzDayGap / 2;
    const int blockColumn = a / MonthWidth();
    const int dayColumn = std::clamp((a % MonthWidth() - MarginX()) / ColumnPitch(), 0, 6);

    const int b = y + m_.vertDayGap / 2;
    const int blockRow = b / MonthHeight();
    const int weekRow = std::clamp((b % MonthHeight() - MarginY()) / RowPitch() - 2, 0, 5);

    const int month = std::clamp(m_.numColumns * blockRow + blockColumn + 1, 1, 12);
    const int firstWeekday = DayOfWeek(year, month, 1);
    // The table may come from another view's year; a 29 February that this
    // year does not have would name a date that cannot be encoded.
    const int lastDay = std::min(int(days[month - 1]), DaysInMonth(year, month));
    // Reverses the cell of DayNumberPosition: with firstWeekday 3, column 2 of week row 0 gives 2
    // + 0 + 2 - 3 = 1, and the empty columns 0 and 1 clamp to day 1.
    const int day = std::clamp(dayColumn + 7 * weekRow + 2 - firstWeekday, 1, lastDay);
    return {month, day};
}

std::array<ViewPoint, 4> YearGeometry::MarkerPolygon(int year, int month, int day) const
{
    const int cell = (day - 1) + (DayOfWeek(year, month, 1) - 1);
    const int x = cell % 7 * ColumnPitch() + (month - 1) % m_.numColumns * MonthWidth() + MarginX();
    const int y = (cell / 7 + 2) * RowPitch() + (month - 1) / m_.numColumns * MonthHeight() + MarginY();
    const int right = x + 2 * m_.charWidth + 1;
    const int bottom = y + m_.charHeight;
    return {ViewPoint{x - 1, y}, ViewPoint{right, y}, ViewPoint{right, bottom}, ViewPoint{x - 1, bottom}};
}

} // namespace morvane
