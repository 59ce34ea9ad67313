// Bitmaps inside metafiles: each record that carries one draws it where it
// says, in both metafile kinds; SETSTRETCHBLTMODE chooses the smoothing.
#include "pictures/metafile_player.h"
#include "metafile_builders.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>

namespace morvane {
namespace {

using testing::EmfBuilder;
using testing::WmfBuilder;

// 2 x 2 pixels, 24 bits, bottom row first: blue, white; top row: red, green.
char kPixels[] = {'\xFF', 0, 0, '\xFF', '\xFF', '\xFF', 0, 0, 0, 0, '\xFF', 0, '\xFF', 0, 0, 0};

// The positive height makes the rows bottom-up, as kPixels has them. Callers release the result
// with std::free once their record is built.
PU_BITMAPINFO TwoByTwo()
{
    return bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 0, 0, 0, 0, 0), nullptr);
}

// The four quarters of a 96 x 96 picture show the four pixels.
void ExpectQuarters(const QImage &image)
{
    // Returns from this helper alone, before pixels of a null image are read.
    ASSERT_FALSE(image.isNull());
    // Each source pixel covers a block of 48 x 48, so 24 and 72 are block centres, far enough from
    // the seam at 48 that smoothing does not change the colour.
    EXPECT_EQ(image.pixel(24, 24), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(72, 24), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(24, 72), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(72, 72), qRgb(255, 255, 255));
}

// play is a function so that the metafile is built and played when its test runs, not when the
// table is set up.
struct BitmapRecord {
    const char *name;
    std::function<QImage()> play;
};

// Serves the parameterised test alone. The plain tests below share its name but do not use it; the
// table's tests run under the prefix Records, which keeps the two groups apart.
class MetafileBitmap : public ::testing::TestWithParam<BitmapRecord> {};

TEST_P(MetafileBitmap, FillsItsTargetRectangle)
{
    ExpectQuarters(GetParam().play());
}

// The bounds given with the enhanced records, with inclusive edges: 0 to 95 is 96 pixels. The
// target itself comes from the points that follow in each call.
const U_RECTL kAll = EmfBuilder::Box(0, 0, 95, 95);
// Scale factors of 1 and no offset: the source transform of the blit records leaves source
// coordinates as they are.
const U_XFORM kIdentity{1, 0, 0, 1, 0, 0};

// Plays an enhanced metafile whose one added record make builds from the 2 x 2 bitmap. The header
// must live until make returns; the record holds its own copy, so it can be freed before playing.
template<typename Make>
QImage Emf(Make make)
{
    EmfBuilder emf;
    PU_BITMAPINFO bmi = TwoByTwo();
    emf.add(make(bmi));
    std::free(bmi);
    return PlayEnhancedMetafile(emf.finish());
}

// The same for a Windows metafile, whose records take 16-bit points.
template<typename Make>
QImage Wmf(Make make)
{
    WmfBuilder wmf;
    PU_BITMAPINFO bmi = TwoByTwo();
    wmf.add(make(bmi));
    std::free(bmi);
    return PlayWindowsMetafile(wmf.finish());
}

// Each entry draws the whole bitmap over 96 x 96 pixels by another kind of record, so one check of
// the quarters fits them. Records with a target size stretch 2 x 2 to 96 x 96 themselves; those
// without one rely on a world transform.
INSTANTIATE_TEST_SUITE_P(
    Records, MetafileBitmap,
    ::testing::Values(
        BitmapRecord{"EmfStretchDiBits", [] {
                         return Emf([](PU_BITMAPINFO bmi) {
                             return U_EMRSTRETCHDIBITS_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(0, 0),
                                                           pointl_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels);
                         });
                     }},
        BitmapRecord{"EmfStretchBlt", [] {
                         return Emf([](PU_BITMAPINFO bmi) {
                             return U_EMRSTRETCHBLT_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(0, 0),
                                                        pointl_set(2, 2), kIdentity, colorref_set(0, 0, 0),
                                                        U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels);
                         });
                     }},
        BitmapRecord{"EmfBitBltUnderAWorldTransform", [] {
                         // A one-to-one copy of 2 x 2 units, scaled by the world transform.
                         EmfBuilder emf;
                         // Must come before the blit, since records take effect in order: 2 units
                         // times 48 give the 96 pixels that ExpectQuarters looks at.
                         emf.add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{48, 0, 0, 48, 0, 0}));
                         PU_BITMAPINFO bmi = TwoByTwo();
                         emf.add(U_EMRBITBLT_set(kAll, pointl_set(0, 0), pointl_set(2, 2), pointl_set(0, 0), kIdentity,
                                                 colorref_set(0, 0, 0), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels));
                         std::free(bmi);
                         return PlayEnhancedMetafile(emf.finish());
                     }},
        BitmapRecord{"EmfSetDiBitsToDevice", [] {
                         EmfBuilder emf;
                         // This record has a source size but no target size, so the enlargement
                         // has to come from the transform.
                         emf.add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{48, 0, 0, 48, 0, 0}));
                         PU_BITMAPINFO bmi = TwoByTwo();
                         // The 0 and 2 before the bitmap are the first scan line and the number of
                         // lines supplied, here the whole bitmap.
                         emf.add(U_EMRSETDIBITSTODEVICE_set(kAll, pointl_set(0, 0), pointl_set(0, 0), pointl_set(2, 2),
                                                            U_DIB_RGB_COLORS, 0, 2, bmi, 16, kPixels));
                         std::free(bmi);
                         return PlayEnhancedMetafile(emf.finish());
                     }},
        BitmapRecord{"WmfStretchDib", [] {
                         return Wmf([](PU_BITMAPINFO bmi) {
                             return U_WMRSTRETCHDIB_set(point16_set(0, 0), point16_set(96, 96), point16_set(0, 0),
                                                        point16_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels);
                         });
                     }},
        BitmapRecord{"WmfDibStretchBlt", [] {
                         return Wmf([](PU_BITMAPINFO bmi) {
                             return U_WMRDIBSTRETCHBLT_set(point16_set(0, 0), point16_set(96, 96), point16_set(0, 0),
                                                           point16_set(2, 2), U_SRCCOPY, bmi, 16, kPixels);
                         });
                     }}),
    [](const ::testing::TestParamInfo<BitmapRecord> &info) { return std::string(info.param.name); });

// The whole bitmap, then its top row's second pixel alone, copied to (10, 10).
TEST(MetafileBitmap, WmfDibBitBltCopiesOneToOne)
{
    // What a pixel no record has painted looks like.
    const QRgb transparent = qRgba(0, 0, 0, 0);
    const struct {
        U_POINT16 size, source;
        QRgb diagonal[3]; // the pixels at (10, 10), (11, 11) and (12, 12)
    } cases[] = {
        {point16_set(2, 2), point16_set(0, 0), {qRgb(255, 0, 0), qRgb(255, 255, 255), transparent}},
        {point16_set(1, 1), point16_set(1, 0), {qRgb(0, 255, 0), transparent, transparent}},
    };
    // With the whole bitmap, (10, 10) is the top left red pixel, (11, 11) the bottom right white
    // one, and (12, 12) lies just outside. With size 1 x 1 from (1, 0), only (10, 10) is painted,
    // in green, which shows that neither the size nor the source offset is ignored.
    for (const auto &c : cases) {
        WmfBuilder wmf;
        PU_BITMAPINFO bmi = TwoByTwo();
        wmf.add(U_WMRDIBBITBLT_set(point16_set(10, 10), c.size, c.source, U_SRCCOPY, bmi, 16, kPixels));
        std::free(bmi);
        const QImage image = PlayWindowsMetafile(wmf.finish());
        ASSERT_FALSE(image.isNull());
        for (int i = 0; i < 3; ++i) {
            const QRgb pixel = image.pixel(10 + i, 10 + i);
            // Compares alpha alone for unpainted pixels, as their colour carries no meaning.
            if (qAlpha(c.diagonal[i]) == 0)
                EXPECT_EQ(qAlpha(pixel), 0) << "source x " << c.source.x << ", pixel " << i;
            else
                EXPECT_EQ(pixel, c.diagonal[i]) << "source x " << c.source.x << ", pixel " << i;
        }
    }
}

// A source rectangle picks its part of the bitmap: the blit records count its
// y from the top row, the DIB records from the bitmap's first row, here the
// bottom one. Each case copies the source pixel at (1, 0) to the whole picture.
TEST(MetafileBitmap, SourceRectanglePicksItsPixel)
{
    const QRgb green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
    // The pixel at x 1 is green in the top row and white in the bottom row, so the expected colour
    // tells from which end y was counted.
    const struct {
        const char *name;
        std::function<QImage()> play;
        QRgb expected;
    } cases[] = {
        {"EmfStretchBlt", [] {
             return Emf([](PU_BITMAPINFO bmi) {
                 return U_EMRSTRETCHBLT_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(1, 0),
                                            pointl_set(1, 1), kIdentity, colorref_set(0, 0, 0), U_DIB_RGB_COLORS,
                                            U_SRCCOPY, bmi, 16, kPixels);
             });
         }, green},
        {"EmfStretchDiBits", [] {
             return Emf([](PU_BITMAPINFO bmi) {
                 return U_EMRSTRETCHDIBITS_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(1, 0),
                                               pointl_set(1, 1), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels);
             });
         }, white},
        {"WmfDibStretchBlt", [] {
             return Wmf([](PU_BITMAPINFO bmi) {
                 return U_WMRDIBSTRETCHBLT_set(point16_set(0, 0), point16_set(96, 96), point16_set(1, 0),
                                               point16_set(1, 1), U_SRCCOPY, bmi, 16, kPixels);
             });
         }, green},
        {"WmfStretchDib", [] {
             return Wmf([](PU_BITMAPINFO bmi) {
                 return U_WMRSTRETCHDIB_set(point16_set(0, 0), point16_set(96, 96), point16_set(1, 0),
                                            point16_set(1, 1), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels);
             });
         }, white},
    };
    for (const auto &c : cases) {
        const QImage image = c.play();
        ASSERT_FALSE(image.isNull()) << c.name;
        // Two far corners must agree. Had the whole bitmap been stretched instead, (10, 10) would
        // be red in each case.
        EXPECT_EQ(image.pixel(10, 10), c.expected) << c.name;
        EXPECT_EQ(image.pixel(85, 85), c.expected) << c.name;
    }
}

TEST(MetafileBitmap, OtherRasterOperationsAndDamagedBitmapsAreSkipped)
{
    // The first pass uses a sound bitmap with an operation other than a plain copy, the second a
    // plain copy with a damaged bitmap. Either way the record must leave its target unpainted
    // without spoiling the picture.
    for (const bool damaged : {false, true}) {
        EmfBuilder emf;
        PU_BITMAPINFO bmi = TwoByTwo();
        const uint32_t rop = damaged ? U_SRCCOPY : U_SRCINVERT;
        char *record = U_EMRSTRETCHDIBITS_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(0, 0),
                                              pointl_set(2, 2), U_DIB_RGB_COLORS, rop, bmi, 16, kPixels);
        std::free(bmi);
        // The header is altered inside the finished record, found through the offset the record
        // stores from its own start. 1000 rows of 8 bytes would need 8000 bytes, but 16 are there.
        if (damaged)
            reinterpret_cast<U_BITMAPINFOHEADER *>(record + reinterpret_cast<U_EMRSTRETCHDIBITS *>(record)->offBmiSrc)
                ->biHeight = 1000; // more rows than the pixels give
        emf.add(record);
        const QImage image = PlayEnhancedMetafile(emf.finish());
        ASSERT_FALSE(image.isNull()) << "the rest of the picture still plays";
        // Alpha 0 at the centre of the top left quarter, which a drawn bitmap would have made
        // opaque red.
        EXPECT_EQ(qAlpha(image.pixel(24, 24)), 0) << (damaged ? "damaged" : "SRCINVERT");
    }
}

// COLORONCOLOR copies each pixel to a block; HALFTONE blends at the seams.
TEST(MetafileBitmap, StretchModeChoosesSmoothing)
{
    for (const uint32_t mode : {U_COLORONCOLOR, U_HALFTONE}) {
        EmfBuilder emf;
        // The mode applies to blits that come after it, so it has to precede the stretch.
        emf.add(U_EMRSETSTRETCHBLTMODE_set(mode));
        PU_BITMAPINFO bmi = TwoByTwo();
        emf.add(U_EMRSTRETCHDIBITS_set(kAll, pointl_set(0, 0), pointl_set(96, 96), pointl_set(0, 0), pointl_set(2, 2),
                                       U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, kPixels));
        std::free(bmi);
        const QImage image = PlayEnhancedMetafile(emf.finish());
        ASSERT_FALSE(image.isNull());
        // Four pixels left of the seam at x 48 and halfway down the top row, so that red and green
        // can mix here but the lower row hardly counts. Copied as blocks, 44 / 48 still falls in
        // the first column and stays pure red, with no green at all. Blended linearly between the
        // pixel centres at 24 and 72, it would be a little over 40 percent green.
        const QRgb nearSeam = image.pixel(44, 24);
        if (mode == U_COLORONCOLOR)
            EXPECT_EQ(nearSeam, qRgb(255, 0, 0));
        else
            EXPECT_GT(qGreen(nearSeam), 0) << "red blends toward the green pixel";
    }
}

} // namespace
} // namespace morvane
