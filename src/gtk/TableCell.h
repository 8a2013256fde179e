// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A cell of the list's table, or a column header (row -1), as an
// accessible object of its own. It belongs to its place in the table and
// gives what the list shows there now, as GtkTreeView's cells give their
// row's text.

#ifndef BRIMFOLD_GTK_TABLECELL_H
#define BRIMFOLD_GTK_TABLECELL_H

#include <atk/atk.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// What a cell asks of its table while the table lives.
class CellSource
{
public:
    virtual int IndexOf(int row, int column) const = 0;
    virtual wxString Text(int row, int column) const = 0;
    virtual bool IsRowSelected(int row) const = 0;
    // The cell under the cursor while the keyboard is in the list.
    virtual bool IsActive(const AtkObject* cell) const = 0;
    // Its rectangle on the screen, and whether any of it is in view.
    virtual wxRect Extents(int row, int column, bool* inView) const = 0;
    virtual AtkObject* Child(int row, int column) = 0;

protected:
    ~CellSource() = default;
};

namespace TableCell
{

// A new cell of `table` at `row` and `column`; the caller owns it.
AtkObject* Make(CellSource* source, AtkObject* table, int row, int column);

// The cell says it is defunct from now on, and asks its table nothing.
void End(AtkObject* cell);

int Row(AtkObject* cell);

// What the list shows at the cell's place; a defunct cell keeps its last.
const char* Name(AtkObject* cell);

} // namespace TableCell

#endif
