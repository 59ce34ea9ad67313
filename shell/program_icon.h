// The program's icon, a calculator, from the PNG set in the resources. Each
// size is decoded only when a window or the tray first asks for it.
#pragma once

#include <QIcon>

namespace morvane {

QIcon ProgramIcon();

// The name the package installs the icon under in the hicolor theme.
inline constexpr const char *kProgramIconName = "morvane";

// The tray icon: the desktop theme's "morvane" where there is one, so a
// StatusNotifier host can name it and take any size, else ProgramIcon().
QIcon TrayIcon();

} // namespace morvane
