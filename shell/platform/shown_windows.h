// What the platform asks of each of the program's windows as it is shown,
// in one application-wide filter: on X11 the window is kept off the taskbar,
// on Wayland a modeless window is not declared a child of its opener.
#pragma once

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
};

} // namespace morvane
