// Geometry of the year view: twelve month blocks measured from the width and
// height of "0" and four gaps. All divisions truncate toward zero.
#pragma once

#include <array>
#include <cstdint>

namespace morvane {

struct YearViewMetrics {
    int charWidth = 0;  // text width of "0"
    int charHeight = 0; // text height of "0"
    int vertDayGap = 0;
    int horzDayGap = 8;
    int vertMonthGap = 8;
    int horzMonthGap = 10;
    int numColumns = 4; // month blocks per row: 1, 2, 3, 4 or 6
};

struct ViewPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ViewPoint &a, const ViewPoint &b) { return a.x == b.x && a.y == b.y; }
};

struct MonthAndDay {
    int month = 1;
    int day = 1;

    friend bool operator==(const MonthAndDay &a, const MonthAndDay &b)
    {
        return a.month == b.month && a.day == b.day;
    }
};

// Days of January..December as a year view last left them. Every change of a
// view and every painting sets February for the view's year, and the mouse
// mapping reads the table as it was left, so one view's press can see another
// view's February.
using MonthDaysTable = std::array<std::uint8_t, 12>;
extern MonthDaysTable YearViewDaysInMonth;
void SetFebruaryForYear(MonthDaysTable &table, int year);

class YearGeometry {
public:
    explicit YearGeometry(const YearViewMetrics &metrics);

    const YearViewMetrics &Metrics() const { return m_; }
    int ColumnPitch() const { return 2 * m_.charWidth + m_.horzDayGap; } // P
    int RowPitch() const { return m_.charHeight + m_.vertDayGap; }       // Q
    int MonthWidth() const { return 7 * ColumnPitch() + m_.horzMonthGap; }
    int MonthHeight() const { return 8 * RowPitch() + m_.vertMonthGap; }
    int BlockRows() const { return 12 / m_.numColumns; }
    int MarginX() const { return m_.horzMonthGap / 2; }
    int MarginY() const { return m_.vertMonthGap / 2; }
    int SeamX() const { return MarginX() - (m_.horzMonthGap + m_.horzDayGap) / 2; }
    int SeamY() const { return MarginY() - (m_.vertMonthGap + m_.vertDayGap) / 2; }
    int ContentWidth() const { return 7 * ColumnPitch() - m_.horzDayGap; }
    int Width() const { return m_.numColumns * MonthWidth() + SeamX(); }
    int Height() const;

    // Top-left corner of month 1..12's block content.
    ViewPoint BlockOrigin(int month) const;
    // x of day column 0 (Sunday) .. 6 in a block starting at left.
    int ColumnAnchor(int left, int column) const { return left + m_.charWidth + column * ColumnPitch(); }
    // Where a day's number is drawn: two-digit numbers one "0" further left,
    // so every number ends at its anchor plus one character.
    ViewPoint DayNumberPosition(ViewPoint origin, int firstWeekday, int day) const;

    // The month and day under a point; the table gives the months' lengths.
    MonthAndDay DateAtPoint(int x, int y, int year, const MonthDaysTable &days) const;

    // Corners of the box around a day's two-digit number: the press marker.
    std::array<ViewPoint, 4> MarkerPolygon(int year, int month, int day) const;

private:
    YearViewMetrics m_;
};

} // namespace morvane
