/*
 * Keeps a GDI-style drawing state and turns it into QPainter calls on one image: setters and
 * selections change state_, and shapes read it when they are drawn. While a path is being
 * collected, a shape is added to path_ in image pixels and nothing is painted. Otherwise
 * prepareShape loads clip, transform, pen and brush into painter_, Reasonable checks the shape's
 * box under that transform, affordShape charges the budget, and then the shape is drawn. That
 * order matters, because the check and the charge both work from what the painter has been given.
 * finish() ends the painting and must come last.
 */
#include "pictures/metafile_canvas.h"

#include "pictures/canvas_geometry.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {
// Bounds the memory a long run of saves can take, as a saved state carries its own clip, pen
// dashes and font.
constexpr std::size_t kMaxSavedStates = 1024;
// The widest stroke drawn, in image pixels; pen() narrows wider pens to it.
constexpr double kMaxPenPixels = 256;

} // namespace

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
// The top byte is ignored.
QColor ColorFromRef(unsigned colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// One number packs three choices: the low four bits give the line style, 0x0F00 the ends and
// 0xF000 the joins. So 0x2201 is a dashed pen with flat ends and mitred joins.
GdiPen MakeGdiPen(unsigned style, double width, unsigned colorRef)
{
    GdiPen pen;
    pen.color = ColorFromRef(colorRef);
    // A width that is not finite becomes 0, the one-pixel pen, so no NaN or infinity reaches the
    // scaling in pen().
    pen.width = std::isfinite(width) ? std::abs(width) : 0;
    switch (style & 0x0F) {
    case 1: pen.style = Qt::DashLine; break;
    case 2: pen.style = Qt::DotLine; break;
    case 3: pen.style = Qt::DashDotLine; break;
    case 4: pen.style = Qt::DashDotDotLine; break;
    case 5: pen.style = Qt::NoPen; break;
    // Style numbers without a case draw solid, so an unfamiliar pen still shows.
    default: pen.style = Qt::SolidLine; break;
    }
    // A geometric pen's ends and joins; GDI's default is round for both.
    switch (style & 0x0F00) {
    case 0x0100: pen.cap = Qt::SquareCap; break;
    case 0x0200: pen.cap = Qt::FlatCap; break;
    default: pen.cap = Qt::RoundCap; break;
    }
    switch (style & 0xF000) {
    case 0x1000: pen.join = Qt::BevelJoin; break;
    case 0x2000: pen.join = Qt::MiterJoin; break;
    default: pen.join = Qt::RoundJoin; break;
    }
    return pen;
}

// The hatch number counts for style 2 alone; style 1 paints nothing, whatever its colour.
GdiBrush MakeGdiBrush(unsigned style, unsigned colorRef, unsigned hatch)
{
    GdiBrush brush;
    brush.color = ColorFromRef(colorRef);
    if (style == 1) {
        brush.style = Qt::NoBrush;
    } else if (style == 2) {
        // Indexed by the metafile's hatch number, so the order is fixed: 0 horizontal, 1 vertical,
        // 2 and 3 the diagonals, 4 cross, 5 diagonal cross.
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // The range test comes before the lookup; a hatch number of 6 or more falls back to a
        // solid fill.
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
    // The clip starts as the whole image, in image pixels.
    state_.clip = MetafileClip(QRectF(QPointF(0, 0), QSizeF(size)));
    // A new QImage holds uninitialised pixels, so it is cleared before painting; what no record
    // covers stays transparent.
    image_.fill(Qt::transparent);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

// The range test also protects logicalToImage, which uses the mode as an index into its table of
// units.
void MetafileCanvas::setMapMode(unsigned mode)
{
    if (mode >= kText && mode <= kAnisotropic)
        state_.mapMode = mode;
}

// A zero extent is ignored and the earlier one stays, since logicalToImage divides by the window's
// extent. Negative extents are kept: they mirror the axis.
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

// A transform that cannot be inverted is dropped and the previous one stays; prepareShape needs
// the inverse of the full mapping for its brush.
void MetafileCanvas::setWorldTransform(const QTransform &transform)
{
    if (Finite(transform) && transform.isInvertible())
        state_.world = transform;
}

// In Qt's a * b, a applies first, so mode 2 puts the new transform before the current one and mode
// 3 after it. With a current scale of 2 and a new shift of 10, x = 0 goes to 20 in mode 2 and to
// 10 in mode 3. Mode 1 resets and ignores the argument.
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

// Worked out afresh from the state on each call, so a changed origin, extent or mode counts from
// the next shape on.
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
            // Both axes take the smaller scale but keep their own signs: scales of 2 and -0.5
            // become 0.5 and -0.5.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default: {
        // Millimetres per logical unit, in the order of the modes from kLoMetric to kTwips; the
        // two must change together.
        static const double millimetres[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        const double unit = millimetres[state_.mapMode - kLoMetric];
        sx = unit * devicePixelsPerMm_.width();
        // In these modes y grows upwards, while the image's y grows downwards, hence the minus
        // sign.
        sy = -unit * devicePixelsPerMm_.height();
        break;
    }
    }
    // The offset puts the window origin on the viewport origin: with sx = 2, window origin 10 and
    // viewport origin 5 it is -15, and logical 10 lands on 5.
    const QTransform page(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                          state_.viewportOrg.y() - state_.windowOrg.y() * sy);
    return state_.world * page * deviceToImage_;
}

// An object of no usable kind (monostate) matches no branch and leaves the current selection
// alone.
void MetafileCanvas::select(const GdiObject &object)
{
    if (const auto *pen = std::get_if<GdiPen>(&object))
        state_.pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(&object))
        state_.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        state_.font = *font;
}

// The cases lean on the defaults of GdiBrush and GdiPen: a solid brush and a solid black one-pixel
// pen, which is why case 7 selects its pen unchanged.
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

// Copies the whole state, clip and current position included; the path being built is not part of
// it. Saves beyond the limit are ignored.
void MetafileCanvas::saveState()
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
}

// Negative: that many states back; positive: the state saved at that depth.
void MetafileCanvas::restoreState(int which)
{
    const long long depth = static_cast<long long>(saved_.size());
    // With three states saved, -1 gives index 2, the newest, and 1 gives index 0, the oldest. The
    // 64-bit type keeps the sums from overflowing for extreme arguments.
    const long long index = which < 0 ? depth + which : static_cast<long long>(which) - 1;
    if (which == 0 || index < 0 || index >= depth)
        return;
    state_ = saved_[std::size_t(index)];
    // The restored state leaves the stack along with those saved after it, so the copy above has
    // to come first.
    saved_.resize(std::size_t(index));
}

void MetafileCanvas::setMiterLimit(double limit)
{
    if (std::isfinite(limit) && limit >= 1)
        state_.miterLimit = limit;
}

// The pen for drawing through transform: its width in logical units, or in
// pixels for shapes already mapped (paths).
QPen MetafileCanvas::pen(const QTransform &transform, bool inPixels) const
{
    const GdiPen &gdiPen = state_.pen;
    if (gdiPen.style == Qt::NoPen)
        return Qt::NoPen;
    QPen pen(gdiPen.color);
    const double scale = Scale(transform);
    const double pixels = gdiPen.width * scale;
    // Stays 1 for the thin pen below, so that its dashes are measured in pixels.
    double penPixels = 1;
    // Width 0 ends here too. A cosmetic pen ignores the transform, so thin lines do not fade when
    // the picture is scaled down.
    if (pixels <= 1.5) {
        pen.setCosmetic(true); // one pixel, dashed as drawn
        pen.setWidthF(1);
        pen.setStyle(gdiPen.style);
    } else {
        // Wide pens keep their ends and joins; their width follows the
        // mapping, kept within kMaxPenPixels along the mapping's longer axis.
        const double logical = std::min(gdiPen.width, kMaxPenPixels / LongerAxisScale(transform));
        penPixels = logical * scale;
        pen.setWidthF(inPixels ? penPixels : logical);
        pen.setCapStyle(gdiPen.cap);
        pen.setJoinStyle(gdiPen.join);
        pen.setMiterLimit(state_.miterLimit / 2); // Qt measures from the joint, GDI the whole miter
    }
    // A pen's own dashes replace its named style. At scale 2, a pen 4 units wide is 8 pixels, and
    // a dash of 10 units becomes 10 * 2 / 8 = 2.5 pen widths, or 20 pixels.
    if (!gdiPen.dashes.empty()) {
        QList<qreal> pattern;
        for (double dash : gdiPen.dashes)
            pattern << std::max(0.05, dash * scale / penPixels); // Qt counts in pen widths
        if (pattern.size() % 2)
            pattern << pattern; // an odd pattern repeats with dashes and gaps swapped
        pen.setDashPattern(pattern);
    }
    return pen;
}

// Sets the painter up for a shape; false when it could not show.
bool MetafileCanvas::prepareShape(bool filled)
{
    const QTransform transform = logicalToImage();
    // Tested before the painter is touched, as the brush below needs the transform's inverse.
    if (!Usable(transform))
        return false;
    applyClip();
    painter_.setTransform(transform);
    painter_.setPen(pen(transform, false));
    if (filled && state_.brush.style != Qt::NoBrush) {
        QBrush brush(state_.brush.color, state_.brush.style);
        brush.setTransform(transform.inverted()); // hatches keep their pixel size
        painter_.setBrush(brush);
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
    return true;
}

// Charges the shape that the painter is set up for; false once the budget is spent.
bool MetafileCanvas::affordShape(const QRectF &bounds, std::size_t points, double outline)
{
    return budget_.shape(painter_, bounds, points, outline);
}

void MetafileCanvas::lineTo(QPointF point)
{
    if (path_.collecting()) {
        path_.lineTo(logicalToImage().map(point));
        state_.position = point;
        return;
    }
    const QRectF box = QRectF(state_.position, point).normalized();
    // The tests run from left to right: the transform is set before Reasonable reads it, and a
    // line refused there is not charged.
    if (prepareShape(false) && Reasonable(painter_.transform(), box)
        && affordShape(box, 2, PolylineLength(QPolygonF{state_.position, point})))
        painter_.drawLine(state_.position, point);
    // The position moves even when the line was not drawn, so later records still start from the
    // right place.
    state_.position = point;
}

void MetafileCanvas::rectangle(QPointF corner1, QPointF corner2)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    QPainterPath shape;
    shape.addRect(box);
    // The path is built before knowing whether one is being collected; addToPath tells, and when
    // it returns true nothing may be painted.
    if (addToPath(shape))
        return;
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 4, BoxOutline(box)))
        painter_.drawRect(box);
}

// corner is the full width and height of the corner's ellipse, while Qt wants radii: 20 by 10
// gives radii 10 and 5.
void MetafileCanvas::roundRectangle(QPointF corner1, QPointF corner2, QSizeF corner)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    QPainterPath shape;
    shape.addRoundedRect(box, std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    if (addToPath(shape))
        return;
    // Charged like an ellipse, with the box's perimeter as an outline no shorter than the rounded
    // one.
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 32, BoxOutline(box)))
        painter_.drawRoundedRect(box, std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
}

void MetafileCanvas::ellipse(QPointF corner1, QPointF corner2)
{
    const QRectF box = QRectF(corner1, corner2).normalized();
    QPainterPath shape;
    shape.addEllipse(box);
    if (addToPath(shape))
        return;
    // Qt draws an ellipse as four curves, flattened to some thirty points.
    if (prepareShape(true) && Reasonable(painter_.transform(), box) && affordShape(box, 32, BoxOutline(box)))
        painter_.drawEllipse(box);
}

void MetafileCanvas::polygon(const QPolygonF &points)
{
    QPainterPath shape;
    shape.addPolygon(points);
    shape.closeSubpath();
    if (addToPath(shape))
        return;
    // Unlike a path, drawPolygon is handed the fill rule directly; it closes the figure itself.
    if (points.size() >= 2 && prepareShape(true) && Reasonable(painter_.transform(), points.boundingRect())
        && affordShape(points.boundingRect(), std::size_t(points.size()), PolylineLength(points)))
        painter_.drawPolygon(points, state_.fillRule);
}

void MetafileCanvas::polyline(const QPolygonF &points, bool fromPosition)
{
    QPolygonF line = points;
    if (fromPosition)
        line.prepend(state_.position);
    if (path_.collecting()) {
        // A polyline continues the figure from the current position, a
        // plain one starts a figure of its own.
        const QTransform transform = logicalToImage();
        // With fromPosition, point 0 is the current position, where the figure already stands, so
        // neither branch adds it.
        for (int i = 0; i < line.size(); ++i) {
            if (i == 0 && !fromPosition)
                path_.moveTo(transform.map(line[i]));
            else if (i > 0)
                path_.lineTo(transform.map(line[i]));
        }
    } else if (line.size() >= 2 && prepareShape(false) && Reasonable(painter_.transform(), line.boundingRect())
               && affordShape(line.boundingRect(), std::size_t(line.size()), PolylineLength(line)))
        painter_.drawPolyline(line);
    // Drawn or not, the position moves to the last point; an empty list leaves it where it was.
    if (fromPosition && !points.isEmpty())
        state_.position = points.last();
}

// The polygons share one path so that the fill rule works across them: under the odd-even rule, a
// square inside another becomes a hole.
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
    if (addToPath(path))
        return;
    if (prepareShape(true) && Reasonable(painter_.transform(), path.boundingRect())
        && affordShape(path.boundingRect(), points, outline))
        painter_.drawPath(path);
}

// Each line is charged and drawn by itself, and the current position stays put.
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
    // A curve needs its start and three more points; with fewer, nothing is drawn and the position
    // stays.
    if (all.size() < 4)
        return;
    QPainterPath path(all[0]);
    // Takes three points per curve and ignores an incomplete last group: 7 points make two curves,
    // and so do 8.
    for (int i = 1; i + 2 < all.size(); i += 3)
        path.cubicTo(all[i], all[i + 1], all[i + 2]);
    if (path_.collecting()) {
        const QTransform transform = logicalToImage();
        if (!fromPosition)
            path_.moveTo(transform.map(all[0]));
        for (int i = 1; i + 2 < all.size(); i += 3)
            path_.cubicTo(transform.map(all[i]), transform.map(all[i + 1]), transform.map(all[i + 2]));
    } else if (prepareShape(false) && Reasonable(painter_.transform(), path.boundingRect())
               // Qt flattens each curve into many lines; the control points'
               // polygon is at least as long as the curve.
               && affordShape(path.boundingRect(), std::size_t(all.size()) * 8, PolylineLength(all)))
        painter_.drawPath(path);
    // The path is in logical units, and its end is that of the last whole curve, so ignored points
    // do not move the position.
    if (fromPosition)
        state_.position = path.currentPosition();
}

// The painter must let go of the image before it is handed out; drawing calls after this have no
// active painter.
QImage MetafileCanvas::finish()
{
    painter_.end();
    return image_;
}

} // namespace morvane
