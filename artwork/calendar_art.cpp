#include "artwork/calendar_art.h"

#include "artwork/drawn_icon.h"
#include "artwork/lettering.h"
#include "look/fixed_colours.h"
#include "look/readable_colour.h"

#include <QPainter>
#include <QPainterPath>

namespace morvane {

namespace {

constexpr int kGlyphSize = 25;

// A triangle pointing left with its tip at tipX, its base width wide.
QPainterPath LeftTriangle(qreal tipX, qreal wide)
{
    QPainterPath path;
    path.moveTo(tipX, 12.5);
    path.lineTo(tipX + wide, 3.5);
    path.lineTo(tipX + wide, 21.5);
    path.closeSubpath();
    return path;
}

void DrawCalendarPage(QPainter &painter, const QColor &band, QStringView mark)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 4.5, 27, 25));
    painter.setBrush(band);
    painter.drawRect(QRectF(2.5, 4.5, 27, 7));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(9, 4.5), 1.5, 1.5);
    painter.drawEllipse(QPointF(23, 4.5), 1.5, 1.5);
    painter.fillPath(Digits(mark, QPointF(16, 19.8), 9.8), band.darker(150));
}

// A window icon: fixed colours whatever the palette.
QIcon CalendarIcon(const QColor &band, QStringView mark)
{
    return ScalableDrawnIcon(32, {32}, [band, mark](QPainter &painter, const QColor &) {
        DrawCalendarPage(painter, band, mark);
    });
}

void PaintTriangles(QPainter &painter, GlyphDirection direction, int triangles, const QColor &face)
{
    if (direction == GlyphDirection::Right) {
        // Mirror the left-pointing picture.
        painter.translate(kGlyphSize, 0);
        painter.scale(-1, 1);
    }
    QPainterPath shape;
    if (triangles == 1) {
        shape = LeftTriangle(5, 14);
    } else {
        shape = LeftTriangle(2.5, 9.5);
        shape.addPath(LeftTriangle(12.5, 9.5));
    }
    // Wide blue stroke, narrower green stroke, black inside: a green outline
    // with a blue edge around it, the edge lightened where the face is dark.
    painter.strokePath(shape, QPen(ReadableOn(colours::kBlue, face), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(shape, QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(shape, Qt::black);
}

} // namespace

QIcon TriangleIcon(GlyphDirection direction, int triangles)
{
    return DrawnIcon(QSize(kGlyphSize, kGlyphSize),
                     [=](QPainter &painter, const QColor &face) { PaintTriangles(painter, direction, triangles, face); });
}

QIcon MonthlyCalendarIcon()
{
    return CalendarIcon(QColor(0, 128, 0), u"31");
}

QIcon AnnualCalendarIcon()
{
    return CalendarIcon(QColor(128, 0, 128), u"12");
}

} // namespace morvane
