// The one-pixel bevel every framed control draws: light over shadow looks
// raised, shadow over light looks lowered.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

namespace morvane {

enum class Bevel { None, Raised, Lowered };

// Where the top and left edges end. Full: at the rectangle's corners.
// ShortTopLeft: one pixel before the top-right and bottom-left corners, as the
// year view draws its frames.
enum class BevelEnds { Full, ShortTopLeft };

// A horizontal or vertical line one pixel wide, both ends included, as
// QPainter::drawLine draws it with a one-pixel pen of that colour.
void DrawPixelLine(QPainter &painter, const QPoint &from, const QPoint &to, const QColor &color);

// The outline of rect (inclusive) in one colour, as QPainter::drawRect draws
// it with a one-pixel pen and no brush.
void DrawPixelFrame(QPainter &painter, const QRect &rect, const QColor &color);

// Draws the edges of rect (inclusive): topLeft on the top row and left column,
// then bottomRight on the bottom row and right column, which so take the
// top-right and bottom-left corners.
void DrawBevel(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight,
               BevelEnds ends = BevelEnds::Full);

// The same with the palette's Light and Dark shades; None draws nothing.
void DrawBevel(QPainter &painter, const QRect &rect, Bevel bevel, const QPalette &palette);

} // namespace morvane
