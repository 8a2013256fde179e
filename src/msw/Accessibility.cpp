// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Windows: the native controls speak for themselves to screen readers.

#include "Accessibility.h"

#include <wx/toplevel.h>

namespace Accessibility
{

void SetName(wxWindow*, const wxString&) {}

void MakeTable(wxListCtrl*, const wxString&) {}

void ShowKeyboardCell(wxListCtrl*) {}

void RowChanged(wxListCtrl*, long) {}

bool OpenMenuByAccessKey(wxTopLevelWindow*, const wxKeyEvent&)
{
    return false;
}

void FocusOnOpen(wxTopLevelWindow* window, wxWindow* control)
{
    // Focus set now would activate the hidden window, only for showing it
    // to activate it again: some 4 % of the start-up under Wine. The window
    // gives the control the keyboard itself when it is first activated.
    window->WXSetPendingFocus(control);
}

void MarkAsDialog(wxDialog*) {}

} // namespace Accessibility
