// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A small X client for end-to-end tests: waits for a top-level window by
// its title, reads its icon size, and sends it a window manager's close
// request (WM_DELETE_WINDOW), which xdotool cannot.
//
//   xwin wait TITLE SECONDS   exit 0 once a window so titled is mapped
//   xwin icon TITLE           print the size of its _NET_WM_ICON
//   xwin close TITLE          send it WM_DELETE_WINDOW

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "close_request.h"

#include <poll.h>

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

int Wait(Display* display, const std::string& title, double seconds)
{
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (FindWindow(display, root, title) == None)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 1;
        // Sleep until the X server reports a change, never longer than the deadline.
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display))
            poll(&fd, 1, static_cast<int>(left.count()));
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return 0;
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
        std::fprintf(stderr, "usage: xwin wait|icon|close TITLE [SECONDS]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "xwin: cannot open display\n");
        return 2;
    }
    // Windows come and go while the tree is searched (a window manager
    // makes and drops its own); a window gone meanwhile is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string command = argv[1], title = argv[2];
    int result = 2;
    if (command == "wait")
        result = Wait(display, title, argc > 3 ? std::atof(argv[3]) : 10);
    else
    {
        Window window = FindWindow(display, DefaultRootWindow(display), title);
        if (window == None)
            std::fprintf(stderr, "xwin: no window titled %s\n", title.c_str());
        else if (command == "icon")
            result = Icon(display, window);
        else if (command == "close")
            result = Close(display, window);
    }
    XCloseDisplay(display);
    return result;
}
