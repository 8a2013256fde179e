// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A small X client for end-to-end tests: waits for a top-level window by
// its title, reads its icon size, and sends it a window manager's close
// request (WM_DELETE_WINDOW), which xdotool cannot.
//
//   x_window wait TITLE SECONDS [PID]
//                             exit 0 once a window so titled is mapped; with
//                             PID, exit 3 at once if that process ends first
//   x_window icon TITLE           print the size of its _NET_WM_ICON
//   x_window close TITLE          send it WM_DELETE_WINDOW

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "close_request.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

bool HasTitle(Display* display, Window window, const std::string& title)
{
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value)
        return false;
    bool same = title == reinterpret_cast<const char*>(property.value);
    XFree(property.value);
    return same;
}

bool Shown(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

Window FindWindow(Display* display, Window parent, const std::string& title)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i)
    {
        if (HasTitle(display, children[i], title) && Shown(display, children[i]))
            found = children[i];
        else
            found = FindWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// A process's end as an event to wait on: its pidfd reads once it has
// ended, reaped or not. -1 when there is no process to watch.
int Watch(const char* pid)
{
    if (!pid)
        return -1;
    int fd = static_cast<int>(syscall(SYS_pidfd_open, std::atoi(pid), 0));
    if (fd < 0)
        std::fprintf(stderr, "x_window: no process %s to watch\n", pid);
    return fd;
}

int Wait(Display* display, const std::string& title, double seconds, const char* pid)
{
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    int process = Watch(pid);
    if (pid && process < 0)
        return 3;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int result = 0;
    while (FindWindow(display, root, title) == None)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            result = 1;
            break;
        }
        // Sleep until the X server reports a change or the process ends,
        // never longer than the deadline.
        pollfd fds[] = {{ConnectionNumber(display), POLLIN, 0}, {process, POLLIN, 0}};
        if (!XPending(display))
            poll(fds, process < 0 ? 1 : 2, static_cast<int>(left.count()));
        if (fds[1].revents)
        {
            std::fprintf(stderr, "x_window: process %s ended before a window titled %s showed\n",
                         pid, title.c_str());
            result = 3;
            break;
        }
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    if (process >= 0)
        close(process);
    return result;
}

int Icon(Display* display, Window window)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success || items < 2)
        return 1;
    const unsigned long* size = reinterpret_cast<const unsigned long*>(data);
    std::printf("%lux%lu\n", size[0], size[1]);
    XFree(data);
    return 0;
}

int Close(Display* display, Window window)
{
    SendCloseRequest(display, window);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: x_window wait|icon|close TITLE [SECONDS [PID]]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "x_window: cannot open display\n");
        return 2;
    }
    // Windows come and go while the tree is searched (a window manager
    // makes and drops its own); a window gone meanwhile is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string command = argv[1], title = argv[2];
    int result = 2;
    if (command == "wait")
        result = Wait(display, title, argc > 3 ? std::atof(argv[3]) : 10,
                      argc > 4 ? argv[4] : nullptr);
    else
    {
        Window window = FindWindow(display, DefaultRootWindow(display), title);
        if (window == None)
            std::fprintf(stderr, "x_window: no window titled %s\n", title.c_str());
        else if (command == "icon")
            result = Icon(display, window);
        else if (command == "close")
            result = Close(display, window);
    }
    XCloseDisplay(display);
    return result;
}
