// Paths, clipping, world transforms and mappings of small metafiles, each
// checked at a few pixels: inside what must be drawn, and outside it.
#include "pictures/ansi_text.h"
#include "pictures/metafile_player.h"
#include "metafile_builders.h"

#include <gtest/gtest.h>

#include <QImage>

namespace morvane {
namespace {

using testing::EmfBuilder;
using testing::WmfBuilder;

// Full opacity is required and each channel may be up to seven steps off pure red, so (248, 7, 7)
// passes. A pixel half covered by a smoothed edge has an alpha below 255 and fails, which is why
// the probes lie inside the shapes and not on their borders.
bool IsRed(const QImage &image, int x, int y)
{
    const QColor seen = image.pixelColor(x, y);
    return seen.alpha() == 255 && seen.red() > 247 && seen.green() < 8 && seen.blue() < 8;
}

// Asks about alpha alone, so the picture must come back with an alpha channel: pixel() reports 255
// for a format without one, and an untouched spot would then count as drawn.
bool IsEmpty(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// The square from (20, 20) to (60, 60) as a closed path.
void SquarePath(EmfBuilder &emf)
{
    // From here to ENDPATH the records build the path instead of drawing. The callers rely on the
    // bracket being closed when this returns, because FILLPATH and SELECTCLIPPATH work on a
    // finished path.
    emf.add(U_EMRBEGINPATH_set());
    emf.add(U_EMRMOVETOEX_set(pointl_set(20, 20)));
    emf.add(U_EMRLINETO_set(pointl_set(60, 20)));
    const U_POINTL rest[] = {pointl_set(60, 60), pointl_set(20, 60)};
    // POLYLINETO goes on from the current point (60, 20), so the array holds just the two corners
    // still to come. CLOSEFIGURE then adds the fourth side, from (20, 60) back to (20, 20).
    emf.add(U_EMRPOLYLINETO_set(EmfBuilder::Box(20, 20, 60, 60), 2, rest));
    emf.add(U_EMRCLOSEFIGURE_set());
    emf.add(U_EMRENDPATH_set());
}

// The whole picture filled red.
void FillAll(EmfBuilder &emf)
{
    // Drawn with whatever pen and brush are current, so callers choose the red brush first. The
    // box is the builder's default picture of 96 x 96.
    emf.add(U_EMRRECTANGLE_set(EmfBuilder::Box(0, 0, 96, 96)));
}

TEST(EnhancedMetafilePath, FilledPathIsAFilledSquareAndItsRecordsDrawNothingThemselves)
{
    EmfBuilder emf;
    emf.solidBrush(255, 0, 0);
    SquarePath(emf); // drawn with the default black pen, were it drawn
    emf.add(U_EMRFILLPATH_set(EmfBuilder::Box(20, 20, 60, 60)));
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsRed(image, 40, 40));
    EXPECT_TRUE(IsRed(image, 21, 21)) << "no outline: FILLPATH only fills";
    // Near the bottom side, so the corners given by POLYLINETO must have joined the path: without
    // them it would be one line along y = 20 with no area to fill.
    EXPECT_TRUE(IsRed(image, 40, 58));
    EXPECT_TRUE(IsEmpty(image, 10, 10));
    EXPECT_TRUE(IsEmpty(image, 70, 40));
}

TEST(EnhancedMetafilePath, AbortedOrUnendedPathIsNeitherDrawnNorFilled)
{
    // The first pass throws the open path away, the second leaves it open. In both no finished
    // path exists when FILLPATH and STROKEPATH arrive.
    for (const bool abort : {true, false}) {
        EmfBuilder emf;
        emf.solidBrush(255, 0, 0);
        emf.add(U_EMRBEGINPATH_set());
        emf.add(U_EMRMOVETOEX_set(pointl_set(20, 20)));
        emf.add(U_EMRLINETO_set(pointl_set(60, 60)));
        if (abort)
            emf.add(U_EMRABORTPATH_set());
        emf.add(U_EMRFILLPATH_set(EmfBuilder::Box(20, 20, 60, 60)));
        emf.add(U_EMRSTROKEPATH_set(EmfBuilder::Box(20, 20, 60, 60)));
        const QImage image = PlayEnhancedMetafile(emf.finish());
        ASSERT_FALSE(image.isNull());
        // The line runs from (20, 20) to (60, 60), so all four probes lie on it: drawing LINETO
        // directly or stroking the path would colour them.
        for (int at : {20, 30, 40, 50})
            EXPECT_TRUE(IsEmpty(image, at, at)) << (abort ? "aborted" : "not ended") << " at " << at;
    }
}

TEST(EnhancedMetafileClip, ClipRecordsLimitLaterDrawing)
{
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table must not capture anything; what
        // they need comes through the builder argument.
        void (*clip)(EmfBuilder &);
        QPoint inside, outside;
    };
    // The first two rows use the same box, x from 0 to 48, and swap their probes: intersecting
    // keeps (20, 50) and cuts (70, 50), excluding does the reverse.
    const Case cases[] = {
        {"intersect", [](EmfBuilder &e) { e.add(U_EMRINTERSECTCLIPRECT_set(EmfBuilder::Box(0, 0, 48, 96))); },
         {20, 50}, {70, 50}},
        {"exclude", [](EmfBuilder &e) { e.add(U_EMREXCLUDECLIPRECT_set(EmfBuilder::Box(0, 0, 48, 96))); },
         {70, 50}, {20, 50}},
        {"path",
         [](EmfBuilder &e) {
             // The path must be complete before it can be selected as the clip. It leaves the
             // square from 20 to 60, with (40, 40) in it and (70, 70) beyond it.
             SquarePath(e);
             e.add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
         },
         {40, 40}, {70, 70}},
        {"nested intersections",
         [](EmfBuilder &e) {
             // Together the boxes leave 0 to 48 both ways. The outside probe (20, 70) lies within
             // the first box, so it is the second intersection that must remove it.
             e.add(U_EMRINTERSECTCLIPRECT_set(EmfBuilder::Box(0, 0, 48, 96)));
             e.add(U_EMRINTERSECTCLIPRECT_set(EmfBuilder::Box(0, 0, 96, 48)));
         },
         {20, 20}, {20, 70}},
    };
    for (const Case &c : cases) {
        EmfBuilder emf;
        emf.noPen();
        emf.solidBrush(255, 0, 0);
        // Comes before FillAll because a clip acts on the records played after it. FillAll covers
        // both probes, so the clip alone decides which of them is red.
        c.clip(emf);
        FillAll(emf);
        const QImage image = PlayEnhancedMetafile(emf.finish());
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_TRUE(IsRed(image, c.inside.x(), c.inside.y())) << c.name;
        EXPECT_TRUE(IsEmpty(image, c.outside.x(), c.outside.y())) << c.name;
    }
}

TEST(EnhancedMetafileClip, RestoreDcBringsBackTheClipSaved)
{
    EmfBuilder emf;
    emf.noPen();
    emf.solidBrush(255, 0, 0);
    emf.add(U_EMRINTERSECTCLIPRECT_set(EmfBuilder::Box(0, 0, 48, 96))); // the left half
    emf.add(U_EMRSAVEDC_set());
    emf.add(U_EMRINTERSECTCLIPRECT_set(EmfBuilder::Box(0, 0, 96, 10))); // and the top strip
    // -1 takes back the latest saved state. The clip goes from 48 x 10 to the saved 48 x 96: (20,
    // 50) is red once the strip is gone, and (70, 50) would be red too if the restore dropped
    // clipping altogether.
    emf.add(U_EMRRESTOREDC_set(-1));
    FillAll(emf);
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsRed(image, 20, 50)) << "the strip's clip is gone";
    EXPECT_TRUE(IsEmpty(image, 70, 50)) << "the half's clip is back";
}

TEST(EnhancedMetafileTransform, WorldTransformAppliesToShapesAndPaths)
{
    EmfBuilder emf;
    emf.noPen();
    emf.solidBrush(255, 0, 0);
    // Twice the size, moved 10 pixels right: the square path becomes (50..130, 40..120).
    emf.add(U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 10, 0)));
    // Built after the transform is set, so each point (x, y) goes to (2x + 10, 2y): (20, 20) lands
    // on (50, 40). The part beyond 96 falls off the picture.
    SquarePath(emf);
    emf.add(U_EMRFILLPATH_set(EmfBuilder::Box(20, 20, 60, 60)));
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsRed(image, 55, 45));
    EXPECT_TRUE(IsRed(image, 90, 90));
    // Tells a missing move from a missing scale: (45, 45) would be red with the square left at 20
    // to 60, and also if it were doubled to 40 to 120 but not moved.
    EXPECT_TRUE(IsEmpty(image, 45, 45));
    EXPECT_TRUE(IsEmpty(image, 40, 30));
}

TEST(EnhancedMetafileTransform, WindowOriginMovesTheDrawing)
{
    EmfBuilder emf;
    emf.noPen();
    emf.solidBrush(255, 0, 0);
    // Has to precede the extents, which a metafile's fixed mapping modes ignore.
    emf.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    emf.add(U_EMRSETWINDOWEXTEX_set(sizel_set(200, 200)));
    emf.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(96, 96)));
    emf.add(U_EMRSETWINDOWORGEX_set(pointl_set(100, 0))); // the right half of the window
    // A window point maps to ((x - 100) * 96 / 200, y * 96 / 200), so the rectangle covers 0 to 48
    // both ways. With the origin ignored it would start at x = 48, leaving (20, 20) empty and (70,
    // 20) red.
    emf.add(U_EMRRECTANGLE_set(EmfBuilder::Box(100, 0, 200, 100)));
    const QImage image = PlayEnhancedMetafile(emf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsRed(image, 20, 20));
    EXPECT_TRUE(IsEmpty(image, 20, 70));
    EXPECT_TRUE(IsEmpty(image, 70, 20));
}

TEST(WindowsMetafileClip, ClipRectangleAndSavedStates)
{
    WmfBuilder wmf;
    wmf.solidBrush(255, 0, 0);
    wmf.add(U_WMRINTERSECTCLIPRECT_set(WmfBuilder::Box(0, 0, 48, 96))); // the left half
    wmf.add(U_WMRSAVEDC_set());
    wmf.add(U_WMREXCLUDECLIPRECT_set(WmfBuilder::Box(0, 0, 96, 48))); // less the top half
    // The clip is now x 0 to 48, y 48 to 96, so this rectangle can reach (20, 70) but not (20,
    // 35).
    wmf.add(U_WMRRECTANGLE_set(WmfBuilder::Box(0, 0, 96, 96)));
    wmf.add(U_WMRRESTOREDC_set(-1));
    // Kept to 20 high, so that (20, 35) stays empty although the restore has opened the top half
    // again.
    wmf.add(U_WMRRECTANGLE_set(WmfBuilder::Box(0, 0, 96, 20)));
    const QImage image = PlayWindowsMetafile(wmf.finish());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(IsRed(image, 20, 70)) << "left, below the excluded half";
    EXPECT_TRUE(IsRed(image, 20, 10)) << "the strip after the restore, in the left half";
    EXPECT_TRUE(IsEmpty(image, 20, 35)) << "excluded before the restore, not drawn after it";
    EXPECT_TRUE(IsEmpty(image, 70, 10)) << "the right half stays clipped";
}

TEST(AnsiText, DecodedByTheFontsCharset)
{
    struct Case {
        unsigned char byte;
        unsigned charset;
        char16_t expected;
    };
    // The same byte is given under several charsets, so the charset must decide: 0xC0 is a
    // Cyrillic letter in 204 and a Latin one in 238. Bytes without a character of their own keep
    // their value, as 0x81 does in charset 0.
    const Case cases[] = {
        {0x80, 0, u'€'},    {0x80, 1, u'€'},   {0x93, 0, u'\u201C'}, {0xE9, 0, u'é'},
        {0x81, 0, u'\x81'}, {0x80, 2, u'\x80'}, // a symbol font's own code
        {0xC0, 204, u'А'},  {0xC0, 238, u'Ŕ'}, // Cyrillic and Central European
    };
    for (const Case &c : cases) {
        const QString text = DecodeAnsiText(&c.byte, 1, c.charset);
        // Stops before text[0] is read, which an empty string does not have.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.expected) << int(c.byte) << " in charset " << c.charset;
    }
}

} // namespace
} // namespace morvane
