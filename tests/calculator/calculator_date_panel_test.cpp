// The date panel shows the date read at the last paint, with the locale's
// names, and publishes it for the calendars.
#include "calculator_fixture.h"

#include "calculator/date_refresh.h"

#include "controls/button_caption.h"
#include "controls/decorative_label.h"
#include "controls/digital_clock.h"

#include <QExposeEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace morvane {
namespace {

using CalculatorDatePanel = CalculatorFixture;

TEST_F(CalculatorDatePanel, ShowsAndPublishesThePinnedDate)
{
    now.date = {2002, 3, 5}; // a Tuesday
    calc->fecha();
    EXPECT_EQ(calc->dia->text(), "5");
    EXPECT_EQ(calc->ano->accessibleName(), "2002");
    EXPECT_EQ(calc->mesCaption->text(), "MARZO");
    EXPECT_EQ(calc->DiaSemana->text(), "martes");
    EXPECT_EQ(state.TodayYear, 2002);
    EXPECT_EQ(state.TodayMonth, 3);
    EXPECT_EQ(state.TodayDay, 5);
}

TEST_F(CalculatorDatePanel, TheDayIsRedOnASundayOnlyAndRefreshesOnPaint)
{
    const QColor windowText = calc->palette().color(QPalette::WindowText);
    now.date = {2026, 12, 20}; // a Sunday
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    calc->repaint();
    EXPECT_EQ(calc->dia->textColor(), QColor(Qt::red));
    EXPECT_EQ(calc->DiaSemana->text(), "domingo");

    now.date = {2026, 12, 21};
    EXPECT_EQ(calc->dia->text(), "20"); // nothing refreshes it but a paint
    calc->repaint();
    EXPECT_EQ(calc->dia->text(), "21");
    EXPECT_EQ(calc->dia->textColor(), windowText);
    EXPECT_EQ(state.TodayDay, 21);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(CalculatorDatePanel, TheRefreshInsideAPaintDoesNotCauseMorePaints)
{
    now.date = {2026, 12, 20};
    PaintCounter counter;
    calc->installEventFilter(&counter);
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    now.date = {2026, 12, 21}; // texts and colour change at the next paint
    calc->update();
    QTest::qWait(200);
    EXPECT_EQ(calc->dia->text(), "21");
    EXPECT_LT(counter.paints, 10);
}

// The clock redraws its own digits; the window under it is not repainted, so
// a tick neither refreshes the date panel nor costs the window a paint.
TEST_F(CalculatorDatePanel, AClockTickDoesNotRepaintTheWindowOrRefreshTheDate)
{
    now = LocalTime{Date{2026, 12, 21}, 21, 7, 45};
    PaintCounter windowPaints;
    calc->installEventFilter(&windowPaints);
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    QTest::qWait(50);

    // The clock and the date panel read the same source; the refresh writes
    // the day it read into the state, so a cleared day shows whether it ran.
    state.TodayDay = 0;
    windowPaints.paints = 0;
    for (int second = 46; second < 50; ++second) {
        now.second = second;
        calc->RxClock1->tick();
        QApplication::processEvents();
    }
    EXPECT_EQ(calc->RxClock1->text(), "21:07:49");
    EXPECT_EQ(windowPaints.paints, 0);
    EXPECT_EQ(state.TodayDay, 0);
}

TEST_F(CalculatorDatePanel, MonthNamesAreUpperCasedForAToZOnly)
{
    state.locale.longMonthNames[11] = "décembre";
    TCalculator french(nullptr, state);
    now.date = {2026, 12, 1};
    french.fecha();
    EXPECT_EQ(french.mesCaption->text(), QString::fromUtf8("DéCEMBRE"));
}

TEST_F(CalculatorDatePanel, APaintHidesTheControlWindow)
{
    QWidget control;
    control.show();
    TCalculator owned(&control, state);
    EXPECT_FALSE(control.isVisible()); // the refresh at creation
    control.show();
    owned.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owned));
    owned.repaint();
    EXPECT_FALSE(control.isVisible());
    EXPECT_EQ(owned.parentWidget(), &control);
    EXPECT_TRUE(owned.isWindow());
}

// Across midnight the window shows its stored image on an expose and on a
// restore, without a paint; each of these brings the new day all the same.
TEST_F(CalculatorDatePanel, TheNewDayShowsAfterEachWayTheWindowComesBack)
{
    struct Case {
        const char *name;
        std::function<void(TCalculator &)> comeBack;
    };
    const Case cases[] = {
        {"uncovered",
         [](TCalculator &window) {
             QExposeEvent expose(QRegion(window.rect()));
             QCoreApplication::sendEvent(window.windowHandle(), &expose);
         }},
        {"unmapped and mapped",
         [](TCalculator &window) {
             window.hide();
             window.show();
         }},
        {"minimised and restored",
         [](TCalculator &window) {
             window.showMinimized();
             QApplication::processEvents();
             window.showNormal();
         }},
        {"activated",
         [](TCalculator &window) {
             QEvent activate(QEvent::WindowActivate);
             QCoreApplication::sendEvent(&window, &activate);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        now = LocalTime{Date{2026, 12, 20}, 23, 59, 58};
        calc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        QApplication::processEvents();
        ASSERT_EQ(calc->dia->text(), "20");

        now = LocalTime{Date{2026, 12, 21}, 0, 0, 3};
        c.comeBack(*calc);
        EXPECT_EQ(calc->dia->text(), "21");
        EXPECT_EQ(calc->DiaSemana->text(), "lunes");
        EXPECT_EQ(state.TodayDay, 21);
        calc->hide();
    }
}

// Left alone on screen, the window turns the day at midnight by itself; the
// year, month and weekday go with it, and so do the calendars' start dates.
TEST_F(CalculatorDatePanel, TheDateTurnsAtMidnightWithoutAnyEvent)
{
    now = LocalTime{Date{2026, 12, 31}, 23, 59, 59}; // a Thursday
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    QApplication::processEvents();
    ASSERT_EQ(calc->mesCaption->text(), "DICIEMBRE");
    now = LocalTime{Date{2027, 1, 1}, 0, 0, 0};
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.TodayYear == 2027; }, 3000));
    EXPECT_EQ(calc->dia->text(), "1");
    EXPECT_EQ(calc->ano->accessibleName(), "2027");
    EXPECT_EQ(calc->mesCaption->text(), "ENERO");
    EXPECT_EQ(calc->DiaSemana->text(), "viernes");
    EXPECT_EQ(state.TodayMonth, 1);
}

TEST(DateRefreshTimer, WaitsUntilJustPastTheNextMidnight)
{
    struct Case {
        LocalTime now;
        int seconds;
    };
    const Case cases[] = {
        {{{2026, 12, 21}, 23, 59, 59}, 1},
        {{{2026, 12, 21}, 0, 0, 0}, 24 * 3600},
        {{{2026, 12, 21}, 12, 30, 0}, 11 * 3600 + 1800},
    };
    for (const Case &c : cases) {
        const int ms = DateRefresh::MillisecondsToMidnight(c.now);
        EXPECT_GT(ms, c.seconds * 1000);
        EXPECT_LT(ms, c.seconds * 1000 + 1000);
    }
}

} // namespace
} // namespace morvane
