/*
 * Paints the outer bevel as nested one-pixel frames, then the inner bevel inside what the outer
 * left over, and turns a left press followed by a release within the panel into a click.
 */
#include "controls/bevel_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

namespace {

// Draws `width` nested bevels from r inwards, stopping where too little is
// left to frame; returns what is inside them.
QRect DrawNestedBevels(QPainter &painter, QRect r, Bevel bevel, int width, const QPalette &palette)
{
    if (bevel == Bevel::None)
        return r;
    // A panel 2 pixels high gets one frame, which uses both rows; the height is then 0 and the
    // loop stops.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        DrawBevel(painter, r, bevel, palette);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

int BevelDepth(Bevel bevel, int width)
{
    return bevel == Bevel::None ? 0 : width;
}

} // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget *parent, int bevelWidth)
    : QWidget(parent), outer_(outer), inner_(inner), bevelWidth_(bevelWidth)
{
    setAutoFillBackground(true);
}

QRect BevelPanel::innerRect() const
{
    // The full depth is taken off each side, 2 pixels for two bevels of width 1, even if painting
    // ran out of room earlier.
    const int edge = BevelDepth(outer_, bevelWidth_) + BevelDepth(inner_, bevelWidth_);
    return rect().adjusted(edge, edge, -edge, -edge);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = DrawNestedBevels(painter, rect(), outer_, bevelWidth_, palette());
    DrawNestedBevels(painter, inside, inner_, bevelWidth_, palette());
}

void BevelPanel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void BevelPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, which comes last so that no member is used after a slot has run.
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace morvane
