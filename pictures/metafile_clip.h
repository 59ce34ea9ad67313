// A metafile's clipping region, in picture pixels: none (the whole picture)
// until a record narrows it. Kept in the saved drawing states, so
// RESTOREDC brings the clip back with the rest.
#pragma once

#include <QPainterPath>
#include <QRectF>

#include <cstddef>
#include <optional>

class QPainter;

namespace morvane {

class MetafileClip {
public:
    // GDI's ways to combine a new region with the clip.
    enum Mode { kAnd = 1, kOr = 2, kXor = 3, kDiff = 4, kCopy = 5 };

    // picture: the whole picture, in pixels, for combining with no clip.
    explicit MetafileClip(QRectF picture = {}) : picture_(picture) {}

    void reset();
    // Combines region with the clip; modes out of range are ignored.
    void combine(const QPainterPath &region, unsigned mode);
    void intersect(const QPainterPath &region) { combine(region, kAnd); }
    void exclude(const QPainterPath &region) { combine(region, kDiff); }
    void offset(QPointF by);

    // How many path elements combining region by mode puts through path
    // operations (each counted as often as it is used); 0 when it needs none.
    std::size_t combineWork(const QPainterPath &region, unsigned mode) const;
    // How many path elements applyTo gives the painter; 0 when none or
    // when the painter has this clip already.
    std::size_t applyWork(int appliedSerial) const;

    // Sets the painter's clip to this one if it is not already.
    void applyTo(QPainter &painter, int &appliedSerial) const;

private:
    std::optional<QPainterPath> region_; // none: nothing clipped
    QRectF picture_;
    int serial_ = 0; // changes with every change of the region

    void changed();
};

} // namespace morvane
