// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// An X client that owns the clipboard as another program does after a
// copy, and answers requests for its text at once, late, or never, as a
// busy or hung program would. Prints "owned" once it owns the clipboard;
// runs until it loses it or is killed.
//
//   clipboard_owner now TEXT | after SECONDS TEXT | never

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

void Answer(Display* display, const XSelectionRequestEvent& request, const char* text)
{
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom plain = XInternAtom(display, "text/plain;charset=utf-8", False);
    Atom targets = XInternAtom(display, "TARGETS", False);
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property == None ? request.target : request.property;
    if (request.target == targets)
    {
        Atom offered[] = {targets, plain, utf8, XA_STRING};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 4);
    }
    else if (request.target == plain || request.target == utf8 || request.target == XA_STRING)
        XChangeProperty(display, request.requestor, reply.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                        static_cast<int>(std::strlen(text)));
    else
        reply.property = None; // a form it does not offer
    XSendEvent(display, request.requestor, False, NoEventMask,
               reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    const bool never = argc == 2 && std::strcmp(argv[1], "never") == 0;
    const bool now = argc == 3 && std::strcmp(argv[1], "now") == 0;
    const bool after = argc == 4 && std::strcmp(argv[1], "after") == 0;
    if (!never && !now && !after)
    {
        std::fprintf(stderr, "usage: clipboard_owner now TEXT | after SECONDS TEXT | never\n");
        return 2;
    }
    const char* text = argv[argc - 1];
    unsigned delay = after ? static_cast<unsigned>(std::atoi(argv[2])) : 0;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "clipboard_owner: no X display\n");
        return 2;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
    {
        std::fprintf(stderr, "clipboard_owner: could not take the clipboard\n");
        return 1;
    }
    std::printf("owned\n");
    std::fflush(stdout);

    for (;;)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            break;
        if (event.type != SelectionRequest || never)
            continue;
        if (delay)
            sleep(delay); // busy once, then quick
        delay = 0;
        Answer(display, event.xselectionrequest, text);
        std::printf("answered\n");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
