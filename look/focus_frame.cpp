/*
 * Leaves the look of the focus frame to the widget's style and tests keys for pressing a control.
 */
#include "look/focus_frame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace morvane {

void DrawFocusFrame(QPainter &painter, const QWidget &widget)
{
    QStyleOptionFocusRect option;
    // Fills in the rect, state and palette, but not backgroundColor, which only this option type
    // has.
    option.initFrom(&widget);
    option.backgroundColor = widget.palette().color(QPalette::Window);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

bool IsActivationKey(const QKeyEvent &event)
{
    // Shift is not in the mask, so Shift+Space still counts.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace morvane
