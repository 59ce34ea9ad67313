// What a screen reader gets from the controls we paint ourselves: one
// accessibility factory for the program, holding a table of class names and
// the interface each class speaks through, and our plain top-level widgets
// shown as windows.
#pragma once

namespace morvane {

// Installs the factory once. The program does so before it builds its first
// window: Qt may ask for a window's interface as early as its title is set,
// and keeps the one it got.
void InstallAccessibleFactory();

} // namespace morvane
