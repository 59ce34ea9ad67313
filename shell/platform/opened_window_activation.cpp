#include "shell/platform/opened_window_activation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace morvane {

namespace {

// How long after the user's input a window shown counts as asked for: the
// window a click or key opens is shown within the same event, or a moment
// later when the opening is queued.
constexpr qint64 kAskedWithinMs = 1000;

QElapsedTimer &sinceUserRequest()
{
    static QElapsedTimer timer;
    return timer;
}

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsOpenedWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

void NoteUserRequest()
{
    sinceUserRequest().start();
}

OpenedWindowActivation::OpenedWindowActivation(Activate activate) : activate_(std::move(activate)) {}

bool OpenedWindowActivation::userAsked()
{
    // The launch asks for the first window only: the control window shown
    // after the calculator, which hides it at once, must not take the
    // keyboard away from it.
    if (starting_) {
        starting_ = false;
        return true;
    }
    if (QApplication::activeWindow())
        return true;
    const QElapsedTimer &since = sinceUserRequest();
    return since.isValid() && since.elapsed() <= kAskedWithinMs;
}

void OpenedWindowActivation::Watch(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (IsUserInput(type)) {
        NoteUserRequest();
        return;
    }
    if (type == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Only windows and dialogs: the tray icon's own window is a tool
        // window and takes no focus.
        if (IsOpenedWindow(widget) && userAsked() && !waitingForMap_.contains(widget))
            waitingForMap_.append(widget);
        return;
    }
    if (type == QEvent::Hide && watched->isWidgetType()) {
        // A window that goes again just after the one asked for was opened
        // (the control window, at start) may have taken the keyboard on its
        // way: some window managers hand it back to another program's window
        // then, not to ours.
        auto *widget = static_cast<QWidget *>(watched);
        if (IsOpenedWindow(widget) && asked_ && widget != asked_ && askedAt_.elapsed() <= kAskedWithinMs) {
            QTimer::singleShot(0, asked_, [this, window = asked_] {
                if (window && window->isVisible() && window == asked_)
                    activate_(window);
            });
        }
        return;
    }
    if (type != QEvent::Expose || waitingForMap_.isEmpty() || !watched->isWindowType())
        return;
    auto *handle = static_cast<QWindow *>(watched);
    if (!handle->isExposed())
        return;
    for (qsizetype i = 0; i < waitingForMap_.size(); ++i) {
        QWidget *widget = waitingForMap_[i];
        if (!widget) {
            waitingForMap_.removeAt(i--);
        } else if (widget->windowHandle() == handle) {
            waitingForMap_.removeAt(i);
            if (widget->isVisible()) {
                asked_ = widget;
                askedAt_.start();
                activate_(widget);
            }
            return;
        }
    }
}

} // namespace morvane
