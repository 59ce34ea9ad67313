// The year view as a screen reader reads it: the date under the focus, which
// the arrow keys move through the year and a new year keeps where it can.
#include "tests/calendars/calendar_fixture.h"

#include "calendars/year_cal.h"
#include "accessibility/announce.h"

#include <QAccessible>
#include <QTest>

namespace morvane {
namespace {

class YearViewAccessibleTest : public CalendarTest {
protected:
    void SetUp() override
    {
        today = Date{2024, 2, 29};
        CalendarTest::SetUp();
        view = std::make_unique<TDRYearCal>(LocaleData{}, clock);
        view->setYear(2024);
    }
    QString Name() const { return QAccessible::queryAccessibleInterface(view.get())->text(QAccessible::Name); }

    std::unique_ptr<TDRYearCal> view;
};

TEST_F(YearViewAccessibleTest, ReadsTodayInTheCurrentYearAndKeepsTheDayInAnother)
{
    EXPECT_EQ(Name(), QString::fromUtf8("jueves, 29 de febrero de 2024"));
    view->setYear(2025); // no 29 February: the month's last day
    EXPECT_EQ(Name(), QString::fromUtf8("viernes, 28 de febrero de 2025"));
    view->setYear(2024);
    EXPECT_EQ(Name(), QString::fromUtf8("jueves, 29 de febrero de 2024"));
    view->setYear(1999);
    EXPECT_EQ(view->FocusDate(), QDate(1999, 2, 28));
}

TEST_F(YearViewAccessibleTest, ArrowKeysMoveTheDateInsideTheYearAndAreAnnounced)
{
    int changes = 0;
    SetAnnouncementSinkForTests(
        [&changes](QAccessibleEvent *event) { changes += event->type() == QAccessible::NameChanged; });
    const struct { Qt::Key key; QDate expected; } steps[] = {
        {Qt::Key_Right, {2024, 3, 1}}, {Qt::Key_Down, {2024, 3, 8}},
        {Qt::Key_Up, {2024, 3, 1}},    {Qt::Key_Left, {2024, 2, 29}},
    };
    for (const auto &step : steps) {
        QTest::keyClick(view.get(), step.key);
        EXPECT_EQ(view->FocusDate(), step.expected) << step.key;
    }
    EXPECT_EQ(changes, 4);

    view->setYear(2025); // 28 February 2025, then to the year's edges
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->FocusDate(), QDate(2025, 1, 3));
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->FocusDate(), QDate(2025, 12, 26));
    SetAnnouncementSinkForTests(nullptr);
}

} // namespace
} // namespace morvane
