// Checks and measures of the mappings the metafile canvas draws through.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace morvane {

// A shape reaching further than this from the picture, in pixels, is not
// drawn: Qt strokes and flattens such shapes very slowly.
inline constexpr double kMaxCoordinate = 1e5;

inline bool Finite(const QTransform &t)
{
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// The mean length of a unit vector under t: how big one logical unit looks.
inline double Scale(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// How long a unit vector may become under t (near enough: the longer of
// the two mapped axes).
inline double LongerAxisScale(const QTransform &t)
{
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// A mapping the canvas can draw through: finite, invertible, not collapsed.
inline bool Usable(const QTransform &t)
{
    const double scale = Scale(t);
    return Finite(t) && t.isInvertible() && std::isfinite(scale) && scale > 0;
}

// Whether logical, mapped by t, stays within kMaxCoordinate of the picture.
inline bool Reasonable(const QTransform &t, const QRectF &logical)
{
    const QRectF mapped = t.mapRect(logical);
    return std::abs(mapped.left()) < kMaxCoordinate && std::abs(mapped.right()) < kMaxCoordinate
           && std::abs(mapped.top()) < kMaxCoordinate && std::abs(mapped.bottom()) < kMaxCoordinate;
}

} // namespace morvane
