// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include "AccessibleTable.h"

#include <gtk/gtk.h>

#include <cstring>
#endif

namespace Accessibility
{

#ifdef __WXGTK__
namespace
{

void SetAtkName(AtkObject* accessible, const wxString& name)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const char* current = atk_object_get_name(accessible);
    // Every set is announced as a change; say only what is new.
    if (!current || std::strcmp(current, utf8.data()) != 0)
        atk_object_set_name(accessible, utf8.data());
}

} // namespace
#endif

void SetName(wxWindow* control, const wxString& name)
{
#ifdef __WXGTK__
    SetAtkName(gtk_widget_get_accessible(control->GetHandle()), name);
#else
    wxUnusedVar(control);
    wxUnusedVar(name);
#endif
}

void MakeTable(wxListCtrl* list, const wxString& name)
{
#ifdef __WXGTK__
    AccessibleTable::Attach(list, name);
#else
    wxUnusedVar(list);
    wxUnusedVar(name);
#endif
}

void ShowKeyboardCell(wxListCtrl* list)
{
#ifdef __WXGTK__
    AccessibleTable::ShowKeyboardCell(list);
#else
    wxUnusedVar(list);
#endif
}

bool OpenMenuByAccessKey(wxTopLevelWindow* window, const wxKeyEvent& event)
{
#ifdef __WXGTK__
    if (event.GetModifiers() != wxMOD_ALT)
        return false;
    return gtk_window_mnemonic_activate(GTK_WINDOW(window->GetHandle()), event.GetRawKeyCode(),
                                        GDK_MOD1_MASK);
#else
    wxUnusedVar(window);
    wxUnusedVar(event);
    return false;
#endif
}

void FocusOnOpen(wxTopLevelWindow* window, wxWindow* control)
{
#ifdef __WXMSW__
    // Focus set now would activate the hidden window, only for showing it
    // to activate it again: some 4 % of the start-up under Wine. The window
    // gives the control the keyboard itself when it is first activated.
    window->WXSetPendingFocus(control);
#else
    // GTK keeps it as the window's focus until the window is shown.
    wxUnusedVar(window);
    control->SetFocus();
#endif
}

void MarkAsDialog(wxDialog* dialog)
{
#ifdef __WXGTK__
    atk_object_set_role(gtk_widget_get_accessible(dialog->GetHandle()), ATK_ROLE_DIALOG);
#else
    wxUnusedVar(dialog);
#endif
}

} // namespace Accessibility
