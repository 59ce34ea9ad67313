#include "pictures/metafile_canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {
constexpr std::size_t kMaxSavedStates = 1024;
constexpr double kMaxFontPixels = 2048;
constexpr double kMaxPenPixels = 256;
// A shape reaching further than this from the picture, in pixels, is not
// drawn: Qt strokes and flattens such shapes very slowly.
constexpr double kMaxCoordinate = 1e5;

// Text alignment flags.
constexpr unsigned kUpdatePosition = 1, kAlignRight = 2, kAlignCenter = 6;
constexpr unsigned kAlignBottom = 8, kAlignBaseline = 24;

bool Finite(const QTransform &t)
{
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// The mean length of a unit vector under t: how big one logical unit looks.
double Scale(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}
// How long a unit vector may become under t (near enough: the longer of
// the two mapped axes).
double LongerAxisScale(const QTransform &t)
{
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}
} // namespace

QColor ColorFromRef(unsigned colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

GdiPen MakeGdiPen(unsigned style, double width, unsigned colorRef)
{
    GdiPen pen;
    pen.color = ColorFromRef(colorRef);
    pen.width = std::isfinite(width) ? std::abs(width) : 0;
    switch (style & 0x0F) {
    case 1: pen.style = Qt::DashLine; break;
    case 2: pen.style = Qt::DotLine; break;
    case 3: pen.style = Qt::DashDotLine; break;
    case 4: pen.style = Qt::DashDotDotLine; break;
    case 5: pen.style = Qt::NoPen; break;
    default: pen.style = Qt::SolidLine; break;
    }
    return pen;
}

GdiBrush MakeGdiBrush(unsigned style, unsigned colorRef, unsigned hatch)
{
    GdiBrush brush;
    brush.color = ColorFromRef(colorRef);
    if (style == 1) {
        brush.style = Qt::NoBrush;
    } else if (style == 2) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        brush.style = hatch < 6 ? hatches[hatch] : Qt::SolidPattern;
    } else {
        brush.style = Qt::SolidPattern; // patterns and bitmaps: their colour stands in
    }
    return brush;
}

MetafileCanvas::MetafileCanvas(QSize size, const QTransform &deviceToImage, QSizeF devicePixelsPerMm,
                               MetafileBudget &budget)
    : image_(size, QImage::Format_ARGB32_Premultiplied), deviceToImage_(deviceToImage),
      devicePixelsPerMm_(devicePixelsPerMm), budget_(budget)
{
    image_.fill(Qt::transparent);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void MetafileCanvas::setMapMode(unsigned mode)
{
    if (mode >= kText && mode <= kAnisotropic)
        state_.mapMode = mode;
}

void MetafileCanvas::setWindowExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        state_.windowExt = extent;
}

void MetafileCanvas::setViewportExt(QSizeF extent)
{
    if (extent.width() != 0 && extent.height() != 0)
        state_.viewportExt = extent;
}

void MetafileCanvas::setWorldTransform(const QTransform &transform)
{
    if (Finite(transform) && transform.isInvertible())
        state_.world = transform;
}

void MetafileCanvas::modifyWorldTransform(const QTransform &transform, unsigned mode)
{
    switch (mode) {
    case 1: state_.world = QTransform(); break;
    case 2: setWorldTransform(transform * state_.world); break;
    case 3: setWorldTransform(state_.world * transform); break;
    case 4: setWorldTransform(transform); break;
    default: break;
    }
}

QTransform MetafileCanvas::logicalToImage() const
{
    double sx = 1, sy = 1;
    switch (state_.mapMode) {
    case kText:
        break;
    case kIsotropic:
    case kAnisotropic:
        sx = state_.viewportExt.width() / state_.windowExt.width();
        sy = state_.viewportExt.height() / state_.windowExt.height();
        if (state_.mapMode == kIsotropic) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default: {
        static const double millimetres[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        const double unit = millimetres[state_.mapMode - kLoMetric];
        sx = unit * devicePixelsPerMm_.width();
        sy = -unit * devicePixelsPerMm_.height();
        break;
    }
    }
    const QTransform page(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                          state_.viewportOrg.y() - state_.windowOrg.y() * sy);
    return state_.world * page * deviceToImage_;
}

void MetafileCanvas::select(const GdiObject &object)
{
    if (const auto *pen = std::get_if<GdiPen>(&object))
        state_.pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(&object))
        state_.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        state_.font = *font;
}

void MetafileCanvas::selectStockObject(unsigned index)
{
    GdiBrush brush;
    GdiPen pen;
    switch (index) {
    case 0: brush.color = Qt::white; select(brush); break;
    case 1: brush.color = QColor(0xC0, 0xC0, 0xC0); select(brush); break;
    case 2: brush.color = QColor(0x80, 0x80, 0x80); select(brush); break;
    case 3: brush.color = QColor(0x40, 0x40, 0x40); select(brush); break;
    case 4: brush.color = Qt::black; select(brush); break;
    case 5: brush.style = Qt::NoBrush; select(brush); break;
    case 6: pen.color = Qt::white; select(pen); break;
    case 7: select(pen); break;
    case 8: pen.style = Qt::NoPen; select(pen); break;
    case 10: case 11: case 12: case 13: case 14: case 16: case 17: select(GdiFont{}); break;
    default: break;
    }
}

void MetafileCanvas::saveState()
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
}

// Negative: that many states back; positive: the state saved at that depth.
void MetafileCanvas::restoreState(int which)
{
    const long long depth = static_cast<long long>(saved_.size());
    const long long index = which < 0 ? depth + which : static_cast<long long>(which) - 1;
    if (which == 0 || index < 0 || index >= depth)
        return;
    state_ = saved_[std::size_t(index)];
    saved_.resize(std::size_t(index));
}

// Sets the painter up for a shape; false when it could not show.
bool MetafileCanvas::prepareShape(bool filled)
{
    const QTransform transform = logicalToImage();
    const double scale = Scale(transform);
    if (!Finite(transform) || !transform.isInvertible() || !std::isfinite(scale) || scale <= 0)
        return false;
    painter_.setTransform(transform);
    const GdiPen &gdiPen = state_.pen;
    QPen pen(gdiPen.color);
    const double pixels = gdiPen.width * scale;
    if (gdiPen.style == Qt::NoPen) {
        pen = Qt::NoPen;
    } else if (pixels <= 1.5) {
        pen.setCosmetic(true); // one pixel, dashed as drawn
        pen.setWidthF(1);
        pen.setStyle(gdiPen.style);
    } else {
        // Wide pens draw solid; their width follows the mapping, kept within
        // kMaxPenPixels along the mapping's longer axis.
        pen.setWidthF(std::min(gdiPen.width, kMaxPenPixels / LongerAxisScale(transform)));
    }
    painter_.setPen(pen);
    if (filled && state_.brush.style != Qt::NoBrush) {
        QBrush brush(state_.brush.color, state_.brush.style);
        brush.setTransform(transform.inverted()); // hatches keep their pixel size
        painter_.setBrush(brush);
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
    return true;
}

namespace {
bool Reasonable(const QTransform &t, const QRectF &logical)
{
    const QRectF mapped = t.mapRect(logical);
    return std::abs(mapped.left()) < kMaxCoordinate && std::abs(mapped.right()) < kMaxCoordinate
           && std::abs(mapped.top()) < kMaxCoordinate && std::abs(mapped.bottom()) < kMaxCoordinate;
}
} // namespace

// Charges the shape that the painter is set up for; false once the budget is spent.
bool MetafileCanvas::affordShape(const QRectF &bounds, std::size_t points, double outline)
{
    return budget_.shape(painter_, bounds, points, outline, QRectF(image_.rect()));
}

void MetafileCanvas::lineTo(QPointF point)
{
    const QRectF box = QRectF(state_.position, point).normalized();
    if (prepareShape(false) && Reasonable(painter_.transform(), box)
        && affordShape(box, 2, PolylineLength(QPolygonF{state_.position, point})))
        painter_.drawLine(state_.position, point);
    state_.position = point;
}

void MetafileCanvas::rectangle(QPointF corner1, QPointF corner2)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 4, BoxOutline(box)))
        painter_.drawRect(box);
}

void MetafileCanvas::roundRectangle(QPointF corner1, QPointF corner2, QSizeF corner)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 32, BoxOutline(box)))
        painter_.drawRoundedRect(box, std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
}

void MetafileCanvas::ellipse(QPointF corner1, QPointF corner2)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    // Qt draws an ellipse as four curves, flattened to some thirty points.
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 32, BoxOutline(box)))
        painter_.drawEllipse(box);
}

void MetafileCanvas::polygon(const QPolygonF &points)
{
    if (points.size() >= 2 && prepareShape(true) && Reasonable(painter_.transform(), points.boundingRect())
        && affordShape(points.boundingRect(), std::size_t(points.size()), PolylineLength(points)))
        painter_.drawPolygon(points, state_.fillRule);
}

void MetafileCanvas::polyline(const QPolygonF &points, bool fromPosition)
{
    QPolygonF line = points;
    if (fromPosition)
        line.prepend(state_.position);
    if (line.size() >= 2 && prepareShape(false) && Reasonable(painter_.transform(), line.boundingRect())
        && affordShape(line.boundingRect(), std::size_t(line.size()), PolylineLength(line)))
        painter_.drawPolyline(line);
    if (fromPosition && !points.isEmpty())
        state_.position = points.last();
}

void MetafileCanvas::polyPolygon(const std::vector<QPolygonF> &polygons)
{
    QPainterPath path;
    path.setFillRule(state_.fillRule);
    std::size_t points = 0;
    double outline = 0;
    for (const QPolygonF &polygon : polygons) {
        path.addPolygon(polygon);
        path.closeSubpath();
        points += std::size_t(polygon.size());
        outline += PolylineLength(polygon);
    }
    if (prepareShape(true) && Reasonable(painter_.transform(), path.boundingRect())
        && affordShape(path.boundingRect(), points, outline))
        painter_.drawPath(path);
}

void MetafileCanvas::polyPolyline(const std::vector<QPolygonF> &polylines)
{
    for (const QPolygonF &line : polylines)
        polyline(line, false);
}

void MetafileCanvas::polyBezier(const QPolygonF &points, bool fromPosition)
{
    QPolygonF all = points;
    if (fromPosition)
        all.prepend(state_.position);
    if (all.size() < 4)
        return;
    QPainterPath path(all[0]);
    for (int i = 1; i + 2 < all.size(); i += 3)
        path.cubicTo(all[i], all[i + 1], all[i + 2]);
    // Qt flattens each curve into many lines; the control points' polygon
    // is at least as long as the curve.
    if (prepareShape(false) && Reasonable(painter_.transform(), path.boundingRect())
        && affordShape(path.boundingRect(), std::size_t(all.size()) * 8, PolylineLength(all)))
        painter_.drawPath(path);
    if (fromPosition)
        state_.position = path.currentPosition();
}

void MetafileCanvas::textOut(QPointF reference, const QString &text)
{
    const bool updatePosition = (state_.textAlign & kUpdatePosition) != 0;
    if (updatePosition)
        reference = state_.position;
    const QTransform transform = logicalToImage();
    if (text.isEmpty() || !Finite(transform) || !transform.isInvertible())
        return;
    const QPointF anchor = transform.map(reference);
    if (std::abs(anchor.x()) > kMaxCoordinate || std::abs(anchor.y()) > kMaxCoordinate)
        return;

    const double scale = Scale(transform);
    if (!std::isfinite(scale) || scale <= 0)
        return;
    double pixels = state_.font.height == 0 ? 12 : std::abs(state_.font.height) * scale;
    QFont font(state_.font.face.isEmpty() ? QStringLiteral("Liberation Sans") : state_.font.face);
    font.setPixelSize(std::max(1, int(std::lround(std::min(pixels, kMaxFontPixels)))));
    if (state_.font.height > 0) {
        // A positive height is the whole cell: take the character height within it.
        const double cell = QFontMetricsF(font).height();
        pixels = pixels * pixels / std::max(cell, 1.0);
        font.setPixelSize(std::max(1, int(std::lround(std::min(pixels, kMaxFontPixels)))));
    }
    if (pixels < 1)
        return;
    font.setWeight(QFont::Weight(std::clamp(state_.font.weight == 0 ? 400 : state_.font.weight, 100, 900)));
    font.setItalic(state_.font.italic);
    font.setUnderline(state_.font.underline);
    font.setStrikeOut(state_.font.strikeOut);

    if (!budget_.text(std::size_t(text.size()), std::min(pixels, kMaxFontPixels)))
        return;
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double x = 0;
    if ((state_.textAlign & kAlignCenter) == kAlignCenter)
        x = -width / 2;
    else if (state_.textAlign & kAlignRight)
        x = -width;
    double baseline = metrics.ascent();
    if ((state_.textAlign & kAlignBaseline) == kAlignBaseline)
        baseline = 0;
    else if (state_.textAlign & kAlignBottom)
        baseline = -metrics.descent();

    painter_.setTransform(QTransform());
    painter_.translate(anchor);
    painter_.rotate(-state_.font.escapement / 10.0);
    painter_.setFont(font);
    if (state_.opaqueBackground)
        painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                          state_.backgroundColor);
    painter_.setPen(state_.textColor);
    painter_.drawText(QPointF(x, baseline), text);

    if (updatePosition)
        state_.position = transform.inverted().map(anchor + QPointF(width, 0));
}

QImage MetafileCanvas::finish()
{
    painter_.end();
    return image_;
}

} // namespace morvane
