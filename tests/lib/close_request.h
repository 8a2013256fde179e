// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A window manager's close request: WM_DELETE_WINDOW in a WM_PROTOCOLS
// client message, which the toolkit turns into a close event.

#ifndef BRIMFOLD_CLOSE_REQUEST_H
#define BRIMFOLD_CLOSE_REQUEST_H

#include <X11/Xlib.h>

#include <cstring>

inline void SendCloseRequest(Display* display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

#endif
