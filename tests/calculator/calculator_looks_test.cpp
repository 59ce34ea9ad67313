// The calculator and the windows it opens under a dark theme (every fixed
// colour readable on its background, the fixed colours unchanged on a light one)
// and on a second screen (they open there, inside it).
#include "calculator_fixture.h"

#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "calendars/year_cal.h"
#include "look/dark_palette.h"
#include "controls/decorative_label.h"
#include "look/fixed_colours.h"
#include "controls/link_label.h"
#include "look/readable_colour.h"
#include "dialogs/about_box.h"
#include "dialogs/key_help.h"

#include <QScreen>

namespace morvane {
namespace {

// How a control shows its fixed colour, and on what.
enum class Shown { WindowText, ButtonText, DecorativeText, LinkText };

// One control and the way it shows its colour. Both theme tests walk the same rows, but only the
// light one compares with the fixed colour; the dark one asks for contrast.
struct ColourRow {
    const char *window; // object name of the top-level window
    const char *control;
    Shown shown;
    QColor fixed; // the colour on a light theme
};


// The Shown value must fit the control's class, because ColoursOf casts by it without a check:
// DecorativeText needs a DecorativeLabel and LinkText a LinkLabel. The red row also needs the
// Sunday that SetUp puts in the clock.
const ColourRow kColourRows[] = {
    {"Calculator", "RxClock1", Shown::WindowText, colours::kNavy},
    {"Calculator", "Label2", Shown::DecorativeText, colours::kBlue},
    {"Calculator", "ButtonC", Shown::ButtonText, colours::kBlue},
    {"Calculator", "dia", Shown::DecorativeText, colours::kRed}, // a Sunday
    {"Calculator", "ASLink1", Shown::LinkText, colours::kNavy},
    {"FCalMens", "ano", Shown::DecorativeText, colours::kCyan},
    {"FCalAnual", "Ano", Shown::WindowText, colours::kYellow},
    {"DAboutBox", "ProductName", Shown::WindowText, colours::kBlue},
    {"DAboutBox", "Label7", Shown::WindowText, colours::kMaroon},
    {"DAboutBox", "ASLink2", Shown::LinkText, colours::kNavy},
    {"DAboutBox", "ASLink3", Shown::LinkText, colours::kNavy},
    {"DAboutBox", "ASLink4", Shown::LinkText, colours::kNavy},
};

// The colour the control paints its text in, and the colour under it.
std::pair<QColor, QColor> ColoursOf(QWidget *control, Shown shown)
{
    const QPalette &palette = control->palette();
    // Plain controls carry their text colour in the palette, while the two label classes are asked
    // for the colour they show. The background comes from the palette in every case, from Button
    // for buttons and from Window for the rest.
    switch (shown) {
    case Shown::WindowText:
        return {palette.color(QPalette::WindowText), palette.color(QPalette::Window)};
    case Shown::ButtonText:
        return {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    case Shown::DecorativeText:
        return {static_cast<DecorativeLabel *>(control)->shownTextColor(), palette.color(QPalette::Window)};
    case Shown::LinkText:
        return {static_cast<LinkLabel *>(control)->textColor(), palette.color(QPalette::Window)};
    }
    // Each enumerator returns above, so this only gives the function a value on the remaining
    // path.
    return {};
}

// Opens the calculator's windows and looks up their controls for the tests below. The application
// palette is global to the process, so the fixture keeps the one it found and puts it back after
// each test.
class CalculatorLooks : public CalculatorFixture {
protected:
    void SetUp() override
    {
        // The date and the saved palette come before the base set-up, so that whatever it creates
        // already sees the Sunday.
        now = LocalTime{Date{2002, 1, 13}, 21, 7, 45}; // a Sunday: the day is red
        lightPalette = QApplication::palette();
        CalculatorFixture::SetUp();
    }
    void TearDown() override
    {
        // The base tears down first, then the palette is restored and its change events are
        // delivered, so a test that ended under the dark palette does not hand it to the next one.
        CalculatorFixture::TearDown();
        QApplication::setPalette(lightPalette);
        QCoreApplication::processEvents();
    }

    QPalette lightPalette;

    // The calculator with both calendars and the options dialog opened from it.
    QList<QWidget *> OpenAll()
    {
        // Comes before the calendar openers because they use the date of the last paint, and a
        // calculator that has not been shown has not painted yet.
        calc->fecha();
        calc->mesClick();
        calc->anoClick();
        calc->SpeedButton1Click();
        calc->SpeedButton2Click();
        QList<QWidget *> windows{calc.get()};
        // The calculator heads the list and its child windows follow; isWindow() leaves out the
        // controls lying directly on it. With one window from each of the four openers the list
        // has five entries.
        for (QWidget *child : calc->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                windows << child;
        }
        return windows;
    }

    static QWidget *Named(const QList<QWidget *> &windows, const char *window, const char *control)
    {
        // The first window with the name decides: if it lacks the control the result is null, even
        // if a later window has the same name. Callers must check for null before using the
        // result.
        for (QWidget *top : windows) {
            if (top->objectName() == QLatin1String(window))
                return top->findChild<QWidget *>(QString::fromLatin1(control));
        }
        return nullptr;
    }

    void ExpectYearViewReadable(const QList<QWidget *> &windows, bool dark)
    {
        auto *view = static_cast<TDRYearCal *>(Named(windows, "FCalAnual", "Calendario"));
        // Named may have returned null, and the cast keeps it null. A failed assertion leaves only
        // this helper, not the test that called it.
        ASSERT_NE(view, nullptr);
        const struct { const char *role; QColor colour; } roles[] = {
            {"MonthColor", view->MonthColor()},       {"WeekColor", view->WeekColor()},
            {"SundayColor", view->SundayColor()},     {"SaturdayColor", view->SaturdayColor()},
            {"CurDayColor", view->CurDayColor()},     {"FontColor", view->FontColor()},
            {"LineColor", view->LineColor()},
        };
        // Each role colour goes through PaintedColor, which gives the colour really drawn. On a
        // dark background that must reach the readable contrast; on a light one it must be the
        // role colour unchanged.
        for (const auto &role : roles) {
            const QColor painted = view->PaintedColor(role.colour);
            if (dark)
                EXPECT_GE(ContrastRatio(painted, view->Color()), kReadableContrast) << role.role;
            else
                EXPECT_EQ(painted, role.colour) << role.role;
        }
        // The fixed black numbers are nowhere in the dark picture.
        if (dark) {
            // Checks the pixels themselves, as a number drawn without the colour adjustment would
            // not show up in the roles above. A grey level below 16 counts as black, so a
            // background such as 0x35, which is 53, is not counted.
            const QImage picture = view->picture().convertToFormat(QImage::Format_RGB32);
            int black = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    black += qGray(picture.pixel(x, y)) < 0x10;
            EXPECT_EQ(black, 0);
        }
    }
};

TEST_F(CalculatorLooks, ADarkThemeKeepsEveryFixedColourReadable)
{
    // The calculator is built anew after the palette is set, so this covers windows created under
    // a dark theme. Switching while one is open has its own test.
    calc.reset();
    QApplication::setPalette(DarkPalette());
    calc = std::make_unique<TCalculator>(nullptr, state);
    const QList<QWidget *> windows = OpenAll();
    for (const ColourRow &row : kColourRows) {
        QWidget *control = Named(windows, row.window, row.control);
        ASSERT_NE(control, nullptr) << row.window << " " << row.control;
        const auto [text, background] = ColoursOf(control, row.shown);
        EXPECT_GE(ContrastRatio(text, background), kReadableContrast)
            << row.window << " " << row.control << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }
    ExpectYearViewReadable(windows, true);
}

TEST_F(CalculatorLooks, ALightThemeShowsTheFixedColours)
{
    const QList<QWidget *> windows = OpenAll();
    for (const ColourRow &row : kColourRows) {
        QWidget *control = Named(windows, row.window, row.control);
        ASSERT_NE(control, nullptr) << row.window << " " << row.control;
        // Only the text colour is compared, since the background belongs to the theme.
        EXPECT_EQ(ColoursOf(control, row.shown).first, row.fixed) << row.window << " " << row.control;
    }
    ExpectYearViewReadable(windows, false);
}

TEST_F(CalculatorLooks, AThemeSwitchedWhileOpenIsFollowed)
{
    QWidget *clock = calc->findChild<QWidget *>(QStringLiteral("RxClock1"));
    ASSERT_NE(clock, nullptr);
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents(); // the new palette reaches the widgets through the event loop
    const auto [text, background] = ColoursOf(clock, Shown::WindowText);
    // Proves that the dark palette has arrived. Without it the contrast check could pass on the
    // old light colours.
    EXPECT_EQ(background, QColor(0x35, 0x35, 0x35));
    EXPECT_GE(ContrastRatio(text, background), kReadableContrast);
    QApplication::setPalette(lightPalette);
    QCoreApplication::processEvents();
    // Navy must come back exactly, so adjusting for the dark theme must not overwrite the fixed
    // colour.
    EXPECT_EQ(ColoursOf(clock, Shown::WindowText).first, colours::kNavy);
}

TEST_F(CalculatorLooks, WindowsOpenOnTheCalculatorsScreenAndInsideIt)
{
    QScreen *second = nullptr;
    // Takes the last screen that is not the primary one; with two screens that is the other one.
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            second = screen;
    }
    ASSERT_NE(second, nullptr) << "the tests' offscreen configuration has two screens";

    // On the small primary screen everything fits.
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    for (QWidget *window : OpenAll()) {
        // Shown again before measuring, so that screen and frame are those of a visible window.
        window->show();
        EXPECT_EQ(window->screen(), QGuiApplication::primaryScreen()) << window->objectName().toStdString();
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << window->objectName().toStdString();
    }

    // Moved to the second screen, the calculator opens everything there.
    calc = std::make_unique<TCalculator>(nullptr, state);
    // Moved before it is first shown, so that it appears on the second screen from the start. The
    // offset is counted from that screen's corner, as its origin in the desktop need not be zero.
    calc->move(second->geometry().topLeft() + QPoint(300, 200));
    calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    // Everything below compares with this screen, so the test stops here if the move did not take
    // effect.
    ASSERT_EQ(calc->screen(), second);
    const QList<QWidget *> windows = OpenAll();
    // The calculator, two calendars, the about box and the key help. A missing window would
    // otherwise go unnoticed, as the loop checks only what it is given.
    EXPECT_EQ(windows.size(), 5);
    for (QWidget *window : windows) {
        window->show();
        EXPECT_EQ(window->screen(), second) << window->objectName().toStdString();
        EXPECT_TRUE(second->availableGeometry().contains(window->frameGeometry()))
            << window->objectName().toStdString();
    }
    // The monthly calendar keeps its own place, counted from that screen's corner.
    EXPECT_EQ(Named(windows, "FCalMens", "Calendario")->window()->frameGeometry().topLeft(),
              second->geometry().topLeft() + QPoint(58, 62));
}

} // namespace
} // namespace morvane
