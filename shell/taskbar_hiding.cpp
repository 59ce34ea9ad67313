#include "shell/taskbar_hiding.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace morvane {

#ifdef MORVANE_HAVE_XCB
namespace {

xcb_connection_t *X11Connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace
#endif

TaskbarHiding::TaskbarHiding(QObject *parent) : QObject(parent)
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const char state[] = "_NET_WM_STATE";
    const char skip[] = "_NET_WM_STATE_SKIP_TASKBAR";
    // Both requests go out before either answer is awaited: one round trip.
    const auto stateCookie = xcb_intern_atom(connection, 0, std::strlen(state), state);
    const auto skipCookie = xcb_intern_atom(connection, 0, std::strlen(skip), skip);
    xcb_intern_atom_reply_t *stateReply = xcb_intern_atom_reply(connection, stateCookie, nullptr);
    xcb_intern_atom_reply_t *skipReply = xcb_intern_atom_reply(connection, skipCookie, nullptr);
    if (stateReply && skipReply) {
        m_netWmState = stateReply->atom;
        m_skipTaskbar = skipReply->atom;
        m_active = true;
        qApp->installEventFilter(this);
    }
    std::free(stateReply);
    std::free(skipReply);
#endif
}

bool TaskbarHiding::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the show event before it maps the native window, and merges
    // states it finds on an unmapped window with its own.
    if (event->type() == QEvent::Show && m_active && watched->isWidgetType()) {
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
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(connection, 0, id, m_netWmState, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t atom : atoms)
        if (atom == m_skipTaskbar)
            return;
    atoms.push_back(m_skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, m_netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace morvane
