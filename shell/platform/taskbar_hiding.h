// Keeps the program's windows off the taskbar. On X11 a window gets
// _NET_WM_STATE_SKIP_TASKBAR just before it is mapped; other platforms offer
// clients no such request, and there this does nothing.
#pragma once

class QWidget;

namespace morvane {

class TaskbarHiding {
public:
    TaskbarHiding();

    // False where there is nothing to do (not X11, or no such atoms).
    bool Active() const { return active_; }
    // Marks the window; call it on each show, before the window is mapped.
    void Mark(QWidget *window) const;

private:
    bool active_ = false;
    unsigned int netWmState_ = 0;
    unsigned int skipTaskbar_ = 0;
};

} // namespace morvane
