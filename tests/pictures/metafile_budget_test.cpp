// The drawing budget: the slow metafiles of the hostile-files report, at
// sizes that still cost seconds without it, end quickly wherever they are
// shown, and ordinary pictures still load.
#include "pictures/metafile_player.h"
#include "slow_metafiles.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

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

struct Slow {
    const char *name;
    std::function<QByteArray()> make;
};

class SlowMetafile : public ::testing::TestWithParam<Slow> {};

// Each costs Qt seconds to draw in full; played or given up, it must end
// within the bound in every view.
TEST_P(SlowMetafile, EndsWithinTheBoundInEveryView)
{
    const QByteArray data = GetParam().make();
    for (const PictureView &view : {PictureView{}, PictureView::CentredIn({170, 160}), PictureView::ScaledInto({150, 150})}) {
        const double start = ThreadMs();
        PlayEnhancedMetafile(data, view);
        EXPECT_LT(ThreadMs() - start, kBoundMs) << "view " << int(view.fit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlowMetafile,
    ::testing::Values(Slow{"WidePenAlongPolygon", [] { return WidePenPolygon(12000); }},
                      Slow{"WidePenAlongPolyline", [] { return WidePenPolyline(200000); }},
                      Slow{"ManyEllipses", [] { return ManyEllipses(200000); }},
                      Slow{"LongBezier", [] { return LongBezier(300000); }},
                      Slow{"RotatedClipHoles", [] { return RotatedClipHoles(10000); }},
                      Slow{"WidePenPath", [] { return WidePenPath(12000); }}),
    [](const ::testing::TestParamInfo<Slow> &info) { return std::string(info.param.name); });

TEST(MetafileBudget, OrdinaryPicturesStillLoad)
{
    // Hundreds of shapes, a wide pen on a few points, a long thin curve.
    for (const QByteArray &data :
         {ManyEllipses(2000), WidePenPolygon(20, 40), LongBezier(3001), RotatedClipHoles(20), WidePenPath(20, 40)})
        EXPECT_FALSE(PlayEnhancedMetafile(data).isNull());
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
