// The picture panel: the start picture from the settings, and the picture
// change through the (injected) chooser with its saves and failures.
#include "calculator_fixture.h"

#include "controls/picture_panel.h"
#include "core/errors.h"
#include "pictures/builtin_picture.h"
#include "pictures/picture_loader.h"
#include "tests/pictures/hostile_picture_files.h"
#include "tests/pictures/slow_metafiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace morvane {
namespace {

class CalculatorPicture : public CalculatorFixture {
protected:
    QString WriteBitmap(const QString &name, QSize size = {20, 10})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void Choose(std::optional<QString> answer)
    {
        calc->choosePicture = [this, answer](QWidget *, const QString &preselected) {
            preselections << preselected;
            return answer;
        };
        emit calc->Image1->doubleClicked();
    }

    bool SettingsFileExists() const
    {
        return QFile::exists(QString::fromStdString(state.settings.OptionsPath));
    }

    QStringList preselections;
};

TEST_F(CalculatorPicture, AChosenPictureShowsAndIsSavedWithItsFullPath)
{
    const QString path = WriteBitmap(QStringLiteral("SUNSET.BMP"));
    Choose(path);
    EXPECT_TRUE(errorBoxes.isEmpty());
    EXPECT_EQ(calc->Image1->picture().size(), QSize(20, 10));
    EXPECT_EQ(state.settings.OptionsList[5], path.toStdString());
    EXPECT_EQ(state.settings.PicturePath, path.toStdString());
    ASSERT_TRUE(SettingsFileExists());
    QFile saved(QString::fromStdString(state.settings.OptionsPath));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(path.toUtf8()));

    Choose(std::nullopt);
    EXPECT_EQ(preselections, (QStringList{QString(), path})); // the last choice is preselected
}

TEST_F(CalculatorPicture, CancellingStillWritesTheSettingsFile)
{
    Choose(std::nullopt);
    EXPECT_TRUE(SettingsFileExists());
    EXPECT_EQ(state.settings.OptionsList[5], "");
    EXPECT_TRUE(errorBoxes.isEmpty());
}

struct BadPictureRow {
    const char *name;
    const char *file;
    const char *bytes; // null: the file does not exist
};

const BadPictureRow kBadPictures[] = {
    {"UnknownExtension", "photo.png", "\x89PNG\r\n\x1a\n"},
    {"Missing", "gone.bmp", nullptr},
    {"DamagedBitmap", "bad.bmp", "BMnot a bitmap"},
    {"DamagedIcon", "bad.ico", "no icon here"},
    {"DamagedMetafile", "bad.wmf", "no metafile"},
    {"DamagedGif", "bad.gif", "GIF89a"},
};

class BadPictureTest : public CalculatorPicture,
                       public ::testing::WithParamInterface<BadPictureRow> {};

TEST_P(BadPictureTest, AFailureIsShownAndNothingChangesOrIsSaved)
{
    const BadPictureRow &row = GetParam();
    const QString path = row.bytes ? WriteFile(row.file, row.bytes) : folder.filePath(row.file);
    QString expected;
    try {
        LoadPictureFile(path);
    } catch (const PictureError &error) {
        expected = QString::fromStdString(ErrorBoxText(error.what()));
    }
    ASSERT_FALSE(expected.isEmpty()) << "the loader took the file";

    const QImage before = calc->Image1->picture();
    Choose(path);
    EXPECT_EQ(errorBoxes, QStringList{expected});
    EXPECT_EQ(calc->Image1->picture(), before);
    EXPECT_EQ(state.settings.OptionsList[5], "");
    EXPECT_EQ(state.settings.PicturePath, "");
    EXPECT_FALSE(SettingsFileExists());
}

INSTANTIATE_TEST_SUITE_P(Calculator, BadPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const auto &info) { return std::string(info.param.name); });

// FIFOs, device links, folders, oversized and missing files: chosen in the
// dialog, the error box names the file; at start they are passed over in silence.
TEST_F(CalculatorPicture, AFileThatIsNoPictureToReadIsRefusedWithoutBlocking)
{
    const testing::HangWatchdog watchdog;
    for (const testing::HostilePicture &hostile : testing::HostilePictures()) {
        errorBoxes.clear();
        const QString path = hostile.make(QDir(folder.path()));
        const QImage before = calc->Image1->picture();
        Choose(path);
        EXPECT_EQ(errorBoxes, QStringList{QString::fromStdString(ErrorBoxText("Cannot open file " + path.toStdString()))})
            << hostile.name;
        EXPECT_EQ(calc->Image1->picture(), before) << hostile.name;
        EXPECT_EQ(state.settings.OptionsList[5], "") << hostile.name;
        EXPECT_FALSE(SettingsFileExists()) << hostile.name;

        errorBoxes.clear();
        state.settings.PicturePath = path.toStdString();
        state.settings.OptionsList[5] = state.settings.PicturePath;
        TCalculator atStart(nullptr, state);
        EXPECT_EQ(atStart.Image1->picture(), BuiltinPicture()) << hostile.name;
        EXPECT_TRUE(errorBoxes.isEmpty()) << hostile.name;
        EXPECT_EQ(state.settings.OptionsList[5], path.toStdString()) << hostile.name;
        state.settings.PicturePath.clear();
        state.settings.OptionsList[5].clear();
    }
}

// Line 6 of the settings holds one line: a name with a line break would
// split it and the picture would be lost at the next start.
TEST_F(CalculatorPicture, ANameWithALineBreakIsRefusedAndNothingSaved)
{
    for (const char *name : {"two\nlines.bmp", "two\rlines.bmp"}) {
        errorBoxes.clear();
        const QString path = WriteBitmap(QString::fromLatin1(name));
        const QImage before = calc->Image1->picture();
        Choose(path);
        EXPECT_EQ(errorBoxes, QStringList{QString::fromStdString(ErrorBoxText("Cannot open file " + path.toStdString()))});
        EXPECT_EQ(calc->Image1->picture(), before);
        EXPECT_EQ(state.settings.OptionsList[5], "");
        EXPECT_FALSE(SettingsFileExists());
    }
}

// A picture that takes a while: hundreds of milliseconds on a usual machine.
QByteArray SlowButValidPicture()
{
    return testing::ManyEllipses(5000);
}

// While the chosen picture decodes the window takes its events (here a
// timer's, and a second double click that must not open a second dialog).
TEST_F(CalculatorPicture, TheWindowTakesEventsWhileAChosenPictureDecodes)
{
    const QString path = WriteFile(QStringLiteral("slow.emf"), SlowButValidPicture());
    const QImage before = calc->Image1->picture();
    bool ranWhileDecoding = false;
    QTimer::singleShot(0, calc.get(), [&] {
        ranWhileDecoding = calc->Image1->picture() == before;
        emit calc->Image1->doubleClicked();
    });
    Choose(path);
    EXPECT_TRUE(ranWhileDecoding);
    EXPECT_EQ(preselections.size(), 1) << "one dialog";
    EXPECT_TRUE(errorBoxes.isEmpty());
    EXPECT_NE(calc->Image1->picture(), before);
    EXPECT_EQ(calc->Image1->picture().size(), QSize(170, 160)) << "the middle of a 384 x 384 picture";
    EXPECT_EQ(state.settings.PicturePath, path.toStdString());
}

// A start picture that is not ready when the window is: the built-in one
// shows until it is, and then it does, silently.
TEST_F(CalculatorPicture, ASlowStartPictureComesWhenReady)
{
    state.settings.PicturePath = WriteFile(QStringLiteral("slow.emf"), SlowButValidPicture()).toStdString();
    TCalculator atStart(nullptr, state);
    if (atStart.Image1->pictureName() != "slow.emf") {
        EXPECT_EQ(atStart.Image1->picture(), BuiltinPicture());
    }
    QTRY_COMPARE_WITH_TIMEOUT(atStart.Image1->pictureName(), QStringLiteral("slow.emf"), 5000);
    EXPECT_NE(atStart.Image1->picture(), BuiltinPicture());
    EXPECT_EQ(atStart.Image1->picture().size(), QSize(170, 160));
    EXPECT_TRUE(errorBoxes.isEmpty());
}

// Linux names are bytes: the settings keep them as the file system gives
// them, and a name that is no UTF-8 loads as any other.
TEST_F(CalculatorPicture, AStartPictureWhoseNameIsNoUtf8Loads)
{
    const QString utf8 = WriteBitmap(QStringLiteral("latin.bmp"), {30, 40});
    const QByteArray native = QFile::encodeName(folder.path()) + "/caf\xe9.bmp";
    ASSERT_EQ(::rename(QFile::encodeName(utf8).constData(), native.constData()), 0);
    state.settings.PicturePath = native.toStdString();
    state.settings.OptionsList[5] = state.settings.PicturePath;
    TCalculator atStart(nullptr, state);
    QTRY_COMPARE_WITH_TIMEOUT(atStart.Image1->picture().size(), QSize(30, 40), 5000);
    EXPECT_TRUE(errorBoxes.isEmpty());
    EXPECT_EQ(state.settings.OptionsList[5], native.toStdString());
}

TEST_F(CalculatorPicture, AFailedSaveIsReported)
{
    state.settings.OptionsPath = folder.filePath("no/such/folder/Vumoc.ini").toStdString();
    Choose(std::nullopt);
    EXPECT_EQ(errorBoxes.size(), 1);
    EXPECT_TRUE(errorBoxes.value(0).startsWith("Cannot create file")) << errorBoxes.value(0).toStdString();
}

TEST_F(CalculatorPicture, TheStartPictureLoadsSilentlyOrNotAtAll)
{
    state.settings.PicturePath = WriteBitmap(QStringLiteral("start.bmp"), {30, 40}).toStdString();
    TCalculator withPicture(nullptr, state);
    EXPECT_EQ(withPicture.Image1->picture().size(), QSize(30, 40));

    state.settings.PicturePath = folder.filePath("deleted.bmp").toStdString();
    state.settings.OptionsList[5] = state.settings.PicturePath;
    TCalculator without(nullptr, state);
    EXPECT_EQ(without.Image1->picture(), BuiltinPicture());
    EXPECT_EQ(state.settings.OptionsList[5], state.settings.PicturePath);
    EXPECT_TRUE(errorBoxes.isEmpty());
    EXPECT_FALSE(SettingsFileExists());
}

} // namespace
} // namespace morvane
