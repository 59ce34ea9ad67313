/*
 * Drives the monthly calendar window with keys and mouse clicks and reads the result back from its
 * grid and its month and year labels. Today comes from the clock pinned by CalendarTest and error
 * texts land in errors, so a test sets today before it opens a window. A move either changes the
 * date with the labels in step, or fails with one error text and leaves both as they were.
 */
#include "calendar_fixture.h"

#include "calendars/monthly_calendar.h"
#include "controls/decorative_label.h"
#include "controls/month_grid.h"
#include "core/errors.h"
#include "tests/heard_notices.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace morvane {
namespace {

class MonthlyCalendarTest : public CalendarTest {
protected:
    // A window on the given date, shown.
    TFCalMens *Open(int year, int month, int day)
    {
        // OpenOn takes the day from today. The fixture's 15 exists in every month, so any month
        // can open before setDay puts in the wanted day; with today on a 31st, opening a February
        // throws.
        window.reset(TFCalMens::OpenOn(nullptr, LocaleData{}, clock, year, month));
        window->Calendario->setDay(day);
        return window.get();
    }
    Date Shown() const { return window->Calendario->date(); }
    QString Labels() const { return window->mes->text() + " " + window->ano->text(); }

    // Owned here although the window has WA_DeleteOnClose. Closing it in a test would lead to a
    // second deletion, so the closing test holds its window in a QPointer instead.
    std::unique_ptr<TFCalMens> window;
};

TEST_F(MonthlyCalendarTest, OpenedTodayNamesTheCurrentMonth)
{
    // The pinned clock reads today at each call, so it has to be set before the window opens.
    today = {2026, 12, 20};
    window.reset(TFCalMens::OpenToday(nullptr, LocaleData{}, clock));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), " Calendario Mensual");
    EXPECT_EQ(Shown(), (Date{2026, 12, 20}));
    EXPECT_EQ(Labels(), "diciembre 2026");
    EXPECT_EQ(window->size(), QSize(689, 478));
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

// The grid's focused day is what a screen reader says of a move; the new
// month and year are told too.
TEST_F(MonthlyCalendarTest, AMoveTellsAScreenReaderTheNewMonthAndYear)
{
    Open(2002, 12, 15);
    HeardNotices heard;
    QTest::keyClicks(window->Calendario, "A");
    QTest::keyClicks(window->Calendario, "T");
    EXPECT_EQ(heard.texts, (QStringList{"enero de 2003", "octubre de 2002"}));
}

TEST_F(MonthlyCalendarTest, KeysAndButtonsMoveTheMonth)
{
    struct Row {
        const char *keys;
        Date start;
        Date expected;
    };
    // A and R step one month on and back, S and T three, in either case. Three on from October is
    // 10 + 3 = 13, so January of the next year; three back from March is 3 - 3 = 0, so December of
    // the year before. Keys without a move, as in "x1 ", leave the date alone.
    const Row rows[] = {
        {"A", {2002, 12, 15}, {2003, 1, 15}},  {"a", {2002, 5, 15}, {2002, 6, 15}},
        {"R", {2002, 1, 15}, {2001, 12, 15}},  {"r", {2002, 5, 15}, {2002, 4, 15}},
        {"S", {2002, 10, 28}, {2003, 1, 28}},  {"s", {2002, 11, 28}, {2003, 2, 28}},
        {"S", {2002, 12, 28}, {2003, 3, 28}},  {"T", {2002, 1, 28}, {2001, 10, 28}},
        {"t", {2002, 2, 28}, {2001, 11, 28}},  {"T", {2002, 3, 28}, {2001, 12, 28}},
        {"T", {2002, 4, 28}, {2002, 1, 28}},   {"x1 ", {2002, 4, 28}, {2002, 4, 28}},
        {"R", {1, 1, 5}, {1, 12, 5}}, // the year cannot go below 1
    };
    for (const Row &row : rows) {
        Open(row.start.year, row.start.month, row.start.day);
        QTest::keyClicks(window->Calendario, row.keys);
        EXPECT_EQ(Shown(), row.expected) << row.keys << " from " << row.start.year << "-" << row.start.month;
        const QString name = QString::fromStdString(LocaleData{}.longMonthNames[row.expected.month - 1]);
        EXPECT_EQ(Labels(), name + " " + QString::number(row.expected.year));
    }

    Open(2002, 6, 15);
    // The two advance buttons together move 1 + 3 months, from 6 to 10, and the two back buttons
    // undo that.
    QTest::mouseClick(window->Advance, Qt::LeftButton);
    QTest::mouseClick(window->RAdvance, Qt::LeftButton);
    EXPECT_EQ(Shown(), (Date{2002, 10, 15}));
    QTest::mouseClick(window->Rback, Qt::LeftButton);
    QTest::mouseClick(window->Back, Qt::LeftButton);
    EXPECT_EQ(Shown(), (Date{2002, 6, 15}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(window->Back->focusPolicy(), Qt::NoFocus);
}

TEST_F(MonthlyCalendarTest, KeysReachTheWindowWithoutTheGrid)
{
    Open(2002, 6, 15);
    // The key is sent to the window itself, so the window has to handle it without the grid's
    // help.
    QTest::keyClick(window.get(), 'a');
    EXPECT_EQ(Shown(), (Date{2002, 7, 15}));
}

TEST_F(MonthlyCalendarTest, AClickedNumberIsTheDayLaterMovesKeep)
{
    Open(2015, 2, 10);
    MonthGrid *grid = window->Calendario;
    // cellRect takes the column, then the row; row 0 is the header and weeks start on Monday. 1
    // February 2015 is a Sunday, so it sits in the last column of row 1 and column 0 there is
    // blank. Wednesday the 18th is column 2 of row 4.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 1).center()); // blank
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 0).center()); // header
    EXPECT_EQ(Shown(), (Date{2015, 2, 10}));

    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 4).center()); // the 18
    EXPECT_EQ(Shown(), (Date{2015, 2, 18}));
    QTest::keyClicks(grid, "SAR");
    EXPECT_EQ(Shown(), (Date{2015, 5, 18}));
}

TEST_F(MonthlyCalendarTest, AMoveToAMissingDayFailsAndKeepsTheDate)
{
    Open(2002, 1, 31);
    QTest::keyClick(window->Calendario, 'A');
    ASSERT_EQ(errors, QStringList{"Invalid argument to date encode."});
    EXPECT_EQ(Shown(), (Date{2002, 1, 31}));
    EXPECT_EQ(Labels(), "enero 2002");
    EXPECT_TRUE(window->isVisible());

    // With day 28 the same move shows February.
    errors.clear();
    Open(2002, 1, 28);
    QTest::keyClick(window->Calendario, 'A');
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Shown(), (Date{2002, 2, 28}));
}

TEST_F(MonthlyCalendarTest, AMoveWhoseYearStepFailsTakesBackItsMonthStep)
{
    // The month step succeeds, the year step then fails: the grid and its
    // labels stay on the month they showed, and the error is reported.
    struct Row {
        Date start;
        char key;
    };
    const Row rows[] = {
        {{9999, 12, 5}, 'A'},  // January of year 10000
        {{9999, 10, 5}, 'S'},  // January of year 10000
        {{2024, 11, 29}, 'S'}, // 29 February 2024 exists, 29 February 2025 does not
    };
    for (const Row &row : rows) {
        errors.clear();
        Open(row.start.year, row.start.month, row.start.day);
        const QString labels = Labels();
        QTest::keyClick(window->Calendario, row.key);
        EXPECT_EQ(errors, QStringList{"Invalid argument to date encode."}) << row.start.year;
        EXPECT_EQ(Shown(), row.start) << row.start.year << "-" << row.start.month;
        EXPECT_EQ(Labels(), labels);
        // The date does not tell which cell has the focus, so the focused cell is checked against
        // the start day too.
        EXPECT_EQ(window->Calendario->currentCell(),
                  CellOfDay(window->Calendario->monthOffset(), row.start.day));
    }

    // Back from January of year 1 only changes the month: the year 0 is ignored.
    errors.clear();
    Open(1, 1, 5);
    QTest::keyClick(window->Calendario, 'T');
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Shown(), (Date{1, 10, 5}));
    EXPECT_EQ(Labels(), "octubre 1");
}

TEST_F(MonthlyCalendarTest, AnOpeningThatCannotSetTheDateShowsNoWindow)
{
    today = {2002, 3, 31};
    QWidget owner;
    EXPECT_THROW(TFCalMens::OpenOn(&owner, LocaleData{}, clock, 2002, 2), DateEncodeError);
    // A window left over from the failed opening would still be found among its owner's children.
    EXPECT_TRUE(owner.findChildren<TFCalMens *>().isEmpty());

    QPointer<TFCalMens> opened = TFCalMens::OpenOn(&owner, LocaleData{}, clock, 1999, 5);
    EXPECT_EQ(opened->Calendario->date(), (Date{1999, 5, 31}));
    EXPECT_EQ(opened->mes->text() + " " + opened->ano->text(), "mayo 1999");
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(opened->isWindow());
    EXPECT_EQ(opened->parent(), &owner); // destroyed with its owner
}

TEST_F(MonthlyCalendarTest, ClosingReleasesTheWindow)
{
    QPointer<TFCalMens> opened = TFCalMens::OpenToday(nullptr, LocaleData{}, clock);
    opened->close();
    // With WA_DeleteOnClose, close() only posts the deletion. No event loop runs here, so the
    // deferred delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
}

} // namespace
} // namespace morvane
