/*
 * The constructor looks up two atoms once, and Mark then adds the skip-taskbar one to a window's
 * state list, doing nothing when built without XCB, off X11 or when either atom is missing.
 */
#include "shell/platform/taskbar_hiding.h"

#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include "shell/platform/x11_client.h"

#include <algorithm>
#endif

namespace morvane {

TaskbarHiding::TaskbarHiding()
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
    }
#endif
}

void TaskbarHiding::Mark(QWidget *window) const
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!active_ || !connection)
        return;
    // winId() makes the native window if there is none yet, so the property can be set before the
    // mapping.
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (!id)
        return;
    // A window manager drops _NET_WM_STATE when a window is withdrawn, so the
    // state is written again before every mapping, keeping any others set.
    std::vector<xcb_atom_t> atoms = AtomListProperty(connection, id, netWmState_, 64);
    if (std::find(atoms.begin(), atoms.end(), skipTaskbar_) != atoms.end())
        return;
    atoms.push_back(skipTaskbar_);
    // Replace mode writes the whole list back: with one other state already set, two 32-bit atoms
    // go out.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState_, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace morvane
