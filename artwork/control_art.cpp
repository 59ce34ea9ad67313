#include "artwork/control_art.h"

#include "artwork/drawn_icon.h"
#include "look/readable_colour.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace morvane {

namespace {

// Every picture is drawn on a 32 x 32 grid, scaled to the size asked for.
constexpr int kGrid = 32;

// The outlines of the pictures on buttons are lightened where the face is dark.
QPen Outline(const QColor &colour, qreal width, const QColor &face)
{
    return QPen(ReadableOn(colour, face), width);
}

// The wrench's head around (0, 0): a disc of radius 6 with the open jaw cut
// from its top, 4 wide from x = -1.5 and down to y = 0.5.
QPainterPath WrenchHead()
{
    constexpr qreal kRadius = 6, kLeft = -1.5, kRight = 2.5, kBottom = 0.5;
    const QRectF disc(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius);
    // Angles counter-clockwise from three o'clock, with y up.
    const qreal right = qRadiansToDegrees(std::atan2(std::sqrt(kRadius * kRadius - kRight * kRight), kRight));
    const qreal left = qRadiansToDegrees(std::atan2(std::sqrt(kRadius * kRadius - kLeft * kLeft), kLeft));
    QPainterPath head;
    head.arcMoveTo(disc, left);
    head.lineTo(kLeft, kBottom);
    head.lineTo(kRight, kBottom);
    head.arcTo(disc, right, -(360 - (left - right)));
    head.closeSubpath();
    return head;
}

void DrawCalendarGrid(QPainter &p, QRectF area, int columns, int rows)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    const qreal w = area.width() / columns;
    const qreal h = area.height() / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p.drawRect(QRectF(area.left() + c * w + 0.5, area.top() + r * h + 0.5, w - 1.2, h - 1.2));
}

void DrawCalculator(QPainter &p, const QColor &face)
{
    p.setPen(Outline(QColor(40, 40, 40), 1.2, face));
    p.setBrush(QColor(180, 180, 175));
    p.drawRoundedRect(QRectF(6, 2, 20, 28), 2.5, 2.5);
    p.setBrush(QColor(150, 200, 150));
    p.drawRect(QRectF(9, 5, 14, 6));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 3 && col == 2;
            p.setBrush(equals ? QColor(200, 60, 40) : QColor(70, 70, 80));
            p.drawRect(QRectF(9 + col * 5, 14 + row * 4, 3.6, 2.8));
        }
    }
}

void DrawWallCalendar(QPainter &p, const QColor &face)
{
    p.setPen(Outline(QColor(40, 40, 40), 1, face));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 5, 24, 24));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(4, 5, 24, 7));
    DrawCalendarGrid(p, QRectF(6, 14, 20, 13), 5, 4);
    p.setPen(Outline(QColor(60, 60, 60), 1.6, face));
    p.drawLine(QPointF(10, 2.5), QPointF(10, 8));
    p.drawLine(QPointF(22, 2.5), QPointF(22, 8));
}

void DrawDeskCalendar(QPainter &p, const QColor &face)
{
    // The stand, then two pages leaning back from the middle ring.
    p.setPen(Outline(QColor(40, 40, 40), 1, face));
    p.setBrush(QColor(120, 80, 40));
    p.drawPolygon(QPolygonF({QPointF(2, 27), QPointF(30, 27), QPointF(28, 30), QPointF(4, 30)}));
    p.setBrush(Qt::white);
    const QPolygonF left({QPointF(4, 26), QPointF(15.5, 26), QPointF(15.5, 6), QPointF(6, 8)});
    const QPolygonF right({QPointF(16.5, 26), QPointF(28, 26), QPointF(26, 8), QPointF(16.5, 6)});
    p.drawPolygon(left);
    p.drawPolygon(right);
    p.setBrush(QColor(30, 70, 160));
    p.drawRect(QRectF(7, 9, 7.5, 3.5));
    p.drawRect(QRectF(17.5, 9, 7.5, 3.5));
    DrawCalendarGrid(p, QRectF(6.5, 14, 8.5, 10), 3, 3);
    DrawCalendarGrid(p, QRectF(17.5, 14, 8.5, 10), 3, 3);
    p.setPen(Outline(QColor(70, 70, 70), 1.4, face));
    for (qreal y : {8.0, 13.0, 18.0, 23.0})
        p.drawLine(QPointF(16, y), QPointF(16, y + 2));
}

// Draws shape outlined and filled with fill, turned 45 degrees about (0, 0)
// and moved to at.
void DrawTurned(QPainter &p, QPointF at, const QColor &fill, const QPainterPath &shape)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(fill);
    p.save();
    p.translate(at);
    p.rotate(45);
    p.drawPath(shape);
    p.restore();
}

void DrawTools(QPainter &p, const QColor &)
{
    // Screwdriver: a yellow handle and a steel blade.
    p.setPen(QPen(QColor(150, 150, 160), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(27, 27));
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-7, -3, 13, 6), 2, 2);
    DrawTurned(p, QPointF(10, 10), QColor(230, 190, 30), handle);
    // Wrench: a bar with an open jaw at the top right.
    p.setPen(QPen(QColor(60, 60, 70), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 26), QPointF(21, 11));
    DrawTurned(p, QPointF(23.5, 8.5), QColor(120, 120, 135), WrenchHead());
}

} // namespace

QIcon CalculatorArt()
{
    return ScalableDrawnIcon(kGrid, {kGrid}, DrawCalculator);
}

QIcon WallCalendarArt()
{
    return ScalableDrawnIcon(kGrid, {kGrid}, DrawWallCalendar);
}

QIcon DeskCalendarArt()
{
    return ScalableDrawnIcon(kGrid, {kGrid}, DrawDeskCalendar);
}

QIcon ToolsIcon()
{
    return ScalableDrawnIcon(kGrid, {16, 24, kGrid}, DrawTools);
}

} // namespace morvane
