// One line of text drawn through a QRawFont, measured and placed exactly as
// QFontMetrics and QPainter::drawText() would measure and place it in the
// font the raw font was made from.
//
// Its use is the face of a font already drawn, copied at another size
// (FaceAtSizeOf). Qt resolves each new size of a font through fontconfig, a
// substitution and a match, the dearest step of loading a font; a copy keeps
// the face and the settings fontconfig chose for it.
//
// The glyphs go by their advances with the face's kerning applied: no
// ligatures, other shaping or fallback fonts. It is for texts the face sets
// glyph by glyph, such as digits; the tests hold each caption drawn this way
// to Qt's own layout.
#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

class QPainter;

namespace morvane {

// `wanted` through the face of `drawn` when both name the same families,
// weight and style; otherwise `wanted`'s own face.
QRawFont FaceAtSizeOf(const QFont &drawn, const QFont &wanted);

class RawTextLine {
public:
    // With kerning, the face's kerning table is read (once a face): worth it
    // only for a text that kerns.
    enum class Kerning { Off, On };

    RawTextLine() = default;
    RawTextLine(const QRawFont &face, const QString &text, Kerning kerning = Kerning::On);

    // QFontMetrics::horizontalAdvance() and height() of the text.
    int width() const;
    int height() const;

    // Draws as QPainter::drawText(rect, alignment, text) draws one line:
    // clipped to `rect` where the line's box does not fit in it.
    void draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment) const;

    // True when the face puts ink on a device of this pixel ratio for a glyph
    // of the line (or the line has none to draw). Some Qt versions draw
    // nothing for a resized face above a size in device pixels; this asks the
    // paint engine itself rather than guessing from the version.
    bool drawsAt(qreal devicePixelRatio) const;

    // True when Qt's own layout of `text` in `font` (the font the face was
    // made from) sets the same glyphs at the same advances. A font whose
    // kerning Qt rounds otherwise in one path than the other, or a text that
    // needs shaping or another font, is not set alike.
    bool setsAsLayoutIn(const QFont &font, const QString &text) const;

private:
    // Lengths in 1/64 pixel, as Qt's text layout keeps them.
    int lineHeight() const { return ascent_ + descent_; }

    QRawFont face_;
    QList<quint32> glyphs_;
    QList<int> advances_;
    int textAdvance_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
};

} // namespace morvane
