// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "Desktop.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <memory>
#else
#include <wx/clipbrd.h>
#endif

namespace Desktop
{

#ifdef __WXGTK__
namespace
{

// GTK reads it once, when it opens the display.
const char GLSwitch[] = "GDK_GL";

// The field a paste is on its way to. GTK asks the owner one request at a
// time: one made meanwhile would take this one's answer and lose its own.
wxWeakRef<wxTextCtrl>* Waiting = nullptr;

void TextArrived(GtkClipboard*, const gchar* text, gpointer)
{
    std::unique_ptr<wxWeakRef<wxTextCtrl>> field(Waiting);
    Waiting = nullptr;
    // No text: the owner had none, or never answered and GTK gave up.
    if (text && *field)
        (*field)->WriteText(wxString::FromUTF8(text));
}

} // namespace
#endif

bool StartToolkit(const std::function<bool()>& start)
{
#ifdef __WXGTK__
    if (!g_getenv(GLSwitch))
    {
        g_setenv(GLSwitch, "disable", TRUE);
        const bool started = start();
        g_unsetenv(GLSwitch);
        return started;
    }
#endif
    return start();
}

void Paste(wxTextCtrl* field)
{
#ifdef __WXGTK__
    // wx's clipboard waits for the owner in a loop that handles clipboard
    // events only; GTK's own request comes back through the main loop.
    if (Waiting)
        return;
    Waiting = new wxWeakRef<wxTextCtrl>(field);
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), TextArrived, nullptr);
#elif wxUSE_CLIPBOARD
    wxTextDataObject text;
    wxClipboardLocker lock;
    if (!!lock && wxTheClipboard->GetData(text))
        field->WriteText(text.GetText());
#else
    wxUnusedVar(field);
#endif
}

} // namespace Desktop
