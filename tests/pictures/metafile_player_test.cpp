/*
 * Plays tiny EMF and WMF pictures through the two players and judges the result by sampled pixels
 * or by whether the image is null. The builders write a picture record by record and hand back its
 * bytes, which the tests either play as they are or damage first. Drawing tests pick sample points
 * well away from edges, so smoothing does not affect the outcome. Damage tests patch or cut bytes
 * at fixed offsets, so they depend on the header sizes and on the order in which the sample
 * pictures append their records.
 */
#include "pictures/metafile_player.h"
#include "metafile_builders.h"
#include "pictures/picture_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace morvane {
namespace {

using testing::EmfBuilder;
using testing::WmfBuilder;


// True when the pixel is fully opaque and its red, green and blue are each at most 7 away from
// colour's, so a half-covered edge pixel fails even if its hue is right.
bool IsColour(const QImage &image, int x, int y, QColor colour)
{
    const QColor seen = image.pixelColor(x, y);
    return seen.alpha() == 255 && std::abs(seen.red() - colour.red()) < 8
           && std::abs(seen.green() - colour.green()) < 8 && std::abs(seen.blue() - colour.blue()) < 8;
}

// A red square and a blue circle with no outline.
QByteArray ShapesEmf()
{
    EmfBuilder emf;
    emf.noPen();
    emf.solidBrush(255, 0, 0);
    emf.add(U_EMRRECTANGLE_set(EmfBuilder::Box(10, 10, 50, 50)));
    emf.solidBrush(0, 0, 255);
    emf.add(U_EMRELLIPSE_set(EmfBuilder::Box(60, 60, 90, 90)));
    return emf.finish();
}

TEST(EnhancedMetafile, DrawsShapesAtNinetySixDpi)
{
    // The default builder makes a picture of 1 inch, hence 96 pixels. The circle has its centre at
    // (75, 75) and radius 15; (61, 61) lies inside its box but about 19.8 from the centre, so it
    // must stay empty.
    const QImage image = PlayEnhancedMetafile(ShapesEmf());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(96, 96));
    EXPECT_TRUE(IsColour(image, 30, 30, Qt::red));
    EXPECT_TRUE(IsColour(image, 75, 75, Qt::blue));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0) << "outside the shapes the picture is transparent";
    EXPECT_EQ(qAlpha(image.pixel(61, 61)), 0) << "the circle's corner stays empty";
}

TEST(EnhancedMetafile, FollowsWindowAndViewportMapping)
{
    EmfBuilder emf;
    // The extents below take effect only in a mapping mode that scales, so this record comes
    // first. 1000 units then span 96 pixels and the rectangle's edge at 500 falls on pixel 48,
    // between the samples at 40 and 60.
    emf.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    emf.add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 1000)));
    emf.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(96, 96)));
    emf.noPen();
    emf.solidBrush(0, 160, 0);
    emf.add(U_EMRRECTANGLE_set(EmfBuilder::Box(0, 0, 500, 500))); // the upper-left quarter
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsColour(image, 40, 40, QColor(0, 160, 0)));
    EXPECT_EQ(qAlpha(image.pixel(60, 60)), 0);
}

TEST(EnhancedMetafile, DrawsPolygonsLinesAndText)
{
    EmfBuilder emf;
    emf.noPen();
    emf.solidBrush(255, 0, 0);
    // The slanted side runs along x + y = 95: (10, 10) is inside, (90, 60) outside. The line's
    // sample (80, 90) is outside too, so its ink cannot come from the fill.
    const U_POINT16 triangle[] = {{0, 0}, {95, 0}, {0, 95}};
    emf.add(U_EMRPOLYGON16_set(EmfBuilder::Box(0, 0, 95, 95), 3, triangle));
    // Replaces the null pen selected above, with which the line would leave no ink.
    emf.add(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
    emf.add(U_EMRMOVETOEX_set(pointl_set(0, 90)));
    emf.add(U_EMRLINETO_set(pointl_set(95, 90)));
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsColour(image, 10, 10, Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(90, 60)), 0);
    EXPECT_GT(qAlpha(image.pixel(80, 90)), 100) << "the line along y = 90";
}

// Texts whose heights round to the same font are each drawn or left out by
// their own height: a text too small to draw (under a pixel, as shown) does
// not take a later, larger one in that font with it.
TEST(EnhancedMetafile, EachTextIsDrawnByItsOwnHeight)
{
    // Four inches are 384 pixels, shown in 48, which gives the eighth. The two pictures differ
    // only in the tiny text, so equal images mean it neither drew anything nor suppressed the
    // later one.
    const auto picture = [](bool tinyFirst) {
        EmfBuilder emf(4);
        if (tinyFirst) {
            emf.font("Liberation Sans", 4); // 0.5 pixels, shown an eighth of the size
            emf.text(8, 40, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        }
        emf.font("Liberation Sans", 11); // 1.4 pixels, rounded to the same font
        emf.text(8, 200, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        return PlayEnhancedMetafile(emf.finish(), PictureView::ScaledInto({48, 48}));
    };
    const QImage alone = picture(false), afterTiny = picture(true);
    ASSERT_FALSE(alone.isNull());
    // Without this check the comparison below would also pass if neither picture drew any text.
    QImage blank(alone.size(), alone.format());
    blank.fill(Qt::transparent);
    ASSERT_NE(alone, blank) << "the larger text draws";
    EXPECT_EQ(afterTiny, alone);
}

// Damaged variants of a good file: each must be refused, never read past.
struct Damage {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char *name;
    std::function<void(QByteArray &)> apply;
};

// Overwrites four bytes in place, lowest byte first as metafiles store them: 1000000 (0x000F4240)
// becomes 40 42 0F 00. The data must reach at least to at + 3.
void PutU32(QByteArray &data, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (8 * i));
}

class DamagedEmf : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedEmf, IsRefused)
{
    QByteArray data = ShapesEmf();
    // Playing the intact picture first shows that the later refusal is due to the damage.
    ASSERT_FALSE(PlayEnhancedMetafile(data).isNull());
    GetParam().apply(data);
    EXPECT_TRUE(PlayEnhancedMetafile(data).isNull());
}

const int kFirstRecordAfterHeader = 108; // libuemf writes a 108-byte header

// An EMF record starts with its type and then its size, four bytes each, so + 4 reaches the size.
// The end record is 20 bytes: chopping 20 leaves a file that stops neatly between records,
// chopping 10 cuts through the last one. A size of zero would never move a reader forward, and 13
// is not a multiple of four.
INSTANTIATE_TEST_SUITE_P(
    Variants, DamagedEmf,
    ::testing::Values(
        Damage{"Empty", [](QByteArray &d) { d.clear(); }},
        Damage{"TruncatedInHeader", [](QByteArray &d) { d.truncate(40); }},
        Damage{"TruncatedInRecord", [](QByteArray &d) { d.chop(10); }},
        Damage{"EndRecordMissing", [](QByteArray &d) { d.chop(20); }},
        Damage{"BadSignature", [](QByteArray &d) { d[40] = 'X'; }},
        Damage{"RecordSizeBeyondData", [](QByteArray &d) { PutU32(d, kFirstRecordAfterHeader + 4, 0x7FFFFFF0); }},
        Damage{"RecordSizeZero", [](QByteArray &d) { PutU32(d, kFirstRecordAfterHeader + 4, 0); }},
        Damage{"RecordSizeOdd", [](QByteArray &d) { PutU32(d, kFirstRecordAfterHeader + 4, 13); }},
        Damage{"HeaderNotFirst", [](QByteArray &d) { PutU32(d, 0, 43); }},
        Damage{"ReferenceDeviceEmpty", [](QByteArray &d) { PutU32(d, 80, 0); }}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

TEST(EnhancedMetafile, PointCountBeyondRecordIsRefused)
{
    EmfBuilder emf;
    const U_POINT16 triangle[] = {{0, 0}, {95, 0}, {0, 95}};
    emf.add(U_EMRPOLYGON16_set(EmfBuilder::Box(0, 0, 95, 95), 3, triangle));
    QByteArray data = emf.finish();
    // The count follows type, size and the 16-byte bounds, hence + 24. The record's own size stays
    // correct, so only a check of the count against it can catch four million bytes of claimed
    // points.
    PutU32(data, kFirstRecordAfterHeader + 24, 1000000); // the polygon's point count
    EXPECT_TRUE(PlayEnhancedMetafile(data).isNull());
}

// No pen is chosen here, so the shapes keep the default outline; the samples lie clear of it.
QByteArray ShapesWmf()
{
    WmfBuilder wmf;
    wmf.solidBrush(255, 0, 0);
    wmf.add(U_WMRRECTANGLE_set(WmfBuilder::Box(10, 10, 50, 50)));
    wmf.solidBrush(0, 0, 255);
    wmf.add(U_WMRELLIPSE_set(WmfBuilder::Box(60, 60, 90, 90)));
    return wmf.finish();
}

TEST(WindowsMetafile, DrawsShapesOfThePlaceableHeadersSize)
{
    const QImage image = PlayWindowsMetafile(ShapesWmf());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(96, 96));
    EXPECT_TRUE(IsColour(image, 30, 30, Qt::red));
    EXPECT_TRUE(IsColour(image, 75, 75, Qt::blue));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

TEST(WindowsMetafile, WindowRecordsScaleTheDrawing)
{
    WmfBuilder wmf;
    // No viewport is set: the window's 1000 units cover the picture's 96 pixels, so 500 again
    // falls on pixel 48.
    wmf.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(1000, 1000)));
    wmf.solidBrush(0, 160, 0);
    wmf.add(U_WMRRECTANGLE_set(WmfBuilder::Box(0, 0, 500, 500)));
    const QImage image = PlayWindowsMetafile(wmf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsColour(image, 40, 40, QColor(0, 160, 0)));
    EXPECT_EQ(qAlpha(image.pixel(60, 60)), 0);
}

TEST(WindowsMetafile, DrawsText)
{
    WmfBuilder wmf;
    // With an opaque background the box behind the letters would count as ink too.
    wmf.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    wmf.add(U_WMRSETTEXTCOLOR_set(colorref_set(0, 0, 0)));
    char text[] = "WWW";
    wmf.add(U_WMRTEXTOUT_set(point16_set(5, 5), text));
    const QImage image = PlayWindowsMetafile(wmf.finish());
    ASSERT_FALSE(image.isNull());
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            inked += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(inked, 20);
}

class DamagedWmf : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedWmf, IsRefused)
{
    QByteArray data = ShapesWmf();
    ASSERT_FALSE(PlayWindowsMetafile(data).isNull());
    GetParam().apply(data);
    EXPECT_TRUE(PlayWindowsMetafile(data).isNull());
}

// The placeable header's 22 bytes, then the standard header's 18. A WMF record begins with its
// size, counted in 16-bit words, so the size patches need no further offset.
const int kFirstWmfRecord = 22 + 18;

// The end record is six bytes, so chopping six removes it whole and chopping four cuts it. Byte 22
// begins the standard header with its type; bytes 14 and 15 hold the units per inch, a divisor
// when the picture's size is worked out.
INSTANTIATE_TEST_SUITE_P(
    Variants, DamagedWmf,
    ::testing::Values(
        Damage{"Empty", [](QByteArray &d) { d.clear(); }},
        Damage{"OnlyPlaceableHeader", [](QByteArray &d) { d.truncate(22); }},
        Damage{"TruncatedInRecord", [](QByteArray &d) { d.chop(4); }},
        Damage{"EndRecordMissing", [](QByteArray &d) { d.chop(6); }},
        Damage{"RecordSizeBeyondData", [](QByteArray &d) { PutU32(d, kFirstWmfRecord, 0x10000000); }},
        Damage{"RecordSizeZero", [](QByteArray &d) { PutU32(d, kFirstWmfRecord, 0); }},
        Damage{"BadHeaderType", [](QByteArray &d) { d[22] = 7; }},
        Damage{"ZeroUnitsPerInch", [](QByteArray &d) { d[14] = 0; d[15] = 0; }}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

} // namespace
} // namespace morvane
