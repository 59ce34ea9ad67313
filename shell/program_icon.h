// The program's icon, a calculator: the PNG set of resources/icons, compiled
// in as pixels. Each size becomes a pixmap when a window or the tray first
// asks for it.
#pragma once

#include <QIcon>

namespace morvane {

QIcon ProgramIcon();

} // namespace morvane
