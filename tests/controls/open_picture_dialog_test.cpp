#include "controls/open_picture_dialog.h"
#include "tests/pictures/hostile_picture_files.h"
#include "tests/pictures/slow_metafiles.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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

// A slow file previews without holding the dialog, and choosing another
// file meanwhile drops it: only the newer file's preview ever shows.
TEST_F(DialogFolder, ChoosingAgainDropsTheSlowerPreview)
{
    const QString slow = dir.filePath("slow.emf");
    QFile file(slow);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing::ManyEllipses(5000));
    file.close();
    const auto dialog = MakePictureFileDialog(nullptr, {});
    auto *size = dialog->findChild<QLabel *>("previewSize");
    ASSERT_NE(size, nullptr);
    emit dialog->currentChanged(slow);
    emit dialog->currentChanged(dir.filePath("B.BMP"));
    QTRY_VERIFY_WITH_TIMEOUT(!size->text().isEmpty(), 5000);
    const QString bitmapSize = size->text();
    QTest::qWait(400); // longer than the slow file takes
    EXPECT_EQ(size->text(), bitmapSize);
    EXPECT_NE(bitmapSize, QStringLiteral("384 × 384"));
}

TEST_F(DialogFolder, CancelGivesNothing)
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(ChoosePictureFile(nullptr, dir.filePath("a.bmp")), std::nullopt);
}

// A window's dialog is shown again where a file is preselected, built anew
// where none is; each open starts as a new dialog would: the first file type,
// the preselection listed and previewed, nothing left of the last open.
TEST_F(DialogFolder, ReopensAsNewWithTheNewPreselection)
{
    QWidget window;
    QFileDialog *first = nullptr;
    QTimer::singleShot(0, [&] {
        first = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(first, nullptr);
        first->selectNameFilter("Bitmaps (*.bmp)");
        emit first->filterSelected("Bitmaps (*.bmp)");
        first->reject();
    });
    EXPECT_EQ(ChoosePictureFile(&window, dir.filePath("a.bmp")), std::nullopt);

    struct Open {
        const char *preselected;
        QString name;      // the file name shown in the name field
        bool previewed;    // the preview holds a picture
        bool shownAgain;   // the dialog of the open before
    };
    const Open opens[] = {{"B.BMP", "B.BMP", true, true}, {"", "", false, false}, {"a.bmp", "a.bmp", true, true}};
    QPointer<QFileDialog> before = first; // null once deleted, whatever takes its place
    for (const Open &open : opens) {
        const QString preselected = *open.preselected ? dir.filePath(open.preselected) : QString();
        QStringList shown;
        bool previewed = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog == before, open.shownAgain) << open.preselected;
            before = dialog;
            EXPECT_EQ(dialog->selectedNameFilter(), PictureFileFilters().front());
            previewed = !dialog->findChild<QLabel *>("previewPicture")->pixmap().isNull();
            if (!preselected.isEmpty()) {
                shown = shownNames(*dialog);
                QTRY_COMPARE_WITH_TIMEOUT(dialog->selectedFiles().value(0), preselected, 5000);
            }
            EXPECT_EQ(dialog->findChild<QLineEdit *>("fileNameEdit")->text(), open.name);
            if (preselected.isEmpty())
                dialog->reject();
            else
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own, which checks the name
        });
        const std::optional<QString> chosen = ChoosePictureFile(&window, preselected);
        EXPECT_EQ(previewed, open.previewed) << open.preselected;
        if (!preselected.isEmpty()) {
            EXPECT_EQ(shown, QStringList({"B.BMP", "a.bmp", "c.Gif"})) << "every picture type is listed again";
            EXPECT_EQ(chosen, preselected);
        }
    }
}

// Reopened as it was left, the list is not sorted again: that would come
// after the dialog's first drawing and draw the list a second time.
TEST_F(DialogFolder, AReopenLeavesTheListAsItWas)
{
    QWidget window;
    const auto listAndClose = [this] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownNames(*dialog);
        dialog->reject();
    };
    QTimer::singleShot(0, listAndClose);
    ChoosePictureFile(&window, dir.filePath("a.bmp"));
    auto *model = window.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    int sorted = 0;
    QObject::connect(model, &QAbstractItemModel::layoutChanged, [&sorted] { ++sorted; });
    QTimer::singleShot(0, listAndClose);
    ChoosePictureFile(&window, dir.filePath("a.bmp"));
    EXPECT_EQ(sorted, 0);
}

// A typed name opens its completion list, a window of its own; it closes with
// the dialog, which is kept, and leaves the mouse to the window.
TEST_F(DialogFolder, TheNameCompletionClosesWithTheDialog)
{
    QWidget window;
    bool popped = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownNames(*dialog);
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        name->clear();
        QTest::keyClicks(name, "c.");
        popped = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted); // as Enter does, the list left open
    });
    ChoosePictureFile(&window, dir.filePath("a.bmp"));
    EXPECT_TRUE(popped) << "typing opened the completion list";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
} // namespace morvane
