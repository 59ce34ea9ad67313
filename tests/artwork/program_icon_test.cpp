// The program icon is drawn at every size a window or tray may ask for.
#include "artwork/program_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The sides are in logical units and the pixmap is in device pixels, so its size must be the side
// times the pixmap's own ratio: side 16 at ratio 2 means 32 x 32.
TEST(ProgramIconTest, EverySizeAskedForGivesAPicture)
{
    const QIcon icon = morvane::ProgramIcon();
    for (int side : {16, 22, 24, 32, 40, 48, 64, 96, 128, 256}) {
        const QPixmap picture = icon.pixmap(QSize(side, side));
        // An assertion, since the checks below read a pixel and a null pixmap has none.
        ASSERT_FALSE(picture.isNull()) << side;
        EXPECT_EQ(picture.size(), QSize(side, side) * picture.devicePixelRatio()) << side;
        EXPECT_TRUE(picture.toImage().pixelColor(side / 2, side / 2).alpha() > 0) << side;
    }
}

TEST(ProgramIconTest, TrayIconIsNamedOnlyWhereTheIconThemeHasIt)
{
    // The data folders of the desktop, without and then with the icon the
    // package installs; the pictures are the built-in ones either way.
    struct SavedVariable {
        const char *name;
        // Kept apart from the value because qgetenv gives an empty array both for an unset
        // variable and for an empty one.
        bool set = qEnvironmentVariableIsSet(name);
        QByteArray value = qgetenv(name);
        // Runs on a failed assertion too, so later tests get the desktop's own folders back.
        ~SavedVariable() { set ? qputenv(name, value) : qunsetenv(name); }
    } dataDirs{"XDG_DATA_DIRS"}, dataHome{"XDG_DATA_HOME"};
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Neither folder exists yet, so no theme icon can be found in them and the first icon has no
    // name.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("system"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath(QStringLiteral("home"))));

    const QIcon plain = morvane::TrayIcon();
    EXPECT_TRUE(plain.name().isEmpty());
    EXPECT_TRUE(plain.availableSizes().contains(QSize(128, 128)));

    QDir dir(data.path());
    for (const char *file : {"system/icons/hicolor/scalable/apps/morvane.svg", "home/icons/hicolor/48x48/apps/morvane.png"}) {
        SCOPED_TRACE(file);
        const QString path = dir.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(dir.mkpath(QFileInfo(path).path()));
        QFile icon(path);
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        // The file stays empty: its presence alone gives the name, and the picture at 22 has to
        // come from elsewhere.
        icon.close();
        const QIcon named = morvane::TrayIcon();
        EXPECT_EQ(named.name(), QStringLiteral("morvane"));
        EXPECT_FALSE(named.pixmap(22).isNull());
        // Removed so that the second round depends on the file in the home folder alone.
        ASSERT_TRUE(QFile::remove(path));
    }
}
