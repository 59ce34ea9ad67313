// The X11 tray: the owner of the _NET_SYSTEM_TRAY_S<screen> selection, and the
// MANAGER message a tray host sends to the root window when it takes the
// selection. Built only with the xcb headers (MORVANE_HAVE_XCB).
#pragma once

#include <xcb/xcb.h>

namespace morvane {

struct X11TraySelection {
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE; // _NET_SYSTEM_TRAY_S<screen>
    xcb_atom_t manager = XCB_ATOM_NONE;   // MANAGER
};

// The tray selection of the default screen. The root window's structure
// events, which carry MANAGER, are asked for on this connection.
X11TraySelection WatchTraySelection(xcb_connection_t *connection);

// The tray host's window that holds the selection now, or XCB_WINDOW_NONE.
xcb_window_t TraySelectionOwner(xcb_connection_t *connection, const X11TraySelection &tray);

// Whether a tray host holds the selection now.
bool TraySelectionOwned(xcb_connection_t *connection, const X11TraySelection &tray);

// Asks the tray host `owner` to embed `window` as an icon, an XEmbed client
// that the host is to map. Hosts that size an icon by what it asks for read
// its minimum size from WM_NORMAL_HINTS when the request arrives, so `side` x
// `side` pixels is set there first.
void RequestTrayDock(xcb_connection_t *connection, xcb_window_t owner, xcb_window_t window, int side);

// Whether `event` announces a new owner of the selection.
bool IsTrayManagerAnnouncement(const xcb_generic_event_t *event, const X11TraySelection &tray);

} // namespace morvane
