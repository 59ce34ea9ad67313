/*
 * Decodes device-independent bitmaps into QImages, from a separate header and pixel block or from
 * a whole BMP file. ReadDibHeader checks the header first and fills the DibLayout that the later
 * steps rely on for sizes, masks and the palette's place. Plain rows are then unpacked after one
 * size check for the whole block, while run-length data is checked as it is read. Data that is
 * refused or ends too early gives a null image.
 */
#include "pictures/dib_bitmap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvane {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kAlphaMaskHeaderSize = 56; // the first header that holds an alpha mask
constexpr QRgb kMissingColour = 0xFF000000;       // an index past the palette

bool BitCountAllowed(std::uint32_t bitCount, bool core)
{
    switch (bitCount) {
    case 1: case 4: case 8: case 24:
        return true;
    case 16: case 32:
        return !core;
    default:
        return false;
    }
}

// The run-length forms are tied to their own depth and are refused for icon images; colour masks
// make sense only for 16 and 32 bits.
bool CompressionFits(const DibLayout &layout, bool iconImage)
{
    switch (layout.compression) {
    case kDibRgb: return true;
    case kDibRle8: return layout.bitCount == 8 && !iconImage;
    case kDibRle4: return layout.bitCount == 4 && !iconImage;
    case kDibBitFields: return layout.bitCount == 16 || layout.bitCount == 32;
    default: return false; // embedded JPEG or PNG and the rest: not a plain bitmap
    }
}

// At 16 bits each colour gets five bits and the top bit goes unused. No alpha mask is set here, so
// such pixels come out opaque unless the header supplies one.
void DefaultMasks(DibLayout &layout)
{
    if (layout.bitCount == 16) {
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    } else if (layout.bitCount == 32) {
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
    }
}

} // namespace

// Returns false for a header it refuses, by which time layout may be partly filled and must not be
// used. A block under four bytes throws instead at the first read; the later reads are covered by
// the size checks before them.
bool ReadDibHeader(const ByteView &dib, DibLayout &layout, bool iconImage, std::uint64_t maxPixels)
{
    const std::uint32_t headerSize = dib.u32(0);
    layout.core = headerSize == kCoreHeaderSize;
    if (!layout.core && headerSize < kInfoHeaderSize)
        return false;
    if (!dib.contains(0, headerSize))
        return false;
    std::uint32_t planes, colorsUsed = 0;
    if (layout.core) {
        layout.width = dib.u16(4);
        layout.height = dib.u16(6);
        planes = dib.u16(8);
        layout.bitCount = dib.u16(10);
    } else {
        layout.width = dib.i32(4);
        // Widened to 64 bits before the sign is dropped, because the lowest 32-bit value has no
        // positive counterpart in 32 bits.
        const std::int64_t height = dib.i32(8);
        layout.topDown = height < 0;
        layout.height = std::llabs(height);
        planes = dib.u16(12);
        layout.bitCount = dib.u16(14);
        layout.compression = dib.u32(16);
        colorsUsed = dib.u32(32);
    }
    if (iconImage) // an icon's height counts the colour rows and the mask rows
        layout.height /= 2;
    if (planes != 1 || layout.width <= 0 || layout.height <= 0 || !BitCountAllowed(layout.bitCount, layout.core))
        return false;
    // Both factors are positive and below 2^31 by now, so the 64-bit product cannot wrap.
    if (std::uint64_t(layout.width) * std::uint64_t(layout.height) > maxPixels)
        return false;
    if (!CompressionFits(layout, iconImage))
        return false;

    // end moves past the header, then any masks that follow it, then the palette, and finishes as
    // the length of all three.
    std::size_t end = headerSize;
    DefaultMasks(layout);
    if (layout.compression == kDibBitFields) {
        if (headerSize == kInfoHeaderSize)
            end += 12; // three colour masks follow the short header
        // The masks start at byte 40 either way, after a short header or within a longer one. The
        // second test covers headers of 41 to 51 bytes, which end before the masks do.
        if (!dib.contains(0, end) || !dib.contains(kInfoHeaderSize, 12))
            return false;
        for (std::size_t i = 0; i < 3; ++i)
            layout.masks[i] = dib.u32(kInfoHeaderSize + i * 4);
        if (headerSize >= kAlphaMaskHeaderSize)
            layout.masks[3] = dib.u32(kInfoHeaderSize + 12);
    }
    layout.palette = end;
    if (layout.bitCount <= 8) {
        const std::uint32_t maxColors = 1u << layout.bitCount;
        if (colorsUsed > maxColors)
            return false;
        // Zero means a full palette: 256 colours at 8 bits, 16 at 4.
        layout.colors = colorsUsed ? colorsUsed : maxColors;
    } else if (colorsUsed > 256) {
        return false; // an optional palette for display, kept small
    } else {
        layout.colors = colorsUsed;
    }
    end += std::size_t(layout.colors) * (layout.core ? 3 : 4);
    if (!dib.contains(0, end))
        return false;
    layout.headerAndPalette = end;
    return true;
}

std::uint64_t DibRowBytes(const DibLayout &layout)
{
    // Rows are padded to four bytes: 170 pixels at 8 bits make 1360 bits, rounded up to 43 words,
    // or 172 bytes.
    return (std::uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
}

// Walks the run-length codes without drawing, to tell whether the data reaches the end-of-bitmap
// code or the last row before it runs out. Only rows are counted, so the sideways part of a move
// is skipped over.
bool DibRunLengthComplete(const ByteView &pixels, const DibLayout &layout)
{
    std::size_t at = 0;
    std::int64_t row = 0;
    while (row < layout.height) {
        if (!pixels.contains(at, 2))
            return false;
        const unsigned count = pixels.u8(at), value = pixels.u8(at + 1);
        at += 2;
        if (count != 0)
            continue; // a run of one colour
        if (value == 0) {
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!pixels.contains(at, 2))
                return false;
            row += pixels.u8(at + 1);
            at += 2;
        } else {
            // In the four-bit form, 5 literal pixels take 3 bytes, and the padding makes that 4.
            std::size_t bytes = layout.compression == kDibRle8 ? value : (value + 1) / 2;
            bytes += bytes & 1; // absolute runs are padded to a word
            if (!pixels.contains(at, bytes))
                return false;
            at += bytes;
        }
    }
    return true;
}

namespace {

// The fourth byte of the longer entries is not read; qRgb makes each colour opaque.
std::vector<QRgb> Palette(const ByteView &info, const DibLayout &layout)
{
    std::vector<QRgb> colours(layout.colors);
    const std::size_t step = layout.core ? 3 : 4;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::size_t at = layout.palette + i * step; // blue, green, red
        colours[i] = qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at));
    }
    return colours;
}

// One channel of a packed pixel, scaled to 0..255; a zero mask gives 0.
struct Channel {
    explicit Channel(std::uint32_t mask) : mask(mask)
    {
        // This loop shifts the parameter, which hides the member of the same name. The member
        // keeps the mask in its original place, as the call operator needs it. For 0x03E0, shift
        // becomes 5 and max 31.
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        max = mask;
    }
    int operator()(std::uint32_t pixel) const
    {
        // With mask 0x03E0, pixel 0x0200 gives 16, scaled to 16 * 255 / 31 = 131. The product is
        // 64-bit because a wide mask times 255 would overflow 32 bits.
        return max ? int(std::uint64_t((pixel & mask) >> shift) * 255 / max) : 0;
    }
    std::uint32_t mask;
    unsigned shift = 0;
    std::uint32_t max = 0;
};

// Uncompressed rows: bits holds at least rows x DibRowBytes bytes.
void DecodeRows(QImage &image, const DibLayout &layout, const std::vector<QRgb> &palette, const unsigned char *bits,
                std::uint64_t rowBytes)
{
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]), alpha(layout.masks[3]);
    const int width = image.width(), height = image.height();
    const auto colour = [&](std::uint32_t index) { return index < palette.size() ? palette[index] : kMissingColour; };
    for (int y = 0; y < height; ++y) {
        // Image rows run from the top, so a bottom-up bitmap is read from its last stored row back
        // to its first.
        const unsigned char *row = bits + rowBytes * std::uint64_t(layout.topDown ? y : height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (layout.bitCount) {
            // The leftmost pixel sits in the highest bit, and in the four-bit case below in the
            // high half of the byte.
            case 1: out[x] = colour((row[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: out[x] = colour((row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F); break;
            case 8: out[x] = colour(row[x]); break;
            case 24: out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
            default: {
                const unsigned char *p = row + x * (layout.bitCount / 8);
                const std::uint32_t v = layout.bitCount == 16
                                            ? std::uint32_t(p[0] | p[1] << 8)
                                            : std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                                  | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
                out[x] = qRgba(red(v), green(v), blue(v), layout.masks[3] ? alpha(v) : 255);
                break;
            }
            }
        }
    }
}

// Run-length rows, bottom row first; every pixel is written at most once,
// since the position only moves forward.
bool DecodeRunLength(QImage &image, const DibLayout &layout, const std::vector<QRgb> &palette, const ByteView &bits)
{
    const bool four = layout.compression == kDibRle4;
    const std::int64_t width = image.width(), height = image.height();
    std::int64_t x = 0, y = 0; // y counts rows from the bottom
    // Pixels outside the image are dropped, but x still advances; the loops below use it to stop
    // at the right edge.
    const auto put = [&](unsigned index) {
        if (x < width && y < height)
            reinterpret_cast<QRgb *>(image.scanLine(int(height - 1 - y)))[x]
                = index < palette.size() ? palette[index] : kMissingColour;
        ++x;
    };
    std::size_t at = 0;
    while (y < height) {
        if (!bits.contains(at, 2))
            return false;
        const unsigned count = bits.u8(at), value = bits.u8(at + 1);
        at += 2;
        if (count != 0) { // a run: one index, or two alternating in the four-bit form
            for (unsigned i = 0; i < count && x < width; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            // A move may carry x or y past the image: put() then writes nothing, and the outer
            // loop ends once y reaches the height. Missing move bytes throw, which DecodeDib turns
            // into a null image.
            x += bits.u8(at);
            y += bits.u8(at + 1);
            at += 2;
        } else {
            std::size_t bytes = four ? (value + 1) / 2 : value;
            // The view spans the whole literal run before any of it is drawn, and at advances by
            // the full length even when the right edge cuts the drawing short. Otherwise the next
            // code would be read from the middle of the pixels.
            const ByteView run = bits.sub(at, bytes);
            for (unsigned i = 0; i < value && x < width; ++i)
                put(four ? (i % 2 ? run.u8(i / 2) & 0x0F : run.u8(i / 2) >> 4) : run.u8(i));
            bytes += bytes & 1; // absolute runs are padded to a word
            at += bytes;
        }
    }
    return true;
}

} // namespace

// A nonzero rows says that bits holds only that many rows, and the image is made that high; 0
// takes the height from the header. More rows than the header declares are refused.
QImage DecodeDib(const ByteView &info, const ByteView &bits, std::uint32_t rows)
{
    try {
        DibLayout layout;
        if (info.size() < 4 || !ReadDibHeader(info, layout, false, kMaxMetafileBitmapPixels))
            return {};
        if (rows != 0) {
            if (rows > layout.height)
                return {};
            layout.height = rows;
        }
        const bool runLength = layout.compression == kDibRle8 || layout.compression == kDibRle4;
        if (runLength && layout.topDown)
            return {}; // run-length bitmaps are always stored bottom-up
        const std::uint64_t rowBytes = DibRowBytes(layout);
        // DecodeRows reads through a bare pointer, so this check must come before it. Run-length
        // data has no length known in advance and is checked code by code instead.
        if (!runLength && rowBytes * std::uint64_t(layout.height) > bits.size())
            return {};
        QImage image(int(layout.width), int(layout.height), QImage::Format_ARGB32);
        if (image.isNull())
            return {}; // no memory for it
        const std::vector<QRgb> palette = Palette(info, layout);
        if (runLength) {
            // Moves and early line ends leave pixels unwritten, and those must show as transparent
            // rather than as whatever the new image's memory held.
            image.fill(Qt::transparent);
            if (!DecodeRunLength(image, layout, palette, bits))
                return {};
        } else {
            DecodeRows(image, layout, palette, bits.data(), rowBytes);
        }
        return image;
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

std::optional<BitmapFileLayout> ReadBitmapFileLayout(const ByteView &file, std::uint64_t maxPixels)
{
    if (file.size() < kBitmapFileHeaderSize + kCoreHeaderSize || file.u8(0) != 'B' || file.u8(1) != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = file.u32(10);
    const ByteView dib = file.sub(kBitmapFileHeaderSize, file.size() - kBitmapFileHeaderSize);
    BitmapFileLayout layout;
    if (!ReadDibHeader(dib, layout.dib, false, maxPixels))
        return std::nullopt;
    // The pixels must start after both headers, at byte 54 or later with a 40-byte info header,
    // and inside the file.
    if (pixelOffset < kBitmapFileHeaderSize + dib.u32(0) || pixelOffset >= file.size())
        return std::nullopt;
    layout.pixels = pixelOffset;
    return layout;
}

// Keeps the pixels as palette indexes instead of expanding them to full colours, so each row is a
// straight copy. Anything but uncompressed 8-bit data gives a null image.
QImage DecodeIndexedBitmapFile(const ByteView &file)
{
    try {
        const std::optional<BitmapFileLayout> layout = ReadBitmapFileLayout(file, kMaxMetafileBitmapPixels);
        if (!layout || layout->dib.bitCount != 8 || layout->dib.compression != kDibRgb)
            return {};
        const DibLayout &dib = layout->dib;
        const std::uint64_t rowBytes = DibRowBytes(dib);
        // Taking all the rows as one part checks them together: a short file throws here, and the
        // copies below need no checks of their own.
        const ByteView bits = file.sub(layout->pixels, std::size_t(rowBytes * std::uint64_t(dib.height)));
        QImage image(int(dib.width), int(dib.height), QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        // The palette's offset counts from the info header, so the file header is cut off first.
        std::vector<QRgb> palette = Palette(file.sub(kBitmapFileHeaderSize, file.size() - kBitmapFileHeaderSize), dib);
        // Filled up to 256 entries so that every possible byte value has a colour, black past the
        // stored palette.
        palette.resize(256, kMissingColour);
        image.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
        for (int y = 0; y < image.height(); ++y) {
            const std::uint64_t stored = std::uint64_t(dib.topDown ? y : image.height() - 1 - y);
            // Only the pixels are copied, not the stored padding, and scanLine() finds each target
            // row by the image's own spacing.
            std::memcpy(image.scanLine(y), bits.data() + rowBytes * stored, std::size_t(dib.width));
        }
        return image;
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
