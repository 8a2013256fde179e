// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A cell of the list's table, or a column header, as an accessible object
// of its own. As a GtkTreeView's cell, it belongs to its row, not to a
// place: it follows the row as rows come above it, keeps the text last
// read from its row until told of the row's change, and is defunct once
// its row is gone.

#ifndef BRIMFOLD_GTK_TABLECELL_H
#define BRIMFOLD_GTK_TABLECELL_H

#include <atk/atk.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// What a cell asks of its table while the table lives. A row is its place
// in the list now, -1 for the headers; a row's key stays with the row.
class CellSource
{
public:
    static const int HeaderKey = -1;
    // The row of the key, -1 for the headers' key.
    virtual int RowOfKey(int key) const = 0;
    virtual int IndexOf(int row, int column) const = 0;
    virtual wxString Text(int row, int column) const = 0;
    virtual bool IsRowSelected(int row) const = 0;
    // The cell under the cursor while the keyboard is in the list.
    virtual bool IsActive(const AtkObject* cell) const = 0;
    // Its rectangle on the screen, and whether any of it is in view.
    virtual wxRect Extents(int row, int column, bool* inView) const = 0;
    // The size of a text as the list draws it.
    virtual wxSize TextSize(const wxString& text) const = 0;
    virtual AtkObject* Child(int row, int column) = 0;

protected:
    ~CellSource() = default;
};

namespace TableCell
{

// A new cell of `table` in the row of `key`, at `column`; the caller owns
// it. It reads its row's text now.
AtkObject* Make(CellSource* source, AtkObject* table, int key, int column);

// The cell says it is defunct from now on, and asks its table nothing.
void End(AtkObject* cell);

// The key of the cell's row, and its row now.
int Key(AtkObject* cell);
int Row(AtkObject* cell);

// Reads the cell's text from its row again. A new text is told as GTK's
// text cells tell it: the old text deleted, then the new inserted, each
// followed by a change of name.
void Refresh(AtkObject* cell);

// The text last read from the cell's row.
const char* Name(AtkObject* cell);

} // namespace TableCell

#endif
