// The path a metafile builds between BEGINPATH and ENDPATH: its drawing
// records are collected here, in picture pixels, instead of being drawn.
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPointF>

namespace morvane {

class MetafilePath {
public:
    // A new path whose first figure starts at start.
    void begin(QPointF start);
    // Ends the collecting; the path waits for a fill, stroke or clip.
    void end() { collecting_ = false; }
    void abort();
    bool collecting() const { return collecting_; }

    void moveTo(QPointF point) { path_.moveTo(point); }
    void lineTo(QPointF point) { path_.lineTo(point); }
    void cubicTo(QPointF c1, QPointF c2, QPointF end) { path_.cubicTo(c1, c2, end); }
    void closeFigure() { path_.closeSubpath(); }
    // A closed shape of its own (rectangle, ellipse, polygon), mapped already.
    void addShape(const QPainterPath &shape) { path_.addPath(shape); }

    // The path as built so far, in picture pixels.
    const QPainterPath &shape() const { return path_; }

    // WIDENPATH: the ended path becomes the outline pen would stroke.
    void widen(const QPen &pen);

    // The finished path, handed over once: GDI discards a path when it is
    // filled, stroked or made the clip. Empty when none was ended.
    QPainterPath take();

private:
    QPainterPath path_;
    bool collecting_ = false;
    bool ended_ = false;
};

} // namespace morvane
