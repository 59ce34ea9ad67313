#pragma once

#include <QIcon>
#include <QPixmap>

namespace morvane {

// An icon of one picture, drawn at `side` pixels the first time it is
// painted or asked for a pixmap: a window that never shows, like the control
// window at start, never draws its buttons' pictures.
QIcon DrawnOnFirstUse(QPixmap (*draw)(int side), int side);

} // namespace morvane
