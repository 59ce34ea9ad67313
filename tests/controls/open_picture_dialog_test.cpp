#include "controls/open_picture_dialog.h"
#include "tests/pictures/hostile_picture_files.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace morvane {
namespace {

TEST(OpenPictureDialog, OffersThePictureTypesFirstAll)
{
    const QStringList expected{"All (*.gif;*.bmp;*.ico;*.emf;*.wmf)", "Imagen GIF de CompuServe (*.gif)",
                               "Bitmaps (*.bmp)", "Icons (*.ico)", "Enhanced Metafiles (*.emf)",
                               "Metafiles (*.wmf)"};
    EXPECT_EQ(PictureFileFilters(), expected);
    const auto dialog = MakePictureFileDialog(nullptr, {});
    EXPECT_EQ(dialog->nameFilters(), expected);
    EXPECT_EQ(dialog->selectedNameFilter(), expected.front());
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
}

class DialogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (const char *name : {"a.bmp", "B.BMP", "c.Gif", "notes.txt"})
            touch(name);
        image.save(dir.filePath("a.bmp"), "BMP");
        image.save(dir.filePath("B.BMP"), "BMP");
    }
    void touch(const char *name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write("x");
    }
    // The names the dialog's list shows, once the folder has been read.
    QStringList shownNames(QFileDialog &dialog)
    {
        auto *model = dialog.findChild<QFileSystemModel *>();
        const QModelIndex root = model->index(dir.path());
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) >= 2; }, 5000));
        QTest::qWait(50);
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            if (model->flags(index) & Qt::ItemIsEnabled)
                names << model->fileName(index);
        }
        names.sort();
        return names;
    }
    QTemporaryDir dir;
};

TEST_F(DialogFolder, ListsPicturesInAnyLetterCaseAndFollowsTheFilter)
{
    const auto dialog = MakePictureFileDialog(nullptr, dir.filePath("a.bmp"));
    dialog->show();
    EXPECT_EQ(shownNames(*dialog), QStringList({"B.BMP", "a.bmp", "c.Gif"}));
    dialog->selectNameFilter("Bitmaps (*.bmp)");
    emit dialog->filterSelected("Bitmaps (*.bmp)");
    EXPECT_EQ(shownNames(*dialog), QStringList({"B.BMP", "a.bmp"}));
}

TEST_F(DialogFolder, PreselectsTheLastFileAndPreviewsIt)
{
    const auto dialog = MakePictureFileDialog(nullptr, dir.filePath("B.BMP"));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto *picture = dialog->findChild<QLabel *>("previewPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull()) << "the preselected file is previewed at once";
    QTRY_COMPARE_WITH_TIMEOUT(dialog->selectedFiles().value(0), dir.filePath("B.BMP"), 5000);
    emit dialog->currentChanged(dir.filePath("c.Gif"));
    EXPECT_EQ(picture->text(), "GIF image is not valid") << "the preview tells why a file cannot load";
}

TEST_F(DialogFolder, ThePreviewRefusesWhatIsNoRegularFileWithoutBlocking)
{
    const auto dialog = MakePictureFileDialog(nullptr, {});
    auto *picture = dialog->findChild<QLabel *>("previewPicture");
    ASSERT_NE(picture, nullptr);
    const testing::HangWatchdog watchdog;
    for (const testing::HostilePicture &hostile : testing::HostilePictures()) {
        const QString path = hostile.make(QDir(dir.path()));
        emit dialog->currentChanged(path);
        const QString expected = hostile.isFolder ? QString() : "Cannot open file " + path;
        EXPECT_EQ(picture->text(), expected) << hostile.name;
        EXPECT_TRUE(picture->pixmap().isNull()) << hostile.name;
    }
}

TEST_F(DialogFolder, CancelGivesNothing)
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(ChoosePictureFile(nullptr, dir.filePath("a.bmp")), std::nullopt);
}

} // namespace
} // namespace morvane
