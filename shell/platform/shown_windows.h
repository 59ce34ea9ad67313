// What the platform asks of each of the program's windows as it is shown,
// in one application-wide filter: on X11 the window is kept off the taskbar
// and, when the user asked for it, given the keyboard once it is mapped; on
// Wayland a modeless window is not declared a child of its opener.
#pragma once

#include "shell/platform/opened_window_activation.h"
#include "shell/platform/taskbar_hiding.h"

#include <QObject>

namespace morvane {

class ShownWindows : public QObject {
public:
    // Watches the whole application, where the platform needs anything.
    explicit ShownWindows(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TaskbarHiding taskbar_;
    bool detach_ = false;
    bool activates_ = false;
    OpenedWindowActivation activation_;
};

} // namespace morvane
