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
    // wx gives each window its X11 class from the program's display name,
    // which the program shows nowhere else.
    wxTheApp->SetAppDisplayName(APP_ID);
    return started;
}

void Paste(wxTextCtrl* field)
{
    // wx's clipboard waits for the owner in a loop that handles clipboard
    // events only; GTK's own request comes back through the main loop.
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), TextArrived,
                               new wxWeakRef<wxTextCtrl>(field));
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
