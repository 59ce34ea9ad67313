// Metafiles that cost seconds to minutes to play in full, built here:
// wide pens along many points, many ellipses, a long Bezier curve, clip
// records under a rotation, a wide-pen path, text in many faces that are
// not installed, object tables filled and then created into. Shared
// by the picture tests (small sizes that still show the fault) and the
// benchmark in bench/ (the sizes of the original reports).
#pragma once

#include "metafile_builders.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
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

// The face of the index-th text record: a name no system has installed.
inline std::string AbsentFace(std::size_t index)
{
    char face[40];
    std::snprintf(face, sizeof face, "Zq Absent Face %zu", index);
    return face;
}

// count text records, each in its own font of a face that is not installed.
inline QByteArray TextsInAbsentFaces(std::size_t count)
{
    EmfBuilder emf(kSlowPictureInches);
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t font = emf.font(AbsentFace(i).c_str(), 12);
        emf.text(int(i % 300), int(20 + i % 360), "Morvane");
        emf.deleteObject(font);
    }
    return emf.finish();
}

// The WMF records the object-table cases write by hand, past the builder's own table.
constexpr uint16_t kWmfCreatePen = 0x02FA, kWmfCreateFont = 0x02FB, kWmfCreateRegion = 0x06FF;
constexpr uint16_t kWmfSelectObject = 0x012D, kWmfDeleteObject = 0x01F0;

inline QByteArray LittleEndian16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values) {
        bytes.append(char(v & 0xFF));
        bytes.append(char((v >> 8) & 0xFF));
    }
    return bytes;
}

// The same as a WMF: each record a font created, selected, drawn with and deleted.
inline QByteArray WmfTextsInAbsentFaces(std::size_t count)
{
    WmfBuilder wmf;
    for (std::size_t i = 0; i < count; ++i) {
        // Height, width, escapement, orientation, weight; then eight one-byte fields and the face.
        QByteArray font = LittleEndian16({-12, 0, 0, 0, 400}) + QByteArray(8, '\0');
        font += QByteArray::fromStdString(AbsentFace(i)).leftJustified(32, '\0');
        wmf.raw(kWmfCreateFont, font);
        wmf.raw(kWmfSelectObject, LittleEndian16({0}));
        char text[] = "Morvane";
        wmf.add(U_WMRTEXTOUT_set(U_POINT16{int16_t(i % 80), int16_t(20 + i % 70)}, text));
        wmf.raw(kWmfDeleteObject, LittleEndian16({0}));
    }
    return wmf.finish();
}

// count pens created and never deleted: the table fills at 65,535 and the
// rest find no slot.
inline QByteArray WmfManyPens(std::size_t count)
{
    WmfBuilder wmf;
    const QByteArray pen = LittleEndian16({0, 1, 0, 0, 0}); // style, width (x, y), colour
    for (std::size_t i = 0; i < count; ++i)
        wmf.raw(kWmfCreatePen, pen);
    return wmf.finish();
}

// count regions created and never deleted (an empty region's header each).
inline QByteArray WmfManyRegions(std::size_t count)
{
    WmfBuilder wmf;
    const QByteArray region(22, '\0');
    for (std::size_t i = 0; i < count; ++i)
        wmf.raw(kWmfCreateRegion, region);
    return wmf.finish();
}

} // namespace morvane::testing
