// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include <wx/listctrl.h>

#include <cstring>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace Accessibility
{

#ifdef __WXGTK__
namespace
{

const char EmptyListText[] = "empty";

void SetAtkName(GtkWidget* widget, const wxString& name)
{
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const char* current = atk_object_get_name(accessible);
    // Every set is announced as a change; say only what is new.
    if (!current || std::strcmp(current, utf8.data()) != 0)
        atk_object_set_name(accessible, utf8.data());
}

// The generic list draws its rows in a child window that takes the
// keyboard focus; the other child is the header.
wxWindow* KeyboardWindow(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (child->AcceptsFocus())
            return child;
    return list;
}

} // namespace
#endif

void SetName(wxWindow* control, const wxString& name)
{
#ifdef __WXGTK__
    SetAtkName(control->GetHandle(), name);
#else
    wxUnusedVar(control);
    wxUnusedVar(name);
#endif
}

wxString RowText(const wxListCtrl* list, long row)
{
    const wxString outs = list->GetItemText(row, 0);
    wxString text = outs + (outs == "1" ? " out" : " outs");
    const wxString pot = list->GetItemText(row, 3);
    if (pot.empty())
        return text;
    return text + ", " + list->GetItemText(row, 1) + ", " + list->GetItemText(row, 2) +
           ", pot at least " + pot;
}

void ShowKeyboardRow(wxListCtrl* list)
{
#ifdef __WXGTK__
    wxString text = EmptyListText;
    if (list->GetItemCount() > 0)
    {
        // Until the list lays out its new rows, the keyboard is on none of
        // them; it then goes to the first.
        long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        text = RowText(list, row < 0 ? 0 : row);
    }
    SetAtkName(KeyboardWindow(list)->GetHandle(), text);
#else
    wxUnusedVar(list);
#endif
}

} // namespace Accessibility
