// Where a window opens: on the screen of the window it comes from, at its own
// place where it fits that screen's available area (the desktop's panels
// left out), moved inside that area, only as far as needed, where it does not.
#pragma once

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

namespace morvane {

// The screen of origin while it is on screen; otherwise (the hidden control
// window behind the tray icon) the screen under the mouse, which is the
// tray icon's when the user has just clicked it; at worst the primary screen.
QScreen *ScreenFor(const QWidget *origin);

// frame moved inside area as little as it takes; a frame larger than the area
// keeps its top-left corner (the title bar) inside it.
QRect FitInside(const QRect &frame, const QRect &area);

// Which corner a window's place names: that of its frame, or of its client area.
enum class PlacedCorner { Frame, Client };

// Puts the window at topLeft on screen, its frame fitted inside the screen's
// available area. Each window calls it before it is first shown.
void PlaceWindow(QWidget *window, QScreen *screen, const QPoint &topLeft,
                 PlacedCorner corner = PlacedCorner::Frame);

// A position measured from the screen's top-left corner, in global coordinates.
QPoint OnScreen(const QScreen *screen, const QPoint &fromScreenCorner);

} // namespace morvane
