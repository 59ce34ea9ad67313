// The control window's handlers against a settings file in a temporary folder:
// opening and raising the one calculator, calendars, the tray modes, "Salir".
#include "shell/control_window.h"
#include "wait_for.h"

#include "calculator/calculator_window.h"
#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "controls/error_box.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSlider>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace morvane;

namespace {

// Six lines ending in CR LF, the last one empty. The first says whether the tray icon is in use,
// the second is the calculator's precision and the third the euro rate with a decimal comma.
constexpr char kUsualFile[] = "1\r\n5\r\n166,386\r\n1\r\n1\r\n\r\n";

// Builds the control window over a settings file of its own and replaces its ways out of the test:
// error boxes go into a list, the end of the program becomes a count, and the presence of a tray
// is a flag. The window works on the fixture's AppState, so tests can change settings behind it
// and read them back.
class ControlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Fixed here so that the rate is written as "13,7603" whatever the locale of the machine.
        state.locale.decimalSeparator = U',';
        // A real error box is modal and would hold the test until someone answered it.
        SetErrorBoxSinkForTests([this](const QString &text) { errors << text; });
    }
    void TearDown() override
    {
        // The window goes first, then the deletions its children had put off, and the sink last:
        // it holds a pointer to this fixture, and an error raised while closing still has to find
        // it.
        tray.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetErrorBoxSinkForTests({});
    }

    QString SettingsPath() const { return folder.filePath(QStringLiteral("Vumoc.ini")); }

    void WriteSettings(const QByteArray &bytes)
    {
        QFile file(SettingsPath());
        // In a helper, ASSERT leaves the helper and not the test, so a failed open marks the test
        // as failed but lets the caller carry on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadSettings() const
    {
        QFile file(SettingsPath());
        // The placeholder tells a file that is missing from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The control window as the program builds it, over the temporary file;
    // `trayAvailable` stands for a desktop with or without a notification
    // area, and `trayThere` may change it later in the run.
    TFTray &Start(const QByteArray &settings, bool trayAvailable = true)
    {
        // The file and the hooks must be in place before FormCreate, which reads the settings,
        // asks for the tray and opens the calculator. The tray hook reads the member at each call,
        // so a test can change the answer while the window lives.
        WriteSettings(settings);
        trayThere = trayAvailable;
        tray = std::make_unique<TFTray>(state);
        tray->trayAvailable = [this] { return trayThere; };
        tray->settingsFileName = SettingsPath().toStdString();
        tray->endProgram = [this] { ++programEnds; };
        tray->FormCreate();
        tray->show();
        return *tray;
    }

    int Calculators() const
    {
        // A closed window deleted with deleteLater stays a child until its event is handled.
        // Handling those events first keeps a closed calculator out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return tray->findChildren<TCalculator *>().size();
    }

    QTemporaryDir folder;
    AppState state;
    std::unique_ptr<TFTray> tray;
    QStringList errors;
    // Start does not reset this, so tests that start several windows in a loop set it to 0
    // themselves.
    int programEnds = 0;
    bool trayThere = true;
};

TEST_F(ControlWindowTest, BuildsTheWindowMenuAndTrayIcon)
{
    TFTray &window = Start(kUsualFile);
    ASSERT_NE(window.RxTrayIcon1, nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Control"));
    EXPECT_EQ(window.geometry(), QRect(60, 62, 134, 53));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    // In their order on screen, which is not the order of their numbers: the third button stands
    // between the first and the second. Each starts 41 pixels after the last, a width of 40 and a
    // gap of 1.
    const struct { const char *name; QRect geometry; const char *spokenName; } buttons[] = {
        {"SpeedButton1", {6, 6, 40, 40}, "Calculadora"},
        {"SpeedButton3", {47, 6, 40, 40}, "Calendario anual"},
        {"SpeedButton2", {88, 6, 40, 40}, "Calendario mensual"},
    };
    for (const auto &button : buttons) {
        auto *found = window.findChild<QToolButton *>(QString::fromLatin1(button.name));
        ASSERT_NE(found, nullptr) << button.name;
        EXPECT_EQ(found->geometry(), button.geometry) << button.name;
        // Picture buttons: a screen reader speaks this name.
        EXPECT_EQ(found->accessibleName(), QString::fromUtf8(button.spokenName)) << button.name;
    }
    QStringList captions;
    for (QAction *action : window.PopIcono->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Calculadora", "Calendario Anual", "Mensual", "-", "Salir"}));
    EXPECT_EQ(window.RxTrayIcon1->contextMenu(), window.PopIcono);
    EXPECT_TRUE(window.RxTrayIcon1->toolTip().isEmpty());
    EXPECT_TRUE(window.RxTrayIcon1->isVisible());
    // With the icon in use the program has to outlive its last window, so Qt must not quit by
    // itself.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST_F(ControlWindowTest, StartOpensOneCalculatorThatLaterClicksBringBack)
{
    TFTray &window = Start(kUsualFile);
    TCalculator *calculator = window.Calculator();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(window.CalculatorOpen());
    EXPECT_EQ(calculator->parent(), &window);
    // The 5 is the second line of the settings file.
    EXPECT_EQ(calculator->Precision->value(), 5);
    EXPECT_TRUE(calculator->isVisible());

    // The calculator's first paint hides the control window.
    EXPECT_TRUE(WaitFor([&] { return !window.isVisible(); }));

    calculator->showMinimized();
    window.RxTrayIcon1Click(QSystemTrayIcon::Trigger);
    // The same pointer as before: the click restored the minimised window and did not replace it
    // with a new one.
    EXPECT_EQ(window.Calculator(), calculator);
    EXPECT_FALSE(calculator->isMinimized());
    EXPECT_EQ(Calculators(), 1);

    calculator->showMinimized();
    window.SpeedButton1->click();
    EXPECT_FALSE(calculator->isMinimized());
    EXPECT_EQ(Calculators(), 1);
}

TEST_F(ControlWindowTest, DoubleClickOnTheTrayIconActsAsOneClick)
{
    TFTray &window = Start(kUsualFile);
    window.Calculator()->showMinimized();
    // X11 reports the first press as a click and then the double click.
    window.RxTrayIcon1Click(QSystemTrayIcon::Trigger);
    // Minimised again between the two events, so a double click that acted would be seen to
    // restore it.
    window.Calculator()->showMinimized();
    window.RxTrayIcon1Click(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.Calculator()->isMinimized()) << "the double click acted a second time";

    // The menu's own reason opens nothing.
    window.Calculator()->close();
    // The count also carries out the pending deletion, so the next click starts from having no
    // calculator at all.
    ASSERT_EQ(Calculators(), 0);
    window.RxTrayIcon1Click(QSystemTrayIcon::Context);
    EXPECT_EQ(Calculators(), 0);
}

TEST_F(ControlWindowTest, EachCalendarChoiceOpensOneMoreWindow)
{
    TFTray &window = Start(kUsualFile);
    // Menu entries, buttons and a direct call of the handler are mixed: two of them ask for the
    // monthly calendar and three for the annual one, and each must add a window.
    window.Mensual1->trigger();
    window.SpeedButton2->click();
    window.CalendarioAnual1->trigger();
    window.SpeedButton3->click();
    window.CalendarioAnual1Click();
    EXPECT_EQ(window.findChildren<TFCalMens *>().size(), 2);
    EXPECT_EQ(window.findChildren<TFCalAnual *>().size(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(ControlWindowTest, ClosingTheCalculatorWithTheTrayKeepsTheProgramRunning)
{
    TFTray &window = Start(kUsualFile);
    // A second window of the control window's, there to show that closing the calculator takes
    // nothing else with it.
    window.Mensual1Click();
    window.Calculator()->Precision->setValue(7);
    window.Calculator()->close();
    EXPECT_EQ(Calculators(), 0);
    EXPECT_FALSE(window.CalculatorOpen());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(window.findChildren<TFCalMens *>().size(), 1) << "a calendar of the control window closed";
    // Closing stores the precision in the settings held in memory, and the calculator opened next
    // takes its 7 from there.
    EXPECT_EQ(state.settings.OptionsList[kLinePrecision], "7");

    // The next click opens a new calculator at the stored precision.
    window.Calculadora1->trigger();
    ASSERT_NE(window.Calculator(), nullptr);
    EXPECT_EQ(window.Calculator()->Precision->value(), 7);
    EXPECT_EQ(Calculators(), 1);
}

TEST_F(ControlWindowTest, WithoutATrayClosingTheCalculatorEndsTheProgramWritingNothing)
{
    // Line 1 "0", and a desktop without a notification area: both end the
    // program. Without a tray host no icon is made at all: Qt would settle
    // the kind of its tray for the whole run at the first icon.
    const struct { const char *file; bool trayAvailable; bool iconInUse; } cases[] = {
        {"0\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n", true, false},
        {"1\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n", false, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.file);
        programEnds = 0;
        TFTray &window = Start(row.file, row.trayAvailable);
        // The pointer is tested first because the row without a notification area has no icon
        // object.
        EXPECT_EQ(window.RxTrayIcon1 && window.RxTrayIcon1->isVisible(), row.iconInUse);
        EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
        ASSERT_NE(window.Calculator(), nullptr);
        window.Calculator()->Precision->setValue(9);
        window.Calculator()->close();
        EXPECT_EQ(programEnds, 1);
        // The precision was changed to 9, yet the file must be byte for byte what it was: this way
        // of ending saves nothing.
        EXPECT_EQ(ReadSettings(), QByteArray(row.file));
        // The old window must be gone before Start builds the next one, since make_unique
        // constructs the new object before the old is released.
        tray.reset();
    }
}

TEST_F(ControlWindowTest, ClosingTheCalculatorAsksWhetherTheTrayIsThereNow)
{
    // A tray host that starts after the program (the icon then enters it), or
    // one that goes away: what counts is the tray at the moment of closing.
    const struct { bool atStart; bool atClose; int programEnds; } cases[] = {
        {false, true, 0},
        {true, false, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << "tray at start " << row.atStart << ", at close " << row.atClose);
        programEnds = 0;
        TFTray &window = Start(kUsualFile, row.atStart);
        ASSERT_EQ(Calculators(), 1);
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !row.atStart);

        // Changed without telling the window, so the close itself has to ask again.
        trayThere = row.atClose;
        window.Calculator()->close();
        EXPECT_EQ(programEnds, row.programEnds);
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !row.atClose);
        // When the close ends the program the calculator object is still there, because the
        // counting hook does not really end anything.
        EXPECT_EQ(Calculators(), row.atClose ? 0 : 1);
        // The icon, once made, stays for Qt to move between tray hosts.
        EXPECT_EQ(window.RxTrayIcon1 != nullptr, row.atStart || row.atClose);
        tray.reset();
    }
}

TEST_F(ControlWindowTest, ALateTrayHostGetsTheIconWhenItIsInUse)
{
    // Autostart races the panel: the icon is made when the host appears,
    // and from then on closing the calculator leaves the program running.
    const struct { const char *file; bool iconAfter; } cases[] = {
        {kUsualFile, true},
        {"0\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.file);
        programEnds = 0;
        TFTray &window = Start(row.file, false);
        EXPECT_EQ(window.RxTrayIcon1, nullptr);
        EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

        // The flag is changed before the window is told, as the handler asks whether a tray is
        // there.
        trayThere = true;
        window.TrayHostChanged();
        ASSERT_EQ(window.RxTrayIcon1 != nullptr, row.iconAfter);
        if (row.iconAfter) {
            EXPECT_TRUE(window.RxTrayIcon1->isVisible());
            EXPECT_EQ(window.RxTrayIcon1->contextMenu(), window.PopIcono);
        }
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !row.iconAfter);
        window.TrayHostChanged(); // a second word of the same host makes no second icon
        EXPECT_EQ(window.findChildren<QSystemTrayIcon *>().size(), row.iconAfter ? 1 : 0);

        window.Calculator()->close();
        EXPECT_EQ(programEnds, row.iconAfter ? 0 : 1);
        tray.reset();
    }
}

TEST_F(ControlWindowTest, SalirWritesTheRateAndPrecisionAndEnds)
{
    // The seventh line is unknown to the program and stands for anything else in the file: it has
    // to survive the rewrite.
    TFTray &window = Start("1\r\n5\r\n166,386\r\n1\r\n0\r\n\r\nseptima\r\n");
    // Set after Start, once the file has been read.
    state.settings.EuroRate = 13.7603;
    window.Calculator()->Precision->setValue(4);
    window.Cerrar1->trigger();
    // Two lines change, 5 to 4 and 166,386 to 13,7603, and the others come back as they were,
    // including the empty one and the CR LF endings.
    EXPECT_EQ(ReadSettings(), QByteArray("1\r\n4\r\n13,7603\r\n1\r\n0\r\n\r\nseptima\r\n"));
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(window.RxTrayIcon1->isVisible());
    EXPECT_FALSE(window.Calculator()->isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ControlWindowTest, SalirThatCannotSaveLeavesTheProgramRunning)
{
    TFTray &window = Start(kUsualFile);
    // The folder "missing" is never made, so creating a file in it fails even for a user with
    // every right.
    const std::string unwritable = folder.filePath(QStringLiteral("missing/Vumoc.ini")).toStdString();
    // Moved after Start, so the settings were read from the good file and just the saving fails.
    state.settings.OptionsPath = unwritable;
    window.Cerrar1->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QString::fromStdString("Cannot create file " + unwritable + "."));
    // A failed save must leave everything as it was: the program not ended, icon and calculator
    // still showing, and the first file untouched.
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(window.RxTrayIcon1->isVisible());
    EXPECT_TRUE(window.Calculator()->isVisible());
    EXPECT_EQ(ReadSettings(), QByteArray(kUsualFile));

    // The user may try again once the file can be written.
    state.settings.OptionsPath = SettingsPath().toStdString();
    window.Cerrar1->trigger();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(ControlWindowTest, ErrorBoxOfTheHiddenControlWindowIsCentredOnTheScreen)
{
    TFTray &window = Start(kUsualFile);
    // The calculator's first paint hides the control window a moment after the start. Without this
    // wait the box might be centred on a window still visible.
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    state.settings.OptionsPath = folder.filePath(QStringLiteral("missing/Vumoc.ini")).toStdString();

    // The real box this time: its place is read, then it is answered.
    SetErrorBoxSinkForTests({});
    QRect box;
    // Queued before the trigger, which does not return while the modal box is open. The timer
    // fires inside the box's own event loop, notes its frame and closes it so that the test can go
    // on.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            box = modal->frameGeometry();
            modal->close();
        }
    });
    window.Cerrar1->trigger();
    // If no box came up the rectangle was never set, and a default QRect is not valid.
    ASSERT_TRUE(box.isValid()) << "no error box";
    const QRect screen = window.screen()->availableGeometry();
    // Horizontal and vertical distance are added: a box 3 and 1 pixels off passes, one 3 and 2 off
    // does not. This leaves room for halves rounded away.
    EXPECT_LE((box.center() - screen.center()).manhattanLength(), 4)
        << "box at " << box.x() << "," << box.y();
    EXPECT_EQ(programEnds, 0);
}

TEST_F(ControlWindowTest, DefaultsThatCannotBeWrittenStopTheStartBeforeTheCalculator)
{
    // Done by hand because Start would write a settings file first, and here there must be none,
    // so that FormCreate has to create the defaults and fails.
    tray = std::make_unique<TFTray>(state);
    tray->trayAvailable = [] { return true; };
    const std::string unwritable = folder.filePath(QStringLiteral("missing/Vumoc.ini")).toStdString();
    tray->settingsFileName = unwritable;
    tray->FormCreate();
    tray->show();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QString::fromStdString("Cannot create file " + unwritable + "."));
    EXPECT_EQ(tray->Calculator(), nullptr);
    EXPECT_FALSE(tray->CalculatorOpen());
    ASSERT_NE(tray->RxTrayIcon1, nullptr);
    EXPECT_TRUE(tray->RxTrayIcon1->isVisible());
    // The six default lines are in memory although they could not be written, so the calculator
    // can still be opened below.
    EXPECT_EQ(state.settings.OptionsList.size(), 6u);

    // The control window stays and its buttons work.
    QTest::qWait(50);
    EXPECT_TRUE(tray->isVisible());
    tray->SpeedButton1->click();
    EXPECT_NE(tray->Calculator(), nullptr);
}

TEST_F(ControlWindowTest, ALaterStartBringsTheLastActiveWindowForward)
{
    TFTray &window = Start(kUsualFile);
    window.Mensual1Click();
    auto *calendar = window.findChild<TFCalMens *>();
    ASSERT_NE(calendar, nullptr);
    // The calendar, the calculator and the calendar again are made active in turn, so the expected
    // window is the latest one and not merely the first or the last created. Each step waits, as
    // the window system activates windows in its own time.
    calendar->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == calendar; }));
    window.Calculator()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window.Calculator(); }));
    calendar->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == calendar; }));
    // Both are minimised, so the one that comes back shows which window was remembered.
    calendar->showMinimized();
    window.Calculator()->showMinimized();

    window.ComeForward();
    EXPECT_FALSE(calendar->isMinimized());
    EXPECT_TRUE(window.Calculator()->isMinimized());
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == calendar; }));

    // Once that window is gone, the calculator stands in for it.
    calendar->close();
    // Carries out the deletion the close put off, so the remembered calendar no longer exists when
    // ComeForward looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.ComeForward();
    EXPECT_FALSE(window.Calculator()->isMinimized());
}

TEST_F(ControlWindowTest, ALaterStartBringsTheCalculatorOrTheControlWindowForward)
{
    TFTray &window = Start(kUsualFile);
    window.Calculator()->showMinimized();
    window.ComeForward();
    EXPECT_FALSE(window.Calculator()->isMinimized());
    EXPECT_TRUE(window.Calculator()->isVisible());

    window.Calculator()->close();
    // Besides checking, this removes the closed calculator, so the control window is the one left
    // to come forward. It is hidden next to make its return visible.
    ASSERT_EQ(Calculators(), 0);
    window.hide();
    window.ComeForward();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
