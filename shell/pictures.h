// The control window's pictures, drawn at run time: nothing to decode at start.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace morvane {

QPixmap CalculatorPicture(int size);
QPixmap WallCalendarPicture(int size);
QPixmap DeskCalendarPicture(int size); // open at two pages
QPixmap ToolsPicture(int size);        // a wrench over a screwdriver

// The control window's own icon: ToolsPicture at 16, 24 and 32 pixels, from
// compiled-in pixels (tools_icon.cpp; tools/compiled_pixels/render.sh
// writes them after a change to the drawing).
QIcon ToolsIcon();

} // namespace morvane
