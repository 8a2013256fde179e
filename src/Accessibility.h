// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What screen readers are told about the calculator's controls. On GTK this
// is ATK, which wxWidgets does not reach; elsewhere the calls do nothing.

#ifndef BRIMFOLD_ACCESSIBILITY_H
#define BRIMFOLD_ACCESSIBILITY_H

#include <wx/string.h>

class wxListCtrl;
class wxWindow;

namespace Accessibility
{

// Names a control as a label tied to it would.
void SetName(wxWindow* control, const wxString& name);

// A result row as it is spoken, its four cells in reading order:
// "20 outs, 43.47%, 1.30:1, pot at least 129.99", or "20 outs" alone
// while no situation is chosen.
wxString RowText(const wxListCtrl* list, long row);

// Gives the list's keyboard-focus object the text of the row under the
// keyboard, or "empty"; a screen reader speaks each change.
void ShowKeyboardRow(wxListCtrl* list);

} // namespace Accessibility

#endif
