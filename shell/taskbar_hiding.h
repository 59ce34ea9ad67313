// Keeps the program's windows off the taskbar. On X11 every top-level window
// gets _NET_WM_STATE_SKIP_TASKBAR just before it is mapped; other platforms
// offer clients no such request, and there this does nothing.
#pragma once

#include <QObject>

namespace morvane {

class TaskbarHiding : public QObject {
public:
    // Watches the whole application.
    explicit TaskbarHiding(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MarkSkipTaskbar(unsigned long window);

    bool active_ = false;
    unsigned int netWmState_ = 0;
    unsigned int skipTaskbar_ = 0;
};

} // namespace morvane
