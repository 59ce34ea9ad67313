#include "pictures/metafile_budget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// Nanoseconds, measured on the benchmark's slow pictures and rounded up.
constexpr double kPerRecord = 100;
constexpr double kPerCall = 5000;      // painter state, stroker and rasterizer set-up
constexpr double kPerPoint = 100;      // flattening, stroking and edge sorting
constexpr double kPerFillPixel = 2;    // spans filled with antialiasing
constexpr double kPerStrokePixel = 4;  // outline length times pen width, overlaps counted
constexpr double kPerBitmapPixel = 8;  // decoding one pixel
constexpr double kPerDrawnPixel = 6;   // transforming and blending one pixel
constexpr double kPerGlyphPixel = 2;   // a glyph's square, shaped and drawn
constexpr double kPerGlyph = 2000;
constexpr double kPerFont = 5e6;       // matching a face that is not installed
constexpr std::size_t kPointsPerCurveElement = 8; // as for a Bezier's points
// Qt's path clipper grows faster than the elements: 300 ns an element for
// a few hundred, 1000 ns for four thousand.
constexpr double kPerPathElement = 200;
constexpr double kPathElementsDoubling = 800; // the cost per element doubles with this many more
constexpr double kPerClipElement = 15;        // rasterizing a clip path

double Scale(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

double Area(const QRectF &rect)
{
    return rect.isValid() ? rect.width() * rect.height() : 0;
}

} // namespace

void MetafileBudget::chargeAsDrawnAt(const QTransform &shownToFull, const QRectF &full)
{
    shownToFull_ = shownToFull;
    full_ = full;
}

bool MetafileBudget::charge(double work)
{
    if (stop_.reached())
        work = left_ + 1;
    // A NaN or an infinity from a wild transform exhausts the budget too.
    if (!(work >= 0) || !std::isfinite(work))
        work = left_ + 1;
    left_ -= work;
    return !exhausted();
}

bool MetafileBudget::record()
{
    return charge(kPerRecord);
}

bool MetafileBudget::shape(const QPainter &painter, const QRectF &bounds, std::size_t points, double outline)
{
    const QTransform t = painter.transform() * shownToFull_;
    const double scale = Scale(t);
    const QRectF mapped = t.mapRect(bounds);
    double work = kPerCall + kPerPoint * double(points);
    if (painter.brush().style() != Qt::NoBrush)
        work += kPerFillPixel * Area(full_.isEmpty() ? mapped : mapped.intersected(full_));
    const QPen pen = painter.pen();
    if (pen.style() != Qt::NoPen) {
        const double width = pen.isCosmetic() ? 1.0 : std::max(1.0, pen.widthF() * scale);
        // Every segment is widened and rasterized: its length plus the
        // joins' width, times the width, even where the lines overlap.
        work += kPerStrokePixel * (outline * scale + width * double(points)) * width;
    }
    return charge(work);
}

bool MetafileBudget::bitmap(double pixels, double area)
{
    return charge(kPerCall + kPerBitmapPixel * pixels + kPerDrawnPixel * area * std::abs(shownToFull_.determinant()));
}

bool MetafileBudget::text(std::size_t glyphs, double pixels)
{
    const double full = pixels * Scale(shownToFull_);
    return charge(kPerCall + (kPerGlyph + kPerGlyphPixel * full * full) * double(glyphs));
}

bool MetafileBudget::font()
{
    return charge(kPerFont);
}

bool MetafileBudget::pathOperation(std::size_t elements)
{
    const double n = double(elements);
    return charge(kPerCall + kPerPathElement * n * (1 + n / kPathElementsDoubling));
}

bool MetafileBudget::clipPath(std::size_t elements)
{
    return charge(kPerCall + kPerClipElement * double(elements));
}

double PolylineLength(const QPolygonF &points)
{
    double length = 0;
    for (int i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

std::size_t PathPoints(const QPainterPath &path)
{
    std::size_t points = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        points += path.elementAt(i).isCurveTo() || path.elementAt(i).type == QPainterPath::CurveToDataElement
                      ? kPointsPerCurveElement
                      : 1;
    return points;
}

double PathOutline(const QPainterPath &path)
{
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isMoveTo()) {
            const QPainterPath::Element before = path.elementAt(i - 1);
            length += std::hypot(e.x - before.x, e.y - before.y);
        }
    }
    return length;
}

} // namespace morvane
