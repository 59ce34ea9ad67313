// Remembers which of the program's windows was active last, so that a later
// start can bring that one forward.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace morvane {

class RecentWindowTracker : public QObject {
public:
    explicit RecentWindowTracker(QObject *parent = nullptr);

    // The last active top-level window while it is still shown, else null.
    QWidget *MostRecent() const;

private:
    void FocusWindowChanged(QWindow *window);

    QPointer<QWidget> recent_;
};

// Restores a minimised window, shows it, raises it and gives it the focus.
void BringForward(QWidget *window);

} // namespace morvane
