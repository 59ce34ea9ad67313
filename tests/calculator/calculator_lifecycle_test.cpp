// Creation, closing in both tray modes, destruction, and the windows opened
// from the calculator going with it.
#include "calculator_fixture.h"

#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "controls/digital_clock.h"
#include "core/settings.h"
#include "dialogs/about_box.h"
#include "dialogs/key_help.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

namespace morvane {
namespace {

using CalculatorLifecycle = CalculatorFixture;

// A file that cannot be opened gives an empty array, just as an empty file does, so comparing two
// results cannot tell a missing file from an empty one.
QByteArray FileBytes(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(CalculatorLifecycle, ANewWindowStartsClearWithTheRateAndNoMemory)
{
    // Set to a nonzero value so that the 0.0 expected below shows the constructor clearing the
    // memory in the shared state.
    state.MemoryValue = 9;
    state.settings.EuroRate = 13.7603;
    TCalculator second(nullptr, state);
    EXPECT_EQ(second.resultLabel->text(), "0");
    EXPECT_EQ(second.Engine().State(), EntryState::NewNumber);
    EXPECT_DOUBLE_EQ(state.MemoryValue, 0.0);
    EXPECT_EQ(second.ValEuro->text(), "13,7603");
    EXPECT_EQ(second.Precision->value(), 2);
    EXPECT_EQ(second.windowTitle(), " Morvane y Zevuvavidivaz 1.2");
    EXPECT_EQ(second.size(), QSize(475, 543));
}

TEST_F(CalculatorLifecycle, ClockOptionsFollowTheSettings)
{
    // The fixture's calculator covers both flags on. They are then turned off for a second window,
    // where twelveHour must be the inverse of Clock24Hour.
    EXPECT_TRUE(calc->RxClock1->showSeconds());
    EXPECT_FALSE(calc->RxClock1->twelveHour());
    state.settings.ClockShowSeconds = false;
    state.settings.Clock24Hour = false;
    TCalculator second(nullptr, state);
    EXPECT_FALSE(second.RxClock1->showSeconds());
    EXPECT_TRUE(second.RxClock1->twelveHour());
}

// One way of closing. The program keeps running when the tray is both enabled and available;
// {true, false} ends it just as {false, true} does.
struct CloseRow {
    const char *name;
    bool trayEnabled;
    bool trayAvailable;
    bool keepsRunning;
};

const CloseRow kCloseRows[] = {
    {"TrayInUse", true, true, true},
    {"TrayNotInUse", false, true, false},
    {"NoNotificationArea", true, false, false},
};

class CloseRowTest : public CalculatorFixture, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseRowTest, ClosingStoresThePrecisionAndEndsTheProgramOnlyWithoutTray)
{
    const CloseRow &row = GetParam();
    state.settings.TrayEnabled = row.trayEnabled;
    state.TrayAvailable = row.trayAvailable;
    // Stored and read back before the precision and the rate change, so the last comparison
    // catches a close that writes either of them to the file.
    GuardarOpciones(state.settings);
    const QByteArray fileBefore = FileBytes(state.settings.OptionsPath);

    ShowActive();
    calc->SetPrecision(7);
    state.settings.EuroRate = 2; // an in-memory change that no close writes
    for (const char *opener : {"SpeedButton1", "SpeedButton2", "ano", "mes"})
        Click(opener);
    QList<QPointer<QWidget>> opened;
    // The direct children also include the calculator's plain controls, so isWindow() picks out
    // the windows. QPointer turns null when its widget is deleted, which the checks after the
    // close rely on.
    for (QWidget *w : calc->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            opened << w;
    }
    ASSERT_EQ(opened.size(), 4);

    // Taken before the release below, after which calc.get() would be null.
    QPointer<TCalculator> window = calc.get();
    if (row.keepsRunning)
        calc.release(); // the window deletes itself
    window->close();

    // The precision reaches the option list in memory as text, while the file must stay as it was.
    EXPECT_EQ(state.settings.OptionsList[1], "7");
    EXPECT_EQ(endProgramCalls, row.keepsRunning ? 0 : 1);
    // A deferred delete waits for the event loop, which does not run here. Delivering those events
    // by hand makes the deletion visible to the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (row.keepsRunning) {
        EXPECT_TRUE(window.isNull());
        for (const QPointer<QWidget> &w : opened)
            EXPECT_TRUE(w.isNull());
    } else {
        // Without the tray the window is only hidden, and calc still owns it.
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(FileBytes(state.settings.OptionsPath), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(Calculator, CloseRowTest, ::testing::ValuesIn(kCloseRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalculatorLifecycle, DestructionWithoutClosingStoresThePrecision)
{
    calc->SetPrecision(9);
    calc.reset();
    // The state outlives the calculator, so what the destructor stored can still be read.
    EXPECT_EQ(state.settings.OptionsList[1], "9");
}

TEST_F(CalculatorLifecycle, OpenedWindowsAreOwnedAndCloseWithTheCalculator)
{
    // Two clicks must give two separate help windows, not raise the first one again.
    Click("SpeedButton2");
    Click("SpeedButton2");
    Click("SpeedButton1");
    EXPECT_EQ(calc->findChildren<TFAyuda *>(Qt::FindDirectChildrenOnly).size(), 2);
    const QPointer<TDAboutBox> about =
        calc->findChild<TDAboutBox *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    calc.reset();
    EXPECT_TRUE(about.isNull());
}

TEST_F(CalculatorLifecycle, CalendarsOpenOnTheDateOfTheLastPaint)
{
    now.date = {2002, 3, 15};
    ShowActive(); // paints
    // The paint has already taken 15 March 2002. Had an opener read the clock again, the annual
    // calendar would show 2030 instead of 2002.
    now.date = {2030, 8, 1}; // not read again by the openers
    Type("a"); // the key opens the annual calendar as its button does
    Click("mes");
    const auto monthly = calc->findChildren<TFCalMens *>(Qt::FindDirectChildrenOnly);
    const auto annual = calc->findChildren<TFCalAnual *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(monthly.size(), 1);
    ASSERT_EQ(annual.size(), 1);
    EXPECT_TRUE(monthly[0]->isVisible());
    EXPECT_EQ(annual[0]->Ano->text(), "2002");
    EXPECT_TRUE(errorBoxes.isEmpty());
}

} // namespace
} // namespace morvane
