// The drawing budget: the slow metafiles of the hostile-files reports, at
// sizes that still cost seconds without it, end quickly wherever they are
// shown and decide alike in every view, and ordinary pictures still load.
#include "pictures/metafile_player.h"
#include "slow_metafiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <iterator>
#include <vector>

namespace morvane {
namespace {

using namespace morvane::testing;

// The second a picture may hold the user-interface thread.
constexpr double kBoundMs = 1000;

// This thread's processor time: the work done, whatever else the machine
// runs meanwhile (the tests run side by side).
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

using Player = QImage (*)(const QByteArray &, const PictureView &, QSize *, const DecodeStop &);

struct Slow {
    const char *name;
    std::function<QByteArray()> make;
    Player play = PlayEnhancedMetafile;
    bool loads = false; // whether the budget lets it through
};

const PictureView kViews[] = {PictureView{}, PictureView::CentredIn({170, 160}), PictureView::ScaledInto({150, 150})};

class SlowMetafile : public ::testing::TestWithParam<Slow> {};

// Each costs seconds to play in full; played or given up by the budget
// alone (no clock stops it here), it must end within the bound in every
// view, and load or fail alike in all of them.
TEST_P(SlowMetafile, EndsWithinTheBoundAndDecidesAlikeInEveryView)
{
    const QByteArray data = GetParam().make();
    std::vector<bool> loaded;
    for (const PictureView &view : kViews) {
        const double start = ThreadMs();
        loaded.push_back(!GetParam().play(data, view, nullptr, {}).isNull());
        EXPECT_LT(ThreadMs() - start, kBoundMs) << "view " << int(view.fit);
    }
    EXPECT_EQ(loaded, std::vector<bool>(std::size(kViews), GetParam().loads));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlowMetafile,
    ::testing::Values(Slow{"WidePenAlongPolygon", [] { return WidePenPolygon(12000); }},
                      Slow{"WidePenAlongPolyline", [] { return WidePenPolyline(200000); }},
                      Slow{"ManyEllipses", [] { return ManyEllipses(200000); }},
                      Slow{"LongBezier", [] { return LongBezier(300000); }},
                      Slow{"RotatedClipHoles", [] { return RotatedClipHoles(10000); }},
                      Slow{"WidePenPath", [] { return WidePenPath(12000); }},
                      Slow{"TextsInAbsentFaces", [] { return TextsInAbsentFaces(1000); }},
                      Slow{"WmfTextsInAbsentFaces", [] { return WmfTextsInAbsentFaces(1000); }, PlayWindowsMetafile},
                      // A full table, then creations that find no slot.
                      Slow{"WmfManyPens", [] { return WmfManyPens(90000); }, PlayWindowsMetafile, true},
                      Slow{"WmfManyRegions", [] { return WmfManyRegions(90000); }, PlayWindowsMetafile, true}),
    [](const ::testing::TestParamInfo<Slow> &info) { return std::string(info.param.name); });

// Many text records in a few fonts: each font is made once for the picture.
QByteArray TextsInOneFace(std::size_t count)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.font("Liberation Sans", 12);
    for (std::size_t i = 0; i < count; ++i)
        emf.text(int(i % 300), int(20 + i % 360), "Morvane");
    return emf.finish();
}

TEST(MetafileBudget, OrdinaryPicturesStillLoad)
{
    // Hundreds of shapes, a wide pen on a few points, a long thin curve,
    // text in a few fonts whatever they are.
    for (const QByteArray &data : {ManyEllipses(2000), WidePenPolygon(20, 40), LongBezier(3001), RotatedClipHoles(20),
                                   WidePenPath(20, 40), TextsInOneFace(2000), TextsInAbsentFaces(20)})
        EXPECT_FALSE(PlayEnhancedMetafile(data).isNull());
    EXPECT_FALSE(PlayWindowsMetafile(WmfManyPens(65535)).isNull()) << "a full table is no fault";
}

// A decode's cancellation and its wall-clock backstop end the play as a
// spent budget does.
TEST(MetafileBudget, AStopReachedEndsThePlay)
{
    const QByteArray data = ManyEllipses(20);
    const std::atomic<bool> cancelled{true};
    const struct {
        const char *why;
        DecodeStop stop;
    } rows[] = {{"cancelled", {&cancelled, QDeadlineTimer::Forever}}, {"past the deadline", {nullptr, QDeadlineTimer(0)}}};
    for (const auto &row : rows)
        EXPECT_TRUE(PlayEnhancedMetafile(data, {}, nullptr, row.stop).isNull()) << row.why;
    EXPECT_FALSE(PlayEnhancedMetafile(data, {}, nullptr, {}).isNull());
}

TEST(PictureViewSize, MetafilesArePlayedAtTheSizeShown)
{
    const QByteArray data = ManyEllipses(10);
    QSize full;
    EXPECT_EQ(PlayEnhancedMetafile(data, PictureView::CentredIn({170, 160}), &full).size(), QSize(170, 160));
    EXPECT_EQ(full, QSize(384, 384));
    EXPECT_EQ(PlayEnhancedMetafile(data, PictureView::ScaledInto({150, 100})).size(), QSize(100, 100));
    // The middle part of the whole picture, as the panel shows it.
    const QImage whole = PlayEnhancedMetafile(data), middle = PlayEnhancedMetafile(data, PictureView::CentredIn({170, 160}));
    EXPECT_EQ(middle.pixel(85, 80), whole.pixel(85 + 107, 80 + 112));
}

} // namespace
} // namespace morvane
