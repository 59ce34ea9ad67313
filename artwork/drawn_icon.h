// The one icon engine of the program's own pictures: each picture is drawn
// in code, as paths, when it is first shown, at the device pixel ratio of the
// screen it is shown on and for the button face colour of the palette.
#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace morvane {

// Draws a picture in device-independent pixels from (0, 0), for a button
// face of colour face (pictures whose colours are fixed ignore it).
using ArtDrawing = std::function<void(QPainter &painter, const QColor &face)>;

// The face the application's buttons have: the palette's button colour.
QColor ButtonFace();

// A transparent pixmap of size device-independent pixels drawn at ratio (its
// devicePixelRatio), antialiased; at ratio 1 one pixel a point.
QPixmap DrawnPixmap(const QSize &size, qreal ratio, const QColor &face, const ArtDrawing &draw);

// An icon of one picture of that size. Nothing is drawn until it is painted
// or asked for a pixmap, so a window that never shows never draws it; it is
// drawn anew for each device pixel ratio and each button face colour asked
// for, so it stays sharp on a scaled screen and readable after the palette
// changes.
QIcon DrawnIcon(const QSize &size, ArtDrawing draw);

// A square picture drawn on a grid x grid square and scaled to each side it
// is asked for; it offers sides (the sizes a window manager is given) and is
// named name for a host that looks icons up in the desktop's theme.
QIcon ScalableDrawnIcon(int grid, QList<int> sides, ArtDrawing draw, QString name = {});

} // namespace morvane
