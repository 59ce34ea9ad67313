// The program icon comes from the PNG set linked into the program: every size a
// window or tray may ask for gives a picture.
#include "shell/program_icon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProgramIconTest, EverySizeAskedForGivesAPicture)
{
    const QIcon icon = morvane::ProgramIcon();
    for (int side : {16, 22, 24, 32, 40, 48, 64, 96, 128, 256}) {
        const QPixmap picture = icon.pixmap(QSize(side, side));
        ASSERT_FALSE(picture.isNull()) << side;
        EXPECT_EQ(picture.size(), QSize(side, side) * picture.devicePixelRatio()) << side;
        EXPECT_TRUE(picture.toImage().pixelColor(side / 2, side / 2).alpha() > 0) << side;
    }
}

TEST(ProgramIconTest, TrayIconTakesTheThemesNamedIconElseTheBuiltInOne)
{
    // Without the icon in the theme: the built-in pictures, up to 128 px.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("plain"));
    const QIcon builtIn = morvane::TrayIcon();
    EXPECT_TRUE(builtIn.name().isEmpty());
    EXPECT_TRUE(builtIn.availableSizes().contains(QSize(128, 128)));

    // An installed icon: the tray item can name it.
    QDir dir(themes.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("plain/32x32/apps")));
    QFile index(dir.filePath(QStringLiteral("plain/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\n");
    index.close();
    ASSERT_TRUE(morvane::ProgramIcon().pixmap(32).save(dir.filePath(QStringLiteral("plain/32x32/apps/morvane.png"))));
    QIcon::setThemeName(QStringLiteral("other"));
    QIcon::setThemeName(QStringLiteral("plain")); // reread
    EXPECT_EQ(morvane::TrayIcon().name(), QStringLiteral("morvane"));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}
