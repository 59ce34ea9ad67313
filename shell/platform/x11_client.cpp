/*
 * Queries the X server over Qt's own connection, blocking until it answers, and copies each reply
 * into a vector before freeing it; the connection passed in must not be null.
 */
#include "shell/platform/x11_client.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace morvane {

xcb_connection_t *X11Connection()
{
    // Null before the application object exists, and on other platforms.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    // The 0 is only_if_exists: a name the server does not know yet becomes a new atom.
    for (const char *name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(cookies.size());
    for (const xcb_intern_atom_cookie_t &cookie : cookies) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        // A failed request still fills its place, so callers can index the result by name
        // position.
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    return atoms;
}

std::vector<xcb_atom_t> AtomListProperty(xcb_connection_t *connection, xcb_window_t window,
                                         xcb_atom_t property, uint32_t maxAtoms)
{
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, maxAtoms);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            // The length is in bytes: 12 bytes give 3 atoms.
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return atoms;
}

} // namespace morvane
