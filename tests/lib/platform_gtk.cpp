// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Input and window facts on GTK under X: keys and clicks through the X
// server's XTest extension, close requests as a window manager sends them.

#include "gui_support.h"

#include "Scale.h"
#include "close_request.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/ffile.h>

#include <csignal>
#include <cstdlib>

static Display* XDisplay()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

static KeySym KeySymOf(int key)
{
    switch (key)
    {
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_RETURN:
        return XK_Return;
    case WXK_ESCAPE:
        return XK_Escape;
    case WXK_TAB:
        return XK_Tab;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_END:
        return XK_End;
    case WXK_HOME:
        return XK_Home;
    case WXK_PAGEUP:
        return XK_Page_Up;
    case WXK_PAGEDOWN:
        return XK_Page_Down;
    default:
        return static_cast<KeySym>(key); // Latin-1 keysyms are the characters
    }
}

void PressKey(int key, int modifiers)
{
    Display* display = XDisplay();
    KeySym sym = KeySymOf(key);
    KeyCode code = XKeysymToKeycode(display, sym);
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym;
    bool controlled = modifiers & wxMOD_CONTROL;
    if (controlled)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    if (controlled)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
    // Wait for the server, so the events are queued here before we go on.
    XSync(display, False);
}

void MoveTo(const wxPoint& screen)
{
    // GTK's positions are in logical pixels, the X server's in the device's.
    int scale = gdk_monitor_get_scale_factor(
        gdk_display_get_monitor_at_point(gdk_display_get_default(), screen.x, screen.y));
    XTestFakeMotionEvent(XDisplay(), -1, screen.x * scale, screen.y * scale, CurrentTime);
    XSync(XDisplay(), False);
}

void ClickAt(const wxPoint& screen)
{
    MoveTo(screen);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XSync(XDisplay(), False);
}

void WheelAt(const wxPoint& screen, int notches)
{
    MoveTo(screen);
    // X's buttons 4 and 5 are the wheel, up and down.
    const unsigned button = notches < 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
    {
        XTestFakeButtonEvent(XDisplay(), button, True, CurrentTime);
        XTestFakeButtonEvent(XDisplay(), button, False, CurrentTime);
    }
    XSync(XDisplay(), False);
}

void SendCloseRequest(wxTopLevelWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    SendCloseRequest(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow));
}

wxImage ScreenPixels(const wxRect& screen)
{
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), screen.x, screen.y,
                                                 screen.width, screen.height);
    if (!shot)
        return wxImage();
    wxImage image(screen.width, screen.height);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
        {
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(shot);
    return image;
}

bool IsUserResizable(wxTopLevelWindow* window)
{
    return gtk_window_get_resizable(GTK_WINDOW(window->GetHandle()));
}

wxSize ProgramIconSize()
{
    return wxSize(64, 64);
}

void SetClipboardText(const wxString& text)
{
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.utf8_str(), -1);
}

void ChangeScale(wxTopLevelWindow* window, double factor)
{
    const char* settings = std::getenv("BRIMFOLD_XSETTINGS");
    const char* manager = std::getenv("BRIMFOLD_XSETTINGSD");
    if (!settings || !manager)
    {
        ADD_FAILURE() << "no X settings manager: run under tests/tools/xsettings_run.sh";
        return;
    }
    // Xft/DPI is in 1024ths of a dot per inch; xsettingsd reads its
    // settings again on SIGHUP and tells every client.
    const int dpi = wxRound(factor * 96 * 1024);
    wxFFile(settings, "w").Write(wxString::Format("Xft/DPI %d\n", dpi));
    kill(std::atoi(manager), SIGHUP);
    EXPECT_TRUE(WaitFor([dpi] {
        int now = 0;
        g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &now, nullptr);
        return now == dpi;
    })) << "the text scaling did not reach GTK";
    // The windows finish their layout once GTK has measured the texts
    // anew; this call is queued after theirs.
    bool measured = false;
    Scale::WhenMeasured(window, [&measured] { measured = true; });
    EXPECT_TRUE(WaitFor([&] { return measured; })) << "no frame drawn after the change";
    Settle();
}

bool NewWindowsOpenAtTheNewScale()
{
    return true;
}

std::vector<wxWindow*> KeyboardOrder(wxWindow* parent)
{
    // wxWidgets hands GTK its order as the container's focus chain; Tab
    // passes over the hidden controls in it.
    std::vector<wxWindow*> order;
    GList* chain = nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool set = gtk_container_get_focus_chain(GTK_CONTAINER(parent->GetHandle()), &chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    for (GList* link = set ? chain : nullptr; link; link = link->next)
        for (wxWindow* child : parent->GetChildren())
            if (child->GetHandle() == link->data && gtk_widget_get_visible(child->GetHandle()))
                order.push_back(child);
    g_list_free(chain);
    return order;
}
