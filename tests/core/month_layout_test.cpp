/*
 * Checks how a month is laid out in a grid of seven columns and six day rows. MonthOffset gives
 * the number that falls in the first cell, CellNumber counts on from it and yields nothing outside
 * the month, and CellOfDay goes the other way. The header's weekday order and the changing of one
 * part of a date are checked as well, including which values are ignored and which throw.
 */
#include "core/errors.h"
#include "core/month_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// The six day rows as text, "." for a blank cell.
std::vector<std::string> DayRows(int year, int month, int startOfWeek)
{
    // The offset is the day number of column 0 in row 1, and is zero or negative when the month
    // begins further right.
    const int offset = MonthOffset(year, month, startOfWeek);
    std::vector<std::string> rows;
    for (int row = 1; row <= 6; ++row) {
        std::string text;
        for (int column = 0; column < 7; ++column) {
            // The number is offset + column + 7 * (row - 1). With offset -5, column 6 of row 1
            // gives 1, and column 0 of row 2 gives 2; results below 1 or above the month's length
            // are blank.
            const auto number = CellNumber(offset, DaysInMonth(year, month), column, row);
            text += (column ? " " : "") + (number ? std::to_string(*number) : std::string("."));
        }
        rows.push_back(text);
    }
    return rows;
}

TEST(MonthLayout, MonthsStartingOnMonday)
{
    // February 2015 begins on a Sunday: the last column of the first row.
    EXPECT_EQ(MonthOffset(2015, 2, 1), -5);
    EXPECT_EQ(DayRows(2015, 2, 1), (std::vector<std::string>{
                                       ". . . . . . 1",
                                       "2 3 4 5 6 7 8",
                                       "9 10 11 12 13 14 15",
                                       "16 17 18 19 20 21 22",
                                       "23 24 25 26 27 28 .",
                                       ". . . . . . .",
                                   }));
    // January 2024 begins on a Monday: the first column.
    EXPECT_EQ(MonthOffset(2024, 1, 1), 1);
    EXPECT_EQ(CellOfDay(1, 1), (GridCell{0, 1}));
    // Index 4 is grid row 5, as the vector counts from 0 and the day rows from 1: 1 + 7 * 4 = 29.
    EXPECT_EQ(DayRows(2024, 1, 1)[4], "29 30 31 . . . .");
    // October 2023 needs all six rows.
    EXPECT_EQ(DayRows(2023, 10, 1)[5], "30 31 . . . . .");
}

// Goes through the seven possible week starts for a whole year, so that the first day is tried in
// different columns. Day 1 must stay in row 1, or the grid would open with an empty row.
TEST(MonthLayout, CellOfDayInvertsCellNumber)
{
    for (int startOfWeek = 0; startOfWeek < 7; ++startOfWeek) {
        for (int month = 1; month <= 12; ++month) {
            const int offset = MonthOffset(2023, month, startOfWeek);
            for (int day = 1; day <= DaysInMonth(2023, month); ++day) {
                const GridCell cell = CellOfDay(offset, day);
                ASSERT_EQ(CellNumber(offset, DaysInMonth(2023, month), cell.column, cell.row), day);
                if (day == 1) {
                    EXPECT_EQ(cell.row, 1);
                }
            }
        }
    }
}

TEST(MonthLayout, HeaderFollowsStartOfWeek)
{
    // The index is (start of week + column) modulo 7, with 0 for Sunday: 1 + 6 = 7 wraps to 0.
    EXPECT_EQ(HeaderDayIndex(1, 0), 1); // Monday
    EXPECT_EQ(HeaderDayIndex(1, 6), 0); // Sunday last
    EXPECT_EQ(HeaderDayIndex(0, 0), 0);
    EXPECT_EQ(HeaderDayIndex(6, 1), 0);
}

TEST(MonthLayout, SettingFiltersIgnoredValues)
{
    const Date start{2023, 1, 31};
    struct Row {
        DatePart part;
        int value;
    };
    // Zero, negative and too large values are ignored, and so is the value that the date already
    // has. An ignored value gives an empty result and no exception.
    const Row ignored[] = {{DatePart::Year, 0},  {DatePart::Year, -3},  {DatePart::Year, 2023},
                           {DatePart::Month, 0}, {DatePart::Month, 13}, {DatePart::Month, 1},
                           {DatePart::Day, 0},   {DatePart::Day, 32},   {DatePart::Day, 31}};
    for (const Row &row : ignored)
        EXPECT_FALSE(SetDatePart(start, row.part, row.value).has_value()) << row.value;

    EXPECT_EQ(SetDatePart(start, DatePart::Year, 1999), (Date{1999, 1, 31}));
    EXPECT_EQ(SetDatePart(start, DatePart::Month, 3), (Date{2023, 3, 31}));
    EXPECT_EQ(SetDatePart(start, DatePart::Day, 2), (Date{2023, 1, 2}));
    // A day above the current month's days is ignored even when the new
    // month would not have it either.
    EXPECT_FALSE(SetDatePart(Date{2023, 2, 28}, DatePart::Day, 30).has_value());
}

// Here the value passes the filter but the resulting date does not exist, such as 31 February. The
// day is not pulled back to the month's last one; the call throws. Year 10000 belongs here too: it
// is not filtered out as month 13 is.
TEST(MonthLayout, SettingFailsForDatesThatDoNotExist)
{
    EXPECT_THROW(SetDatePart(Date{2023, 1, 31}, DatePart::Month, 2), DateEncodeError);
    EXPECT_THROW(SetDatePart(Date{2023, 3, 31}, DatePart::Month, 4), DateEncodeError);
    EXPECT_THROW(SetDatePart(Date{2024, 2, 29}, DatePart::Year, 2023), DateEncodeError);
    EXPECT_THROW(SetDatePart(Date{9999, 1, 1}, DatePart::Year, 10000), DateEncodeError);
}

} // namespace
} // namespace morvane
