// Pictures drawn in code, drawn again at the device pixel ratio of the screen
// they are shown on, so a scaled screen shows them sharp.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <functional>

class QPainter;

namespace morvane {

// Draws a picture in device-independent pixels from (0, 0).
using PictureDrawing = std::function<void(QPainter &)>;

// A transparent pixmap of size device-independent pixels drawn at ratio (its
// devicePixelRatio); at ratio 1 one pixel a point.
QPixmap DrawnPixmap(const QSize &size, qreal ratio, const PictureDrawing &draw);

// The picture ready-made at ratio 1, or a null pixmap to draw it.
using PictureAtRatioOne = std::function<QPixmap()>;

// An icon of that size drawn when it is first shown (a window is built and on
// screen without waiting for the fonts of a picture's lettering) and drawn
// anew for each device pixel ratio it is asked for; at ratio 1 it takes
// atRatioOne's picture where there is one.
QIcon DrawnIcon(const QSize &size, PictureDrawing draw, PictureAtRatioOne atRatioOne = {});

} // namespace morvane
