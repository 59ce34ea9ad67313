// Device-independent bitmaps: the header of BMP files, icon images and the
// bitmaps inside metafiles, and the decoder of their pixels. Every field is
// checked against the bytes given; a bitmap that fails is refused whole.
#pragma once

#include "pictures/byte_view.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace morvane {

enum DibCompression : std::uint32_t { kDibRgb = 0, kDibRle8 = 1, kDibRle4 = 2, kDibBitFields = 3 };

// What a bitmap header says about the data after it.
struct DibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, without sign
    bool topDown = false;    // a negative height: the first row is the top one
    bool core = false;       // the 12-byte header with three-byte palette entries
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kDibRgb;
    std::uint32_t colors = 0; // palette entries
    std::uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha of BI_BITFIELDS
    std::size_t palette = 0;  // offset of the palette from the header's start
    std::size_t headerAndPalette = 0; // bytes from the header's start to the end of the palette
};

// Reads the header at dib, which must hold it, its colour masks and its
// palette; iconImage halves the height (an icon counts its mask rows too)
// and refuses run-length data. maxPixels caps width x height.
bool ReadDibHeader(const ByteView &dib, DibLayout &layout, bool iconImage, std::uint64_t maxPixels);

// Bytes of one uncompressed row, padded to four bytes.
std::uint64_t DibRowBytes(const DibLayout &layout);

// Whether run-length data stays inside pixels and ends with the
// end-of-bitmap code or once every row has been given.
bool DibRunLengthComplete(const ByteView &pixels, const DibLayout &layout);

// Largest bitmap inside a metafile, in pixels (a 4096 x 4096 picture).
inline constexpr std::uint64_t kMaxMetafileBitmapPixels = 16ull * 1024 * 1024;

// The bitmap whose header and palette are info and whose pixels are bits,
// top row first; rows overrides the header's height when a record gives
// only a band of the rows (0: the header's). Pixels that run-length data
// skips are transparent; 32-bit pixels are opaque unless a mask gives their
// alpha. A null image when anything does not fit.
QImage DecodeDib(const ByteView &info, const ByteView &bits, std::uint32_t rows = 0);

// Size of the BITMAPFILEHEADER before a BMP file's DIB header.
inline constexpr std::size_t kBitmapFileHeaderSize = 14;
// BITMAPINFOHEADER, the first header of a DIB that is not an OS/2 one.
inline constexpr std::uint32_t kInfoHeaderSize = 40;

// A BMP file's layout: its DIB header, read by ReadDibHeader, and where its
// pixels start, checked to lie after the headers and inside the file. None
// for anything else; reads past the end throw ByteView::OutOfRange.
struct BitmapFileLayout {
    DibLayout dib;
    std::size_t pixels = 0;
};
std::optional<BitmapFileLayout> ReadBitmapFileLayout(const ByteView &file, std::uint64_t maxPixels);

// A whole 256-colour bitmap file (BITMAPFILEHEADER, header, palette, rows)
// as an indexed image, its rows copied as they are; indexes past the palette
// show as black. A null image for any other kind of bitmap, or one that does
// not fit in the bytes.
QImage DecodeIndexedBitmapFile(const ByteView &file);

} // namespace morvane
