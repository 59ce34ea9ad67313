/*
 * Checks a month grid's layout, selection, keys and change signal, starting from a clock pinned to
 * 10 February 2015. Row 0 holds the weekday names and the days start in row 1. The tests change
 * the date through setters, clicks or arrow keys, then compare the date with the cell and the
 * count of signals.
 */
#include "controls/error_box.h"
#include "controls/month_grid.h"
#include "core/errors.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace morvane {
namespace {

class MonthGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is pinned before the grid is built, because the grid takes its first date from
        // it.
        clock.Pin([] { return LocalTime{Date{2015, 2, 10}}; });
        grid = std::make_unique<MonthGrid>(LocaleData{}, clock);
        grid->resize(676, 408);
        grid->setStartOfWeek(1);
        grid->setUseCurrentDate(false);
    }
    TimeSource clock;
    // A pointer lets SetUp() build the grid after the clock is pinned. Declared last, it is also
    // destroyed first.
    std::unique_ptr<MonthGrid> grid;
};

TEST_F(MonthGridTest, StartsOnTodayWithAHeaderFromMonday)
{
    EXPECT_EQ(grid->date(), (Date{2015, 2, 10}));
    const char *names[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid->cellText(column, 0), QString::fromUtf8(names[column]));
    // February 2015 begins on a Sunday.
    EXPECT_EQ(grid->cellText(6, 1), "1");
    EXPECT_EQ(grid->cellText(0, 1), "");
    // The 1st is in column 6, so day d lies 6 + d - 1 cells after the start of row 1. For the 28th
    // that is 33, which is four full rows and column 5.
    EXPECT_EQ(grid->cellText(5, 5), "28");
    // The 10th lies 15 cells on: two full rows and column 1.
    EXPECT_EQ(grid->currentCell(), (GridCell{1, 3}));
}

TEST_F(MonthGridTest, CellSizesComeFromTheClientArea)
{
    // A two-pixel frame leaves 672 x 404 inside; six one-pixel lines between seven cells.
    EXPECT_EQ(grid->columnWidth(), 95);
    // Across, (672 - 6) / 7 gives 95, and down, (404 - 6) / 7 gives 56, with the remainders
    // dropped.
    EXPECT_EQ(grid->rowHeight(), 56);
    // A cell starts after the frame and one cell with its line, here at (98, 59).
    EXPECT_EQ(grid->cellRect(1, 1), QRect(2 + 96, 2 + 57, 95, 56));
}

TEST_F(MonthGridTest, SettingsThatFailOrAreIgnoredChangeNothing)
{
    QSignalSpy changed(grid.get(), &MonthGrid::changed);
    // January comes first because February has no 31st.
    grid->setMonth(1);
    grid->setDay(31);
    ASSERT_EQ(changed.count(), 2);
    // 0 and 13 are no months, and 1 is already set, so none of them signals.
    for (int ignored : {0, 13, 1})
        grid->setMonth(ignored);
    grid->setDay(32);
    grid->setYear(0);
    EXPECT_EQ(changed.count(), 2);
    // February is a valid month, but 31 February is no date. The setter throws and keeps the old
    // date.
    EXPECT_THROW(grid->setMonth(2), DateEncodeError);
    EXPECT_EQ(grid->date(), (Date{2015, 1, 31}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MonthGridTest, OnlyNumberedCellsCanBeSelected)
{
    QSignalSpy changed(grid.get(), &MonthGrid::changed);
    QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->cellRect(0, 1).center()); // blank
    QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->cellRect(3, 0).center()); // header
    EXPECT_EQ(grid->day(), 10);
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->cellRect(6, 1).center());
    EXPECT_EQ(grid->day(), 1);
    EXPECT_EQ(grid->currentCell(), (GridCell{6, 1}));
    // From the 1, left and up are blank or the header; down reaches the 8.
    QTest::keyClick(grid.get(), Qt::Key_Left);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    // The 1st is in the last column, and Right does not wrap to the next row.
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->day(), 1);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->day(), 8);
    QTest::keyClick(grid.get(), Qt::Key_Left);
    // Left from the 8th reaches column 5 of the same row, which is the 7th.
    EXPECT_EQ(grid->day(), 7);
    EXPECT_EQ(grid->date(), (Date{2015, 2, 7}));
}

TEST_F(MonthGridTest, TypedCharactersAreReportedBeforeTheGridHandlesThem)
{
    QString typed;
    QObject::connect(grid.get(), &MonthGrid::characterTyped, [&](QChar c) { typed += c; });
    QTest::keyClicks(grid.get(), "aZ1");
    EXPECT_EQ(typed, "aZ1");
    // Typing is reported but does not move the date.
    EXPECT_EQ(grid->date(), (Date{2015, 2, 10}));
}

TEST_F(MonthGridTest, UseCurrentDateTakesTodayAgain)
{
    grid->setYear(2000);
    EXPECT_FALSE(grid->useCurrentDate());
    // Switching this on reads the clock at once, replacing the year set above.
    grid->setUseCurrentDate(true);
    EXPECT_EQ(grid->date(), (Date{2015, 2, 10}));
}

} // namespace
} // namespace morvane
