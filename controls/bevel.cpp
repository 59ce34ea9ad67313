/*
 * Draws a one-pixel frame in two colours along the inside edge of a rectangle. The palette form
 * picks light and dark by the bevel's kind and hands them to the colour form.
 */
#include "controls/bevel.h"

#include <QPainter>
#include <QPalette>

namespace morvane {

void DrawBevel(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight,
               BevelEnds ends)
{
    const int shorten = ends == BevelEnds::ShortTopLeft ? 1 : 0;
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(left, top, right - shorten, top);
    painter.drawLine(left, top, left, bottom - shorten);
    // Drawn last and over the full length, so the top-right and bottom-left corner pixels take
    // this colour.
    painter.setPen(bottomRight);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);
}

void DrawBevel(QPainter &painter, const QRect &rect, Bevel bevel, const QPalette &palette)
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    if (bevel == Bevel::Raised)
        DrawBevel(painter, rect, light, dark);
    else
        DrawBevel(painter, rect, dark, light);
}

} // namespace morvane
