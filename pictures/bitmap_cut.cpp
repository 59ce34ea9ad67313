#include "pictures/bitmap_cut.h"

#include "pictures/byte_view.h"

#include <cstdint>
#include <cstdlib>

namespace morvane {

namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;

struct PlainLayout {
    std::int64_t width, height;
    bool topDown;
    unsigned bytesPerPixel;
    std::size_t rowBytes, pixels;
};

std::optional<PlainLayout> ReadPlainLayout(const QByteArray &file)
{
    const ByteView bytes(reinterpret_cast<const unsigned char *>(file.constData()), std::size_t(file.size()));
    if (!bytes.contains(0, kFileHeader + kInfoHeader) || bytes.u16(0) != 0x4D42 /* "BM" */
        || bytes.u32(kFileHeader) != kInfoHeader || bytes.u16(kFileHeader + 12) != 1)
        return std::nullopt;
    const unsigned bitCount = bytes.u16(kFileHeader + 14);
    const std::int64_t width = bytes.i32(kFileHeader + 4), height = bytes.i32(kFileHeader + 8);
    if ((bitCount != 24 && bitCount != 32) || bytes.u32(kFileHeader + 16) != 0 /* BI_RGB */ || width <= 0
        || height == 0 || height == INT32_MIN)
        return std::nullopt;
    PlainLayout layout{width, std::abs(height), height < 0, bitCount / 8, 0, bytes.u32(10)};
    layout.rowBytes = std::size_t((width * bitCount + 31) / 32 * 4);
    // Every row must be there: a short file is Qt's to judge.
    if (layout.pixels < kFileHeader + kInfoHeader || layout.rowBytes > bytes.size()
        || !bytes.contains(layout.pixels, layout.rowBytes * std::size_t(layout.height)))
        return std::nullopt;
    return layout;
}

} // namespace

std::optional<QSize> PlainBitmapSize(const QByteArray &file)
{
    const std::optional<PlainLayout> layout = ReadPlainLayout(file);
    if (!layout || layout->width > INT32_MAX || layout->height > INT32_MAX)
        return std::nullopt;
    return QSize(int(layout->width), int(layout->height));
}

QImage CutPlainBitmap(const QByteArray &file, const QRect &part)
{
    const std::optional<PlainLayout> layout = ReadPlainLayout(file);
    if (!layout || part.left() < 0 || part.top() < 0 || part.right() >= layout->width
        || part.bottom() >= layout->height)
        return {};
    QImage image(part.size(), QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const unsigned char *>(file.constData()) + layout->pixels;
    for (int y = 0; y < part.height(); ++y) {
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
