/*
 * Builds bitmap headers and pixel data byte by byte and checks what DecodeDib makes of them. Put
 * writes little-endian fields, Info assembles a header with its masks and palette, and View hands
 * the arrays to the decoder. One table pairs inputs with the pixels they must give; a second lists
 * damaged or unsupported inputs that must give a null image. The last test decodes a band of rows
 * instead of the whole bitmap.
 */
#include "pictures/dib_bitmap.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <vector>

namespace morvane {
namespace {

// Writes the low bytes of value at offset at, lowest first, and grows the array with zeros when it
// is too short. Writing at data.size() therefore appends. bytes may be at most 4, the width of
// value.
void Put(QByteArray &data, int at, quint32 value, int bytes)
{
    if (data.size() < at + bytes)
        data.resize(at + bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        data[at + i] = char(value >> (8 * i));
}

// A BITMAPINFOHEADER (or a longer header of headerSize bytes), then
// extra (masks) and the palette, given as 0xRRGGBB.
QByteArray Info(int width, int height, int bitCount, quint32 compression, std::vector<quint32> palette = {},
                quint32 headerSize = 40, QByteArray extra = {}, quint32 colorsUsed = 0)
{
    QByteArray info;
    Put(info, 0, headerSize, 4);
    // A negative height, which marks a top-down bitmap, keeps its two's complement bits through
    // the cast: -2 is stored as FE FF FF FF.
    Put(info, 4, quint32(width), 4);
    Put(info, 8, quint32(height), 4);
    Put(info, 12, 1, 2);
    Put(info, 14, quint32(bitCount), 2);
    Put(info, 16, compression, 4);
    // A non-zero colorsUsed overrides the real palette size, so that a header can claim more
    // colours than follow it.
    Put(info, 32, colorsUsed ? colorsUsed : quint32(palette.size()), 4);
    // The last field written ends at byte 36; the resize adds the rest of the header as zeros and
    // must come before masks and palette are placed behind it.
    info.resize(int(headerSize), '\0');
    // Masks follow a 40-byte header but lie inside a longer one, at the same offset 40, where they
    // overwrite zeros and leave the length unchanged.
    if (!extra.isEmpty()) {
        if (headerSize == 40)
            info += extra;
        else
            info.replace(40, extra.size(), extra);
    }
    for (quint32 colour : palette)
        Put(info, info.size(), colour & 0xFFFFFF, 4); // blue, green, red, 0
    return info;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

QByteArray Masks(std::initializer_list<quint32> masks)
{
    QByteArray bytes;
    for (quint32 m : masks)
        Put(bytes, bytes.size(), m, 4);
    return bytes;
}

// The cast to unsigned char keeps bytes such as 0xFF from being read as negative numbers.
ByteView View(const QByteArray &data)
{
    return ByteView(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
}

// A position counted from the top left, with the colour and alpha QImage::pixel must return there,
// not premultiplied.
struct Pixel {
    int x, y;
    QRgb argb;
};

struct Decodable {
    const char *name;
    QByteArray info, bits;
    QSize size;
    std::vector<Pixel> pixels;
};

// Palette entries without alpha; the decoded pixels are expected with alpha 0xFF added.
const quint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class DibDecodes : public ::testing::TestWithParam<Decodable> {};

TEST_P(DibDecodes, EachDepthAndCompression)
{
    const Decodable &c = GetParam();
    const QImage image = DecodeDib(View(c.info), View(c.bits));
    // Stops here on a null image, which has no pixels to read below.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    for (const Pixel &p : c.pixels)
        EXPECT_EQ(image.pixel(p.x, p.y), p.argb) << "at " << p.x << ", " << p.y;
}

// Rows are padded to four bytes. In OneBitBottomUp, 0x80 sets the first pixel of the bottom row
// and 0x40 the second of the top row. In FourBit, 0x12 0x00 holds the indexes 1, 2 and 0, high
// half first. In RunLengthFourWithDelta, 4 0x12 alternates indexes 1 and 2 over four pixels, 0 0
// ends the row, 0 2 1 0 moves one pixel right, and 2 0x22 draws two of index 2, so both ends of
// the top row stay transparent.
INSTANTIATE_TEST_SUITE_P(
    Table, DibDecodes,
    ::testing::Values(
        // Bottom-up: the first row of the data is the picture's bottom row.
        Decodable{"OneBitBottomUp", Info(2, 2, 1, kDibRgb, {0x000000, 0xFFFFFF}),
                  Bytes({0x80, 0, 0, 0, 0x40, 0, 0, 0}), {2, 2},
                  {{0, 1, 0xFFFFFFFF}, {1, 1, 0xFF000000}, {0, 0, 0xFF000000}, {1, 0, 0xFFFFFFFF}}},
        Decodable{"FourBit", Info(3, 1, 4, kDibRgb, {kRed, kGreen, kBlue}), Bytes({0x12, 0x00, 0, 0}), {3, 1},
                  {{0, 0, 0xFF00FF00}, {1, 0, 0xFF0000FF}, {2, 0, 0xFFFF0000}}},
        Decodable{"EightBitTopDown", Info(2, -2, 8, kDibRgb, {kRed, kGreen, kBlue}), Bytes({0, 1, 0, 0, 2, 2, 0, 0}),
                  {2, 2}, {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {0, 1, 0xFF0000FF}}},
        Decodable{"IndexPastThePaletteIsBlack", Info(1, 1, 8, kDibRgb, {kRed}), Bytes({5, 0, 0, 0}), {1, 1},
                  {{0, 0, 0xFF000000}}},
        Decodable{"SixteenBitFiveFiveFive", Info(2, 1, 16, kDibRgb), Bytes({0x00, 0x7C, 0x1F, 0x00}), {2, 1},
                  {{0, 0, 0xFFFF0000}, {1, 0, 0xFF0000FF}}},
        Decodable{"SixteenBitFieldsFiveSixFive", Info(1, 1, 16, kDibBitFields, {}, 40, Masks({0xF800, 0x07E0, 0x001F})),
                  Bytes({0xE0, 0x07, 0, 0}), {1, 1}, {{0, 0, 0xFF00FF00}}},
        Decodable{"TwentyFourBit", Info(2, 1, 24, kDibRgb), Bytes({0xFF, 0, 0, 0, 0, 0xFF, 0, 0}), {2, 1},
                  {{0, 0, 0xFF0000FF}, {1, 0, 0xFFFF0000}}},
        Decodable{"ThirtyTwoBitIgnoresTheFourthByte", Info(1, 1, 32, kDibRgb), Bytes({0, 0xFF, 0, 0}), {1, 1},
                  {{0, 0, 0xFF00FF00}}},
        Decodable{"VersionFiveHeaderWithAlphaMask",
                  Info(1, 1, 32, kDibBitFields, {}, 124, Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000})),
                  Bytes({0, 0, 0xFF, 0x80}), {1, 1}, {{0, 0, 0x80FF0000}}},
        Decodable{"CoreHeaderThreeBytePalette", Bytes({12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 8, 0}) + Bytes({0, 0, 0xFF})
                                                     + QByteArray(255 * 3, '\0'),
                  Bytes({0, 0, 0, 0}), {1, 1}, {{0, 0, 0xFFFF0000}}},
        // Bottom row: a run of four of index 1; top row: three absolute
        // pixels, the fourth skipped (left transparent), then the end.
        Decodable{"RunLengthEight", Info(4, 2, 8, kDibRle8, {kRed, kGreen, kBlue}),
                  Bytes({4, 1, 0, 0, 0, 3, 2, 0, 2, 0, 0, 1}), {4, 2},
                  {{0, 1, 0xFF00FF00}, {3, 1, 0xFF00FF00}, {0, 0, 0xFF0000FF}, {1, 0, 0xFFFF0000}, {3, 0, 0}}},
        Decodable{"RunLengthFourWithDelta", Info(4, 2, 4, kDibRle4, {kRed, kGreen, kBlue}),
                  Bytes({4, 0x12, 0, 0, 0, 2, 1, 0, 2, 0x22, 0, 1}), {4, 2},
                  {{0, 1, 0xFF00FF00}, {1, 1, 0xFF0000FF}, {2, 1, 0xFF00FF00}, {0, 0, 0}, {1, 0, 0xFF0000FF},
                   {2, 0, 0xFF0000FF}, {3, 0, 0}}}),
    [](const ::testing::TestParamInfo<Decodable> &info) { return std::string(info.param.name); });

struct Refused {
    const char *name;
    QByteArray info, bits;
};

class DibRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(DibRefuses, BadHeadersAndShortData)
{
    EXPECT_TRUE(DecodeDib(View(GetParam().info), View(GetParam().bits)).isNull());
}

// Takes the header by value, so changing one field leaves the shared kTwoByTwo as it was for the
// next case.
QByteArray WithField(QByteArray info, int at, quint32 value, int bytes)
{
    Put(info, at, value, bytes);
    return info;
}

const QByteArray kTwoByTwo = Info(2, 2, 24, kDibRgb);
// Exactly enough: a row of two 24-bit pixels takes 6 bytes, padded to 8, and there are two rows.
// One byte less must be refused.
const QByteArray kTwoByTwoBits(16, '\x7F');

// Many cases spoil one thing in the valid 2 x 2 bitmap. PaletteBeyondTheHeader claims 200 colours
// but carries one. RunLengthAbsoluteRunPastTheData announces four pixels and has two bytes left.
// RunLengthAbovePixelCap holds a complete stream, just the end code, so its 25 million pixels are
// what must be refused. The most negative height has no positive counterpart in 32 bits, so it
// cannot simply be negated.
INSTANTIATE_TEST_SUITE_P(
    Table, DibRefuses,
    ::testing::Values(
        Refused{"Empty", {}, {}},
        Refused{"HeaderShorterThanItSays", kTwoByTwo.left(30), kTwoByTwoBits},
        Refused{"UnknownHeaderSize", WithField(kTwoByTwo, 0, 20, 4), kTwoByTwoBits},
        Refused{"ZeroWidth", WithField(kTwoByTwo, 4, 0, 4), kTwoByTwoBits},
        Refused{"ZeroHeight", WithField(kTwoByTwo, 8, 0, 4), kTwoByTwoBits},
        Refused{"TwoPlanes", WithField(kTwoByTwo, 12, 2, 2), kTwoByTwoBits},
        Refused{"ThreeBits", WithField(kTwoByTwo, 14, 3, 2), kTwoByTwoBits},
        Refused{"EmbeddedJpeg", WithField(kTwoByTwo, 16, 4, 4), kTwoByTwoBits},
        Refused{"RunLengthOfTwentyFourBits", WithField(kTwoByTwo, 16, kDibRle8, 4), kTwoByTwoBits},
        Refused{"MorePaletteColoursThanBits", Info(2, 2, 1, kDibRgb, {0, 0}, 40, {}, 3), kTwoByTwoBits},
        Refused{"PaletteBeyondTheHeader", Info(2, 2, 8, kDibRgb, {kRed}, 40, {}, 200), kTwoByTwoBits},
        Refused{"MasksMissing", Info(1, 1, 16, kDibBitFields), Bytes({0, 0, 0, 0})},
        Refused{"PixelsOneByteShort", kTwoByTwo, kTwoByTwoBits.left(15)},
        Refused{"RunLengthWithoutEnd", Info(4, 2, 8, kDibRle8, {kRed}), Bytes({4, 0, 0, 0})},
        Refused{"RunLengthAbsoluteRunPastTheData", Info(4, 1, 8, kDibRle8, {kRed}), Bytes({0, 4, 0, 0})},
        Refused{"RunLengthTopDown", Info(4, -1, 8, kDibRle8, {kRed}), Bytes({4, 0, 0, 1})},
        Refused{"AbovePixelCap", Info(5000, 5000, 1, kDibRgb, {0, 0}), Bytes({0, 0, 0, 0})},
        Refused{"RunLengthAbovePixelCap", Info(5000, 5000, 8, kDibRle8, {kRed}), Bytes({0, 1})},
        Refused{"SidesWhoseProductOverflows", Info(0x7FFFFFFF, 0x7FFFFFFF, 1, kDibRgb, {0, 0}), Bytes({0, 0, 0, 0})},
        Refused{"MostNegativeHeight", Info(1, int(0x80000000u), 24, kDibRgb), Bytes({0, 0, 0, 0})}),
    [](const ::testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

TEST(DibBitmap, BandOfRowsNeedsOnlyItsRows)
{
    const QByteArray info = Info(1, 4, 24, kDibRgb);
    // One 24-bit pixel per row takes 3 bytes, padded to 4: these 8 bytes are two rows, where the
    // four the header declares need 16.
    const QByteArray twoRows = Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    EXPECT_EQ(DecodeDib(View(info), View(twoRows), 2).size(), QSize(1, 2));
    EXPECT_TRUE(DecodeDib(View(info), View(twoRows)).isNull()) << "the whole bitmap needs four rows";
    EXPECT_TRUE(DecodeDib(View(info), View(twoRows), 5).isNull()) << "more rows than the bitmap has";
}

} // namespace
} // namespace morvane
