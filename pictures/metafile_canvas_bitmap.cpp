// The canvas's bitmap drawing, kept apart from its shapes and text: the
// bitmap is drawn through the current mapping and clipping like a shape.
#include "pictures/canvas_geometry.h"
#include "pictures/metafile_canvas.h"

#include <cmath>

namespace morvane {

void MetafileCanvas::stretchBitmap(const QRectF &target, const QImage &bitmap, const QRectF &source)
{
    const QRectF part = source.normalized().intersected(QRectF(bitmap.rect()));
    if (bitmap.isNull() || part.isEmpty() || source.width() == 0 || source.height() == 0 || target.width() == 0
        || target.height() == 0)
        return;
    // Source pixels onto the target rectangle, then the logical units onto the picture.
    const QTransform sourceToTarget = QTransform::fromTranslate(-source.left(), -source.top())
                                      * QTransform::fromScale(target.width() / source.width(),
                                                              target.height() / source.height())
                                      * QTransform::fromTranslate(target.left(), target.top());
    const QTransform transform = sourceToTarget * logicalToImage();
    if (!Usable(transform))
        return;
    const QRectF shown = transform.mapRect(part).intersected(QRectF(image_.rect()));
    // Its decoding was charged by the record that holds it.
    if (shown.isEmpty() || !budget_.bitmap(0, shown.width() * shown.height()))
        return;
    applyClip();
    painter_.save();
    painter_.setTransform(transform);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, state_.smoothBitmaps);
    painter_.drawImage(part, bitmap, part);
    painter_.restore();
}

} // namespace morvane
