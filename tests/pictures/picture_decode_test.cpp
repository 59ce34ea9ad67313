// Pictures decoded on their own thread: the loader's answer for every kind
// of file, the slow metafiles refused there as on the caller's thread, and
// the answer handed to the caller's event loop.
#include "pictures/picture_decode.h"

#include "slow_metafiles.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <exception>
#include <functional>

namespace morvane {
namespace {

using namespace morvane::testing;
using std::chrono::milliseconds;

// "loaded W x H" or the error's text.
std::string Outcome(const std::function<ShownPicture()> &load)
{
    // Success and failure both become one string, so two loads can be compared with a single
    // expectation. The size is that of the image kept for the view, not of the whole picture.
    try {
        const ShownPicture picture = load();
        return "loaded " + std::to_string(picture.image.width()) + " x " + std::to_string(picture.image.height());
    } catch (const std::exception &error) {
        return error.what();
    }
}

TEST(PictureDecode, GivesWhatTheLoaderGivesForEveryKindOfFile)
{
    QTemporaryDir dir;
    const struct {
        const char *file;
        std::function<QByteArray()> make; // null: no file
    } rows[] = {
        {"ordinary.emf", [] { return ManyEllipses(20); }},
        {"faces.wmf", [] { return WmfTextsInAbsentFaces(1000); }},
        {"faces.emf", [] { return TextsInAbsentFaces(1000); }},
        {"pens.wmf", [] { return WmfManyPens(90000); }},
        {"broken.wmf", [] { return QByteArray("no metafile"); }},
        {"missing.bmp", nullptr},
    };
    const PictureView view = PictureView::CentredIn({170, 160});
    for (const auto &row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.file));
        // A row without a maker leaves its path empty on disk. The block's end closes the file,
        // which flushes it before either load reads it.
        if (row.make) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.make());
        }
        // The loader's own answer on this thread is the yardstick, error texts included, so the
        // table needs no expected column.
        const std::string expected = Outcome([&] { return LoadPictureFor(path, view); });
        PictureDecode decode(QFile::encodeName(path), view);
        // The limit is the decoder's backstop plus two seconds, so a file given up at the backstop
        // still counts as answered. result() is read after the wait has succeeded.
        ASSERT_TRUE(decode.wait(PictureDecode::kBackstop + milliseconds(2000))) << row.file;
        EXPECT_EQ(Outcome([&] { return decode.result(); }), expected) << row.file;
    }
}

TEST(PictureDecode, AnswersOnTheCallersThreadFromItsEventLoop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ordinary.emf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ManyEllipses(20));
    // The file object lives to the end of the test, so its buffer must be flushed by hand before
    // the decode opens the path.
    file.close();

    PictureDecode decode(QFile::encodeName(path), PictureView::ScaledInto({150, 150}));
    QEventLoop loop;
    QThread *answeredOn = nullptr;
    // The loop serves as the receiver, so the answer is delivered through it, and quit() ends the
    // exec() below.
    decode.whenDone(&loop, [&] {
        answeredOn = QThread::currentThread();
        loop.quit();
    });
    // Checked before the loop runs: an answer given straight from the call would already have set
    // the pointer.
    EXPECT_EQ(answeredOn, nullptr) << "never from within whenDone";
    loop.exec();
    EXPECT_EQ(answeredOn, QThread::currentThread());
    // The picture is 4 inches at 96 pixels, 384 x 384. Being square it fills the 150 x 150 box
    // exactly, while ShownPicture::size keeps the full 384.
    EXPECT_EQ(decode.result().image.size(), QSize(150, 150));

    const std::optional<ShownPicture> again = AwaitPicture(decode);
    ASSERT_TRUE(again.has_value()) << "a decode already done is answered too";
    EXPECT_EQ(again->size, QSize(384, 384));
}

} // namespace
} // namespace morvane
