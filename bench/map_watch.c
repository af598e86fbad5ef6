/* Starts a program on the X display in $DISPLAY and prints, in milliseconds,
 * how long it took until its first top-level window was mapped; then ends
 * the program. Exit status 1 when no window came within 30 seconds.
 *
 *   plumade_map_watch PROGRAM [ARGUMENTS...]
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <xcb/xcb.h>

extern char** environ;

static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const double start = Seconds();
    pid_t child = 0;
    if (posix_spawn(&child, argv[1], NULL, NULL, argv + 1, environ) != 0) {
        fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    double mapped = -1;
    struct pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped < 0 && Seconds() - start < 30) {
        xcb_generic_event_t* event;
        while (mapped < 0 && (event = xcb_poll_for_event(connection)) != NULL) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !((xcb_map_notify_event_t*)event)->override_redirect)
                mapped = Seconds() - start;
            free(event);
        }
        if (mapped < 0) poll(&wait, 1, 100);
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    xcb_disconnect(connection);
    if (mapped < 0) return 1;
    printf("%.0f\n", mapped * 1000);
    return 0;
}
