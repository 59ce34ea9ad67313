// The date panel shows the date read at the last paint, with the locale's
// names, and publishes it for the calendars.
#include "calculator_fixture.h"

#include "controls/decorative_label.h"
#include "controls/digital_clock.h"

#include <QLabel>
#include <QPushButton>

namespace morvane {
namespace {

using CalculatorDatePanel = CalculatorFixture;

TEST_F(CalculatorDatePanel, ShowsAndPublishesThePinnedDate)
{
    now.date = {2002, 3, 5}; // a Tuesday
    calc->fecha();
    EXPECT_EQ(calc->dia->text(), "5");
    EXPECT_EQ(calc->ano->accessibleName(), "2002");
    EXPECT_EQ(calc->mes->text(), "MARZO");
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
    EXPECT_EQ(french.mes->text(), QString::fromUtf8("DéCEMBRE"));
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

} // namespace
} // namespace morvane
