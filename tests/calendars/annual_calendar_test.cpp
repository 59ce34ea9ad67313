/*
 * Drives the annual calendar window by keys and mouse and checks that its year panel, its year
 * view and the screen reader notices agree. The windows get their date from the fixture's clock,
 * which stands in 2002, so the today mark and the return to the current year have fixed results.
 * Pictures are compared by counting pixels near the today colour or by matching a whole view
 * against a freshly opened one. Rendering is counted too, since a view should be drawn once per
 * paint and not once per key.
 */
#include "calendar_fixture.h"
#include "year_view_checks.h"

#include "calendars/annual_calendar.h"
#include "calendars/year_cal.h"
#include "tests/heard_notices.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace morvane {
namespace {

class AnnualCalendarTest : public CalendarTest {
protected:
    // The new window is created before reset destroys the previous one. The returned pointer is
    // therefore good only until the next Open or the end of the test.
    TFCalAnual *Open(int year)
    {
        window.reset(TFCalAnual::OpenOn(nullptr, LocaleData{}, clock, year));
        return window.get();
    }
    std::unique_ptr<TFCalAnual> window;
};

TEST_F(AnnualCalendarTest, OpenedFromTheTrayShowsTheFirstYear)
{
    window.reset(TFCalAnual::OpenOnFirstYear(nullptr, LocaleData{}, clock));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), " Calendario  Anual");
    EXPECT_EQ(window->Ano->text(), "1999");
    EXPECT_EQ(window->Calendario->Year(), 1999);
    EXPECT_EQ(window->Calendario->pos(), QPoint(11, 50));
    EXPECT_TRUE(window->Calendario->DisplayYear());
    EXPECT_EQ(window->Calendario->CurDayColor(), QColor(255, 255, 0));
    // Today (2002) is not in 1999: no number has the today colour.
    const QImage picture = window->Calendario->picture();
    EXPECT_EQ(CountNear(picture, picture.rect(), QColor(255, 255, 0)), 0);
}

// No control of the window takes the focus: a screen reader is told the date
// an arrow moves to, and the date in the year "A" or "R" turns to.
TEST_F(AnnualCalendarTest, ArrowsAndYearMovesAreToldToAScreenReader)
{
    Open(2002);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Starts listening after the window is exposed, so that notices from opening do not count
    // towards the two expected.
    HeardNotices heard;
    QTest::keyClick(window->Calendario, Qt::Key_Right);
    QTest::keyClicks(window.get(), "A");
    ASSERT_EQ(heard.texts.size(), 2);
    EXPECT_TRUE(heard.texts[0].contains("2002")) << heard.texts[0].toStdString();
    EXPECT_TRUE(heard.texts[1].contains("2003")) << heard.texts[1].toStdString();
    // The notice must equal the view's accessible name, so a reader that asks for the name later
    // hears the same date.
    EXPECT_EQ(heard.texts[1], QAccessible::queryAccessibleInterface(window->Calendario)->text(QAccessible::Name));
}

TEST_F(AnnualCalendarTest, OpenedOnAYearMarksToday)
{
    Open(2002);
    EXPECT_EQ(window->Ano->text(), "2002");
    const QImage picture = window->Calendario->picture();
    // Looks only inside the box of 15 January, where the mark for today belongs.
    EXPECT_GT(CountNear(picture, DayBox(*window->Calendario, 1, 15), QColor(255, 255, 0)), 0);
}

TEST_F(AnnualCalendarTest, AnOpenDrawsTheYearViewOnceAndAMoveOnceMore)
{
    // Created before the window, so that drawing done while opening is counted as well.
    RenderCount count;
    Open(2002);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->grab(); // a paint of the whole window, the view included
    EXPECT_EQ(count.renders, 1);

    // Two moves, 2002 to 2004, but one more render: the view is drawn when painted, not at each
    // key.
    QTest::keyClicks(window.get(), "AA");
    window->grab();
    EXPECT_EQ(count.renders, 2);
    // What the moved view shows is what a window opened on that year shows.
    const QImage moved = window->Calendario->grab().toImage();
    const std::unique_ptr<TFCalAnual> opened(TFCalAnual::OpenOn(nullptr, LocaleData{}, clock, 2004));
    const QImage expected = opened->Calendario->picture();
    // A grabbed image may have another pixel format, and images in different formats do not
    // compare equal, so it is converted first.
    EXPECT_EQ(moved.convertToFormat(expected.format()), expected);
}

TEST_F(AnnualCalendarTest, ThePanelFollowsEveryMove)
{
    struct Row {
        int start;
        const char *keys;
        int expected;
    };
    // A and R move by one year, S and T by five, in either case; other keys do nothing. A result
    // below 100 gets 1900 added: 100 with R gives 99 and so 1999, and 101 with T gives 96 and so
    // 1996. Upwards, 9998 with S passes four digits to 10003.
    const Row rows[] = {
        {2002, "A", 2003}, {2002, "S", 2007}, {2002, "R", 2001}, {2002, "T", 1997},
        {2002, "a", 2003}, {2002, "s", 2007}, {2002, "r", 2001}, {2002, "t", 1997},
        {2002, "x9 ", 2002}, {100, "R", 1999}, {103, "T", 1998}, {104, "T", 1999},
        {101, "T", 1996},  {9998, "S", 10003},
    };
    for (const Row &row : rows) {
        Open(row.start);
        QTest::keyClicks(window.get(), row.keys);
        EXPECT_EQ(window->Calendario->Year(), row.expected) << row.start << " " << row.keys;
        EXPECT_EQ(window->Ano->text(), QString::number(row.expected));
    }

    Open(2002);
    // The two forward buttons together add six years, 2002 to 2008, and the two back buttons take
    // them off again.
    QTest::mouseClick(window->advance, Qt::LeftButton);
    QTest::mouseClick(window->RAdvance, Qt::LeftButton);
    EXPECT_EQ(window->Ano->text(), "2008");
    QTest::mouseClick(window->Back, Qt::LeftButton);
    QTest::mouseClick(window->Rback, Qt::LeftButton);
    EXPECT_EQ(window->Ano->text(), "2002");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(AnnualCalendarTest, AClickOnThePanelReturnsToTheCurrentYear)
{
    Open(1999);
    // 1999 plus 5, 5 and 1 gives 2010, well away from the clock's 2002, so the click has something
    // to undo.
    QTest::keyClicks(window.get(), "SSA");
    ASSERT_EQ(window->Ano->text(), "2010");
    QTest::mouseClick(window->Ano, Qt::LeftButton);
    EXPECT_EQ(window->Calendario->Year(), 2002);
    EXPECT_EQ(window->Ano->text(), "2002");
}

TEST_F(AnnualCalendarTest, ThePanelNamesTheYearTheViewTook)
{
    // A year below 100 is also raised when opening, 5 to 1905, and the panel must show the raised
    // year, not the one passed in.
    Open(5);
    EXPECT_EQ(window->Calendario->Year(), 1905);
    EXPECT_EQ(window->Ano->text(), "1905");
}

TEST_F(AnnualCalendarTest, TheWindowBelongsToItsOwnerAndClosesForGood)
{
    QWidget owner;
    // The owner holds this window, so it stays out of the fixture's unique_ptr, which would be a
    // second owner.
    QPointer<TFCalAnual> opened = TFCalAnual::OpenOn(&owner, LocaleData{}, clock, 2026);
    EXPECT_TRUE(opened->isWindow());
    EXPECT_EQ(opened->parent(), &owner);
    opened->close();
    // Closing only schedules the deletion; delivering the deferred deletes here carries it out
    // while the owner still lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
}

} // namespace
} // namespace morvane
