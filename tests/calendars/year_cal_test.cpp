/*
 * Checks the year view through its settings, its pictures and its mouse signals. Expected places
 * are worked out from the view's own getters by GeometryOf and DayBox, so the tests hold for
 * whatever font the platform supplies. Setters change the size at once but leave the drawing to
 * the next grab(), picture() or press, and a drawing is reused until something changes. A press
 * needs a connected handler, and the length of February that it goes by is shared between views.
 */
#include "calendar_fixture.h"
#include "year_view_checks.h"

#include "calendars/year_cal.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace morvane {
namespace {

class YearCalTest : public CalendarTest {
protected:
    void SetUp() override
    {
        // The base set-up pins the clock to today before the view that reads it is built.
        CalendarTest::SetUp();
        view = std::make_unique<TDRYearCal>(LocaleData{}, clock);
    }
    // The annual window's settings.
    static void UseAnnualSettings(TDRYearCal &view)
    {
        // The year matches the fixture's today, 15 January 2002, so the current day has a box to
        // be coloured in. The number of columns and the border are not set here and keep their
        // defaults, four and lowered.
        view.setYear(2002);
        view.setDisplayYear(true);
        view.setVertDayGap(3);
        view.setHorzDayGap(7);
        view.setVertMonthGap(10);
        view.setHorzMonthGap(6);
        view.setMonthColor(QColor(128, 0, 128));
        view.setWeekColor(QColor(0, 255, 0));
        view.setCurDayColor(QColor(255, 255, 0));
        view.setColor(QColor(192, 192, 192));
        QFont font = view.font();
        // A size in pixels keeps the text the same height whatever the screen's DPI.
        font.setPixelSize(12);
        font.setBold(true);
        view.setFont(font);
    }
    void UseAnnualSettings() { UseAnnualSettings(*view); }
    // A view that never drew before, with the annual settings and then change.
    QImage FreshPicture(const std::function<void(TDRYearCal &)> &change)
    {
        // The change is made before the first drawing, so the picture cannot contain anything kept
        // from older settings. That makes it the reference for views that were changed after they
        // had drawn.
        TDRYearCal fresh(LocaleData{}, clock);
        UseAnnualSettings(fresh);
        change(fresh);
        return fresh.picture();
    }
    // The box is worked out from the current settings at each call, so a call after a change gives
    // the new place even when nothing has been painted yet.
    QPoint CentreOf(int month, int day) const { return DayBox(*view, month, day).center(); }

    std::unique_ptr<TDRYearCal> view;
};

TEST_F(YearCalTest, DefaultsAndSetterFilters)
{
    EXPECT_EQ(view->Year(), 1997);
    EXPECT_EQ(view->NumColumns(), 4);
    EXPECT_FALSE(view->DisplayYear());
    EXPECT_TRUE(view->Ctl3D());
    EXPECT_TRUE(view->Lines());
    EXPECT_EQ(view->Border(), TDRBorder::boLowered);
    EXPECT_EQ(view->MonthColor(), QColor(0, 0, 128));
    EXPECT_EQ(view->WeekColor(), QColor(128, 0, 0));
    EXPECT_EQ(view->CurDayColor(), QColor(Qt::blue));
    EXPECT_EQ(view->VertDayGap(), 0);
    EXPECT_EQ(view->HorzDayGap(), 8);
    EXPECT_EQ(view->VertMonthGap(), 8);
    EXPECT_EQ(view->HorzMonthGap(), 10);
    EXPECT_FALSE(view->SelectedDate().isValid());

    struct Row {
        int given, stored;
    };
    // Years below 100 have 1900 added, negative ones included: -3 becomes 1897. From 100 on the
    // year is stored as given.
    for (const Row &row : {Row{99, 1999}, Row{5, 1905}, Row{-3, 1897}, Row{2002, 2002}, Row{100, 100}}) {
        view->setYear(row.given);
        EXPECT_EQ(view->Year(), row.stored) << row.given;
    }

    // A refused number of columns leaves the old one in place; it is not moved to the nearest
    // allowed value.
    for (int refused : {5, 12, 0})
        view->setNumColumns(refused);
    EXPECT_EQ(view->NumColumns(), 4);
    view->setNumColumns(6);
    EXPECT_EQ(view->NumColumns(), 6);

    // Each of these four values is out of range and leaves the default. The limit of the vertical
    // day gap lies between 51, refused here, and 50, accepted below.
    view->setHorzMonthGap(1);
    view->setVertMonthGap(1);
    view->setVertDayGap(51);
    view->setHorzDayGap(0);
    EXPECT_EQ(view->HorzMonthGap(), 10);
    EXPECT_EQ(view->VertMonthGap(), 8);
    EXPECT_EQ(view->VertDayGap(), 0);
    EXPECT_EQ(view->HorzDayGap(), 8);
    view->setVertDayGap(50);
    view->setHorzDayGap(255);
    EXPECT_EQ(view->VertDayGap(), 50);
    EXPECT_EQ(view->HorzDayGap(), 255);
}

TEST_F(YearCalTest, TheViewSizesItselfFromTheFontAndGaps)
{
    UseAnnualSettings();
    const QFontMetrics metrics(view->font());
    EXPECT_EQ(view->CharWidth(), metrics.horizontalAdvance('0'));
    EXPECT_EQ(view->CharHeight(), metrics.height());
    const YearGeometry g = GeometryOf(*view);
    EXPECT_EQ(view->MonthWidth(), g.MonthWidth());
    EXPECT_EQ(view->size(), QSize(g.Width(), g.Height()));

    // Twelve months in six columns need two rows where the default four columns need three, so the
    // view gets wider and lower. The seam is added once to the width, not once for each column.
    view->setNumColumns(6);
    EXPECT_EQ(view->width(), 6 * view->MonthWidth() + g.SeamX());
    EXPECT_LT(view->height(), g.Height());
}

TEST_F(YearCalTest, TodayAndWeekendsHaveTheirColours)
{
    UseAnnualSettings();
    // Yellow is the current-day colour of the annual settings. Those settings leave the Sunday
    // colour alone, so red is the view's default for it.
    const QColor yellow(255, 255, 0), red(255, 0, 0);
    QImage picture = view->picture();
    EXPECT_GT(CountNear(picture, DayBox(*view, 1, 15), yellow), 0);
    EXPECT_EQ(CountNear(picture, DayBox(*view, 1, 16), yellow), 0);
    EXPECT_GT(CountNear(picture, DayBox(*view, 1, 6), red), 0);  // a Sunday
    EXPECT_EQ(CountNear(picture, DayBox(*view, 1, 7), red), 0);  // a Monday
    EXPECT_EQ(CountNear(picture, DayBox(*view, 1, 16), red), 0); // the day after today

    // 15 January 2003 is not today, so no pixel of the whole picture may have the current-day
    // colour.
    view->setYear(2003);
    picture = view->picture();
    EXPECT_EQ(CountNear(picture, QRect(QPoint(), view->size()), yellow), 0);
}

TEST_F(YearCalTest, APaintShowsTheDayThatCameAndTheBorderSetSinceTheLastOne)
{
    UseAnnualSettings();
    view->show();
    const QColor yellow(255, 255, 0);
    QImage shown = view->grab().toImage();
    EXPECT_GT(CountNear(shown, DayBox(*view, 1, 15), yellow), 0);
    shown = view->grab().toImage(); // nothing changed in between
    EXPECT_GT(CountNear(shown, DayBox(*view, 1, 15), yellow), 0);

    // Nothing tells the view that the day has changed. The next paint has to ask the clock again
    // and drop the drawing it kept, or the 15th would stay yellow.
    today = {2002, 1, 16};
    shown = view->grab().toImage();
    EXPECT_EQ(CountNear(shown, DayBox(*view, 1, 15), yellow), 0);
    EXPECT_GT(CountNear(shown, DayBox(*view, 1, 16), yellow), 0);

    view->setBorder(TDRBorder::boRaised);
    shown = view->grab().toImage();
    // Raised puts the light shade on the top left pixel and the dark one on the bottom right, the
    // reverse of the default lowered border.
    EXPECT_EQ(shown.pixel(0, 0), view->palette().color(QPalette::Light).rgb());
    EXPECT_EQ(shown.pixel(view->width() - 1, view->height() - 1), view->palette().color(QPalette::Dark).rgb());
}

TEST_F(YearCalTest, ChangesWaitForThePaintAndOnePaintDrawsThemAll)
{
    // Counting starts before the first setter, so a setter that drew at once would show up as a
    // render.
    RenderCount count;
    UseAnnualSettings();
    view->setNumColumns(3);
    view->setBorder(TDRBorder::boRaised);
    EXPECT_EQ(count.renders, 0);
    // Measured at once: the size already fits the new settings.
    const YearGeometry g = GeometryOf(*view);
    EXPECT_EQ(view->size(), QSize(g.Width(), g.Height()));

    view->grab();
    EXPECT_EQ(count.renders, 1);
    view->grab(); // nothing changed in between
    // picture() hands out the drawing that grab() made, so the count stays at 1.
    view->picture();
    EXPECT_EQ(count.renders, 1);

    // Three changes in a row cost one drawing, made by the grab that follows them.
    view->setYear(2004);
    view->setDisplayYear(false);
    view->setFont(QFont(view->font().family(), 14));
    view->grab();
    EXPECT_EQ(count.renders, 2);
}

TEST_F(YearCalTest, AChangeAfterADrawingShowsWhatAFreshViewDraws)
{
    struct Row {
        const char *name;
        std::function<void(TDRYearCal &)> change;
    };
    // Each change is one that a kept drawing must not survive. "year and back" ends on the
    // settings it started from and must still match. The line colour row turns off Ctl3D as well,
    // because the colour shows in the flat lines. The palette row changes the Dark role, which the
    // lowered border is drawn with.
    const Row rows[] = {
        {"year", [](TDRYearCal &v) { v.setYear(2004); }},
        {"year and back", [](TDRYearCal &v) { v.setYear(2004); v.setYear(2002); }},
        {"columns", [](TDRYearCal &v) { v.setNumColumns(6); }},
        {"display year", [](TDRYearCal &v) { v.setDisplayYear(false); }},
        {"flat lines", [](TDRYearCal &v) { v.setCtl3D(false); }},
        {"no lines", [](TDRYearCal &v) { v.setLines(false); }},
        {"border", [](TDRYearCal &v) { v.setBorder(TDRBorder::boSingle); }},
        {"month colour", [](TDRYearCal &v) { v.setMonthColor(QColor(0, 0, 255)); }},
        {"week colour", [](TDRYearCal &v) { v.setWeekColor(QColor(0, 0, 255)); }},
        {"sunday colour", [](TDRYearCal &v) { v.setSundayColor(QColor(0, 0, 255)); }},
        {"saturday colour", [](TDRYearCal &v) { v.setSaturdayColor(QColor(0, 0, 255)); }},
        {"today's colour", [](TDRYearCal &v) { v.setCurDayColor(QColor(0, 0, 255)); }},
        {"line colour", [](TDRYearCal &v) { v.setCtl3D(false); v.setLineColor(QColor(0, 0, 255)); }},
        {"font colour", [](TDRYearCal &v) { v.setFontColor(QColor(0, 0, 255)); }},
        {"background", [](TDRYearCal &v) { v.setColor(QColor(255, 255, 255)); }},
        {"gaps", [](TDRYearCal &v) { v.setVertDayGap(0); v.setHorzDayGap(9); v.setVertMonthGap(4); v.setHorzMonthGap(12); }},
        {"font", [](TDRYearCal &v) { QFont f = v.font(); f.setPixelSize(15); v.setFont(f); }},
        {"palette", [](TDRYearCal &v) {
             QPalette p = v.palette();
             p.setColor(QPalette::Dark, QColor(0, 128, 0));
             v.setPalette(p);
         }},
    };
    for (const Row &row : rows) {
        // A new view for each row keeps the changes from adding up.
        view = std::make_unique<TDRYearCal>(LocaleData{}, clock);
        UseAnnualSettings();
        // Makes the drawing that the change has to outdate; without it the row would only compare
        // two first drawings.
        view->picture();
        row.change(*view);
        const QImage expected = FreshPicture(row.change);
        // QImage compares unequal when the formats differ, so the grabbed image is converted
        // first.
        EXPECT_EQ(view->grab().toImage().convertToFormat(expected.format()), expected) << row.name;
        EXPECT_EQ(view->picture(), expected) << row.name;
    }
}

TEST_F(YearCalTest, APressBeforeThePaintFindsAndMarksTheDayOfTheNewSettings)
{
    UseAnnualSettings();
    view->show();
    // The handler does nothing but has to be there: without one a press neither selects nor marks
    // a day.
    QObject::connect(view.get(), &TDRYearCal::OnClick, [](QDate) {});
    view->grab();
    const auto change = [](TDRYearCal &v) {
        v.setYear(2004);
        v.setNumColumns(3);
    };
    // No paint comes between the change and the press, so the press itself has to work with the
    // new year and columns. 29 February exists in 2004 but not in 2002, which makes a press read
    // with the old settings show up.
    change(*view);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CentreOf(2, 29));
    EXPECT_EQ(view->SelectedDate(), QDate(2004, 2, 29));
    ASSERT_TRUE(view->markerShown());

    const QImage unmarked = FreshPicture(change);
    const QImage marked = view->grab().toImage().convertToFormat(unmarked.format());
    const QRect box = DayBox(*view, 2, 29);
    EXPECT_NE(marked.copy(box), unmarked.copy(box));
    // The area above the day must be untouched. The two pixel rows just above the box are left
    // out, as the marker may reach slightly beyond it.
    EXPECT_EQ(marked.copy(0, 0, marked.width(), box.top() - 2), unmarked.copy(0, 0, unmarked.width(), box.top() - 2));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CentreOf(2, 29));
    EXPECT_EQ(view->grab().toImage().convertToFormat(unmarked.format()), unmarked);
}

TEST_F(YearCalTest, LoweredBorderOnTheOutermostPixels)
{
    UseAnnualSettings();
    const QImage picture = view->picture();
    const QRgb shadow = view->palette().color(QPalette::Dark).rgb();
    const QRgb highlight = view->palette().color(QPalette::Light).rgb();
    EXPECT_EQ(picture.pixel(0, 0), shadow);
    // The dark left edge ends one pixel above the bottom, because the bottom row, its left corner
    // included, belongs to the highlight.
    EXPECT_EQ(picture.pixel(0, view->height() - 2), shadow);
    EXPECT_EQ(picture.pixel(view->width() - 1, view->height() - 1), highlight);
    EXPECT_EQ(picture.pixel(view->width() - 1, 0), highlight); // top-right corner
    EXPECT_EQ(picture.pixel(0, view->height() - 1), highlight); // bottom-left corner
}

TEST_F(YearCalTest, MonthNamesCentredOrBesideTheYear)
{
    UseAnnualSettings();
    const QColor purple(128, 0, 128);
    const YearGeometry g = GeometryOf(*view);
    const ViewPoint origin = g.BlockOrigin(1);
    const int c = g.ContentWidth();
    // The outer fifths of the first block tell the two layouts apart. With a content width of 100
    // they cover columns 0 to 19 and 80 to 99, which the name and the year reach when both are
    // shown. A name alone is centred, so it leaves them empty and shows in the middle third, from
    // 33 to 65.
    const QRect leftEnd(origin.x, origin.y, c / 5, view->CharHeight());
    const QRect rightEnd(origin.x + c - c / 5, origin.y, c / 5, view->CharHeight());
    QImage picture = view->picture();
    EXPECT_GT(CountNear(picture, leftEnd, purple), 0);  // "enero" from the left edge
    EXPECT_GT(CountNear(picture, rightEnd, purple), 0); // "2002" ending at the right

    view->setDisplayYear(false);
    picture = view->picture();
    EXPECT_EQ(CountNear(picture, leftEnd, purple), 0);
    EXPECT_EQ(CountNear(picture, rightEnd, purple), 0);
    EXPECT_GT(CountNear(picture, QRect(origin.x + c / 3, origin.y, c / 3, view->CharHeight()), purple), 0);
}

TEST_F(YearCalTest, FlatLinesBetweenTheBlocks)
{
    UseAnnualSettings();
    view->setCtl3D(false);
    view->setLineColor(QColor(0, 0, 255));
    const YearGeometry g = GeometryOf(*view);
    const QImage picture = view->picture();
    // The first seam to the right of and the first one below the January block. The lines are
    // probed one pixel in from the edges of the view, since the outermost pixels belong to the
    // border.
    const int x = view->MonthWidth() + g.SeamX();
    const int y = view->MonthHeight() + g.SeamY() - 1;
    EXPECT_EQ(picture.pixel(x, 1), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(x, view->height() - 2), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(1, y), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(view->width() - 2, y), qRgb(0, 0, 255));
    // The neighbouring pixel must not have the line colour: the line is one pixel wide on this
    // side.
    EXPECT_NE(picture.pixel(x + 1, 40), qRgb(0, 0, 255));

    view->setLines(false);
    EXPECT_EQ(CountNear(view->picture(), QRect(QPoint(), view->size()), QColor(0, 0, 255)), 0);
}

TEST_F(YearCalTest, WithoutHandlersAPressDoesNothing)
{
    UseAnnualSettings();
    view->show();
    const QImage before = view->picture();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CentreOf(1, 15));
    EXPECT_FALSE(view->markerShown());
    EXPECT_FALSE(view->SelectedDate().isValid());
    EXPECT_EQ(view->picture(), before);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CentreOf(1, 15));
}

TEST_F(YearCalTest, APressReportsTheDateAndMarksTheDayUntilRelease)
{
    UseAnnualSettings();
    view->show();
    // Collects the signals in the order they arrive, so a single comparison checks their order,
    // their number and their dates.
    QStringList calls;
    QObject::connect(view.get(), &TDRYearCal::OnMouseDown,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int, QDate d) { calls << "down " + d.toString(Qt::ISODate); });
    QObject::connect(view.get(), &TDRYearCal::OnClick, [&](QDate d) { calls << "click " + d.toString(Qt::ISODate); });
    QObject::connect(view.get(), &TDRYearCal::OnMouseUp,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int, QDate d) { calls << "up " + d.toString(Qt::ISODate); });

    const QImage before = view->picture();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CentreOf(1, 15));
    EXPECT_TRUE(view->markerShown());
    EXPECT_NE(view->picture(), before);
    // The release is reported with the pressed date, wherever it happens.
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CentreOf(3, 1));
    EXPECT_FALSE(view->markerShown());
    EXPECT_EQ(view->picture(), before);
    EXPECT_EQ(calls, (QStringList{"down 2002-01-15", "click 2002-01-15", "up 2002-01-15"}));
    EXPECT_EQ(view->SelectedDate(), QDate(2002, 1, 15));

    // The top-left corner of a block gives the first of its month.
    const ViewPoint corner = GeometryOf(*view).BlockOrigin(5);
    // A click is a press and a release, so the marker is already gone when it returns.
    QTest::mouseClick(view.get(), Qt::RightButton, {}, QPoint(corner.x, corner.y));
    EXPECT_EQ(view->SelectedDate(), QDate(2002, 5, 1));
    EXPECT_FALSE(view->markerShown());
}

TEST_F(YearCalTest, TheMouseReadsFebruaryAsTheLastPaintingLeftIt)
{
    UseAnnualSettings();
    view->setYear(2004);
    view->show();
    QObject::connect(view.get(), &TDRYearCal::OnClick, [](QDate) {});
    // Drawing 2004 sets February to 29 days for the mouse, so the press on the 29th finds that
    // day.
    view->picture();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, CentreOf(2, 29));
    EXPECT_EQ(view->SelectedDate(), QDate(2004, 2, 29));

    // Drawing a second view for 2003 leaves February at 28 days for the first one as well. No
    // setting of the first view changes, so it does not draw again, and a press on the same point
    // now gives the 28th.
    TDRYearCal other(LocaleData{}, clock);
    other.setYear(2003);
    other.picture();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, CentreOf(2, 29));
    EXPECT_EQ(view->SelectedDate(), QDate(2004, 2, 28));
}

TEST_F(YearCalTest, YearsBeyond9999AreDrawnButNotPressed)
{
    UseAnnualSettings();
    // The drawing copes with a year that a date cannot hold. The press has to build such a date
    // and fails, which reaches the error box and leaves no marker.
    view->setYear(10000);
    view->show();
    const QImage picture = view->picture();
    EXPECT_EQ(picture.size(), view->size());
    // 1 January 10000 is a Saturday: a single day in the first week row.
    EXPECT_GT(CountNear(picture, DayBox(*view, 1, 1), QColor(0, 0, 0)), 0);

    QObject::connect(view.get(), &TDRYearCal::OnClick, [](QDate) {});
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, CentreOf(1, 1));
    EXPECT_EQ(errors, QStringList{"Invalid argument to date encode."});
    EXPECT_FALSE(view->markerShown());
}

// Run by its scaled_screen. entry, where QT_SCREEN_SCALE_FACTORS sets the
// second screen's scale factor, which its windows and their widgets take on
// every Qt. An offscreen screen's own ratio reached widgets on Qt 6.4 only.
TEST_F(YearCalTest, OnAScaledScreenItIsDrawnInDevicePixelsAndStillMarksAPress)
{
    if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        GTEST_SKIP() << "needs QT_SCREEN_SCALE_FACTORS (the scaled_screen. entry sets it)";
    QScreen *scaled = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == 2)
            scaled = screen;
    }
    // Stops the test here, because the pointer is used below.
    ASSERT_NE(scaled, nullptr) << "QT_SCREEN_SCALE_FACTORS gives a screen the ratio 2";
    UseAnnualSettings();
    // Taken before the view moves to the scaled screen, so this picture has one device pixel for
    // each logical one.
    const QImage atOne = view->picture();
    view->setScreen(scaled);
    view->move(scaled->geometry().topLeft() + QPoint(10, 10));
    view->show();
    // The ratio is checked once the window is on the screen, since it comes from the screen the
    // window is on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_EQ(view->devicePixelRatioF(), 2.0);

    const QImage before = view->picture();
    EXPECT_EQ(before.devicePixelRatio(), 2.0);
    EXPECT_EQ(before.size(), view->size() * 2);
    // Drawn anew, not the 1x picture blown up: the text has detail between
    // the 1x pixels.
    EXPECT_NE(before, atOne.scaled(atOne.size() * 2).convertToFormat(before.format()));

    QObject::connect(view.get(), &TDRYearCal::OnClick, [](QDate) {});
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CentreOf(1, 15));
    ASSERT_TRUE(view->markerShown());
    const QImage marked = view->picture();
    const QRect box = DayBox(*view, 1, 15);
    // QImage::copy counts in device pixels while DayBox gives logical ones, so position and size
    // are doubled. The margin of 4 rows below is likewise the 2 logical rows of the unscaled test.
    const QRect deviceBox(box.topLeft() * 2, box.size() * 2);
    EXPECT_NE(marked.copy(deviceBox), before.copy(deviceBox));
    EXPECT_EQ(marked.copy(0, 0, marked.width(), deviceBox.top() - 4), before.copy(0, 0, before.width(), deviceBox.top() - 4));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CentreOf(1, 15));
    EXPECT_FALSE(view->markerShown());
    EXPECT_EQ(view->picture(), before);
}

} // namespace
} // namespace morvane
