/*
 * Draws small pictures from paths and shapes and hands them out as icons. ButtonArtIcon gives
 * DrawnIcon a size and a callback; when the callback runs, it receives the button face colour, and
 * PaintButtonArt passes that on to the helper for the picture. The helpers use fixed coordinates
 * laid out for the size in ButtonArtSize, so the two must change together. Pen and brush carry
 * over from one helper to the next.
 */
#include "artwork/button_art.h"

#include "artwork/drawn_icon.h"
#include "artwork/lettering.h"
#include "look/fixed_colours.h"
#include "look/readable_colour.h"

#include <QPainter>
#include <QPainterPath>

namespace morvane {

namespace {

const QColor kGold(0xD4, 0xA0, 0x17);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kOutline(0x40, 0x40, 0x40);

// The strokes, outlines and signs that give a picture its shape are drawn
// ReadableOn the button face: their own colour on a light face, lightened on
// a dark one.

void DrawSquareRoot(QPainter &p, const QColor &face)
{
    QPainterPath sign;
    sign.moveTo(2, 14);
    sign.lineTo(6, 12);
    sign.lineTo(11, 22);
    sign.lineTo(17, 2);
    sign.lineTo(32, 2);
    p.setPen(QPen(ReadableOn(Qt::black, face), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sign);
    // Sits under the bar of the root sign, which runs at y = 2 from x = 17 to 32.
    p.fillPath(LetterX(QRectF(QPointF(20.6, 11.6), QPointF(28.3, 18.9))), ReadableOn(colours::kNavy, face));
}

void DrawCoin(QPainter &p, const QRectF &r, const QColor &face)
{
    p.setPen(QPen(ReadableOn(QColor(0x80, 0x60, 0x00), face), 1.2));
    p.setBrush(kGold);
    p.drawEllipse(r);
    // Cleared so that the inner ring is only a line; a coin 13 wide gets a ring 8 wide.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
}

void DrawEuroSign(QPainter &p, const QRectF &r, const QColor &face)
{
    p.fillPath(EuroSign(r.center(), r.height()), ReadableOn(colours::kBlue, face));
}

void DrawArrow(QPainter &p, QPointF from, QPointF to, const QColor &face)
{
    const QColor green = ReadableOn(kGreen, face);
    p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Points from the tip back along the shaft. For an arrow from x = 8 to 26 it is -1, so the
    // head's base lies at x = 21 and its tip at 26.
    const qreal dir = to.x() > from.x() ? -1 : 1;
    QPolygonF head;
    head << to << QPointF(to.x() + dir * 5, to.y() - 4) << QPointF(to.x() + dir * 5, to.y() + 4);
    p.setBrush(green);
    // No pen, or the thick round stroke of the shaft would swell the head.
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void DrawConversion(QPainter &p, bool toEuro, const QColor &face)
{
    const QRectF coin(1, 9, 13, 13);
    const QRectF euro(19, 6, 13, 19);
    if (toEuro) {
        DrawCoin(p, coin, face);
        DrawEuroSign(p, euro.translated(1, 0), face);
        DrawArrow(p, {8, 4}, {26, 4}, face);
    } else {
        // Widens the coin's place to x 0, y 6, 16 by 19. The sign is sized by height, so 19 keeps
        // it as large as in the other direction, and its centre stays at y = 15.5, level with the
        // coin.
        DrawEuroSign(p, coin.adjusted(-1, -3, 2, 3), face);
        DrawCoin(p, QRectF(18, 9, 13, 13), face);
        DrawArrow(p, {5, 4}, {24, 4}, face);
    }
}

void DrawOptions(QPainter &p, const QColor &face)
{
    p.setPen(QPen(ReadableOn(colours::kNavy, face), 1.5));
    p.setBrush(QColor(0x30, 0x60, 0xD0));
    p.drawEllipse(QRectF(2, 2, 22, 22));
    // Plain white, not adapted to the face, because the letter lies on the blue disc.
    p.fillPath(LetterI(QRectF(10.9, 6.45, 4.3, 11.95)), Qt::white);
}

void DrawKey(QPainter &p, const QColor &face)
{
    p.setPen(QPen(ReadableOn(kOutline, face), 1.2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRoundedRect(QRectF(2, 2, 22, 22), 4, 4);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRoundedRect(QRectF(5, 4, 16, 15), 3, 3);
    p.fillPath(LetterA(QRectF(9.4, 7.7, 7.2, 7.6)), Qt::black);
}

void DrawSheet(QPainter &p, const QRectF &r, const QColor &face)
{
    p.setPen(QPen(ReadableOn(kOutline, face), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Rules a line every 3 units and stops short of the bottom edge: a sheet from 1.5 to 13.5 gets
    // lines at 4.5, 7.5 and 10.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void DrawCopy(QPainter &p, const QColor &face)
{
    DrawSheet(p, QRectF(1.5, 1.5, 10, 12), face);
    // Drawn second so that its white fill covers the corner of the sheet behind.
    DrawSheet(p, QRectF(6.5, 5.5, 10, 12), face);
}

void DrawPaste(QPainter &p, const QColor &face)
{
    p.setPen(QPen(ReadableOn(QColor(0x60, 0x40, 0x10), face), 1));
    p.setBrush(QColor(0xC0, 0x90, 0x50));
    p.drawRect(QRectF(1.5, 2.5, 12, 14));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(4.5, 0.5, 6, 3));
    // Comes last, to lie over the board and overlap its lower right corner.
    DrawSheet(p, QRectF(7.5, 6.5, 9, 11), face);
}

void PaintButtonArt(QPainter &p, ButtonArt picture, const QColor &face)
{
    switch (picture) {
    case ButtonArt::None:
        break;
    case ButtonArt::SquareRoot:
        DrawSquareRoot(p, face);
        break;
    case ButtonArt::NationalToEuro:
        DrawConversion(p, true, face);
        break;
    case ButtonArt::EuroToNational:
        DrawConversion(p, false, face);
        break;
    case ButtonArt::Options:
        DrawOptions(p, face);
        break;
    case ButtonArt::KeyHelp:
        DrawKey(p, face);
        break;
    case ButtonArt::Copy:
        DrawCopy(p, face);
        break;
    case ButtonArt::Paste:
        DrawPaste(p, face);
        break;
    }
}

} // namespace

QSize ButtonArtSize(ButtonArt picture)
{
    switch (picture) {
    case ButtonArt::None:
        break;
    case ButtonArt::SquareRoot:
    case ButtonArt::NationalToEuro:
    case ButtonArt::EuroToNational:
        return {34, 26};
    case ButtonArt::Options:
    case ButtonArt::KeyHelp:
        return {26, 26};
    case ButtonArt::Copy:
    case ButtonArt::Paste:
        return {18, 18};
    }
    // Reached for None: a default QSize, which is invalid rather than 0 by 0.
    return {};
}

QIcon ButtonArtIcon(ButtonArt picture)
{
    // Returns a null icon before that invalid size can reach DrawnIcon.
    if (picture == ButtonArt::None)
        return {};
    // The picture is captured by value because the icon draws after this function has returned.
    return DrawnIcon(ButtonArtSize(picture),
                     [picture](QPainter &p, const QColor &face) { PaintButtonArt(p, picture, face); });
}

} // namespace morvane
