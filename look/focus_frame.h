// The focus of a control we paint ourselves that Tab reaches: the style's
// focus frame around it while it has the focus, and Enter or Space pressing it.
#pragma once

class QKeyEvent;
class QPainter;
class QWidget;

namespace morvane {

// Draws the style's focus frame just inside widget's edges.
void DrawFocusFrame(QPainter &painter, const QWidget &widget);

// Enter, Return or Space without Ctrl, Alt or Meta.
bool IsActivationKey(const QKeyEvent &event);

} // namespace morvane
