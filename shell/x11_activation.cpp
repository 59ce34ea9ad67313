/*
 * Asks for a window to come forward and take the keyboard on X11. The window's root is looked up
 * first, because the root both lists what the window manager supports and receives the request; a
 * manager without _NET_ACTIVE_WINDOW is bypassed by setting the focus directly. Each lookup waits
 * for the server's reply, so one call costs several round trips.
 */
#include "shell/x11_activation.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace morvane {

#ifdef MORVANE_HAVE_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // With 0 here the server creates a missing atom, so XCB_ATOM_NONE comes back only when the
    // request itself fails.
    const auto cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Whether the window manager takes _NET_ACTIVE_WINDOW requests.
bool ManagerActivates(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t activeWindow)
{
    const auto cookie = xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"),
                                         XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    // A root without the property answers with no type and format 0, and then nothing is read as
    // atoms.
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 240 bytes are 60 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == activeWindow;
    }
    std::free(reply);
    return found;
}

} // namespace
#endif

void ActivateForUser(QWidget *window)
{
#ifdef MORVANE_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto treeCookie = xcb_query_tree(connection, id);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, treeCookie, nullptr);
    if (!tree)
        return;
    const xcb_window_t root = tree->root;
    std::free(tree);

    // CurrentTime stands for "now"; source 2 says a user's tool asks, as a
    // pager does, which window managers do not hold back.
    const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow != XCB_ATOM_NONE && ManagerActivates(connection, root, activeWindow)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = activeWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With these masks the event reaches the clients that manage the root's children, not the
        // window itself.
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    // xcb only buffers requests; without the flush this one could wait for later traffic.
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace morvane
