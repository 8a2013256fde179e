// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The report list as a table to screen readers on GTK. There wx's generic
// list has no accessible object of its own. The table has a cell per row
// and column, the headings as column headers, and a cell cursor that Left
// and Right move within the row. GTK 3's get_accessible hook reaches it.

#ifndef BRIMFOLD_ACCESSIBLE_TABLE_H
#define BRIMFOLD_ACCESSIBLE_TABLE_H

class wxListCtrl;
class wxString;

namespace AccessibleTable
{

// Shows the list to ATK as a table named `name`.
void Attach(wxListCtrl* list, const wxString& name);

// Tells which cell the keyboard is on, if the list is a table.
void ShowKeyboardCell(wxListCtrl* list);

// Tells that a row of the list shows other texts, if the list is a table.
void RowChanged(wxListCtrl* list, long row);

} // namespace AccessibleTable

#endif
