/*
 * Runs a clock on a pinned time and measures which parts of it are repainted. The fixture's source
 * reads the member now, which tickAt() changes before it ticks the clock and lets the paints
 * happen. A PaintCounter is attached after the first paints are over, so it sees just what the
 * test itself causes. Ticks should repaint as little as possible, while a new hour, option or
 * locale redraws the whole clock.
 */
#include "controls/digital_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

namespace morvane {
namespace {

// Counts paint events and the area they asked for.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // Regions are joined, so several small paints add up to one area.
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        // Returning false passes the event on, so the clock still paints itself.
        return false;
    }
};

class DigitalClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads now at each call, so a later change of now is seen without pinning
        // again.
        source.Pin([this] {
            return LocalTime{Date{2002, 1, 15}, now.hour(), now.minute(), now.second()};
        });
        clock.setTimeSource(source);
        clock.setGeometry(0, 0, 178, 45);
        clock.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
        // Paints still pending from showing the clock are used up here, or a test's counter would
        // include them.
        QApplication::processEvents();
    }

    // One tick and the paints it causes.
    void tickAt(QTime time)
    {
        now = time;
        clock.tick();
        // Requested updates arrive through the event loop, so it has to run before the counter is
        // read.
        QApplication::processEvents();
    }

    // Members are built in this order and destroyed in reverse, so the locale and the source exist
    // before the clock and outlast it.
    LocaleData locale;
    QTime now{21, 7, 45};
    TimeSource source;
    DigitalClock clock{locale};
};

TEST_F(DigitalClockTest, ShowsTheTimeInTheChosenForm)
{
    EXPECT_EQ(clock.text(), "21:07:45");
    EXPECT_TRUE(clock.showSeconds());
    EXPECT_FALSE(clock.twelveHour());
    clock.setShowSeconds(false);
    EXPECT_EQ(clock.text(), "21:07");
    clock.setShowSeconds(true);
    clock.setTwelveHour(true);
    // Hour 21 becomes 21 - 12 = 9 and keeps its leading zero.
    EXPECT_EQ(clock.text(), "09:07:45 p. m.");
    tickAt(QTime(0, 30));
    // Hour 0 is written as 12, and the seconds left out of QTime are 0.
    EXPECT_EQ(clock.text(), "12:30:00 a. m.");
}

TEST_F(DigitalClockTest, DoesNotRepaintWhenNothingChanged)
{
    PaintCounter counter(&clock);
    for (int i = 0; i < 5; ++i)
        tickAt(now);
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(DigitalClockTest, RepaintsOnlyTheCellsThatChanged)
{
    PaintCounter counter(&clock);
    tickAt(QTime(21, 7, 46));
    ASSERT_GT(counter.paints, 0);
    const QRect changed = counter.painted.boundingRect();
    // The clock is 178 wide, so the change must be narrower than 44 pixels and start beyond column
    // 89.
    EXPECT_LT(changed.width(), clock.width() / 4) << "one seconds digit, not the whole clock";
    EXPECT_GT(changed.left(), clock.width() / 2) << "the last digit sits in the right half";
}

TEST_F(DigitalClockTest, RedrawsCompletelyWhenTheHourChanges)
{
    PaintCounter counter(&clock);
    tickAt(QTime(22, 7, 45));
    // One digit differs between 21 and 22, yet the whole area is expected.
    EXPECT_EQ(counter.painted.boundingRect(), clock.rect());
}

TEST_F(DigitalClockTest, OptionChangesRedrawAtOnce)
{
    PaintCounter counter(&clock);
    clock.setShowSeconds(false);
    QApplication::processEvents();
    EXPECT_EQ(counter.painted.boundingRect(), clock.rect());
}

TEST_F(DigitalClockTest, NewRegionalSettingsRedrawAtOnce)
{
    PaintCounter counter(&clock);
    LocaleData dotted;
    dotted.timeSeparator = ".";
    clock.setLocaleData(dotted);
    QApplication::processEvents();
    EXPECT_EQ(clock.text(), "21.07.45");
    EXPECT_EQ(counter.painted.boundingRect(), clock.rect());

    // Without this reset the area painted for the new locale would already fill the clock, and the
    // check below would pass with no new paint.
    counter.painted = QRegion();
    QEvent changed(QEvent::LocaleChange);
    QApplication::sendEvent(&clock, &changed);
    QApplication::processEvents();
    EXPECT_EQ(counter.painted.boundingRect(), clock.rect());
}

TEST_F(DigitalClockTest, CellsKeepTheirPlaceAsDigitsChange)
{
    // "1" and "8" take the same cell: the grab of the left part does not move.
    tickAt(QTime(21, 7, 11));
    const QImage ones = clock.grab(QRect(0, 0, 60, 45)).toImage();
    tickAt(QTime(21, 7, 18));
    // The changing digit lies to the right of these 60 columns, so a difference would mean that
    // the cells before it had moved.
    EXPECT_EQ(clock.grab(QRect(0, 0, 60, 45)).toImage(), ones);
}

} // namespace
} // namespace morvane
