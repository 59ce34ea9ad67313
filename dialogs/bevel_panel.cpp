/*
 * Paints a widget's frame as two nested one-pixel bevels and turns a left press and release into
 * one click signal. Painting draws the outer bevel along the edge, then the inner one within it.
 * The mouse handlers share pressed_: a release counts only after a press here and with the pointer
 * still inside.
 */
#include "dialogs/bevel_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {
namespace {

// Light on the top and left edges and shadow on the others looks raised;
// the other way round looks lowered.
void DrawBevel(QPainter &painter, const QRect &rect, BevelPanel::Bevel bevel, const QPalette &palette)
{
    if (bevel == BevelPanel::Bevel::None || rect.width() < 1 || rect.height() < 1)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const bool raised = bevel == BevelPanel::Bevel::Raised;
    painter.setPen(raised ? light : shadow);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(raised ? shadow : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget *parent)
    : QWidget(parent), outer_(outer), inner_(inner)
{
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect = this->rect();
    DrawBevel(painter, rect, outer_, palette());
    // Without an outer bevel the inner one takes the widget's edge itself.
    if (outer_ != Bevel::None)
        rect.adjust(1, 1, -1, -1);
    DrawBevel(painter, rect, inner_, palette());
}

void BevelPanel::mousePressEvent(QMouseEvent *event)
{
    // A second button pressed while the left is held clears this, so that left release is no
    // click.
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void BevelPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace morvane
