/*
 * Paints two one-pixel lines side by side in the palette's light and dark colours, and lets the
 * mouse through to what lies beneath.
 */
#include "controls/etched_bevel.h"

#include <QPainter>

namespace morvane {

EtchedBevel::EtchedBevel(EtchShape shape, Bevel cut, QWidget *parent)
    : QWidget(parent), shape_(shape), cut_(cut)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool raised = cut_ == Bevel::Raised;
    // The first line lies above or left of the second, so a light first line looks raised.
    const QColor first = palette().color(raised ? QPalette::Light : QPalette::Dark);
    const QColor second = palette().color(raised ? QPalette::Dark : QPalette::Light);
    switch (shape_) {
    case EtchShape::Box:
        // Two offset outlines give the etched look.
        painter.setPen(first);
        // An outline covers one pixel more than the width passed: in a widget 100 wide this one
        // spans columns 0 to 98, the next 1 to 99.
        painter.drawRect(0, 0, width() - 2, height() - 2);
        painter.setPen(second);
        painter.drawRect(1, 1, width() - 2, height() - 2);
        break;
    case EtchShape::LeftLine:
        painter.setPen(first);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(second);
        painter.drawLine(1, 0, 1, height() - 1);
        break;
    case EtchShape::TopLine:
        painter.setPen(first);
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(second);
        painter.drawLine(0, 1, width() - 1, 1);
        break;
    }
}

} // namespace morvane
