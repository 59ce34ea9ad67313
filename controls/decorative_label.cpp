/*
 * Paints one text several times at different offsets: shadow first, then outline, then the text on
 * top. Changes to text, font or shadow length also refit the widget when auto-size is on, while
 * colours and alignment only repaint. Text and outline colours are adapted to the window colour at
 * each painting, so the stored colours stay as set.
 */
#include "controls/decorative_label.h"

#include "accessibility/announce.h"
#include "look/readable_colour.h"

#include <QEvent>
#include <QPainter>

#include <utility>

namespace morvane {

DecorativeLabel::DecorativeLabel(QWidget *parent) : QWidget(parent)
{
    // Only the text is drawn; the parent shows through everywhere else.
    setAutoFillBackground(false);
}

void DecorativeLabel::setText(const QString &text)
{
    // An unchanged text causes no resize, repaint or announcement.
    if (text == faceText_.text())
        return;
    faceText_.setText(text);
    fitToText();
    update();
    Announce(this, QAccessible::NameChanged);
}

void DecorativeLabel::setTextColor(const QColor &color)
{
    textColor_ = color;
    update();
}

void DecorativeLabel::setShadowColor(const QColor &color)
{
    shadowColor_ = color;
    update();
}

void DecorativeLabel::setShadowLength(int pixels)
{
    shadowLength_ = pixels < 0 ? 0 : pixels;
    fitToText();
    update();
}

void DecorativeLabel::setOutlineColor(const QColor &color)
{
    outlineColor_ = color;
    update();
}

void DecorativeLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void DecorativeLabel::setAutoSize(bool on)
{
    autoSize_ = on;
    // Turning auto-size off leaves the label at its present size, since fitToText then returns at
    // once.
    fitToText();
}

QColor DecorativeLabel::shownTextColor() const
{
    return ReadableOn(textColor_, palette().color(QPalette::Window));
}

QColor DecorativeLabel::shownOutlineColor() const
{
    // An invalid colour is passed through as such, keeping its meaning of no outline.
    return outlineColor_.isValid() ? ReadableOn(outlineColor_, palette().color(QPalette::Window)) : QColor();
}

void DecorativeLabel::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    faceText_.setFontThroughFaceOf(font, drawn);
    fitToText();
    update();
}

QSize DecorativeLabel::sizeHint() const
{
    return faceText_.size() + QSize(shadowLength_, shadowLength_);
}

void DecorativeLabel::fitToText()
{
    if (!autoSize_)
        return;
    // resize() keeps the top-left corner, so the left edge stays put.
    resize(sizeHint());
}

void DecorativeLabel::changeEvent(QEvent *event)
{
    if (faceText_.followFont(*event))
        fitToText();
    QWidget::changeEvent(event);
}

void DecorativeLabel::paintEvent(QPaintEvent *)
{
    // With a shadow of 4, a label of 100 by 30 leaves 96 by 26 for the text, and the shadow moved
    // by 4 ends exactly at the label's edge.
    QPainter painter(this);
    // The text is placed in the area left once the shadow has its room.
    const QRect textArea = rect().adjusted(0, 0, -shadowLength_, -shadowLength_);
    const auto drawAt = [&](int dx, int dy, const QColor &color) {
        painter.setPen(color);
        faceText_.draw(painter, textArea.translated(dx, dy), alignment_);
    };
    if (shadowLength_ > 0)
        drawAt(shadowLength_, shadowLength_, shadowColor_);
    if (outlineColor_.isValid()) {
        // Four copies, one pixel off along each diagonal, leave a rim around the text once it is
        // drawn over them.
        for (const auto &[dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            drawAt(dx, dy, shownOutlineColor());
    }
    drawAt(0, 0, shownTextColor());
}

} // namespace morvane
