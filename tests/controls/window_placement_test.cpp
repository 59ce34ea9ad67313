#include "controls/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace morvane {
namespace {

TEST(WindowPlacement, FitInsideMovesOnlyAsFarAsNeeded)
{
    const QRect area(0, 0, 800, 600);
    const struct { const char *name; QRect frame; QPoint expected; } cases[] = {
        {"fits", {248, 140, 475, 400}, {248, 140}},
        {"too low", {248, 140, 475, 563}, {248, 37}},
        {"too far right", {500, 10, 400, 100}, {400, 10}},
        {"above and left", {-30, -5, 100, 100}, {0, 0}},
        {"taller than the area", {248, 140, 475, 1086}, {248, 0}},
        {"wider and taller", {100, 100, 900, 700}, {0, 0}},
    };
    for (const auto &c : cases) {
        const QRect fitted = FitInside(c.frame, area);
        EXPECT_EQ(fitted.topLeft(), c.expected) << c.name;
        EXPECT_EQ(fitted.size(), c.frame.size()) << c.name;
    }
    // An area away from the origin, as a second screen is.
    EXPECT_EQ(FitInside(QRect(790, 500, 300, 200), QRect(800, 0, 1024, 768)).topLeft(), QPoint(800, 500));
}

class WindowPlacementOnScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_GE(screens.size(), 2) << "the tests' offscreen configuration has two screens";
        primary = QGuiApplication::primaryScreen();
        for (QScreen *screen : screens) {
            if (screen != primary)
                second = screen;
        }
    }

    QScreen *primary = nullptr;
    QScreen *second = nullptr;
};

TEST_F(WindowPlacementOnScreens, AGivenPlaceHoldsWhereItFitsAndMovesInsideWhereItDoesNot)
{
    QWidget small;
    small.setFixedSize(300, 200);
    PlaceWindow(&small, primary, OnScreen(primary, QPoint(58, 62)));
    EXPECT_EQ(small.pos(), QPoint(58, 62));

    // The calculator's size at its place: 83 pixels too low for 800 x 600.
    QWidget tall;
    tall.setFixedSize(475, 543);
    PlaceWindow(&tall, primary, OnScreen(primary, QPoint(248, 140)));
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    EXPECT_TRUE(primary->availableGeometry().contains(tall.frameGeometry())) << tall.frameGeometry().y();
    // Moved up only: offscreen puts the client area where a window was moved
    // before its frame was known.
    EXPECT_EQ(tall.geometry().x(), 248);

    // The same place on the second screen is relative to that screen.
    QWidget elsewhere;
    elsewhere.setFixedSize(300, 200);
    PlaceWindow(&elsewhere, second, OnScreen(second, QPoint(58, 62)));
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    EXPECT_EQ(elsewhere.screen(), second);
    EXPECT_EQ(elsewhere.pos(), second->geometry().topLeft() + QPoint(58, 62));
}

TEST_F(WindowPlacementOnScreens, AWindowOnScreenIsItsScreenForWhatItOpens)
{
    QWidget opener;
    opener.resize(200, 100);
    PlaceWindow(&opener, second, second->geometry().topLeft() + QPoint(40, 40));
    EXPECT_NE(ScreenFor(&opener), nullptr); // hidden: the mouse's screen or the primary
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    EXPECT_EQ(ScreenFor(&opener), second);
    EXPECT_NE(ScreenFor(nullptr), nullptr);
}

} // namespace
} // namespace morvane
