// The program's icon, a calculator, drawn in code as paths in the colours of
// resources/icons/morvane.svg (the picture the package installs in the icon
// theme), at whatever size a window or the tray asks for.
#pragma once

#include <QIcon>

namespace morvane {

QIcon ProgramIcon();

// The name the package installs the icon under in the hicolor theme.
inline constexpr const char *kProgramIconName = "morvane";

// The tray icon: ProgramIcon()'s picture, offering the large sizes a
// StatusNotifier host asks for too, and named "morvane" where the desktop's
// icon theme has it, so that the host can take it from the theme at any size.
QIcon TrayIcon();

} // namespace morvane
