/*
 * Paints the calculator's button pictures with QPainter, in coordinates laid out for the fixed
 * canvas that ButtonPictureSize gives each one. PaintButtonPicture chooses the drawing, and the
 * two public makers pass it as a callback to the helpers that build an icon or a pixmap. The icon
 * also gets the compiled-in pixels as a second source. A changed size therefore touches the
 * drawing and those pixels alike.
 */
#include "calculator/button_pictures.h"

#include "calculator/button_picture_pixels.h"
#include "controls/drawn_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace morvane {

namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGold(0xD4, 0xA0, 0x17);
const QColor kGreen(0x00, 0x80, 0x00);

// Expects a painter without a brush: drawPath would otherwise fill the open sign.
void DrawSquareRoot(QPainter &p)
{
    QPainterPath sign;
    sign.moveTo(2, 14);
    sign.lineTo(6, 12);
    sign.lineTo(11, 22);
    sign.lineTo(17, 2);
    sign.lineTo(32, 2);
    // Half the pen's width lies outside the path: the bar at y 2 reaches up to 0.75 and its round
    // end at x 32 to 33.25, still inside the 34 by 26 canvas.
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sign);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kNavy);
    p.drawText(QRect(17, 5, 15, 18), Qt::AlignCenter, QStringLiteral("x"));
}

void DrawCoin(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.2));
    p.setBrush(kGold);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
}

// The font's pixel size is the height of r cut to a whole number, so r sets both place and size.
void DrawEuroSign(QPainter &p, const QRectF &r)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(r.height()));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::blue);
    p.drawText(r, Qt::AlignCenter, QString(QChar(0x20AC)));
}

// Meant for level arrows: the head's corners lie 4 above and below the tip, whatever the slope. It
// leaves the painter with no pen, so whatever is drawn next must set one.
void DrawArrow(QPainter &p, QPointF from, QPointF to)
{
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Points from the tip back to the tail. For {8, 4} to {26, 4} it is -1, which puts the head's
    // corners at (21, 0) and (21, 8).
    const qreal dir = to.x() > from.x() ? -1 : 1;
    QPolygonF head;
    head << to << QPointF(to.x() + dir * 5, to.y() - 4) << QPointF(to.x() + dir * 5, to.y() + 4);
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void DrawConversion(QPainter &p, bool toEuro)
{
    const QRectF coin(1, 9, 13, 13);
    const QRectF euro(19, 6, 13, 19);
    if (toEuro) {
        DrawCoin(p, coin);
        DrawEuroSign(p, euro.translated(1, 0));
        DrawArrow(p, {8, 4}, {26, 4});
    } else {
        // Grows the coin's place to 16 by 19 at (0, 6), so the sign gets the same 19-pixel font as
        // in the other direction.
        DrawEuroSign(p, coin.adjusted(-1, -3, 2, 3));
        DrawCoin(p, QRectF(18, 9, 13, 13));
        DrawArrow(p, {5, 4}, {24, 4});
    }
}

void DrawOptions(QPainter &p)
{
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(0x30, 0x60, 0xD0));
    p.drawEllipse(QRectF(2, 2, 22, 22));
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, 22, 22), Qt::AlignCenter, QStringLiteral("i"));
}

void DrawKey(QPainter &p)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRoundedRect(QRectF(2, 2, 22, 22), 4, 4);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    // The face sits 2 below the key's top but 5 above its bottom, which makes the key look raised.
    p.drawRoundedRect(QRectF(5, 4, 16, 15), 3, 3);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(5, 4, 16, 15), Qt::AlignCenter, QStringLiteral("A"));
}

// Edges at half coordinates let the 1-wide pen cover whole pixels at ratio 1, so antialiasing does
// not blur them.
void DrawSheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Stops short of the bottom edge: a sheet from 1.5 to 13.5 gets lines at 4.5, 7.5 and 10.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void DrawCopy(QPainter &p)
{
    DrawSheet(p, QRectF(1.5, 1.5, 10, 12));
    // Drawn second, so its white fill hides the overlapped part of the first sheet.
    DrawSheet(p, QRectF(6.5, 5.5, 10, 12));
}

void DrawPaste(QPainter &p)
{
    p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
    p.setBrush(QColor(0xC0, 0x90, 0x50));
    p.drawRect(QRectF(1.5, 2.5, 12, 14));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(4.5, 0.5, 6, 3));
    DrawSheet(p, QRectF(7.5, 6.5, 9, 11));
}

void PaintButtonPicture(QPainter &p, ButtonPicture picture)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case ButtonPicture::None:
        break;
    case ButtonPicture::SquareRoot:
        DrawSquareRoot(p);
        break;
    case ButtonPicture::NationalToEuro:
        DrawConversion(p, true);
        break;
    case ButtonPicture::EuroToNational:
        DrawConversion(p, false);
        break;
    case ButtonPicture::Options:
        DrawOptions(p);
        break;
    case ButtonPicture::KeyHelp:
        DrawKey(p);
        break;
    case ButtonPicture::Copy:
        DrawCopy(p);
        break;
    case ButtonPicture::Paste:
        DrawPaste(p);
        break;
    }
}

} // namespace

QSize ButtonPictureSize(ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::None:
        break;
    case ButtonPicture::SquareRoot:
    case ButtonPicture::NationalToEuro:
    case ButtonPicture::EuroToNational:
        return {34, 26};
    case ButtonPicture::Options:
    case ButtonPicture::KeyHelp:
        return {26, 26};
    case ButtonPicture::Copy:
    case ButtonPicture::Paste:
        return {18, 18};
    }
    // An invalid QSize, not 0 by 0; the makers below return before asking for it.
    return {};
}

// The callbacks capture the picture by value because they can run after this function has
// returned.
QIcon ButtonPictureIcon(ButtonPicture picture)
{
    if (picture == ButtonPicture::None)
        return {};
    // At ratio 1 the compiled-in pixels: the same picture without drawing it.
    return DrawnIcon(
        ButtonPictureSize(picture), [picture](QPainter &p) { PaintButtonPicture(p, picture); },
        [picture] { return CompiledButtonPicture(picture); });
}

// Paints even at ratio 1, without using the compiled-in pixels.
QPixmap DrawButtonPicture(ButtonPicture picture, qreal ratio)
{
    if (picture == ButtonPicture::None)
        return {};
    return DrawnPixmap(ButtonPictureSize(picture), ratio, [picture](QPainter &p) { PaintButtonPicture(p, picture); });
}

} // namespace morvane
