// Qt tests run headless; ctest's discovery runs this without the tests'
// environment, so the platform is chosen here when it is not set. The
// offscreen platform gets two screens (tests/offscreen_screens.json): its
// usual 800 x 600 as the primary and a second one at a device pixel ratio of
// 2, for placement and sharpness. Folders whose code has no widgets get a
// plain GUI application. Where windows are built, the accessibility factory
// is installed before any of them, as the program does.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#ifdef MORVANE_ACCESSIBLE_WINDOWS
#include "accessibility/accessible_factory.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::strcmp(platform, "offscreen") == 0)
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" MORVANE_SOURCE_DIR "/tests/offscreen_screens.json", 1);
    TestApplication app(argc, argv);
#ifdef MORVANE_ACCESSIBLE_WINDOWS
    morvane::InstallAccessibleFactory();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
