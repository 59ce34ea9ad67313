#include "shell/platform/shown_windows.h"

#include "shell/platform/wayland_independent_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace morvane {

ShownWindows::ShownWindows(QObject *parent) : QObject(parent), detach_(WindowsNeedDetaching())
{
    if (taskbar_.Active() || detach_)
        qApp->installEventFilter(this);
}

bool ShownWindows::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the show event before it maps the native window, and merges
    // states it finds on an unmapped window with its own.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            taskbar_.Mark(widget);
            if (detach_)
                DetachFromParentWindow(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace morvane
