#include "shell/platform/shown_windows.h"

#include "shell/platform/wayland_independent_windows.h"
#include "shell/platform/x11_activation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace morvane {

ShownWindows::ShownWindows(QObject *parent)
    : QObject(parent),
      detach_(WindowsNeedDetaching()),
      activates_(QGuiApplication::platformName() == QLatin1String("xcb")),
      activation_(&ActivateForUser)
{
    if (taskbar_.Active() || detach_ || activates_)
        qApp->installEventFilter(this);
    // The windows shown before the event loop runs are the launch's.
    QTimer::singleShot(0, this, [this] { activation_.StartupDone(); });
}

bool ShownWindows::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the show event before it maps the native window, and merges
    // states it finds on an unmapped window with its own.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (IsOpenedWindow(widget)) {
            taskbar_.Mark(widget);
            if (detach_)
                DetachFromParentWindow(widget);
        }
    }
    if (activates_)
        activation_.Watch(watched, event);
    return QObject::eventFilter(watched, event);
}

} // namespace morvane
