/*
 * Sets one line of text straight through a QRawFont. The constructor turns the text into glyph
 * indexes and advances in 1/64 pixel, and measuring, checking and drawing all work from those, so
 * they agree with each other. The glyph lookup does no shaping, so setsAsLayoutIn compares the
 * result with a real QTextLayout, and drawsAt renders a glyph to see whether the face leaves any
 * ink. FaceDrawnText asks both before it calls draw.
 */
#include "look/raw_text_line.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace morvane {

namespace {

// Qt's text layout turns a coordinate into 1/64 pixel by cutting toward zero.
int ToFixed(qreal pixels)
{
    return int(pixels * 64);
}

qreal ToPixels(int fixed)
{
    return fixed / 64.0;
}

// Size is left out, as FaceAtSizeOf sets that itself.
bool SameFace(const QFont &a, const QFont &b)
{
    return a.families() == b.families() && a.weight() == b.weight() && a.style() == b.style()
           && a.stretch() == b.stretch() && a.styleStrategy() == b.styleStrategy()
           && a.hintingPreference() == b.hintingPreference();
}

} // namespace

QRawFont FaceAtSizeOf(const QFont &drawn, const QFont &wanted)
{
    // A font sized in points has a pixelSize of -1, so it takes the ordinary font match too.
    if (!SameFace(drawn, wanted) || wanted.pixelSize() <= 0)
        return QRawFont::fromFont(wanted);
    QRawFont face = QRawFont::fromFont(drawn);
    if (face.pixelSize() != wanted.pixelSize())
        face.setPixelSize(wanted.pixelSize());
    return face;
}

RawTextLine::RawTextLine(const QRawFont &face, const QString &text, Kerning kerning)
    : face_(face), glyphs_(face.glyphIndexesForString(text))
{
    ascent_ = ToFixed(face.ascent());
    descent_ = ToFixed(face.descent());
    const QList<QPointF> advances = face.advancesForGlyphIndexes(
        glyphs_, kerning == Kerning::On ? QRawFont::KernedAdvances : QRawFont::SeparateAdvances);
    advances_.reserve(advances.size());
    for (const QPointF &advance : advances) {
        advances_.append(ToFixed(advance.x()));
        textAdvance_ += advances_.last();
    }
}

// Adding 32, half of 64, rounds to the nearest pixel: an advance of 1000 (15.625 pixels) gives
// 1032 >> 6 = 16.
int RawTextLine::width() const
{
    return (textAdvance_ + 32) >> 6;
}

// With an ascent of 665 and a descent of 153 this gives 10 + 2 = 12, where rounding their sum,
// 818, would give 13.
int RawTextLine::height() const
{
    // QFontMetrics rounds the ascent and the descent each on its own.
    return ((ascent_ + 32) >> 6) + ((descent_ + 32) >> 6);
}

bool RawTextLine::drawsAt(qreal devicePixelRatio) const
{
    if (!face_.isValid())
        return false;
    const auto inked = std::find_if(glyphs_.cbegin(), glyphs_.cend(),
                                    [this](quint32 glyph) { return !face_.boundingRect(glyph).isEmpty(); });
    // Blank or empty text has no ink to lose, so it counts as drawn.
    if (inked == glyphs_.cend())
        return true;
    // The glyph alone on a transparent image of the device's ratio, drawn by
    // the same raster engine that paints the widgets.
    const QRectF ink = face_.boundingRect(*inked);
    QImage image((ink.size() * devicePixelRatio).toSize() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(face_);
    run.setGlyphIndexes({*inked});
    // Puts the ink's corner two device pixels in from the image's edge. At ratio 2, ink of 5 by 7
    // makes a 14 by 18 image with the glyph starting at pixel 2.
    run.setPositions({QPointF(2, 2) / devicePixelRatio - ink.topLeft()});
    QPainter painter(&image);
    painter.drawGlyphRun(QPointF(), run);
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return true;
    }
    return false;
}

bool RawTextLine::setsAsLayoutIn(const QFont &font, const QString &text) const
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return glyphs_.isEmpty();
    // More than one run means the layout split the text, for instance over a fallback font. Equal
    // glyph lists also keep the index into advances_ below in range.
    if (runs.size() != 1 || runs.first().glyphIndexes() != glyphs_)
        return false;
    const QList<QPointF> positions = runs.first().positions();
    int x = ToFixed(positions.first().x());
    for (qsizetype i = 0; i < positions.size(); ++i) {
        // Compared in whole 1/64 pixels, with no tolerance: one glyph off by a single unit rejects
        // the line. The last glyph's advance is never compared, as no position follows it.
        if (ToFixed(positions[i].x()) != x)
            return false;
        x += advances_[i];
    }
    return true;
}

void RawTextLine::draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment) const
{
    if (glyphs_.isEmpty())
        return;
    // Alignment uses the unrounded advance, not width(), so a centred line may start between
    // pixels.
    const qreal advance = ToPixels(textAdvance_);
    const qreal height = ToPixels(lineHeight());
    qreal dx = 0;
    if (alignment & Qt::AlignRight)
        dx = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        dx = (rect.width() - advance) / 2;
    qreal dy = 0;
    if (alignment & Qt::AlignBottom)
        dy = rect.height() - height;
    else if (alignment & Qt::AlignVCenter)
        dy = (rect.height() - height) / 2;

    // The line starts on a 1/64 pixel and each glyph follows by its advance.
    int x = ToFixed(rect.x() + dx);
    const qreal baseline = ToPixels(ToFixed(rect.y() + dy) + ascent_);
    QList<QPointF> positions;
    positions.reserve(glyphs_.size());
    for (int step : advances_) {
        positions.append(QPointF(ToPixels(x), baseline));
        x += step;
    }
    QGlyphRun run;
    run.setRawFont(face_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions);

    // Saving the painter and clipping is done only for a line that overflows rect. IntersectClip
    // keeps any clip the caller has already set.
    const bool clip = !QRectF(rect).contains(QRectF(rect.x() + dx, rect.y() + dy, advance, height));
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawGlyphRun(QPointF(), run);
    if (clip)
        painter.restore();
}

} // namespace morvane
