// Gives the keyboard to each window the program opens in answer to the user.
// Some X11 window managers (openbox the strictest) do not focus a new window
// that has no taskbar entry, and the program keeps all of its windows off the
// taskbar: a key typed for a calendar just opened would reach the calculator.
//
// The user asked for a window when it is the first one shown as the program
// starts (the user's launch), while one of the program's windows has the keyboard, or
// within a moment of the user's input to the program (a click, a key, the tray
// icon or its menu). A window shown otherwise is left to the window manager,
// which keeps the keyboard where the user is. The request goes out once the
// window is mapped, when the window manager knows it. X11 only.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace morvane {

// The user's request reached the program some other way than as an input
// event to a window, as a tray icon's activation over D-Bus does.
void NoteUserRequest();

// A window of the program's own, as opposed to a menu, tooltip or popup.
bool IsOpenedWindow(const QWidget *widget);

class OpenedWindowActivation {
public:
    using Activate = std::function<void(QWidget *window)>;
    // activate gives a mapped window the keyboard (tests pass their own).
    explicit OpenedWindowActivation(Activate activate);

    // Until the event loop first runs, the first window shown is the launch's.
    void StartupDone() { starting_ = false; }

    // Called with every event of the application.
    void Watch(QObject *watched, QEvent *event);

private:
    bool userAsked();

    Activate activate_;
    bool starting_ = true;
    QList<QPointer<QWidget>> waitingForMap_;
    QPointer<QWidget> asked_; // the window last given the keyboard
    QElapsedTimer askedAt_;
};

} // namespace morvane
