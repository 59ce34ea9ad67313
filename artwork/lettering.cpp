#include "artwork/lettering.h"

#include <QPainterPathStroker>
#include <QPolygonF>

namespace morvane {

namespace {

// The point at fractions (fx, fy) of box.
QPointF At(const QRectF &box, qreal fx, qreal fy)
{
    return {box.left() + fx * box.width(), box.top() + fy * box.height()};
}

QPolygonF Shape(const QRectF &box, std::initializer_list<std::pair<qreal, qreal>> fractions)
{
    QPolygonF shape;
    for (const auto &[fx, fy] : fractions)
        shape << At(box, fx, fy);
    return shape;
}

// The outline of centreline stroked width wide, to be filled.
QPainterPath Stroked(const QPainterPath &centreline, qreal width, Qt::PenJoinStyle join = Qt::MiterJoin)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(join);
    return stroker.createStroke(centreline);
}

// The centreline of a digit in a cell of width w and height h from (0, 0),
// for a stroke s wide.
QPainterPath DigitCentreline(QChar digit, qreal w, qreal h, qreal s)
{
    const qreal top = s / 2, bottom = h - s / 2;
    QPainterPath line;
    switch (digit.unicode()) {
    case '1':
        line.moveTo(0.16 * w, top + 0.24 * h);
        line.lineTo(0.6 * w, top);
        line.lineTo(0.6 * w, bottom);
        line.moveTo(0.08 * w, bottom);
        line.lineTo(0.98 * w, bottom);
        break;
    case '2': {
        const QRectF bowl(0.1 * w, top, 0.8 * w, 0.5 * h);
        line.arcMoveTo(bowl, 160);
        line.arcTo(bowl, 160, -200);
        line.lineTo(0.1 * w + s / 3, bottom);
        line.lineTo(0.96 * w, bottom);
        break;
    }
    case '3': {
        const qreal middle = 0.46 * h;
        const QRectF upper(0.14 * w, top, 0.72 * w, middle - top);
        const QRectF lower(0.08 * w, middle, 0.84 * w, bottom - middle);
        line.arcMoveTo(upper, 155);
        line.arcTo(upper, 155, -245);
        line.arcMoveTo(lower, 90);
        line.arcTo(lower, 90, -250);
        line.moveTo(0.36 * w, middle);
        line.lineTo(0.5 * w, middle);
        break;
    }
    }
    return line;
}

} // namespace

QPainterPath LetterX(const QRectF &box)
{
    // Two bars with level ends, crossing in the middle.
    const qreal end = 0.34;
    QPainterPath x;
    x.setFillRule(Qt::WindingFill);
    x.addPolygon(Shape(box, {{0, 0}, {end, 0}, {1, 1}, {1 - end, 1}}));
    x.closeSubpath();
    x.addPolygon(Shape(box, {{1 - end, 0}, {1, 0}, {end, 1}, {0, 1}}));
    x.closeSubpath();
    return x;
}

QPainterPath LetterA(const QRectF &box)
{
    // The legs with the bar between them, and the counter above the bar.
    QPainterPath a;
    a.addPolygon(Shape(box, {{0, 1},
                             {0.39, 0},
                             {0.61, 0},
                             {1, 1},
                             {0.79, 1},
                             {0.69, 0.73},
                             {0.31, 0.73},
                             {0.21, 1}}));
    a.closeSubpath();
    a.addPolygon(Shape(box, {{0.36, 0.59}, {0.64, 0.59}, {0.5, 0.2}}));
    a.closeSubpath();
    return a;
}

QPainterPath LetterI(const QRectF &box)
{
    // The dot above; the stem with a serif to the left at the top and a
    // foot across at the bottom.
    QPainterPath i;
    i.setFillRule(Qt::WindingFill);
    const qreal dot = 0.12 * box.height();
    i.addEllipse(At(box, 0.51, 0.12), dot, dot);
    i.addPolygon(Shape(box, {{0.0, 0.35},
                             {0.81, 0.35},
                             {0.81, 0.95},
                             {1.0, 0.95},
                             {1.0, 1.0},
                             {0.0, 1.0},
                             {0.0, 0.95},
                             {0.23, 0.95},
                             {0.23, 0.4},
                             {0.0, 0.4}}));
    i.closeSubpath();
    return i;
}

QPainterPath EuroSign(QPointF centre, qreal height)
{
    // A C open to the right, with two bars reaching out to the left of it.
    const qreal u = height / 19;
    const qreal stroke = 2.3 * u;
    const QPointF ring = centre + QPointF(1.1 * u, 0);
    const QRectF middle(ring.x() - 3.75 * u, ring.y() - 5.6 * u, 7.5 * u, 11.2 * u);
    QPainterPath c;
    c.arcMoveTo(middle, 47);
    c.arcTo(middle, 47, 266);
    QPainterPath euro = Stroked(c, stroke);
    euro.setFillRule(Qt::WindingFill);
    const qreal left = centre.x() - 4.95 * u, right = centre.x() + 1.8 * u;
    euro.addRect(QRectF(QPointF(left, centre.y() - 2.4 * u), QPointF(right, centre.y() - 0.9 * u)));
    euro.addRect(QRectF(QPointF(left, centre.y() + 0.4 * u), QPointF(right - 0.6 * u, centre.y() + 1.9 * u)));
    return euro;
}

QPainterPath Digits(QStringView digits, QPointF centre, qreal height)
{
    const qreal width = 0.68 * height, gap = 0.18 * height, stroke = 0.2 * height;
    const qreal total = digits.size() * width + (digits.size() - 1) * gap;
    QPainterPath shapes;
    shapes.setFillRule(Qt::WindingFill);
    qreal left = centre.x() - total / 2;
    for (QChar digit : digits) {
        const QPainterPath line =
            DigitCentreline(digit, width, height, stroke).translated(left, centre.y() - height / 2);
        shapes.addPath(Stroked(line, stroke));
        left += width + gap;
    }
    return shapes;
}

} // namespace morvane
