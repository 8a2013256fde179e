// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// GTK: the toolkit started without OpenGL and named as the desktop entry,
// the clipboard asked without waiting, the icon compiled in.

#include "Desktop.h"

#include "config.h"

#include <wx/app.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <memory>

extern const unsigned char ProgramIconPng[];
extern const size_t ProgramIconPngSize;

namespace
{

// GTK reads it once, when it opens the display.
const char GLSwitch[] = "GDK_GL";

// Each request carries the field it is on its way to, as a GTK entry's
// does: GTK gives every request its own answer.
void TextArrived(GtkClipboard*, const gchar* text, gpointer data)
{
    std::unique_ptr<wxWeakRef<wxTextCtrl>> field(static_cast<wxWeakRef<wxTextCtrl>*>(data));
    // No text: the owner had none, or never answered and GTK gave up.
    if (text && *field)
        (*field)->WriteText(wxString::FromUTF8(text));
}

// wx classes each window it makes by the program's display name, which
// also titles wx's message boxes. GTK fixes a window's class when it is
// realized, and every window is given its content before that: so as a
// child is added, the window is classed by the entry's ID.
gboolean ClassAsEntry(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (GTK_IS_WINDOW(widget) && !gtk_widget_get_realized(widget))
    {
        // Deprecated, yet the one call that reaches a window's class.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_window_set_wmclass(GTK_WINDOW(widget), APP_ID, APP_ID);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    return TRUE; // keep the hook
}

// The shadows GTK draws around a window whose title bar it draws: the
// window's allocation beyond its title bar and content. None without one.
wxSize DrawnShadows(GtkWidget* window)
{
    // GTK's own title bar is a header bar, one of the window's internal
    // children.
    GtkWidget* titleBar = nullptr;
    gtk_container_forall(
        GTK_CONTAINER(window),
        [](GtkWidget* child, gpointer data) {
            if (GTK_IS_HEADER_BAR(child) && gtk_widget_get_visible(child))
                *static_cast<GtkWidget**>(data) = child;
        },
        &titleBar);
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(window));
    if (!titleBar || !content)
        return wxSize();
    GtkAllocation all, title, inner;
    gtk_widget_get_allocation(window, &all);
    gtk_widget_get_allocation(titleBar, &title);
    gtk_widget_get_allocation(content, &inner);
    return wxSize(all.width - title.width, all.height - title.height - inner.height);
}

// The outer size a window is held to, and the shadows it was given. GTK
// may keep the widget, and so this, past the window, for a screen reader.
struct OuterSize
{
    wxWeakRef<wxTopLevelWindow> window;
    wxSize wanted;
    wxSize shadows;
};

const char OuterSizeKey[] = "dad-avov-outer-size";

// GTK knows its title bar and shadows at the window's first allocation,
// before the window is drawn: the window grows by its shadows then.
void Allocated(GtkWidget* widget, GdkRectangle*, gpointer data)
{
    OuterSize* outer = static_cast<OuterSize*>(data);
    if (!outer->window)
        return;
    const wxSize shadows = DrawnShadows(widget);
    if (shadows == outer->shadows)
        return;
    outer->shadows = shadows;
    outer->window->SetSize(outer->wanted + shadows);
}

} // namespace

namespace Desktop
{

bool StartToolkit(const std::function<bool()>& start)
{
    // GTK names every window after the program: the app_id on Wayland,
    // WM_CLASS on X11. The desktop entry's ID links the window to the
    // entry's name and icon, whatever the executable was called.
    g_set_prgname(APP_ID);
    const bool userSwitch = g_getenv(GLSwitch) != nullptr;
    if (!userSwitch)
        g_setenv(GLSwitch, "disable", TRUE);
    const bool started = start();
    if (!userSwitch)
        g_unsetenv(GLSwitch);
    if (started)
        g_signal_add_emission_hook(g_signal_lookup("add", GTK_TYPE_CONTAINER), 0, ClassAsEntry,
                                   nullptr, nullptr);
    return started;
}

void Paste(wxTextCtrl* field)
{
    // wx's clipboard waits for the owner in a loop that handles clipboard
    // events only; GTK's own request comes back through the main loop.
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), TextArrived,
                               new wxWeakRef<wxTextCtrl>(field));
}

void KeepOuterSize(wxTopLevelWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    OuterSize* outer = new OuterSize{window, window->GetSize(), wxSize()};
    g_object_set_data_full(G_OBJECT(widget), OuterSizeKey, outer,
                           [](gpointer data) { delete static_cast<OuterSize*>(data); });
    g_signal_connect_after(widget, "size-allocate", G_CALLBACK(Allocated), outer);
}

void SetOuterSize(wxTopLevelWindow* window, const wxRect& rect)
{
    auto* outer = static_cast<OuterSize*>(g_object_get_data(G_OBJECT(window->GetHandle()),
                                                            OuterSizeKey));
    if (!outer)
    {
        window->SetSize(rect);
        return;
    }
    outer->wanted = rect.GetSize();
    window->SetSize(wxRect(rect.GetPosition(), rect.GetSize() + outer->shadows));
}

wxIcon ProgramIcon()
{
    // GTK has no icon resources: the PNG is compiled in.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap::NewFromPNGData(ProgramIconPng, ProgramIconPngSize));
    return icon;
}

} // namespace Desktop
