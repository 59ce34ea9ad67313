// Which shown windows are given the keyboard once mapped: the launch's first
// window, a window shown upon the user's input, never one shown when nothing
// asked for it, the tray icon's window or one hidden again before its mapping.
#include "shell/platform/opened_window_activation.h"

#include <QApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace morvane;

namespace {

class OpenedWindowActivationTest : public ::testing::Test {
protected:
    // A real window, shown; the activation sees its show and then its expose,
    // the order in which they come from the platform.
    // As the program starts, the windows are shown before the event loop runs.
    std::unique_ptr<QWidget> Show(Qt::WindowFlags flags = Qt::Window)
    {
        auto window = std::make_unique<QWidget>(nullptr, flags);
        window->resize(80, 60);
        window->show();
        QShowEvent show;
        activation.Watch(window.get(), &show);
        return window;
    }
    void Map(QWidget &window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QExposeEvent expose(QRegion(window.rect()));
        activation.Watch(window.windowHandle(), &expose);
    }

    std::vector<QWidget *> activated;
    OpenedWindowActivation activation{[this](QWidget *window) { activated.push_back(window); }};
};

TEST_F(OpenedWindowActivationTest, TheLaunchAsksForItsFirstWindowOnly)
{
    const auto calculator = Show();
    const auto control = Show();
    EXPECT_TRUE(activated.empty()); // nothing before the window is mapped
    Map(*calculator);
    Map(*control);
    EXPECT_EQ(activated, std::vector<QWidget *>{calculator.get()});
}

TEST_F(OpenedWindowActivationTest, AWindowShownUponAKeyTakesTheKeyboardOnceMapped)
{
    activation.StartupDone();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    activation.Watch(qApp, &key);
    const auto calendar = Show();
    Map(*calendar);
    Map(*calendar); // a later expose asks no more
    EXPECT_EQ(activated, std::vector<QWidget *>{calendar.get()});
}

TEST_F(OpenedWindowActivationTest, NoKeyboardForTheTrayIconOrAWindowGoneBeforeItsMapping)
{
    NoteUserRequest(); // as the tray icon's activation over D-Bus does
    activation.StartupDone();
    // Made as the program's own X11 tray icon is.
    const auto icon = Show(Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    Map(*icon);
    const auto gone = Show();
    gone->hide();
    QExposeEvent expose(QRegion(0, 0, 80, 60));
    activation.Watch(gone->windowHandle(), &expose);
    EXPECT_TRUE(activated.empty());
}

// Long after the user's last input, with none of the program's windows in
// front, a window the program shows leaves the keyboard where it is.
TEST_F(OpenedWindowActivationTest, AWindowShownWhenNothingAskedTakesNoKeyboard)
{
    activation.StartupDone();
    QTest::qWait(1100); // past the moment in which a window counts as asked for
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const auto unasked = Show();
    Map(*unasked);
    EXPECT_TRUE(activated.empty());
}

} // namespace
