#include "shell/wayland_independent_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace morvane {

WaylandIndependentWindows::WaylandIndependentWindows(QObject *parent) : QObject(parent)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qApp->installEventFilter(this);
}

bool WaylandIndependentWindows::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes after Qt has made the window and set its transient
    // parent, and before the Wayland plugin gives the surface its role, which
    // is when the parent is sent to the compositor.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        QWindow *window = widget->windowHandle();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
            !widget->isModal() && window && window->transientParent())
            window->setTransientParent(nullptr);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace morvane
