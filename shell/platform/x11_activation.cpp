/*
 * Requests the keyboard focus for a visible window over the X11 connection. It finds the window's
 * root, reads there what the window manager supports, and then either sends an activation message
 * or sets the input focus directly. Without XCB or a connection it does nothing.
 */
#include "shell/platform/x11_activation.h"

#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include "shell/platform/x11_client.h"

#include <algorithm>
#include <cstdlib>
#endif

namespace morvane {

void ActivateForUser(QWidget *window)
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The tree is queried only for its root; no reply, as for a window already destroyed, ends the
    // attempt.
    const auto treeCookie = xcb_query_tree(connection, id);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, treeCookie, nullptr);
    if (!tree)
        return;
    const xcb_window_t root = tree->root;
    std::free(tree);

    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTED"});
    const xcb_atom_t activeWindow = atoms[0];
    // Whether the window manager takes _NET_ACTIVE_WINDOW requests.
    const std::vector<xcb_atom_t> supported = AtomListProperty(connection, root, atoms[1], 4096);
    const bool managerActivates = activeWindow != XCB_ATOM_NONE
                                  && std::find(supported.begin(), supported.end(), activeWindow) != supported.end();

    // CurrentTime stands for "now"; source 2 says a user's tool asks, as a
    // pager does, which window managers do not hold back.
    if (managerActivates) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = activeWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // The substructure masks on the root are what deliver the event to the window manager.
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        // With the parent setting, focus reverts to the closest viewable ancestor if this window
        // is later unmapped.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    // xcb buffers requests, so without the flush this one could wait unsent.
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace morvane
