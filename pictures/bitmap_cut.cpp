/*
 * Reads a rectangle of pixels out of an uncompressed BMP held in memory, touching only the rows
 * and columns asked for. Both public functions go through ReadPlainLayout, which accepts or
 * refuses the file and finds its rows; the cut reads the layout afresh, so it does not depend on
 * an earlier size call.
 */
#include "pictures/bitmap_cut.h"

#include "pictures/byte_view.h"
#include "pictures/dib_bitmap.h"
#include "pictures/picture_checks.h"

#include <cstdint>

namespace morvane {

namespace {


// rowBytes is the stored length of a row, padding included, and pixels is the offset of the first
// stored row from the start of the file.
struct PlainLayout {
    std::int64_t width, height;
    bool topDown;
    unsigned bytesPerPixel;
    std::size_t rowBytes, pixels;
};

std::optional<PlainLayout> ReadPlainLayout(const QByteArray &file)
{
    const ByteView bytes(reinterpret_cast<const unsigned char *>(file.constData()), std::size_t(file.size()));
    try {
        const std::optional<BitmapFileLayout> layout = ReadBitmapFileLayout(bytes, kMaxPicturePixels);
        // The info header begins with its own size, right after the file header, so this read
        // tells the 40-byte form from the longer ones.
        if (!layout || bytes.u32(kBitmapFileHeaderSize) != kInfoHeaderSize
            || (layout->dib.bitCount != 24 && layout->dib.bitCount != 32) || layout->dib.compression != kDibRgb)
            return std::nullopt;
        const DibLayout &dib = layout->dib;
        PlainLayout plain{dib.width, dib.height, dib.topDown, dib.bitCount / 8, std::size_t(DibRowBytes(dib)),
                          layout->pixels};
        // Every row must be there: a short file is Qt's to judge.
        if (!bytes.contains(plain.pixels, plain.rowBytes * std::size_t(plain.height)))
            return std::nullopt;
        return plain;
    } catch (const ByteView::OutOfRange &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<QSize> PlainBitmapSize(const QByteArray &file)
{
    const std::optional<PlainLayout> layout = ReadPlainLayout(file);
    // QSize counts in int, while the layout keeps 64-bit sizes.
    if (!layout || layout->width > INT32_MAX || layout->height > INT32_MAX)
        return std::nullopt;
    return QSize(int(layout->width), int(layout->height));
}

QImage CutPlainBitmap(const QByteArray &file, const QRect &part)
{
    const std::optional<PlainLayout> layout = ReadPlainLayout(file);
    // QRect's right() and bottom() are the last column and row inside it, hence >= rather than >.
    if (!layout || part.left() < 0 || part.top() < 0 || part.right() >= layout->width
        || part.bottom() >= layout->height)
        return {};
    QImage image(part.size(), QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const unsigned char *>(file.constData()) + layout->pixels;
    for (int y = 0; y < part.height(); ++y) {
        // Rows are usually stored bottom first: in a picture 100 rows high, row 10 is then stored
        // row 89.
        const std::int64_t row = part.top() + y;
        const unsigned char *from = pixels + layout->rowBytes * std::size_t(layout->topDown ? row : layout->height - 1 - row)
                                    + std::size_t(part.left()) * layout->bytesPerPixel;
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < part.width(); ++x, from += layout->bytesPerPixel)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

} // namespace morvane
