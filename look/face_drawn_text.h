// A widget's one line of text in the widget's font. Given another font already
// in use (the "drawn" font), it is measured and drawn through that font's face
// at the widget's size (see RawTextLine), which spares Qt the font match of a
// new size. Otherwise it goes through QFontMetrics and QPainter::drawText():
// also where the face does not set the text as Qt's layout does in the drawn
// font, and at any device pixel ratio where the resized face draws nothing.
#pragma once

#include "look/raw_text_line.h"

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>

class QEvent;
class QPainter;
class QRect;
class QWidget;

namespace morvane {

class FaceDrawnText {
public:
    // `owner` is the widget the text belongs to; its font is the one drawn.
    explicit FaceDrawnText(QWidget *owner) : owner_(owner) {}

    const QString &text() const { return text_; }
    // Cheap when nothing changed.
    void setText(const QString &text);

    // Gives the owner `font`, its text drawn through the face of `drawn`.
    void setFontThroughFaceOf(const QFont &font, const QFont &drawn);

    // QFontMetrics::horizontalAdvance() and height() of the text.
    QSize size() const;

    // Draws as QPainter::drawText(rect, alignment, text) draws one line, in
    // the painter's pen.
    void draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment) const;

    // For the owner's changeEvent(): true for a font change, once the text
    // follows the new font.
    bool followFont(const QEvent &event);

private:
    void takeOwnersFont();
    void updateLine() const;
    bool usesFace() const;
    bool faceDrawsAt(qreal ratio) const;

    QWidget *owner_;
    QString text_;
    std::optional<QFont> drawn_;
    QFont font_;
    // The drawn font's face at its own size, for the check against Qt's
    // layout; taken when first needed.
    mutable QRawFont drawnFace_;
    QRawFont face_;
    // The text set through the face, made when first measured or drawn.
    mutable RawTextLine line_;
    mutable bool faceSetsText_ = false;
    mutable bool lineIsCurrent_ = false;
    // Whether the face draws the line, by device pixel ratio, as found.
    mutable QList<std::pair<qreal, bool>> drawsAt_;
};

} // namespace morvane
