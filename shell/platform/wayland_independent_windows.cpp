/*
 * Recognises Wayland by the platform name and clears the transient parent of a modeless window
 * that has one.
 */
#include "shell/platform/wayland_independent_windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace morvane {

bool WindowsNeedDetaching()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void DetachFromParentWindow(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    // The handle is null until the native window exists.
    if (!window->isModal() && handle && handle->transientParent())
        handle->setTransientParent(nullptr);
}

} // namespace morvane
