// The canvas's text: a font sized in logical units, placed by the text
// alignment, turned by the escapement and the mapping, each character at
// the advance the record gives it.
#include "pictures/canvas_geometry.h"
#include "pictures/metafile_canvas.h"

#include <QFontMetricsF>

#include <numeric>

namespace morvane {

namespace {

constexpr double kMaxFontPixels = 2048;
constexpr double kPi = 3.14159265358979323846;

// Text alignment flags.
constexpr unsigned kUpdatePosition = 1, kAlignRight = 2, kAlignCenter = 6;
constexpr unsigned kAlignBottom = 8, kAlignBaseline = 24;
// EXTTEXTOUT options.
constexpr unsigned kOpaqueRect = 2, kClippedRect = 4;

QFont::Weight Weight(int weight)
{
    return QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 100, 900));
}

} // namespace

const MetafileCanvas::MadeFont *MetafileCanvas::madeFont(double requested)
{
    const GdiFont &wanted = state_.font;
    const int size = std::max(1, int(std::lround(std::min(requested, kMaxFontPixels))));
    FontKey key{wanted.face, size, wanted.height > 0, wanted.weight, wanted.italic, wanted.underline,
                wanted.strikeOut};
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return &found->second;
    // Each font is matched once for the picture, and charged once.
    if (!budget_.font())
        return nullptr;
    QFont font(wanted.face.isEmpty() ? QStringLiteral("Liberation Sans") : wanted.face);
    font.setPixelSize(size);
    double cell = 0;
    if (wanted.height > 0) {
        // A positive height is the whole cell: take the character height within it.
        cell = std::max(QFontMetricsF(font).height(), 1.0);
        const double pixels = requested * requested / cell;
        font.setPixelSize(std::max(1, int(std::lround(std::min(pixels, kMaxFontPixels)))));
    }
    font.setWeight(Weight(wanted.weight));
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeOut);
    const QFontMetricsF metrics(font);
    return &fonts_.emplace(std::move(key), MadeFont{font, metrics, cell}).first->second;
}

void MetafileCanvas::textOut(const TextRun &run)
{
    const bool updatePosition = (state_.textAlign & kUpdatePosition) != 0;
    const QPointF reference = updatePosition ? state_.position : run.reference;
    const QTransform transform = logicalToImage();
    if (run.text.isEmpty() || !Usable(transform))
        return;
    const QPointF anchor = transform.map(reference);
    if (std::abs(anchor.x()) > kMaxCoordinate || std::abs(anchor.y()) > kMaxCoordinate)
        return;

    // The baseline's direction: the escapement turns it counter-clockwise as
    // seen, whichever way the mapping's y axis runs.
    const double escapement = state_.font.escapement / 10.0 * kPi / 180;
    const bool flipped = transform.determinant() < 0;
    const QPointF along(std::cos(escapement), flipped ? std::sin(escapement) : -std::sin(escapement));
    const QPointF across(-along.y(), along.x());
    const QPointF origin = transform.map(QPointF(0, 0));
    const QPointF alongPixels = transform.map(along) - origin;
    const double alongScale = std::hypot(alongPixels.x(), alongPixels.y());
    const QPointF acrossPixels = transform.map(across) - origin;
    const double acrossScale = std::hypot(acrossPixels.x(), acrossPixels.y());
    if (!(alongScale > 0) || !(acrossScale > 0))
        return;

    const double requested = state_.font.height == 0 ? 12 : std::abs(state_.font.height) * acrossScale;
    const MadeFont *made = madeFont(requested);
    if (!made)
        return;
    // Of this text's own request: another one rounded to the same font may
    // ask for a little more or less.
    const double pixels = made->pixels(requested);
    if (pixels < 1)
        return;
    const QFont &font = made->font;
    // The record's advances place each character; without them the font's do.
    const QFontMetricsF &metrics = made->metrics;
    const bool advanced = run.advances.size() == std::size_t(run.text.size());
    const double width = advanced ? std::accumulate(run.advances.begin(), run.advances.end(), 0.0) * alongScale
                                  : metrics.horizontalAdvance(run.text);
    if (!std::isfinite(width) || std::abs(width) > kMaxCoordinate)
        return;
    double x = 0;
    if ((state_.textAlign & kAlignCenter) == kAlignCenter)
        x = -width / 2;
    else if (state_.textAlign & kAlignRight)
        x = -width;
    double baseline = metrics.ascent();
    if ((state_.textAlign & kAlignBaseline) == kAlignBaseline)
        baseline = 0;
    else if (state_.textAlign & kAlignBottom)
        baseline = -metrics.descent();

    if (!budget_.text(std::size_t(run.text.size()), std::min(pixels, kMaxFontPixels)))
        return;
    applyClip();
    if (run.options & (kOpaqueRect | kClippedRect)) {
        const QPainterPath box = toImage(run.rect);
        painter_.setTransform(QTransform());
        if ((run.options & kOpaqueRect) && Reasonable(QTransform(), box.boundingRect())) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(state_.backgroundColor);
            if (!affordShape(box.boundingRect(), std::size_t(box.elementCount()), 0))
                return;
            painter_.drawPath(box);
        }
        if (run.options & kClippedRect) {
            if (!budget_.clipPath(std::size_t(box.elementCount())))
                return;
            painter_.setClipPath(box, Qt::IntersectClip);
            appliedClip_ = -1; // the next shape sets the clip in force again
        }
    }
    painter_.setTransform(QTransform());
    painter_.translate(anchor);
    painter_.rotate(std::atan2(alongPixels.y(), alongPixels.x()) * 180 / kPi);
    painter_.setFont(font);
    if (state_.opaqueBackground)
        painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                          state_.backgroundColor);
    painter_.setPen(state_.textColor);
    if (advanced) {
        double at = x;
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const bool pair = run.text[i].isHighSurrogate() && i + 1 < run.text.size();
            painter_.drawText(QPointF(at, baseline), run.text.mid(i, pair ? 2 : 1));
            at += run.advances[std::size_t(i)] * alongScale;
            if (pair)
                at += run.advances[std::size_t(++i)] * alongScale;
        }
    } else {
        painter_.drawText(QPointF(x, baseline), run.text);
    }

    if (updatePosition)
        state_.position = reference + along * (width / alongScale);
}

} // namespace morvane
