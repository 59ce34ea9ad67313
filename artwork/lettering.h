// The letters and signs of the program's pictures, built as paths: drawn
// without looking up a font, they look the same with any font set and at
// any scale. Each fills the box or height it is given.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringView>

namespace morvane {

// A bold sans-serif "x" filling box.
QPainterPath LetterX(const QRectF &box);

// A sans-serif capital "A" of plain weight filling box.
QPainterPath LetterA(const QRectF &box);

// A bold serif "i", its dot included, filling box.
QPainterPath LetterI(const QRectF &box);

// A bold euro sign centred on centre, height high.
QPainterPath EuroSign(QPointF centre, qreal height);

// Bold digits centred on centre, each height high: 1, 2 and 3 only (the
// calendar icons' "31" and "12"); any other digit is left blank.
QPainterPath Digits(QStringView digits, QPointF centre, qreal height);

} // namespace morvane
