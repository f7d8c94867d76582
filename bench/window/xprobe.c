/* The window-timing harness's helper, on plain Xlib:
 *   xprobe close WINDOW      asks the window to close as a window manager does (WM_DELETE_WINDOW)
 *   xprobe watch MS [X Y W H] grabs the screen (or that part of it) as fast as it can for MS
 *                            milliseconds and prints "TIME_MS HASH PIXELS LEFT,TOP,RIGHT,BOTTOM"
 *                            (wall clock) for the first grab and each one that differs, with the
 *                            count of pixels that changed since the grab before and their bounds
 * Built by scripts/window-bench with the C compiler; not part of the app. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int Close(Display* display, Window window) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
    return 0;
}

static int Watch(Display* display, double ms, int x, int y, int width, int height) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    if (width <= 0 || height <= 0) {
        x = y = 0;
        width = attributes.width;
        height = attributes.height;
    }
    double end = NowMs() + ms;
    uint64_t last = 0;
    unsigned char* previous = NULL;
    size_t previousBytes = 0;
    int first = 1;
    while (NowMs() < end) {
        XImage* image = XGetImage(display, root, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
        if (!image)
            return 1;
        /* FNV-1a over the pixels, and how many of them differ from the grab before */
        uint64_t hash = 1469598103934665603ull;
        size_t bytes = (size_t)image->bytes_per_line * image->height;
        const unsigned char* p = (const unsigned char*)image->data;
        long changed = 0;
        int left = width, top = height, right = -1, bottom = -1;
        int comparable = previous && previousBytes == bytes;
        for (size_t i = 0; i < bytes; i += 4) {
            uint32_t pixel = *(const uint32_t*)(p + i);
            hash ^= pixel;
            hash *= 1099511628211ull;
            if (comparable && (pixel & 0xffffff) != (*(const uint32_t*)(previous + i) & 0xffffff)) {
                int px = (int)((i % (size_t)image->bytes_per_line) / 4),
                    py = (int)(i / (size_t)image->bytes_per_line);
                ++changed;
                left = px < left ? px : left;
                right = px > right ? px : right;
                top = py < top ? py : top;
                bottom = py > bottom ? py : bottom;
            }
        }
        if (first || hash != last) {
            if (right < 0)
                left = top = right = bottom = 0;
            printf("%.1f %016llx %ld %d,%d,%d,%d\n", NowMs(), (unsigned long long)hash, first ? 0 : changed,
                   left, top, right, bottom);
            fflush(stdout);
            if (previousBytes != bytes) {
                free(previous);
                previous = malloc(bytes);
                previousBytes = bytes;
            }
            if (previous)
                memcpy(previous, p, bytes);
        }
        XDestroyImage(image);
        first = 0;
        last = hash;
    }
    free(previous);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: xprobe close WINDOW | watch MS [X Y W H]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xprobe: no display\n");
        return 3;
    }
    int code = 2;
    if (strcmp(argv[1], "close") == 0)
        code = Close(display, (Window)strtoul(argv[2], NULL, 0));
    else if (strcmp(argv[1], "watch") == 0 && argc >= 7)
        code = Watch(display, atof(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    else if (strcmp(argv[1], "watch") == 0)
        code = Watch(display, atof(argv[2]), 0, 0, 0, 0);
    XCloseDisplay(display);
    return code;
}
