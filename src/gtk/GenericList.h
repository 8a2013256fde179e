// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The parts of wx's generic report list, which wxGTK uses: a header
// window, and a window that draws the rows and takes the keyboard focus.

#ifndef BRIMFOLD_GTK_GENERICLIST_H
#define BRIMFOLD_GTK_GENERICLIST_H

#include <wx/listctrl.h>

namespace GenericList
{

// The rows' window; the list itself if wx ever drew the rows there.
inline wxWindow* RowsWindow(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (child->AcceptsFocus())
            return child;
    return list;
}

// The header's window, or null.
inline wxWindow* HeaderWindow(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (!child->AcceptsFocus())
            return child;
    return nullptr;
}

} // namespace GenericList

#endif
