/*
 * Paints an etched box or line as two one-pixel strokes, the second offset by one pixel from the
 * first. The shape and cut are fixed at construction, while the shades are read from the palette
 * at each paint.
 */
#include "look/etched_bevel.h"

#include <QPainter>

namespace morvane {

EtchedBevel::EtchedBevel(EtchShape shape, Bevel cut, QWidget *parent)
    : QWidget(parent), shape_(shape), cut_(cut)
{
    // Clicks and moves go to whatever lies beneath the decoration.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool raised = cut_ == Bevel::Raised;
    const QColor first = palette().color(raised ? QPalette::Light : QPalette::Dark);
    const QColor second = palette().color(raised ? QPalette::Dark : QPalette::Light);
    const int right = width() - 1, bottom = height() - 1;
    switch (shape_) {
    case EtchShape::Box:
        // Two offset outlines give the etched look.
        DrawPixelFrame(painter, QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1)), first);
        // Drawn last, so second wins where the outlines cross. In a 10 by 10 widget the first
        // spans 0 to 8, this one 1 to 9, and they cross at (8, 1) and (1, 8).
        DrawPixelFrame(painter, QRect(QPoint(1, 1), QPoint(right, bottom)), second);
        break;
    case EtchShape::LeftLine:
        DrawPixelLine(painter, {0, 0}, {0, bottom}, first);
        DrawPixelLine(painter, {1, 0}, {1, bottom}, second);
        break;
    case EtchShape::TopLine:
        DrawPixelLine(painter, {0, 0}, {right, 0}, first);
        DrawPixelLine(painter, {0, 1}, {right, 1}, second);
        break;
    }
}

} // namespace morvane
