// The canvas's paths and clipping: both are kept in picture pixels, so a
// change of mapping between building a path and using it changes nothing.
#include "pictures/canvas_geometry.h"
#include "pictures/metafile_canvas.h"

namespace morvane {

void MetafileCanvas::moveTo(QPointF point)
{
    state_.position = point;
    if (path_.collecting())
        path_.moveTo(logicalToImage().map(point));
}

void MetafileCanvas::beginPath()
{
    path_.begin(logicalToImage().map(state_.position));
}

void MetafileCanvas::closeFigure()
{
    if (path_.collecting())
        path_.closeFigure();
}

bool MetafileCanvas::addToPath(const QPainterPath &logical)
{
    if (!path_.collecting())
        return false;
    const QTransform transform = logicalToImage();
    if (Finite(transform))
        path_.addShape(transform.map(logical));
    return true;
}

QPainterPath MetafileCanvas::toImage(const QRectF &logical) const
{
    QPainterPath shape;
    shape.addRect(logical.normalized());
    const QTransform transform = logicalToImage();
    return Finite(transform) ? transform.map(shape) : QPainterPath();
}

void MetafileCanvas::widenPath()
{
    const QTransform transform = logicalToImage();
    if (!Usable(transform))
        return;
    QPen outline = pen(transform, true);
    if (outline.style() == Qt::NoPen)
        return;
    outline.setCosmetic(false);
    // Widening costs what stroking the path would.
    const QPainterPath &path = path_.shape();
    painter_.setTransform(QTransform());
    painter_.setPen(outline);
    painter_.setBrush(Qt::NoBrush);
    if (affordShape(path.boundingRect(), PathPoints(path), PathOutline(path)))
        path_.widen(outline);
}

void MetafileCanvas::paintPath(bool fill, bool stroke)
{
    QPainterPath path = path_.take();
    const QTransform transform = logicalToImage();
    if (path.isEmpty() || !Usable(transform) || !Reasonable(QTransform(), path.boundingRect()))
        return;
    path.setFillRule(state_.fillRule);
    applyClip();
    painter_.setTransform(QTransform());
    painter_.setPen(stroke ? pen(transform, true) : QPen(Qt::NoPen));
    if (fill && state_.brush.style != Qt::NoBrush)
        painter_.setBrush(QBrush(state_.brush.color, state_.brush.style));
    else
        painter_.setBrush(Qt::NoBrush);
    if (affordShape(path.boundingRect(), PathPoints(path), PathOutline(path)))
        painter_.drawPath(path);
}

void MetafileCanvas::applyClip()
{
    if (const std::size_t elements = state_.clip.applyWork(appliedClip_))
        budget_.clipPath(elements); // once spent, the shape's own charge refuses it
    state_.clip.applyTo(painter_, appliedClip_);
}

// Path operations cost more than most drawing (a clip record under a
// rotation is one), so each is charged before it is done.
void MetafileCanvas::combineClip(const QPainterPath &region, unsigned mode)
{
    if (const std::size_t elements = state_.clip.combineWork(region, mode)) {
        if (!budget_.pathOperation(elements))
            return;
    }
    state_.clip.combine(region, mode);
}

void MetafileCanvas::selectClipPath(unsigned mode)
{
    QPainterPath path = path_.take();
    if (!Reasonable(QTransform(), path.boundingRect()))
        return;
    path.setFillRule(state_.fillRule);
    combineClip(path, mode);
}

void MetafileCanvas::intersectClipRect(const QRectF &logical)
{
    combineClip(toImage(logical), MetafileClip::kAnd);
}

void MetafileCanvas::excludeClipRect(const QRectF &logical)
{
    combineClip(toImage(logical), MetafileClip::kDiff);
}

// The rectangles are in device units; none with the copy mode takes the clip away.
void MetafileCanvas::selectClipRegion(const std::vector<QRectF> &deviceRects, unsigned mode)
{
    if (deviceRects.empty() && mode == MetafileClip::kCopy) {
        state_.clip.reset();
        return;
    }
    QPainterPath region;
    for (const QRectF &rect : deviceRects)
        region.addRect(rect.normalized());
    region = deviceToImage_.map(region);
    if (Reasonable(QTransform(), region.boundingRect()))
        combineClip(region, mode);
}

void MetafileCanvas::offsetClip(QPointF logical)
{
    const QTransform transform = logicalToImage();
    const QPointF by = transform.map(logical) - transform.map(QPointF(0, 0));
    if (Finite(transform) && std::abs(by.x()) < kMaxCoordinate && std::abs(by.y()) < kMaxCoordinate)
        state_.clip.offset(by);
}

} // namespace morvane
