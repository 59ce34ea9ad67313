#include "pictures/metafile_clip.h"

#include <QPainter>

#include <atomic>
#include <optional>

namespace morvane {

namespace {
// Each change of any clip gets a number of its own, so a canvas sets the
// painter's clip again only when the region in force is another one.
std::atomic<int> lastSerial{0};
// Boolean operations on paths of many curves are slow; beyond this many
// elements the clip is narrowed to the bounding boxes instead.
constexpr int kMaxExactElements = 4000;

// The rectangle path is, if it is one with its sides along the axes.
std::optional<QRectF> AsRectangle(const QPainterPath &path)
{
    if (path.elementCount() != 5)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
            return std::nullopt;
    }
    return box;
}
} // namespace

void MetafileClip::changed()
{
    serial_ = ++lastSerial;
}

void MetafileClip::reset()
{
    region_.reset();
    changed();
}

void MetafileClip::combine(const QPainterPath &region, unsigned mode)
{
    if (mode < kAnd || mode > kCopy)
        return;
    QPainterPath shape = region;
    shape.setFillRule(Qt::WindingFill);
    if (mode == kCopy || (!region_ && mode == kAnd)) {
        region_ = shape;
        changed();
        return;
    }
    // Rectangles within rectangles, the common case, need no path operations.
    const std::optional<QRectF> newBox = mode == kAnd ? AsRectangle(shape) : std::nullopt;
    if (newBox) {
        if (const std::optional<QRectF> box = AsRectangle(*region_)) {
            region_ = QPainterPath();
            region_->addRect(box->intersected(*newBox));
            region_->setFillRule(Qt::WindingFill);
            changed();
            return;
        }
    }
    QPainterPath current = region_ ? *region_ : [this] {
        QPainterPath whole;
        whole.addRect(picture_);
        return whole;
    }();
    if (current.elementCount() + shape.elementCount() > kMaxExactElements) {
        current = QPainterPath();
        current.addRect(region_ ? region_->boundingRect() : picture_);
        const QRectF box = shape.boundingRect();
        shape = QPainterPath();
        shape.addRect(box);
    }
    switch (mode) {
    case kAnd: region_ = current.intersected(shape); break;
    case kOr: region_ = current.united(shape); break;
    case kXor: region_ = current.united(shape).subtracted(current.intersected(shape)); break;
    case kDiff: region_ = current.subtracted(shape); break;
    default: break;
    }
    changed();
}

std::size_t MetafileClip::combineWork(const QPainterPath &region, unsigned mode) const
{
    if (mode < kAnd || mode >= kCopy || (!region_ && mode == kAnd))
        return 0;
    if (mode == kAnd && AsRectangle(region) && AsRectangle(*region_))
        return 0;
    const int current = region_ ? region_->elementCount() : 5;
    const int elements = current + region.elementCount() > kMaxExactElements ? 10 : current + region.elementCount();
    // Exclusive or takes a union, an intersection and a difference.
    return std::size_t(elements) * (mode == kXor ? 3 : 1);
}

std::size_t MetafileClip::applyWork(int appliedSerial) const
{
    return appliedSerial == serial_ || !region_ ? 0 : std::size_t(region_->elementCount());
}

void MetafileClip::offset(QPointF by)
{
    if (!region_)
        return;
    region_->translate(by);
    changed();
}

void MetafileClip::applyTo(QPainter &painter, int &appliedSerial) const
{
    if (appliedSerial == serial_)
        return;
    appliedSerial = serial_;
    if (!region_) {
        painter.setClipping(false);
        return;
    }
    const QTransform kept = painter.transform();
    painter.setTransform(QTransform());
    painter.setClipPath(*region_);
    painter.setTransform(kept);
}

} // namespace morvane
