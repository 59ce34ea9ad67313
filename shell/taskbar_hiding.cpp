#include "shell/taskbar_hiding.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include "shell/x11_client.h"

#include <algorithm>
#endif

namespace morvane {

TaskbarHiding::TaskbarHiding(QObject *parent) : QObject(parent)
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
    if (atoms[0] != XCB_ATOM_NONE && atoms[1] != XCB_ATOM_NONE) {
        netWmState_ = atoms[0];
        skipTaskbar_ = atoms[1];
        active_ = true;
        qApp->installEventFilter(this);
    }
#endif
}

bool TaskbarHiding::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the show event before it maps the native window, and merges
    // states it finds on an unmapped window with its own.
    if (event->type() == QEvent::Show && active_ && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            MarkSkipTaskbar(widget->winId());
    }
    return QObject::eventFilter(watched, event);
}

void TaskbarHiding::MarkSkipTaskbar(unsigned long window)
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window);
    // A window manager drops _NET_WM_STATE when a window is withdrawn, so the
    // state is written again before every mapping, keeping any others set.
    std::vector<xcb_atom_t> atoms = AtomListProperty(connection, id, netWmState_, 64);
    if (std::find(atoms.begin(), atoms.end(), skipTaskbar_) != atoms.end())
        return;
    atoms.push_back(skipTaskbar_);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState_, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace morvane
