/*
 * Asks a caching type provider and a plain QFileIconProvider about the same files and expects
 * equal answers, at first, when asked again and after a rewrite. Write() makes each file in a
 * temporary folder, and the table in the first test supplies the contents. The second test then
 * checks that the picture dialog is given the caching provider.
 */
#include "controls/cached_file_types.h"
#include "controls/open_picture_dialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

namespace morvane {
namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // The file is closed and flushed when it goes out of scope, so its type can be read as soon as
    // this returns.
    file.write(bytes);
}

// The dialog's list shows the types Qt's own provider gives, named or told
// by their contents, and a file's type follows its contents when they change.
TEST(CachedFileTypes, GivesQtsTypesAndFollowsChanges)
{
    QTemporaryDir dir;
    const CachedFileTypes cached(nullptr);
    const QFileIconProvider qts;
    struct Case {
        const char *name;
        QByteArray before, after; // the contents, then rewritten
    };
    // Each rewrite also changes the length, as from 2 to 11 bytes for the bitmap, so the change
    // shows even if both writes get the same time stamp.
    const Case cases[] = {
        {"picture.bmp", "BM", "BM and more"},
        {"no-extension", "\x89PNG\r\n\x1a\n", "GIF89a"},
        {"script", "#!/bin/sh\necho\n", "%PDF-1.4\n"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        Write(path, c.before);
        EXPECT_EQ(cached.type(QFileInfo(path)), qts.type(QFileInfo(path))) << c.name;
        EXPECT_EQ(cached.type(QFileInfo(path)), qts.type(QFileInfo(path))) << c.name << ", asked again";
        Write(path, c.after);
        // QFileInfo remembers what it has read about a file, so a new one is made for each
        // question.
        EXPECT_EQ(cached.type(QFileInfo(path)), qts.type(QFileInfo(path))) << c.name << ", rewritten";
    }
    // By now these hold GIF and PDF contents. If both had one type, the comparisons above would
    // prove little.
    EXPECT_NE(qts.type(QFileInfo(dir.filePath("no-extension"))), qts.type(QFileInfo(dir.filePath("script"))))
        << "the cases tell types apart by contents";
    EXPECT_EQ(cached.type(QFileInfo(dir.path())), qts.type(QFileInfo(dir.path()))) << "a folder";
}

TEST(CachedFileTypes, ServeThePictureDialogWithQtsIcons)
{
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_NE(dynamic_cast<QFileIconProvider *>(plain.iconProvider()), nullptr)
        << "Qt's own dialog shows the icons of a QFileIconProvider, which the cached types keep";
    const auto dialog = MakePictureFileDialog(nullptr, {});
    EXPECT_NE(dynamic_cast<CachedFileTypes *>(dialog->iconProvider()), nullptr);
}

} // namespace
} // namespace morvane
