// A bound on the drawing work of one metafile, so that no picture, however
// it is built, holds the user-interface thread for long. The canvas charges
// each drawing call with an estimate of what it costs Qt to draw (per
// record, per point, per pixel of stroke and fill, per bitmap pixel, per
// glyph, per font made, per element of a clipping path); once the total
// passes the limit the picture is given up and counts as not loadable. The
// estimates are counts, not clock time, so a picture loads or fails alike on
// every run; and they are counted at the whole picture's size, so it loads
// or fails alike wherever it is shown, whole, cut or scaled down.
#pragma once

#include "pictures/decode_stop.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstddef>

class QPainter;
class QPainterPath;

namespace morvane {

class MetafileBudget {
public:
    // In estimated nanoseconds of this machine class's drawing: 300 ms,
    // well inside the second a picture may take, against estimates that
    // err on the high side.
    static constexpr double kLimit = 300e6;

    explicit MetafileBudget(double limit = kLimit) : left_(limit) {}

    bool exhausted() const { return left_ < 0; }

    // A stop reached counts as the budget spent.
    void stopWith(const DecodeStop &stop) { stop_ = stop; }
    // The picture is drawn into an image whose pixels shownToFull maps onto
    // the whole picture's, full: the work is charged as if drawn there.
    void chargeAsDrawnAt(const QTransform &shownToFull, const QRectF &full);

    // Each record read, drawn or not.
    bool record();
    // A shape about to be drawn by painter (its transform, pen and brush
    // set): its logical bounding box, its number of points and the length
    // of its outline in logical units.
    bool shape(const QPainter &painter, const QRectF &bounds, std::size_t points, double outline);
    // A bitmap of pixels pixels drawn over area pixels of the picture.
    bool bitmap(double pixels, double area);
    // Text of glyphs characters, each about pixels (of the image) high.
    bool text(std::size_t glyphs, double pixels);
    // A font made and matched against the system's, as each new face, size
    // or style needs (a face that is not installed costs a full search).
    bool font();
    // A boolean operation (intersection, union, difference) on paths of
    // elements elements in all, as clipping needs them.
    bool pathOperation(std::size_t elements);
    // A clip path of elements elements given to the painter, which
    // rasterizes it.
    bool clipPath(std::size_t elements);

private:
    bool charge(double work);

    double left_;
    DecodeStop stop_;
    QTransform shownToFull_;
    QRectF full_; // empty: not bounded
};

// The length of the lines through points, in their own units.
double PolylineLength(const QPolygonF &points);
// A path's points as the budget counts them (each curve flattened into
// several lines) and the length through its points, control points
// included (at least the length of its curves).
std::size_t PathPoints(const QPainterPath &path);
double PathOutline(const QPainterPath &path);
// The perimeter of a box, for shapes inside it.
inline double BoxOutline(const QRectF &box)
{
    return 2 * (box.width() + box.height());
}

} // namespace morvane
