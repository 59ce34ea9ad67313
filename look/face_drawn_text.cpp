#include "look/face_drawn_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace morvane {

void FaceDrawnText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    lineIsCurrent_ = false;
}

void FaceDrawnText::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    drawn_ = drawn;
    drawnFace_ = QRawFont();
    face_ = QRawFont();
    // The font change reaches followFont(); where the owner had this font
    // already there is none, and the face is taken here.
    owner_->setFont(font);
    takeOwnersFont();
}

void FaceDrawnText::takeOwnersFont()
{
    const QFont font = owner_->font();
    if (!drawn_ || (face_.isValid() && font == font_))
        return;
    font_ = font;
    face_ = FaceAtSizeOf(*drawn_, font_);
    lineIsCurrent_ = false;
}

void FaceDrawnText::updateLine() const
{
    // Set, measured and checked once a text and a face meet: a text or a
    // face that is replaced before it is measured or drawn costs nothing.
    if (lineIsCurrent_)
        return;
    lineIsCurrent_ = true;
    drawsAt_.clear();
    if (!face_.isValid()) {
        line_ = RawTextLine();
        faceSetsText_ = false;
        return;
    }
    // Held to Qt's layout at the drawn font's own size, where it costs no
    // font match: first without kerning, which a text set alike that way
    // does not have; then with it.
    if (!drawnFace_.isValid())
        drawnFace_ = QRawFont::fromFont(*drawn_);
    RawTextLine::Kerning kerning = RawTextLine::Kerning::Off;
    faceSetsText_ = RawTextLine(drawnFace_, text_, kerning).setsAsLayoutIn(*drawn_, text_);
    if (!faceSetsText_) {
        kerning = RawTextLine::Kerning::On;
        faceSetsText_ = RawTextLine(drawnFace_, text_, kerning).setsAsLayoutIn(*drawn_, text_);
    }
    // A text the face does not set as Qt does is drawn by QPainter instead.
    line_ = faceSetsText_ ? RawTextLine(face_, text_, kerning) : RawTextLine();
}

bool FaceDrawnText::usesFace() const
{
    updateLine();
    return faceSetsText_;
}

bool FaceDrawnText::followFont(const QEvent &event)
{
    if (event.type() != QEvent::FontChange)
        return false;
    takeOwnersFont();
    return true;
}

QSize FaceDrawnText::size() const
{
    if (usesFace())
        return {line_.width(), line_.height()};
    const QFontMetrics metrics = owner_->fontMetrics();
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

bool FaceDrawnText::faceDrawsAt(qreal ratio) const
{
    if (!usesFace())
        return false;
    const auto found = std::find_if(drawsAt_.cbegin(), drawsAt_.cend(),
                                    [ratio](const auto &entry) { return entry.first == ratio; });
    if (found != drawsAt_.cend())
        return found->second;
    const bool draws = line_.drawsAt(ratio);
    drawsAt_.append({ratio, draws});
    return draws;
}

void FaceDrawnText::draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment) const
{
    const QPaintDevice *device = painter.device();
    if (faceDrawsAt(device ? device->devicePixelRatioF() : 1.0)) {
        line_.draw(painter, rect, alignment);
        return;
    }
    painter.setFont(owner_->font());
    painter.drawText(rect, int(alignment), text_);
}

} // namespace morvane
