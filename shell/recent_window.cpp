#include "shell/recent_window.h"

#include <QApplication>
#include <QWindow>

namespace morvane {

RecentWindowTracker::RecentWindowTracker(QObject *parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &RecentWindowTracker::FocusWindowChanged);
}

QWidget *RecentWindowTracker::MostRecent() const
{
    return recent_ && recent_->isVisible() ? recent_.data() : nullptr;
}

void RecentWindowTracker::FocusWindowChanged(QWindow *window)
{
    if (!window)
        return; // the program lost the focus: the last window stays the most recent
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window)
            continue;
        // Menus and tooltips take the focus only for a moment.
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            recent_ = widget;
        return;
    }
}

void BringForward(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace morvane
