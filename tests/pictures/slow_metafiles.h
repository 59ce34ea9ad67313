// Metafiles that cost Qt seconds to minutes to draw in full, built here:
// wide pens along many points, many ellipses, a long Bezier curve, clip
// records under a rotation, a wide-pen path. Shared
// by the picture tests (small sizes that still show the fault) and the
// benchmark in bench/ (the sizes of the original reports).
#pragma once

#include "metafile_builders.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace morvane::testing {

constexpr int kSlowPictureInches = 4; // 384 x 384 pixels

// Points spread over the picture in a fixed pseudo-random order.
inline std::vector<U_POINT16> ScatteredPoints(std::size_t count)
{
    std::vector<U_POINT16> points(count);
    std::uint32_t seed = 12345;
    const int side = 96 * kSlowPictureInches;
    for (U_POINT16 &p : points) {
        seed = seed * 1103515245u + 12345u;
        p.x = int16_t((seed >> 8) % side);
        seed = seed * 1103515245u + 12345u;
        p.y = int16_t((seed >> 8) % side);
    }
    return points;
}

// One pen of width logical units along a polygon of count points (4 bytes each).
inline QByteArray WidePenPolygon(std::size_t count, int width = 5000)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.solidPen(width, 0, 0, 160);
    emf.solidBrush(250, 200, 0);
    std::vector<U_POINT16> points = ScatteredPoints(count);
    emf.add(U_EMRPOLYGON16_set(EmfBuilder::Box(0, 0, 383, 383), uint32_t(count), points.data()));
    return emf.finish();
}

// A wide pen along a polyline of count points.
inline QByteArray WidePenPolyline(std::size_t count, int width = 5000)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.solidPen(width, 160, 0, 0);
    std::vector<U_POINT16> points = ScatteredPoints(count);
    emf.add(U_EMRPOLYLINE16_set(EmfBuilder::Box(0, 0, 383, 383), uint32_t(count), points.data()));
    return emf.finish();
}

// count filled, outlined ellipses across the picture (24 bytes each).
inline QByteArray ManyEllipses(std::size_t count)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.solidBrush(0, 120, 200);
    const std::vector<U_POINT16> corners = ScatteredPoints(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const U_POINT16 a = corners[2 * i], b = corners[2 * i + 1];
        emf.add(U_EMRELLIPSE_set(EmfBuilder::Box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                 std::max(a.y, b.y))));
    }
    return emf.finish();
}

// One Bezier curve through count points (1 + 3n), thin pen.
inline QByteArray LongBezier(std::size_t count)
{
    EmfBuilder emf(kSlowPictureInches);
    std::vector<U_POINT16> points = ScatteredPoints(count);
    emf.add(U_EMRPOLYBEZIER16_set(EmfBuilder::Box(0, 0, 383, 383), uint32_t(count), points.data()));
    return emf.finish();
}

// count small rectangles cut out of the clip under a rotation (24 bytes
// each): each is a path operation on a clip that grows with every hole.
inline QByteArray RotatedClipHoles(std::size_t count)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{0.8f, 0.6f, -0.6f, 0.8f, 100, 0}));
    const std::vector<U_POINT16> corners = ScatteredPoints(count);
    for (const U_POINT16 &c : corners)
        emf.add(U_EMREXCLUDECLIPRECT_set(EmfBuilder::Box(c.x, c.y, c.x + 3, c.y + 3)));
    emf.solidBrush(0, 120, 200);
    emf.add(U_EMRRECTANGLE_set(EmfBuilder::Box(0, 0, 383, 383)));
    return emf.finish();
}

// A path of count scattered points, stroked with a wide pen and filled.
inline QByteArray WidePenPath(std::size_t count, int width = 5000)
{
    EmfBuilder emf(kSlowPictureInches);
    emf.solidPen(width, 0, 160, 0);
    emf.solidBrush(250, 200, 0);
    std::vector<U_POINT16> points = ScatteredPoints(count);
    emf.add(U_EMRBEGINPATH_set());
    emf.add(U_EMRPOLYGON16_set(EmfBuilder::Box(0, 0, 383, 383), uint32_t(count), points.data()));
    emf.add(U_EMRENDPATH_set());
    emf.add(U_EMRSTROKEANDFILLPATH_set(EmfBuilder::Box(0, 0, 383, 383)));
    return emf.finish();
}

} // namespace morvane::testing
