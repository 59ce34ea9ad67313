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
    if (face_.isValid()) {
        line_ = RawTextLine(face_, text_);
        drawsAt_.clear();
        checkFaceSetsText();
    }
}

void FaceDrawnText::checkFaceSetsText()
{
    // At the drawn font's own size, where Qt's layout costs no font match.
    faceSetsText_ = drawn_ && RawTextLine(QRawFont::fromFont(*drawn_), text_).setsAsLayoutIn(*drawn_, text_);
}

void FaceDrawnText::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    drawn_ = drawn;
    face_ = QRawFont();
    checkFaceSetsText();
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
    line_ = RawTextLine(face_, text_);
    drawsAt_.clear();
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
