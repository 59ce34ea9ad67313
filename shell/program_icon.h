// The program's icon, a calculator, from the PNG set of resources/icons: the
// small sizes compiled in as pixels, the large ones decoded from the PNGs.
// Each size becomes a pixmap when a window or the tray first asks for it.
#pragma once

#include <QIcon>

namespace morvane {

QIcon ProgramIcon();

// The name the package installs the icon under in the hicolor theme.
inline constexpr const char *kProgramIconName = "morvane";

// The tray icon: ProgramIcon()'s pictures, named "morvane" where the desktop's
// icon theme has it, so that a StatusNotifier host can take it from the theme
// at any size.
QIcon TrayIcon();

} // namespace morvane
