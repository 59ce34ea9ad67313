// The control window's pictures: its buttons' and its own icon, drawn in code
// as paths.
#pragma once

#include <QIcon>

namespace morvane {

// 32 x 32, on the control window's buttons; their outlines follow the face.
QIcon CalculatorArt();
QIcon WallCalendarArt();
QIcon DeskCalendarArt(); // open at two pages

// The control window's own icon, a wrench over a screwdriver, at 16, 24 and
// 32 pixels (any other size asked for is drawn too).
QIcon ToolsIcon();

} // namespace morvane
