#include "core/dates.h"
#include "core/year_layout.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The annual window's settings with a font whose "0" is 8 x 13 pixels.
YearViewMetrics AnnualMetrics(int numColumns = 4)
{
    YearViewMetrics m;
    m.charWidth = 8;
    m.charHeight = 13;
    m.vertDayGap = 3;
    m.horzDayGap = 7;
    m.vertMonthGap = 10;
    m.horzMonthGap = 6;
    m.numColumns = numColumns;
    return m;
}

MonthDaysTable TableFor(int year)
{
    MonthDaysTable table = YearViewDaysInMonth;
    SetFebruaryForYear(table, year);
    return table;
}

TEST(YearLayout, AnnualWindowSizes)
{
    const YearGeometry g(AnnualMetrics());
    EXPECT_EQ(g.MonthWidth(), 167);
    EXPECT_EQ(g.MonthHeight(), 138);
    EXPECT_EQ(g.Width(), 665);
    EXPECT_EQ(g.Height(), 411);
    EXPECT_EQ(g.MarginX(), 3);
    EXPECT_EQ(g.MarginY(), 5);
    EXPECT_EQ(g.SeamX(), -3);
    EXPECT_EQ(g.SeamY(), -1);
    EXPECT_EQ(g.BlockOrigin(1), (ViewPoint{3, 5}));
    EXPECT_EQ(g.BlockOrigin(6), (ViewPoint{3 + 167, 5 + 138}));
}

TEST(YearLayout, ColumnCountsShapeTheView)
{
    const YearGeometry six(AnnualMetrics(6));
    EXPECT_EQ(six.BlockRows(), 2);
    EXPECT_EQ(six.Width(), 6 * 167 - 3);
    EXPECT_EQ(six.BlockOrigin(7), (ViewPoint{3, 5 + 138}));
    const YearGeometry one(AnnualMetrics(1));
    EXPECT_EQ(one.BlockRows(), 12);
    EXPECT_EQ(one.Height(), 12 * 138 - 10 + 10 - 3);
    EXPECT_EQ(one.BlockOrigin(12), (ViewPoint{3, 5 + 11 * 138}));
}

TEST(YearLayout, DayNumbersEndAtTheAnchorPlusOneCharacter)
{
    const YearGeometry g(AnnualMetrics());
    const int tuesday = DayOfWeek(2002, 1, 1);
    ASSERT_EQ(tuesday, 3);
    EXPECT_EQ(g.DayNumberPosition(g.BlockOrigin(1), tuesday, 15), (ViewPoint{49, 69}));
    // The 1 stands in the third column of the first week row, one digit wide.
    EXPECT_EQ(g.DayNumberPosition(g.BlockOrigin(1), tuesday, 1), (ViewPoint{3 + 8 + 2 * 23, 5 + 2 * 16}));
    EXPECT_EQ(g.DayNumberPosition(g.BlockOrigin(1), tuesday, 9).x + 8,
              g.DayNumberPosition(g.BlockOrigin(1), tuesday, 16).x + 16);
}

TEST(YearLayout, DateAtPoint)
{
    const YearGeometry g(AnnualMetrics());
    const MonthDaysTable days = TableFor(2002);
    struct Row {
        int x, y;
        MonthAndDay expected;
    };
    const Row rows[] = {
        {55, 72, {1, 15}},                 // on the number 15
        {3, 5, {1, 1}},                    // name row counts as the first week row; before the 1st
        {167 + 3, 5, {2, 1}},              // top-left corner of February's block
        {160, 130, {1, 31}},               // after the last day of January
        {664, 410, {12, 31}},              // bottom-right corner of the view
        {3 * 167 + 10, 2 * 138 + 40, {12, 1}}, // December 2002 begins on a Sunday
        {3 * 167 + 30, 2 * 138 + 40, {12, 2}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(g.DateAtPoint(row.x, row.y, 2002, days), row.expected) << row.x << "," << row.y;
}

TEST(YearLayout, DateAtPointReadsTheTableItIsGiven)
{
    const YearGeometry g(AnnualMetrics());
    // Last cell of February's block, year 2004 (29 days) measured with a
    // table that a painting of 2003 left behind.
    const int x = 167 + 3 + 6 * 23, y = 5 + 7 * 16;
    EXPECT_EQ(g.DateAtPoint(x, y, 2004, TableFor(2004)), (MonthAndDay{2, 29}));
    EXPECT_EQ(g.DateAtPoint(x, y, 2004, TableFor(2003)), (MonthAndDay{2, 28}));
    // The other way round the table would offer a day that 2003 lacks.
    EXPECT_EQ(g.DateAtPoint(x, y, 2003, TableFor(2004)), (MonthAndDay{2, 28}));
}

TEST(YearLayout, FebruaryEntryFollowsTheYear)
{
    MonthDaysTable table = YearViewDaysInMonth;
    for (int year : {2000, 2004}) {
        SetFebruaryForYear(table, year);
        EXPECT_EQ(table[1], 29) << year;
    }
    for (int year : {1900, 2100, 2002}) {
        SetFebruaryForYear(table, year);
        EXPECT_EQ(table[1], 28) << year;
    }
}

TEST(YearLayout, MarkerBoxesTheTwoDigitNumber)
{
    const YearGeometry g(AnnualMetrics());
    const auto corners = g.MarkerPolygon(2002, 1, 15);
    // The number 15 is drawn at (49, 69) and is 16 pixels wide.
    EXPECT_EQ(corners[0], (ViewPoint{48, 69}));
    EXPECT_EQ(corners[1], (ViewPoint{49 + 16 + 1, 69}));
    EXPECT_EQ(corners[2], (ViewPoint{49 + 16 + 1, 69 + 13}));
    EXPECT_EQ(corners[3], (ViewPoint{48, 69 + 13}));
    // December 2002 begins on a Sunday: the 1 is in its block's first column.
    EXPECT_EQ(g.MarkerPolygon(2002, 12, 1)[0], (ViewPoint{3 * 167 + 3 - 1, 2 * 138 + 5 + 32}));
}

} // namespace
} // namespace morvane
