/* first_paint: starts a GUI command on $DISPLAY and prints two times in
   milliseconds: until its first top-level window is mapped (as winbench
   counts it: the first MapNotify or ReparentNotify under the root) and
   until that window first shows drawn content. A window's content is
   undefined until the program paints it (here the black of the root), so
   the second time is when a pixel near its top-left corner, in the menu
   bar of both programs measured, first turns from black to anything else.
   Then it ends the program.
   Usage: first_paint CMD [ARGS...]    Build: gcc -O2 -o first_paint first_paint.c -lX11 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: first_paint CMD [ARGS]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double map_ms = -1, paint_ms = -1;
    Window w = 0;
    while (map_ms < 0 && now_ms() - t0 < 60000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify || e.type == ReparentNotify) {
                map_ms = now_ms() - t0;
                w = e.type == MapNotify ? e.xmap.window : e.xreparent.window;
                break;
            }
        }
        if (map_ms < 0)
            usleep(200);
    }
    while (w && paint_ms < 0 && now_ms() - t0 < 60000) {
        XImage* img = XGetImage(d, w, 4, 4, 1, 1, AllPlanes, ZPixmap);
        if (img) {
            unsigned long px = XGetPixel(img, 0, 0);
            XDestroyImage(img);
            if (px != 0)
                paint_ms = now_ms() - t0;
        }
        if (paint_ms < 0)
            usleep(200);
    }
    printf("%.1f %.1f\n", map_ms, paint_ms);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    return 0;
}
