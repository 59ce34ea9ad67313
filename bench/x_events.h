/* What the benchmarks' X event timers share: a monotonic clock in
 * milliseconds, waiting for the next event, and whether a window's title
 * contains a text. */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <string.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int title_matches(Display *display, Window window, const char *title)
{
    const char *names[] = {"_NET_WM_NAME", "WM_NAME"};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *value = NULL;
        Atom property = XInternAtom(display, names[i], False);
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &value) == Success && value) {
            int found = format == 8 && strstr((const char *)value, title) != NULL;
            XFree(value);
            if (found)
                return 1;
        }
    }
    return 0;
}

/* Takes the next event into *event, waiting at most wait_ms for one; returns
 * 0 when none came. */
static int next_event(Display *display, XEvent *event, int wait_ms)
{
    if (!XPending(display)) {
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, wait_ms);
        if (!XPending(display))
            return 0;
    }
    XNextEvent(display, event);
    return 1;
}
