/*
 * Walks the headers and lengths in BMP, ICO and GIF data and compares the sizes they declare with
 * the bytes present, without decoding pixels. The public functions pass their format's check to
 * Guard, which wraps the raw bytes in a ByteView and turns a read past the end into a refusal. The
 * checks therefore read many fields with no size test of their own, and have to run through Guard.
 */
#include "pictures/picture_checks.h"

#include "pictures/byte_view.h"
#include "pictures/dib_bitmap.h"

#include <cstdint>
#include <cstdlib>

namespace morvane {

namespace {


bool CheckBitmap(const ByteView file)
{
    const std::optional<BitmapFileLayout> layout = ReadBitmapFileLayout(file, kMaxPicturePixels);
    if (!layout)
        return false;
    const ByteView pixels = file.sub(layout->pixels, file.size() - layout->pixels);
    // Run-length data has no size that follows from width and height, so its codes are examined
    // instead of comparing a computed total.
    if (layout->dib.compression == kDibRle8 || layout->dib.compression == kDibRle4)
        return DibRunLengthComplete(pixels, layout->dib);
    return DibRowBytes(layout->dib) * std::uint64_t(layout->dib.height) <= pixels.size();
}

// One image of an icon file: a PNG, or a bitmap header with colour rows and
// a one-bit mask.
bool CheckIconImage(const ByteView image)
{
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.size() >= 8 && std::memcmp(image.data(), png, 8) == 0)
        return true;
    DibLayout layout;
    if (image.size() < kInfoHeaderSize || !ReadDibHeader(image, layout, true, kMaxPicturePixels))
        return false;
    // Same width at one bit per pixel, so that DibRowBytes gives the length of a mask row.
    DibLayout mask = layout;
    mask.bitCount = 1;
    const std::uint64_t rows = std::uint64_t(layout.height);
    const std::uint64_t needed = layout.headerAndPalette + DibRowBytes(layout) * rows;
    // Some writers leave out the mask of 32-bit images, whose alpha stands in.
    const std::uint64_t withMask = needed + DibRowBytes(mask) * rows;
    return layout.bitCount == 32 ? needed <= image.size() : withMask <= image.size();
}

bool CheckIcon(const ByteView file)
{
    if (file.size() < 6 || file.u16(0) != 0)
        return false;
    const unsigned type = file.u16(2), count = file.u16(4);
    if ((type != 1 && type != 2) || count == 0)
        return false;
    const std::size_t directoryEnd = 6 + std::size_t(count) * 16;
    if (!file.contains(0, directoryEnd))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + std::size_t(i) * 16;
        const std::uint32_t bytes = file.u32(entry + 8), offset = file.u32(entry + 12);
        // An image may not overlap the directory: with two entries that ends at 6 + 2 * 16 = 38,
        // so an offset of 37 is refused.
        if (bytes == 0 || offset < directoryEnd || !file.contains(offset, bytes))
            return false;
        if (!CheckIconImage(file.sub(offset, bytes)))
            return false;
    }
    return true;
}

// Skips data sub-blocks from at; returns the offset after the terminator.
bool SkipSubBlocks(const ByteView &file, std::size_t &at)
{
    for (;;) {
        // A file that ends without the zero-length terminator makes this read throw, which ends
        // the loop through Guard.
        const unsigned length = file.u8(at);
        ++at;
        if (length == 0)
            return true;
        if (!file.contains(at, length))
            return false;
        at += length;
    }
}

// Three bytes per colour, with the count held as a power of two in the low three bits: flags 0x87
// give 3 * (2 << 7) = 768 bytes.
std::size_t ColorTableBytes(unsigned flags)
{
    return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

bool CheckGif(const ByteView file)
{
    if (file.size() < 13 || std::memcmp(file.data(), "GIF", 3) != 0
        || (std::memcmp(file.data() + 3, "87a", 3) != 0 && std::memcmp(file.data() + 3, "89a", 3) != 0))
        return false;
    const std::uint64_t screenPixels = std::uint64_t(file.u16(6)) * file.u16(8);
    if (screenPixels > kMaxPicturePixels)
        return false;
    // The colour table, if there is one, follows the 13 bytes of signature and screen descriptor.
    std::size_t at = 13 + ColorTableBytes(file.u8(10));
    for (;;) {
        const unsigned introducer = file.u8(at);
        ++at;
        if (introducer == 0x21) { // extension: label, then sub-blocks
            ++at;
            if (!SkipSubBlocks(file, at))
                return false;
        } else if (introducer == 0x2C) { // image descriptor
            const unsigned width = file.u16(at + 4), height = file.u16(at + 6);
            const unsigned flags = file.u8(at + 8);
            if (width == 0 || height == 0)
                return false;
            // at stands just after the introducer, so 9 skips the rest of the descriptor, and the
            // image's own colour table comes next.
            at += 9 + ColorTableBytes(flags);
            const unsigned minimumCodeSize = file.u8(at);
            ++at;
            if (minimumCodeSize < 1 || minimumCodeSize > 11)
                return false;
            return SkipSubBlocks(file, at);
        } else {
            return false; // the trailer before any image, or garbage
        }
    }
}

template<typename Check>
bool Guard(const unsigned char *data, std::size_t size, Check check)
{
    try {
        return check(ByteView(data, size));
    } catch (const ByteView::OutOfRange &) {
        return false;
    }
}

} // namespace

bool IsValidBitmap(const unsigned char *data, std::size_t size)
{
    return Guard(data, size, CheckBitmap);
}

bool IsValidIcon(const unsigned char *data, std::size_t size)
{
    return Guard(data, size, CheckIcon);
}

bool IsValidGif(const unsigned char *data, std::size_t size)
{
    return Guard(data, size, CheckGif);
}

} // namespace morvane
