// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What screen readers are told about the calculator's controls. On GTK this
// is ATK, which wxWidgets does not reach; elsewhere the calls do nothing, as
// the native controls speak for themselves.

#ifndef BRIMFOLD_ACCESSIBILITY_H
#define BRIMFOLD_ACCESSIBILITY_H

#include <wx/string.h>

class wxDialog;
class wxKeyEvent;
class wxListCtrl;
class wxTopLevelWindow;
class wxWindow;

namespace Accessibility
{

// Names a control as a label tied to it would.
void SetName(wxWindow* control, const wxString& name);

// Shows the report list to screen readers as a table named `name`: a cell
// per row and column, the headings as column headers, and a cell cursor
// that Left and Right move within the row.
void MakeTable(wxListCtrl* list, const wxString& name);

// Tells screen readers which cell the keyboard is on, after the list was
// rebuilt or the keyboard moved; a cell already told is not told again.
void ShowKeyboardCell(wxListCtrl* list);

// Tells screen readers that the list's row shows other texts now, as GTK's
// own tables tell a change of their rows: wx's list sends no event of it.
void RowChanged(wxListCtrl* list, long row);

// Opens the window's menu whose access key was pressed with Alt, as GTK
// does unless a control takes the key first; false when none opened.
bool OpenMenuByAccessKey(wxTopLevelWindow* window, const wxKeyEvent& event);

// Gives the control the keyboard when its window, not yet shown, opens,
// and Tab the order of the control's siblings from the first key on.
void FocusOnOpen(wxTopLevelWindow* window, wxWindow* control);

// The window is a dialog, whose text a screen reader reads when it opens.
void MarkAsDialog(wxDialog* dialog);

} // namespace Accessibility

#endif
