/* Starts a program and reports how long it took until a window whose title
 * contains TITLE was mapped, then stays until the program ends.
 * Usage: map_timer TITLE TIMEOUT_SECONDS PROGRAM [ARGS...]
 * Prints "PID MILLISECONDS" (or "PID -1" on time-out) on one line. */
#define _GNU_SOURCE
#include "x_events.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: map_timer TITLE TIMEOUT_SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    const char *title = argv[1];
    const double timeout_ms = atof(argv[2]) * 1000.0;
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_timer: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    double elapsed = -1;
    while (elapsed < 0 && now_ms() - start < timeout_ms) {
        XEvent event;
        if (!next_event(display, &event, 20))
            continue;
        if (event.type == MapNotify && title_matches(display, event.xmap.window, title))
            elapsed = now_ms() - start;
    }
    printf("%d %.1f\n", (int)child, elapsed);
    fflush(stdout);
    XCloseDisplay(display);
    int status;
    waitpid(child, &status, 0);
    return elapsed < 0;
}
