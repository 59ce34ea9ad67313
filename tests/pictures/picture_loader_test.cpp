/*
 * Writes good and damaged pictures into a temporary folder and checks what the loader makes of
 * them: an image of the right size and pixels, or the exact text of the error. Helpers build the
 * bytes in memory, the fixture puts them on disk under a chosen name, and the name matters because
 * the extension selects the format. Failures are turned into strings so that tables of cases can
 * compare them. The last test loads large bitmaps through a view and holds the result against the
 * whole picture, cut or scaled here.
 */
#include "pictures/picture_loader.h"
#include "pictures/builtin_picture.h"
#include "core/errors.h"
#include "hostile_picture_files.h"
#include "metafile_builders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <functional>

namespace morvane {
namespace {

QByteArray Encode(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
    // function that returns one. A failed write therefore still returns its bytes, with the test
    // marked as failed.
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return data;
}

// The default format has no alpha; the icon cases ask for ARGB32 instead.
QImage Filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

QByteArray BuiltinBitmapBytes()
{
    // Read from the source tree and not from the linked resource, so that the two can be compared.
    // The macro is a string literal joined to the path at compile time.
    QFile file(MORVANE_SOURCE_DIR "/pictures/resources/builtin_picture.bmp");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// A 1 x 1 GIF of two frames: red first, then blue (two-colour global table,
// each frame one LZW-coded pixel).
QByteArray TwoFrameGif()
{
    QByteArray gif("GIF89a", 6);
    gif += QByteArray::fromHex("01000100" "80" "0000"); // 1 x 1, global table of two colours
    gif += QByteArray::fromHex("ff0000" "0000ff");
    // Both frames share this descriptor and cover the same single pixel, so a loader that played
    // on to the second frame would show blue instead of red.
    const QByteArray frame = QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00");
    gif += frame + QByteArray::fromHex("02" "02" "4401" "00"); // pixel of colour 0
    gif += frame + QByteArray::fromHex("02" "02" "4c01" "00"); // pixel of colour 1
    gif += ';';
    return gif;
}

// Each test gets a fresh folder of its own, removed with the fixture, so names such as
// "frames.gif" can be used again without clashes.
class PictureFiles : public ::testing::Test {
protected:
    // Replaces a file that is already there. The local QFile closes on return, so the bytes are on
    // disk before the caller loads the path.
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // A load that succeeds gives "(loaded)", which matches no expected text and so shows up as an
    // ordinary mismatch. An exception other than PictureError is let through and fails the test.
    static std::string FailureOf(const QString &path)
    {
        try {
            LoadPictureFile(path);
        } catch (const PictureError &error) {
            return error.what();
        }
        return "(loaded)";
    }

    QTemporaryDir dir;
};

TEST_F(PictureFiles, ExtensionMatchesInAnyLetterCase)
{
    const QByteArray bmp = Encode(Filled({20, 10}, Qt::green), "bmp");
    for (const char *name : {"green.bmp", "GREEN.BMP", "Green.Bmp"}) {
        const QImage image = LoadPictureFile(write(name, bmp));
        EXPECT_EQ(image.size(), QSize(20, 10)) << name;
        // A bitmap stores its pixels without loss, so the colour can be compared exactly.
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green)) << name;
    }
}

TEST_F(PictureFiles, LoadsEveryFormat)
{
    struct Case {
        const char *name;
        QByteArray data;
        QSize size;
    };
    // Neither builder is given a record to draw: a metafile that draws nothing still has its size,
    // 96 x 96.
    testing::EmfBuilder emf;
    testing::WmfBuilder wmf;
    const Case cases[] = {
        {"builtin.bmp", BuiltinBitmapBytes(), {170, 160}},
        {"icon.ico", Encode(Filled({32, 32}, Qt::blue, QImage::Format_ARGB32), "ico"), {32, 32}},
        {"frames.gif", TwoFrameGif(), {1, 1}},
        {"drawing.emf", emf.finish(), {96, 96}},
        {"drawing.wmf", wmf.finish(), {96, 96}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoadPictureFile(write(c.name, c.data)).size(), c.size) << c.name;
}

TEST_F(PictureFiles, GifShowsItsFirstFrame)
{
    const QImage image = LoadPictureFile(write("frames.gif", TwoFrameGif()));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(PictureFiles, FailuresGiveTheUsersText)
{
    // Large enough that half the file still holds the complete headers, so "short.bmp" fails for
    // its missing rows.
    const QByteArray bmp = Encode(Filled({40, 40}, Qt::red), "bmp");
    const QByteArray ico = Encode(Filled({32, 32}, Qt::blue, QImage::Format_ARGB32), "ico");
    struct Case {
        const char *name;
        QByteArray data; // null: do not write the file
        std::string expected;
    };
    // The error names the full path, which depends on the temporary folder, so the expected text
    // is put together at run time.
    const std::string missing = dir.filePath("missing.bmp").toStdString();
    // The extension comes back in the error as it was typed, and a name without one gives just the
    // dot. "png.bmp" holds a sound PNG and is still refused, because the contents must fit the
    // extension. The GIF has 50 bytes: 19 of header and colours, then 10 of frame descriptor, so
    // cutting at 30 leaves one byte of the first frame's data.
    const Case cases[] = {
        {"photo.png", "x", "Unknown picture file extension (.png)"},
        {"photo.JPEG", "x", "Unknown picture file extension (.JPEG)"},
        {"noextension", "x", "Unknown picture file extension (.)"},
        {"missing.bmp", QByteArray(), "Cannot open file " + missing},
        {"short.bmp", bmp.left(bmp.size() / 2), "Bitmap image is not valid"},
        {"text.bmp", "hello, not a bitmap", "Bitmap image is not valid"},
        {"png.bmp", Encode(Filled({4, 4}, Qt::red), "png"), "Bitmap image is not valid"},
        {"short.ico", ico.left(ico.size() - 100), "Icon image is not valid"},
        {"empty.ico", "", "Icon image is not valid"},
        {"short.gif", TwoFrameGif().left(30), "GIF image is not valid"},
        {"bitmap.gif", bmp, "GIF image is not valid"},
        {"text.emf", "not a metafile at all, not even close", "Metafile is not valid"},
        {"text.wmf", "not a metafile at all, not even close", "Metafile is not valid"},
    };
    for (const Case &c : cases) {
        // Null and empty differ here: QByteArray() is null and leaves the file unwritten, while ""
        // is empty but not null, so "empty.ico" exists with no bytes in it.
        const QString path = c.data.isNull() ? dir.filePath(c.name) : write(c.name, c.data);
        EXPECT_EQ(FailureOf(path), c.expected) << c.name;
    }
}

TEST_F(PictureFiles, AnythingButARegularFileIsRefusedAtOnce)
{
    // Set up before the first load and kept until the loop is done, since a load that blocked for
    // good would not come back to any expectation.
    const testing::HangWatchdog watchdog;
    for (const testing::HostilePicture &hostile : testing::HostilePictures()) {
        const QString path = hostile.make(QDir(dir.path()));
        // The refusal reads the same as for a missing file, so nothing in the text tells the user
        // which kind of entry it was.
        EXPECT_EQ(FailureOf(path), "Cannot open file " + path.toStdString()) << hostile.name;
    }
}

TEST_F(PictureFiles, ALinkToAPictureIsFollowed)
{
    const QString target = write("target.bmp", Encode(Filled({12, 7}, Qt::green), "bmp"));
    const QString link = dir.filePath("link.BMP");
    ASSERT_TRUE(QFile::link(target, link));
    // 12 x 7 is the target's size, so the picture was read through the link.
    EXPECT_EQ(LoadPictureFile(link).size(), QSize(12, 7));
}

// Edits of a good bitmap's headers that Qt alone would draw as a black or
// partial picture.
TEST_F(PictureFiles, DamagedBitmapHeadersAreRefused)
{
    const QByteArray good = BuiltinBitmapBytes();
    // Writes the value low byte first, as bitmap headers store it: 300 becomes 2C 01 00 00. The
    // buffer must already reach to at + 4.
    auto put32 = [](QByteArray &d, int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = char(v >> (8 * i));
    };
    // Each edit changes one thing and leaves the rest sound, so a refusal can be put down to that
    // field. The last one removes a single byte, which is enough to count as a cut row.
    const std::vector<std::pair<const char *, std::function<void(QByteArray &)>>> edits = {
        {"pixels start beyond the end", [&](QByteArray &d) { put32(d, 10, d.size() + 10); }},
        {"pixels start inside the header", [&](QByteArray &d) { put32(d, 10, 20); }},
        {"header size unknown", [&](QByteArray &d) { put32(d, 14, 7); }},
        {"bit count 7", [&](QByteArray &d) { d[28] = 7; }},
        {"more colours than 8 bits allow", [&](QByteArray &d) { put32(d, 46, 300); }},
        {"huge width", [&](QByteArray &d) { put32(d, 18, 100000); }},
        {"zero width", [&](QByteArray &d) { put32(d, 18, 0); }},
        {"last row cut", [&](QByteArray &d) { d.chop(1); }},
    };
    for (const auto &[name, edit] : edits) {
        // A fresh copy each time, so the damage of one row is not carried into the next.
        QByteArray data = good;
        edit(data);
        EXPECT_EQ(FailureOf(write("damaged.bmp", data)), "Bitmap image is not valid") << name;
    }
}

TEST(BuiltinPicture, IsA256ColourBitmapOf170By160)
{
    const QByteArray data = BuiltinBitmapBytes();
    // 54 is the 14-byte file header plus the 40-byte information header. A file that could not be
    // read gives no bytes, and the test stops here before it looks at data[28].
    ASSERT_GT(data.size(), 54);
    EXPECT_EQ(data[28], 8) << "8 bits per pixel";
    const QImage picture = BuiltinPicture();
    EXPECT_EQ(picture.size(), QSize(170, 160));
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    // The resource the program links in is the committed file.
    EXPECT_EQ(picture, QImage::fromData(data, "BMP"));
}

// A BMP of width x height with the 40-byte header, uncompressed, its pixels
// a pattern that differs at every place; the fourth byte of a 32-bit pixel
// is not alpha but left over.
QByteArray PlainBitmap(int width, int height, int bits, bool topDown)
{
    // Rows are padded to a multiple of four bytes. For 1001 pixels of 24 bits: (24024 + 31) / 32 =
    // 751, times 4 is 3004, one more than the 3003 bytes of pixels.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    // Zero-filled, so the row padding and the header fields not set below are 0, which for the
    // compression field means uncompressed.
    QByteArray file(14 + 40 + rowBytes * height, '\0');
    auto put = [&file](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    put(0, 0x4D42, 2);
    put(2, quint32(file.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(width), 4);
    // A negative height marks a bitmap stored top row first; the cast keeps its two's complement
    // bits.
    put(22, quint32(topDown ? -height : height), 4);
    put(26, 1, 2);
    put(28, quint32(bits), 2);
    // Rows are counted in file order, so the two directions hold the same pixel bytes but show
    // pictures that are upside down to each other. For x = 300, row = 250 the bytes are 49, 9 and
    // 214; the 0x7F is written for 32 bits and dropped for 24.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            put(54 + row * rowBytes + x * bits / 8, quint32(x % 251 | (row % 241) << 8 | ((x ^ row) % 256) << 16 | 0x7F000000u), bits / 8);
    return file;
}

// A large bitmap keeps only what its view shows, pixel for pixel what the
// whole picture gives there: read from the rows shown where the file is
// plain, cut from Qt's decode where it is not.
TEST(PictureLoaderView, ABitmapKeepsOnlyThePartItsViewShows)
{
    QImage indexed(701, 403, QImage::Format_Indexed8);
    indexed.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        indexed.setColor(i, qRgb(i, 255 - i, i / 2));
    // One step to the right changes the index by 1 and one step down by 3, and every index has its
    // own colour, so a cut that is off by a row or a column does not match.
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            indexed.setPixel(x, y, uint((x + 3 * y) % 256));
    const QByteArray indexedFile = Encode(indexed, "BMP");
    const struct {
        const char *why;
        QByteArray file;
    } rows[] = {
        {"24 bits, bottom row first", PlainBitmap(1001, 803, 24, false)},
        {"24 bits, top row first", PlainBitmap(1001, 803, 24, true)},
        {"32 bits", PlainBitmap(999, 601, 32, false)},
        {"wider than the panel only", PlainBitmap(1001, 100, 24, false)},
        {"a palette", indexedFile},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.file);
        // Flushes the bytes now, as the file object stays alive while the loads below read the
        // path.
        file.close();
        const QImage whole = LoadPictureFile(path);
        ASSERT_FALSE(whole.isNull());

        const ShownPicture panel = LoadPictureFor(path, PictureView::CentredIn({170, 160}));
        EXPECT_EQ(panel.size, whole.size());
        // The panel centres with (box - picture) / 2 rounded toward zero.
        const QSize shown = whole.size().boundedTo({170, 160});
        // For 1001 x 803 the cut is 170 x 160 from (831 / 2, 643 / 2) = (415, 321). With 1001 x
        // 100 the height fits, so the cut is 170 x 100 from (415, 0).
        const QImage middle = whole.copy((whole.width() - shown.width()) / 2, (whole.height() - shown.height()) / 2,
                                         shown.width(), shown.height());
        // Both sides are brought to one format, so a palette or an unused fourth byte makes no
        // difference and the colours alone are compared.
        EXPECT_EQ(panel.image.convertToFormat(QImage::Format_RGB32), middle.convertToFormat(QImage::Format_RGB32));

        const ShownPicture preview = LoadPictureFor(path, PictureView::ScaledInto({150, 150}));
        EXPECT_EQ(preview.size, whole.size());
        // The scaled view has to equal scaling the whole picture, pixel for pixel; 1001 x 803
        // becomes 150 x 120.
        EXPECT_EQ(preview.image, whole.scaled(150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    const QImage small = Filled({20, 10}, Qt::darkGreen);
    const QString smallPath = dir.filePath(QStringLiteral("small.bmp"));
    ASSERT_TRUE(small.save(smallPath, "BMP"));
    // A picture smaller than its box keeps its own size: it is neither padded to the panel's 170 x
    // 160 nor enlarged to 150 x 75 for the preview.
    EXPECT_EQ(LoadPictureFor(smallPath, PictureView::CentredIn({170, 160})).image.size(), QSize(20, 10));
    EXPECT_EQ(LoadPictureFor(smallPath, PictureView::ScaledInto({150, 150})).image.size(), QSize(20, 10));
}

} // namespace
} // namespace morvane
