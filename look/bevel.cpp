#include "look/bevel.h"

#include "look/whole_pixels.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace morvane {

namespace {

// True when the painter puts each logical pixel on one device pixel: then a
// one-pixel line covers exactly the pixels of a one-pixel-wide rectangle,
// which the raster engine fills many times faster than it strokes a line.
// Under a scale (a HiDPI screen) or antialiasing the two cover different
// device pixels, so lines are kept there.
bool OnWholePixels(const QPainter &painter)
{
    return !painter.testRenderHint(QPainter::Antialiasing) && IsWholePixelTranslation(painter.deviceTransform());
}

} // namespace

void DrawPixelLine(QPainter &painter, const QPoint &from, const QPoint &to, const QColor &color)
{
    if (OnWholePixels(painter) && (from.x() == to.x() || from.y() == to.y()))
        painter.fillRect(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                               QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))),
                         color);
    else {
        painter.setPen(color);
        painter.drawLine(from, to);
    }
}

void DrawPixelFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (OnWholePixels(painter))
        DrawBevel(painter, rect, color, color);
    else {
        painter.setPen(color);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(rect.topLeft(), rect.size() - QSize(1, 1)));
    }
}

void DrawBevel(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight,
               BevelEnds ends)
{
    const int shorten = ends == BevelEnds::ShortTopLeft ? 1 : 0;
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    DrawPixelLine(painter, {left, top}, {right - shorten, top}, topLeft);
    DrawPixelLine(painter, {left, top}, {left, bottom - shorten}, topLeft);
    DrawPixelLine(painter, {left, bottom}, {right, bottom}, bottomRight);
    DrawPixelLine(painter, {right, top}, {right, bottom}, bottomRight);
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
