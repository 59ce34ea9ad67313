#include "pictures/picture_checks.h"

#include "pictures/byte_view.h"

#include <cstdint>
#include <cstdlib>

namespace morvane {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// What a device-independent bitmap header says about the data after it.
struct DibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, without sign
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::size_t headerAndPalette = 0; // bytes from the header's start to the end of the palette
};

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

// Reads the header at dib (which may run on to the end of the file).
bool ReadDibHeader(const ByteView &dib, DibLayout &layout, bool iconImage)
{
    const std::uint32_t headerSize = dib.u32(0);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize < kInfoHeaderSize)
        return false;
    if (!dib.contains(0, headerSize))
        return false;
    std::uint32_t planes, colorsUsed = 0;
    if (core) {
        layout.width = dib.u16(4);
        layout.height = dib.u16(6);
        planes = dib.u16(8);
        layout.bitCount = dib.u16(10);
    } else {
        layout.width = dib.i32(4);
        layout.height = std::llabs(std::int64_t(dib.i32(8)));
        planes = dib.u16(12);
        layout.bitCount = dib.u16(14);
        layout.compression = dib.u32(16);
        colorsUsed = dib.u32(32);
    }
    if (iconImage) // an icon's height counts the colour rows and the mask rows
        layout.height /= 2;
    if (planes != 1 || layout.width <= 0 || layout.height <= 0
        || !BitCountAllowed(layout.bitCount, core))
        return false;
    if (std::uint64_t(layout.width) * std::uint64_t(layout.height) > kMaxPicturePixels)
        return false;

    switch (layout.compression) {
    case kRgb:
        break;
    case kRle8:
        if (layout.bitCount != 8 || iconImage)
            return false;
        break;
    case kRle4:
        if (layout.bitCount != 4 || iconImage)
            return false;
        break;
    case kBitFields:
        if (layout.bitCount != 16 && layout.bitCount != 32)
            return false;
        break;
    default:
        return false; // embedded JPEG or PNG and the rest: not a plain bitmap
    }

    std::size_t end = headerSize;
    if (layout.compression == kBitFields && headerSize == kInfoHeaderSize)
        end += 12; // three colour masks follow the short header
    if (layout.bitCount <= 8) {
        const std::uint32_t maxColors = 1u << layout.bitCount;
        if (colorsUsed > maxColors)
            return false;
        const std::uint32_t colors = colorsUsed ? colorsUsed : maxColors;
        end += std::size_t(colors) * (core ? 3 : 4);
    } else if (colorsUsed > 256) {
        return false; // an optional palette for display, kept small
    } else {
        end += std::size_t(colorsUsed) * 4;
    }
    if (!dib.contains(0, end))
        return false;
    layout.headerAndPalette = end;
    return true;
}

std::uint64_t RowBytes(const DibLayout &layout)
{
    return (std::uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
}

// Walks run-length data: it must stay inside pixels and end with the
// end-of-bitmap code or once every row has been given.
bool RunLengthDataComplete(const ByteView &pixels, const DibLayout &layout)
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
            std::size_t bytes = layout.compression == kRle8 ? value : (value + 1) / 2;
            bytes += bytes & 1; // absolute runs are padded to a word
            if (!pixels.contains(at, bytes))
                return false;
            at += bytes;
        }
    }
    return true;
}

bool CheckBitmap(const ByteView file)
{
    if (file.size() < kFileHeaderSize + kCoreHeaderSize || file.u8(0) != 'B' || file.u8(1) != 'M')
        return false;
    const std::uint32_t pixelOffset = file.u32(10);
    const ByteView dib = file.sub(kFileHeaderSize, file.size() - kFileHeaderSize);
    DibLayout layout;
    if (!ReadDibHeader(dib, layout, false))
        return false;
    if (pixelOffset < kFileHeaderSize + dib.u32(0) || pixelOffset >= file.size())
        return false;
    const ByteView pixels = file.sub(pixelOffset, file.size() - pixelOffset);
    if (layout.compression == kRle8 || layout.compression == kRle4)
        return RunLengthDataComplete(pixels, layout);
    return RowBytes(layout) * std::uint64_t(layout.height) <= pixels.size();
}

// One image of an icon file: a PNG, or a bitmap header with colour rows and
// a one-bit mask.
bool CheckIconImage(const ByteView image)
{
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.size() >= 8 && std::memcmp(image.data(), png, 8) == 0)
        return true;
    DibLayout layout;
    if (image.size() < kInfoHeaderSize || !ReadDibHeader(image, layout, true))
        return false;
    DibLayout mask = layout;
    mask.bitCount = 1;
    const std::uint64_t rows = std::uint64_t(layout.height);
    const std::uint64_t needed = layout.headerAndPalette + RowBytes(layout) * rows;
    // Some writers leave out the mask of 32-bit images, whose alpha stands in.
    const std::uint64_t withMask = needed + RowBytes(mask) * rows;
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
        const unsigned length = file.u8(at);
        ++at;
        if (length == 0)
            return true;
        if (!file.contains(at, length))
            return false;
        at += length;
    }
}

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
