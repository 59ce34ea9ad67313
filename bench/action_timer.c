/* Sends one input to a window through XTest and reports how long the program
 * took to show its answer, read from X events: the last drawing (a Damage
 * event) of the burst that answers the input, the burst ending once QUIET_MS
 * pass without more of it (with QUIET_MS 0, the first drawing).
 * Usage: action_timer WINDOW ACTION ANSWER [TIMEOUT_SECONDS=10] [QUIET_MS=100]
 *   WINDOW  the window's id (decimal or 0x hex); keys go to the focus, which
 *           the caller gives it beforehand
 *   ACTION  key:KEYSYM, click:X,Y or dclick:X,Y (a double click, in the
 *           window's coordinates), or close (WM_DELETE_WINDOW)
 *   ANSWER  draw:X,Y,W,H  drawing on WINDOW that meets this rectangle
 *           map:TITLE     drawing on a window whose title contains TITLE,
 *                         once it is mapped
 *           unmap         WINDOW is unmapped (no drawing waited for)
 * Prints "MILLISECONDS ANSWERING_WINDOW", or "-1 0" on time-out (exit 1). */
#define _GNU_SOURCE
#include "x_events.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxWatched = 256 };

static Display *display;
static Window watched[kMaxWatched];
static int watched_count;

/* Drawing on a top-level window is reported from its creation on, so the first
 * paint of a window mapped later is not missed. */
static void watch(Window window)
{
    for (int i = 0; i < watched_count; ++i)
        if (watched[i] == window)
            return;
    if (watched_count == kMaxWatched)
        return;
    watched[watched_count++] = window;
    XDamageCreate(display, window, XDamageReportRawRectangles);
}

/* Watching a window fails when it is input-only or already gone: such a
 * window draws nothing, so the error is of no interest. */
static int ignore_error(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

static void press_key(const char *name)
{
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!code) {
        fprintf(stderr, "action_timer: no key %s\n", name);
        exit(2);
    }
    const int shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
}

static void click(Window window, const char *where, int times)
{
    int x, y, root_x, root_y;
    Window child;
    if (sscanf(where, "%d,%d", &x, &y) != 2) {
        fprintf(stderr, "action_timer: a click takes X,Y\n");
        exit(2);
    }
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
}

static void ask_to_close(Window window)
{
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
}

static int meets(const XRectangle *a, int x, int y, int w, int h)
{
    return a->x < x + w && x < a->x + a->width && a->y < y + h && y < a->y + a->height;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: action_timer WINDOW ACTION ANSWER [TIMEOUT_SECONDS] [QUIET_MS]\n");
        return 2;
    }
    const Window window = strtoul(argv[1], NULL, 0);
    const char *action = argv[2], *answer = argv[3];
    const double timeout_ms = (argc > 4 ? atof(argv[4]) : 10) * 1000.0;
    const double quiet_ms = argc > 5 ? atof(argv[5]) : 100;
    int rx = 0, ry = 0, rw = 0, rh = 0;
    const char *title = NULL;
    if (strncmp(answer, "draw:", 5) == 0) {
        if (sscanf(answer + 5, "%d,%d,%d,%d", &rx, &ry, &rw, &rh) != 4) {
            fprintf(stderr, "action_timer: draw: takes X,Y,W,H\n");
            return 2;
        }
    } else if (strncmp(answer, "map:", 4) == 0) {
        title = answer + 4;
    } else if (strcmp(answer, "unmap") != 0) {
        fprintf(stderr, "action_timer: the answer is draw:, map: or unmap\n");
        return 2;
    }

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "action_timer: cannot open the display\n");
        return 2;
    }
    int damage_event, damage_error, xtest_event, xtest_error, major, minor;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        fprintf(stderr, "action_timer: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    if (title) {
        Window root_return, parent, *children;
        unsigned int count;
        if (XQueryTree(display, root, &root_return, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i)
                watch(children[i]);
            XFree(children);
        }
    } else if (rw > 0) {
        watch(window);
    }
    XSync(display, False);

    const double start = now_ms();
    if (strncmp(action, "key:", 4) == 0)
        press_key(action + 4);
    else if (strncmp(action, "click:", 6) == 0)
        click(window, action + 6, 1);
    else if (strncmp(action, "dclick:", 7) == 0)
        click(window, action + 7, 2);
    else if (strcmp(action, "close") == 0)
        ask_to_close(window);
    else {
        fprintf(stderr, "action_timer: the action is key:, click:, dclick: or close\n");
        return 2;
    }
    XFlush(display);

    Window answering = title ? None : window;
    Window mapped[kMaxWatched];
    int mapped_count = 0;
    double last = -1;
    for (;;) {
        const double now = now_ms();
        if (last >= 0 && now - last >= quiet_ms)
            break;
        if (now - start >= timeout_ms) {
            last = -1;
            break;
        }
        XEvent event;
        if (!next_event(display, &event, 5))
            continue;
        if (event.type == CreateNotify && title) {
            watch(event.xcreatewindow.window);
        } else if (event.type == MapNotify && title && answering == None) {
            /* A window may be titled after it is mapped: its title is read
             * again when it draws. */
            watch(event.xmap.window);
            if (mapped_count < kMaxWatched)
                mapped[mapped_count++] = event.xmap.window;
        } else if (event.type == UnmapNotify && !title && rw == 0 && event.xunmap.window == window) {
            last = now_ms();
            break;
        } else if (event.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
            for (int i = 0; answering == None && i < mapped_count; ++i)
                if (mapped[i] == damage->drawable && title_matches(display, mapped[i], title))
                    answering = mapped[i];
            if (answering != None && damage->drawable == answering &&
                (title || meets(&damage->area, rx, ry, rw, rh)))
                last = now_ms();
        }
    }
    if (last < 0) {
        printf("-1 0\n");
        return 1;
    }
    printf("%.1f 0x%lx\n", last - start, (unsigned long)answering);
    return 0;
}
