// The program's icon, a calculator, from the PNG set in the resources. Each
// size is decoded only when a window or the tray first asks for it.
#pragma once

#include <QIcon>

namespace morvane {

QIcon ProgramIcon();

} // namespace morvane
