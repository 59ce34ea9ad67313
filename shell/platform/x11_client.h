// The small part of the X protocol the shell speaks itself, over the
// connection Qt already has: atoms and atom-list properties. Built only with
// the xcb headers (MORVANE_HAVE_XCB).
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

namespace morvane {

// The X connection of the running application, or null off X11.
xcb_connection_t *X11Connection();

// The atoms of `names`, in their order; every request goes out before any
// answer is awaited, so this is one round trip. XCB_ATOM_NONE where one failed.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names);

// The atoms in `window`'s property `property` of type ATOM (at most
// `maxAtoms`); empty when the property is missing or of another type.
std::vector<xcb_atom_t> AtomListProperty(xcb_connection_t *connection, xcb_window_t window,
                                         xcb_atom_t property, uint32_t maxAtoms);

} // namespace morvane
