// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// GTK: screen readers read ATK, which wxWidgets does not reach.

#include "Accessibility.h"

#include "AccessibleTable.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <cstring>

namespace Accessibility
{

void SetName(wxWindow* control, const wxString& name)
{
    AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle());
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const char* current = atk_object_get_name(accessible);
    // Every set is announced as a change; say only what is new.
    if (!current || std::strcmp(current, utf8.data()) != 0)
        atk_object_set_name(accessible, utf8.data());
}

void MakeTable(wxListCtrl* list, const wxString& name)
{
    AccessibleTable::Attach(list, name);
}

void ShowKeyboardCell(wxListCtrl* list)
{
    AccessibleTable::ShowKeyboardCell(list);
}

void RowChanged(wxListCtrl* list, long row)
{
    AccessibleTable::RowChanged(list, row);
}

bool OpenMenuByAccessKey(wxTopLevelWindow* window, const wxKeyEvent& event)
{
    if (event.GetModifiers() != wxMOD_ALT)
        return false;
    return gtk_window_mnemonic_activate(GTK_WINDOW(window->GetHandle()), event.GetRawKeyCode(),
                                        GDK_MOD1_MASK);
}

void FocusOnOpen(wxTopLevelWindow*, wxWindow* control)
{
    // GTK keeps it as the window's focus until the window is shown.
    control->SetFocus();
    // wxWidgets hands GTK the keyboard's order at its first idle time, which
    // a busy start may reach only after the first keys; GTK would walk those
    // by the controls' places. Its idle work is public: run it now.
    control->GetParent()->OnInternalIdle();
}

void MarkAsDialog(wxDialog* dialog)
{
    atk_object_set_role(gtk_widget_get_accessible(dialog->GetHandle()), ATK_ROLE_DIALOG);
}

} // namespace Accessibility
