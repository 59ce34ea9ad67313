#include "shell/platform/x11_tray_selection.h"

#include "shell/platform/x11_client.h"

#include <cstdlib>
#include <string>

namespace morvane {

namespace {
// The screen of DISPLAY (":0.1" is screen 1), as the X library reads it.
int DefaultScreenNumber()
{
    int display = 0, screen = 0;
    char *host = nullptr;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    return screen;
}
} // namespace

X11TraySelection WatchTraySelection(xcb_connection_t *connection)
{
    X11TraySelection tray;
    const int screenNumber = DefaultScreenNumber();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return tray;
    tray.root = screens.data->root;

    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, {selection.c_str(), "MANAGER"});
    tray.selection = atoms[0];
    tray.manager = atoms[1];

    // Event masks are kept per client: adding structure events to the ones
    // Qt's connection has on the root window changes nothing for others.
    const auto cookie = xcb_get_window_attributes(connection, tray.root);
    if (xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(connection, cookie, nullptr)) {
        if (!(attributes->your_event_mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
            const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, tray.root, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection);
        }
        std::free(attributes);
    }
    return tray;
}

xcb_window_t TraySelectionOwner(xcb_connection_t *connection, const X11TraySelection &tray)
{
    if (tray.selection == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    const auto cookie = xcb_get_selection_owner(connection, tray.selection);
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(connection, cookie, nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
}

bool TraySelectionOwned(xcb_connection_t *connection, const X11TraySelection &tray)
{
    return TraySelectionOwner(connection, tray) != XCB_WINDOW_NONE;
}

void RequestTrayDock(xcb_connection_t *connection, xcb_window_t owner, xcb_window_t window, int side)
{
    // WM_SIZE_HINTS: flags, then x, y, width, height, min width, min height
    // and more, unused here.
    constexpr uint32_t kMinSizeGiven = 1u << 4; // PMinSize
    uint32_t hints[18] = {};
    hints[0] = kMinSizeGiven;
    hints[5] = hints[6] = uint32_t(side);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    const std::vector<xcb_atom_t> atoms = InternAtoms(connection, {"_XEMBED_INFO", "_NET_SYSTEM_TRAY_OPCODE"});
    constexpr uint32_t kXEmbedMapped = 1;
    const uint32_t info[] = {0, kXEmbedMapped}; // protocol version 0
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[0], atoms[0], 32, 2, info);

    constexpr uint32_t kRequestDock = 0; // SYSTEM_TRAY_REQUEST_DOCK
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = owner;
    request.type = atoms[1];
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = kRequestDock;
    request.data.data32[2] = window;
    // Requests on one connection are carried out in order: the hints are in
    // place before the host reads the request.
    xcb_send_event(connection, false, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

bool IsTrayManagerAnnouncement(const xcb_generic_event_t *event, const X11TraySelection &tray)
{
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE || tray.manager == XCB_ATOM_NONE)
        return false;
    const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
    // data: timestamp, the selection, the owner's window.
    return message->type == tray.manager && message->format == 32 && message->window == tray.root
           && message->data.data32[1] == tray.selection;
}

} // namespace morvane
