// On Wayland, keeps the modeless windows opened from another one (the
// calendars, the options and key-help dialogs) from being declared its
// children. Qt declares every top-level widget with a parent widget a child of
// that widget's window (xdg_toplevel.set_parent), and a compositor such as
// weston then treats it as a dialog of its parent: it stays above it, and a
// click on the parent hands the keyboard to the child, so the calculator could
// not be typed into while a calendar was open. Modal windows (message boxes,
// the file dialog) stay children. Elsewhere this does nothing.
#pragma once

#include <QObject>

namespace morvane {

class WaylandIndependentWindows : public QObject {
public:
    // Watches the whole application.
    explicit WaylandIndependentWindows(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace morvane
