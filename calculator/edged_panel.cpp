/*
 * Paints bevels as one-pixel lines in the palette's Light and Dark shades, light at the top left
 * for raised and dark there for lowered. A panel draws its outer cut first and hands the rectangle
 * left inside it to the inner cut. The etched shapes instead lay two lines or outlines side by
 * side, one pixel apart.
 */
#include "calculator/edged_panel.h"

#include <QPainter>

namespace morvane {

namespace {

// Draws `width` nested one-pixel rectangles: the top and left edges in
// topLeft, the bottom and right edges in bottomRight; returns what is inside.
QRect DrawEdges(QPainter &painter, QRect r, const QColor &topLeft, const QColor &bottomRight,
                int width)
{
    // Stops early once a side is down to one pixel, so a wide bevel on a tiny panel never turns
    // the rectangle inside out.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        // Drawn second, so this colour takes the shared bottom-left and top-right corner pixels.
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

QRect DrawCut(QPainter &painter, const QPalette &palette, const QRect &r, EdgeCut cut, int width)
{
    if (cut == EdgeCut::None)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    return cut == EdgeCut::Raised ? DrawEdges(painter, r, light, dark, width)
                                   : DrawEdges(painter, r, dark, light, width);
}

int CutWidth(EdgeCut cut, int width)
{
    return cut == EdgeCut::None ? 0 : width;
}

} // namespace

EdgedPanel::EdgedPanel(EdgeCut outer, EdgeCut inner, int bevelWidth, QWidget *parent)
    : QWidget(parent), outer_(outer), inner_(inner), width_(bevelWidth)
{
    // Qt fills the background before paintEvent, which draws only the edges.
    setAutoFillBackground(true);
}

QRect EdgedPanel::innerRect() const
{
    // With both cuts and a width of 2, edge is 4, so a 100 x 50 panel leaves 92 x 42.
    const int edge = CutWidth(outer_, width_) + CutWidth(inner_, width_);
    return rect().adjusted(edge, edge, -edge, -edge);
}

void EdgedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = DrawCut(painter, palette(), rect(), outer_, width_);
    DrawCut(painter, palette(), inside, inner_, width_);
}

EtchedBevel::EtchedBevel(EtchShape shape, EdgeCut cut, QWidget *parent)
    : QWidget(parent), shape_(shape), cut_(cut)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool raised = cut_ == EdgeCut::Raised;
    const QColor first = palette().color(raised ? QPalette::Light : QPalette::Dark);
    const QColor second = palette().color(raised ? QPalette::Dark : QPalette::Light);
    switch (shape_) {
    case EtchShape::Box:
        // Two offset outlines give the etched look.
        painter.setPen(first);
        // A one-pixel pen covers one pixel more than the size given: at width 10 this spans
        // columns 0 to 8 and the second outline 1 to 9, just inside the widget.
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
