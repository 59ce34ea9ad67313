// On Wayland, keeps the modeless windows opened from another one (the
// calendars, the options and key-help dialogs) from being declared its
// children. Qt declares every top-level widget with a parent widget a child of
// that widget's window (xdg_toplevel.set_parent), and a compositor such as
// weston then treats it as a dialog of its parent: it stays above it, and a
// click on the parent hands the keyboard to the child, so the calculator could
// not be typed into while a calendar was open. Modal windows (message boxes,
// the file dialog) stay children.
#pragma once

class QWidget;

namespace morvane {

// True on Wayland, where windows need it.
bool WindowsNeedDetaching();

// Call on the window's show event: it comes after Qt has made the window and
// set its transient parent, and before the Wayland plugin gives the surface
// its role, which is when the parent is sent to the compositor.
void DetachFromParentWindow(QWidget *window);

} // namespace morvane
