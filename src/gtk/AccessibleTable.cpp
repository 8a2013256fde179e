// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "AccessibleTable.h"
#include "GenericList.h"

#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{

class Table;
Table* TableOf(gpointer accessible);

// ---------------------------------------------------------------------------
// A cell, or a column header (row -1), as its own accessible object. It
// holds its text from when it was made: the table makes new cells for a
// rebuilt list and marks the old ones defunct.

struct DadAvovCell
{
    AtkObject parent;
    Table* table;
    int row, column;
    char* text;
};

struct DadAvovCellClass
{
    AtkObjectClass parent_class;
};

void CellComponentInit(AtkComponentIface* iface);
void CellTableCellInit(AtkTableCellIface* iface);

G_DEFINE_TYPE_WITH_CODE(DadAvovCell, dad_avov_cell, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, CellComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, CellTableCellInit))
#define CELL(object) (G_TYPE_CHECK_INSTANCE_CAST((object), dad_avov_cell_get_type(), DadAvovCell))

// ---------------------------------------------------------------------------
// The table: the list's keyboard window as ATK sees it. It stays a widget's
// accessible object, so GTK keeps reporting its focus and states, and
// reports it defunct once the widget is gone.

struct DadAvovTable
{
    GtkWidgetAccessible parent;
    Table* table;
};

struct DadAvovTableClass
{
    GtkWidgetAccessibleClass parent_class;
};

void TableTableInit(AtkTableIface* iface);
void TableSelectionInit(AtkSelectionIface* iface);
void TableComponentInit(AtkComponentIface* iface);

G_DEFINE_TYPE_WITH_CODE(DadAvovTable, dad_avov_table, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, TableTableInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, TableSelectionInit)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, TableComponentInit))
#define TABLE_ACCESSIBLE(object)                                                                  \
    (G_TYPE_CHECK_INSTANCE_CAST((object), dad_avov_table_get_type(), DadAvovTable))

// What the table knows of the list while the list lives; the accessible
// object may outlive both, as a screen reader holds it.
class Table
{
public:
    static const int Headers = 1; // the header row before the cells

    Table(wxListCtrl* control, AtkObject* object)
        : list(control), keyboard(GenericList::RowsWindow(control)), accessible(object)
    {
        list->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, &Table::OnEmptied, this);
        list->Bind(wxEVT_LIST_INSERT_ITEM, &Table::OnInserted, this);
        list->Bind(wxEVT_LIST_ITEM_SELECTED, &Table::OnSelection, this);
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, &Table::OnSelection, this);
        list->Bind(wxEVT_DESTROY, &Table::OnListGoing, this);
        keyboard->Bind(wxEVT_KEY_DOWN, &Table::OnKeyDown, this);
        keyboard->Bind(wxEVT_SET_FOCUS, &Table::OnFocus, this);
    }

    // The list and its keyboard window still stand: no more calls from
    // either, and no cell keeps the table alive through the reference it
    // holds.
    ~Table()
    {
        list->Unbind(wxEVT_LIST_DELETE_ALL_ITEMS, &Table::OnEmptied, this);
        list->Unbind(wxEVT_LIST_INSERT_ITEM, &Table::OnInserted, this);
        list->Unbind(wxEVT_LIST_ITEM_SELECTED, &Table::OnSelection, this);
        list->Unbind(wxEVT_LIST_ITEM_DESELECTED, &Table::OnSelection, this);
        list->Unbind(wxEVT_DESTROY, &Table::OnListGoing, this);
        keyboard->Unbind(wxEVT_KEY_DOWN, &Table::OnKeyDown, this);
        keyboard->Unbind(wxEVT_SET_FOCUS, &Table::OnFocus, this);
        Forget(true);
    }

    // Lets go of the table of `accessible`, if it has one: the accessible
    // stops pointing at it first, so nothing reaches it on its way out.
    static void Release(AtkObject* accessible);

    // While the list empties, the rows told gone are gone from the table.
    int Rows() const { return std::max(0, list->GetItemCount() - gone); }
    int Columns() const { return list->GetColumnCount(); }
    int Children() const { return (Rows() + Headers) * Columns(); }

    // Children: the column headers, then the cells row by row. A row or
    // index that names no child has none, as in GtkTreeView's table (whose
    // answers for a negative column or index are no child's either).
    int IndexOf(int row, int column) const
    {
        if (row < -Headers || row >= Rows() || column < 0 || column >= Columns())
            return -1;
        return (row + Headers) * Columns() + column;
    }
    int RowOf(int index) const
    {
        return index >= Headers * Columns() && index < Children() ? index / Columns() - Headers
                                                                  : -1;
    }
    int ColumnOf(int index) const
    {
        return index >= 0 && index < Children() ? index % Columns() : -1;
    }

    AtkObject* Child(int row, int column)
    {
        const int index = IndexOf(row, column);
        if (index < 0)
            return nullptr;
        AtkObject*& cell = cells[index];
        if (!cell)
            cell = MakeCell(row, column);
        return cell;
    }

    wxString Text(int row, int column) const
    {
        if (row >= 0)
            return list->GetItemText(row + gone, column);
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        return item.GetText();
    }

    // The cell cursor is the cell last told of.
    bool IsCursor(const DadAvovCell* cell) const { return ATK_OBJECT(cell) == shown; }
    bool HasFocus() const { return keyboard->HasFocus(); }

    bool IsRowSelected(int row) const
    {
        return row >= 0 && row < Rows() &&
               list->GetItemState(row + gone, wxLIST_STATE_SELECTED) != 0;
    }

    // As GtkTreeView's accessible counts it: every cell of a selected row.
    int SelectedCount() const { return static_cast<int>(SelectedRows().size()) * Columns(); }

    // The selected rows, first to last.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        if (Rows() == 0)
            return rows;
        for (long row = gone - 1;
             (row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) >= 0;)
            rows.push_back(static_cast<int>(row) - gone);
        return rows;
    }

    // The rows' window, and the whole list with its header and scroll
    // bars, on the screen.
    wxRect RowsRect() const { return keyboard->GetScreenRect(); }
    wxRect ListRect() const { return list->GetScreenRect(); }

    // A column's heading on the screen, where the header draws it.
    wxRect HeaderExtents(int column, bool* inView) const
    {
        wxWindow* header = GenericList::HeaderWindow(list);
        if (!header || column < 0 || column >= Columns())
            return wxRect();
        wxRect rect = header->GetScreenRect();
        for (int before = 0; before < column; ++before)
            rect.x += list->GetColumnWidth(before);
        rect.width = list->GetColumnWidth(column);
        *inView = true;
        return rect;
    }

    // A cell's rectangle on the screen; one scrolled out of view has no
    // place, as GtkTreeView's cells have none. A row with a pixel in view
    // is in view, as in a GtkTreeView. The list stands its first row a
    // pixel below its header, where GtkTreeView's rows start: a row that
    // shows only there, under the header, is out of view.
    wxRect Extents(int row, int column, bool* inView) const
    {
        wxRect rect;
        *inView = false;
        if (row < 0)
            return HeaderExtents(column, inView);
        if (!list->GetSubItemRect(row + gone, column, rect))
            return wxRect();
        rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
        wxRect below = RowsRect();
        below.y += 1;
        below.height -= 1;
        *inView = rect.Intersects(below);
        return rect;
    }

    // Moves the cell cursor to the row the keyboard is on, as the list
    // keeps it, and tells of the cell under it when that is a new one.
    void ShowCursor()
    {
        if (Rows() == 0)
        {
            SetCursor(nullptr);
            return;
        }
        long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        // A list the keyboard has not been on has no cursor, as a
        // GtkTreeView has none before its focus. With the keyboard in it,
        // until the list lays out its new rows, the keyboard is on none of
        // them; it then goes to the first.
        if (row < 0 && !HasFocus())
        {
            SetCursor(nullptr);
            return;
        }
        SetCursor(Child(row < 0 ? 0 : static_cast<int>(row), cursorColumn));
    }

private:
    AtkObject* MakeCell(int row, int column)
    {
        DadAvovCell* cell = CELL(g_object_new(dad_avov_cell_get_type(), nullptr));
        cell->table = this;
        cell->row = row;
        cell->column = column;
        cell->text = g_strdup(Text(row, column).utf8_str());
        AtkObject* object = ATK_OBJECT(cell);
        atk_object_set_parent(object, accessible);
        atk_object_set_role(object, row < 0 ? ATK_ROLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL);
        return object;
    }

    void SetCursor(AtkObject* now)
    {
        AtkObject* old = shown;
        if (now == old)
            return;
        shown = now ? ATK_OBJECT(g_object_ref(now)) : nullptr;
        if (old && old != now && HasFocus())
            atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
        if (old)
            g_object_unref(old);
        // Away from the list the cursor moves silently; coming back tells.
        // As GtkTreeView does, the new cell is told as the table's active
        // descendant alone: no screen reader hears a focus of the cell on
        // its own.
        if (now && HasFocus())
            g_signal_emit_by_name(accessible, "active-descendant-changed", now);
    }

    // The cells of the old rows are gone for good, and so are the headers
    // with the list; new ones are made as they are asked for.
    void Forget(bool headers)
    {
        if (shown)
            g_object_unref(shown);
        shown = nullptr;
        for (auto it = cells.begin(); it != cells.end();)
        {
            DadAvovCell* cell = CELL(it->second);
            if (cell->row < 0 && !headers)
            {
                ++it;
                continue;
            }
            cell->table = nullptr;
            atk_object_notify_state_change(it->second, ATK_STATE_DEFUNCT, TRUE);
            g_object_unref(it->second);
            it = cells.erase(it);
        }
    }

    // A row selected or deselected, by the user or by the table: its cells
    // tell their new state, and the table that its selection changed.
    void OnSelection(wxListEvent& event)
    {
        const bool selected = event.GetEventType() == wxEVT_LIST_ITEM_SELECTED;
        for (const auto& entry : cells)
        {
            AtkObject* cell = entry.second;
            const int row = CELL(cell)->row;
            if (row >= 0 && (row == event.GetIndex() || event.GetIndex() < 0))
                atk_object_notify_state_change(cell, ATK_STATE_SELECTED,
                                               selected && IsRowSelected(row));
        }
        g_signal_emit_by_name(accessible, "selection-changed");
        event.Skip();
    }

    // The list is being destroyed, and frees its rows before its keyboard
    // window's widget goes: the table reads nothing of it from now on.
    void OnListGoing(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == list)
            gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
    }

    // The list tells of its emptying before its rows go, and of each row
    // once it stands. A GtkTreeView's table tells the same of its model,
    // a row at a time: each removed from the first while it still counts,
    // each added once it counts. Headers are kept: their texts stay.
    void OnEmptied(wxListEvent& event)
    {
        Forget(false);
        const int rows = Rows();
        for (gone = 0; gone < rows; ++gone)
            TellRow(false, 0);
        event.Skip();
    }

    void OnInserted(wxListEvent& event)
    {
        gone = 0; // the emptied rows are gone from the list too now
        TellRow(true, static_cast<int>(event.GetIndex()));
        event.Skip();
    }

    // A row's coming or going, then each of its cells', as GtkTreeView
    // tells them: the cells removed from the last.
    void TellRow(bool added, int row)
    {
        g_signal_emit_by_name(accessible, added ? "row-inserted" : "row-deleted", row, 1);
        for (int column = 0; column < Columns(); ++column)
        {
            const int index = (row + Headers) * Columns() + (added ? column : Columns() - 1 - column);
            g_signal_emit_by_name(accessible, added ? "children-changed::add" : "children-changed::remove",
                                  index, nullptr);
        }
    }

    // Left and Right move the cell cursor within the row; the rows all fit
    // the list's width, so there is nothing to scroll sideways.
    void OnKeyDown(wxKeyEvent& event)
    {
        int key = event.GetKeyCode();
        if ((key != WXK_LEFT && key != WXK_RIGHT) || event.HasAnyModifiers() || Rows() == 0)
        {
            event.Skip();
            return;
        }
        int column = cursorColumn + (key == WXK_RIGHT ? 1 : -1);
        if (column >= 0 && column < Columns())
            cursorColumn = column;
        ShowCursor();
    }

    void OnFocus(wxFocusEvent& event)
    {
        // GTK reports the table's focus; the cell under the cursor follows,
        // once the list has put its keyboard on a row, and then the row's
        // selection, in GtkTreeView's order. GtkTreeView tells a new cell,
        // then its own focus once more as the keyboard comes from another
        // control; Orca 48 then hears the row as in GTK's own table. With
        // the same cell as before, and as the window gets the keyboard back
        // to the same cell, only its focus is told again.
        // A list the keyboard has not been on starts at its first selected
        // row, as GtkTreeView puts its cursor there.
        const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected >= 0 && list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0)
            list->SetItemState(selected, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        wxWindow* from = event.GetWindow();
        const bool within = from && from != keyboard &&
                            wxGetTopLevelParent(from) == wxGetTopLevelParent(keyboard);
        Later([within](Table* table) {
            const AtkObject* before = table->shown;
            table->ShowCursor();
            if (table->shown && (table->shown == before || within))
                atk_object_notify_state_change(table->accessible, ATK_STATE_FOCUSED, TRUE);
            table->SelectKeyboardRow();
        });
        // With no row, there is no cell to follow: the table's own focus is
        // told, as a GtkTreeView's is.
        if (Rows() == 0)
            atk_object_notify_state_change(accessible, ATK_STATE_FOCUSED, TRUE);
        event.Skip();
    }

public:
    // The rows' widget lost the keyboard, to another control or as its
    // window lost it. wx stops GTK's own focus-out handlers for its
    // windows, GTK's accessible's among them: the table tells it itself.
    void OnFocusLost()
    {
        atk_object_notify_state_change(accessible, ATK_STATE_FOCUSED, FALSE);
    }

    // The row the keyboard moved to is told once the list has selected it,
    // as GtkTreeView tells its cursor after its selection; the list moves
    // its keyboard first.
    void ShowCursorSoon()
    {
        Later([](Table* table) { table->ShowCursor(); });
    }

    // GTK's own tables select the keyboard's row as they take the keyboard
    // with nothing selected; so does this one, and a screen reader hears
    // the row as it would there, with no "not selected" for each cell.
    void SelectKeyboardRow()
    {
        long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (row >= 0 && list->GetSelectedItemCount() == 0)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

private:
    // Runs `call` once the list's events now queued are handled. It holds
    // the accessible, not this table, which may be gone by then.
    void Later(const std::function<void(Table*)>& call)
    {
        std::shared_ptr<AtkObject> held(ATK_OBJECT(g_object_ref(accessible)), g_object_unref);
        keyboard->CallAfter([held, call] {
            if (Table* table = TableOf(held.get()))
                call(table);
        });
    }

    wxListCtrl* const list;
    wxWindow* const keyboard;
    AtkObject* const accessible;
    std::map<int, AtkObject*> cells;
    AtkObject* shown = nullptr;
    int cursorColumn = 0;
    int gone = 0; // rows told gone while the list empties, from the first
};

// Whether the table's widget lives is asked one way, as GTK's own
// accessibles ask it; the table goes as its widget is unset.
Table* TableOf(gpointer accessible)
{
    if (!gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)))
        return nullptr;
    return TABLE_ACCESSIBLE(accessible)->table;
}

void Table::Release(AtkObject* accessible)
{
    Table* table = TABLE_ACCESSIBLE(accessible)->table;
    TABLE_ACCESSIBLE(accessible)->table = nullptr;
    delete table;
}

// ---------------------------------------------------------------------------
// The cell's GObject type.

const gchar* CellGetName(AtkObject* object)
{
    return CELL(object)->text;
}

gint CellGetIndexInParent(AtkObject* object)
{
    DadAvovCell* cell = CELL(object);
    return cell->table ? cell->table->IndexOf(cell->row, cell->column) : -1;
}

AtkStateSet* CellRefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    DadAvovCell* cell = CELL(object);
    Table* table = cell->table;
    if (!table)
    {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const AtkStateType always[] = {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED,
                                   ATK_STATE_SENSITIVE, ATK_STATE_TRANSIENT};
    atk_state_set_add_states(states, const_cast<AtkStateType*>(always), G_N_ELEMENTS(always));
    if (cell->row >= 0)
    {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (table->IsRowSelected(cell->row))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
        // The cursor's cell is active while the keyboard is in the list, as
        // a GtkTreeView's is.
        if (table->IsCursor(cell) && table->HasFocus())
        {
            atk_state_set_add_state(states, ATK_STATE_ACTIVE);
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
        }
    }
    return states;
}

void CellFinalize(GObject* object)
{
    g_free(CELL(object)->text);
    G_OBJECT_CLASS(dad_avov_cell_parent_class)->finalize(object);
}

// Screen coordinates from the list; the window's and the table's origins
// from the table, as GTK places it.
void CellGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                    AtkCoordType type)
{
    DadAvovCell* cell = CELL(component);
    bool shown = false;
    wxRect rect = cell->table ? cell->table->Extents(cell->row, cell->column, &shown) : wxRect();
    if (!shown && rect.width > 0)
        rect.SetPosition(wxPoint(G_MININT, G_MININT));
    else if (type != ATK_XY_SCREEN && rect.width > 0)
    {
        AtkComponent* table = ATK_COMPONENT(atk_object_get_parent(ATK_OBJECT(cell)));
        gint tableX, tableY;
        atk_component_get_extents(table, &tableX, &tableY, nullptr, nullptr, ATK_XY_SCREEN);
        rect.Offset(-tableX, -tableY);
        if (type == ATK_XY_WINDOW)
        {
            gint inWindowX, inWindowY;
            atk_component_get_extents(table, &inWindowX, &inWindowY, nullptr, nullptr,
                                      ATK_XY_WINDOW);
            rect.Offset(inWindowX, inWindowY);
        }
    }
    *x = rect.x;
    *y = rect.y;
    *width = rect.width;
    *height = rect.height;
}

void CellComponentInit(AtkComponentIface* iface)
{
    iface->get_extents = CellGetExtents;
}

gint CellSpan(AtkTableCell*)
{
    return 1;
}

gboolean CellGetPosition(AtkTableCell* tableCell, gint* row, gint* column)
{
    DadAvovCell* cell = CELL(tableCell);
    *row = cell->row;
    *column = cell->column;
    return cell->table != nullptr;
}

gboolean CellGetRowColumnSpan(AtkTableCell* tableCell, gint* row, gint* column, gint* rowSpan,
                              gint* columnSpan)
{
    *rowSpan = *columnSpan = 1;
    return CellGetPosition(tableCell, row, column);
}

GPtrArray* CellGetColumnHeaderCells(AtkTableCell* tableCell)
{
    DadAvovCell* cell = CELL(tableCell);
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    if (cell->table && cell->row >= 0)
        if (AtkObject* header = cell->table->Child(-1, cell->column))
            g_ptr_array_add(headers, g_object_ref(header));
    return headers;
}

GPtrArray* CellGetRowHeaderCells(AtkTableCell*)
{
    return g_ptr_array_new_with_free_func(g_object_unref);
}

AtkObject* CellGetTable(AtkTableCell* tableCell)
{
    AtkObject* table = atk_object_get_parent(ATK_OBJECT(tableCell));
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

void CellTableCellInit(AtkTableCellIface* iface)
{
    iface->get_column_span = CellSpan;
    iface->get_row_span = CellSpan;
    iface->get_position = CellGetPosition;
    iface->get_row_column_span = CellGetRowColumnSpan;
    iface->get_column_header_cells = CellGetColumnHeaderCells;
    iface->get_row_header_cells = CellGetRowHeaderCells;
    iface->get_table = CellGetTable;
}

void dad_avov_cell_class_init(DadAvovCellClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = CellGetName;
    atk->get_index_in_parent = CellGetIndexInParent;
    atk->ref_state_set = CellRefStateSet;
    G_OBJECT_CLASS(klass)->finalize = CellFinalize;
}

void dad_avov_cell_init(DadAvovCell*) {}

// ---------------------------------------------------------------------------
// The table's GObject type.

gint TableGetNChildren(AtkObject* object)
{
    Table* table = TableOf(object);
    return table ? table->Children() : 0;
}

AtkObject* TableRefChild(AtkObject* object, gint index)
{
    Table* table = TableOf(object);
    if (!table || table->ColumnOf(index) < 0)
        return nullptr;
    // The headers' row is -1: RowOf answers it as no row, as GTK's does.
    AtkObject* child = table->Child(index / table->Columns() - Table::Headers, table->ColumnOf(index));
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkStateSet* TableRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(dad_avov_table_parent_class)->ref_state_set(object);
    if (TableOf(object))
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    return states;
}

// GTK tells of its widget's end as it does its own accessible objects.
void TableWidgetUnset(GtkAccessible* accessible)
{
    Table::Release(ATK_OBJECT(accessible));
    GTK_ACCESSIBLE_CLASS(dad_avov_table_parent_class)->widget_unset(accessible);
}

void WidgetDestroyed(GtkWidget* widget, gpointer accessible);
void FocusChanged(GtkWidget* widget, GParamSpec*, gpointer accessible);

// Let go while its widget and list still stand (the widget given a new
// table, say): nothing of theirs may still point at it.
void TableFinalize(GObject* object)
{
    Table::Release(ATK_OBJECT(object));
    if (GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object)))
    {
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(WidgetDestroyed),
                                             object);
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(FocusChanged),
                                             object);
    }
    G_OBJECT_CLASS(dad_avov_table_parent_class)->finalize(object);
}

// Row -1 is the headers', as GtkTreeView's table answers it.
AtkObject* TableRefAt(AtkTable* atk, gint row, gint column)
{
    Table* table = TableOf(atk);
    AtkObject* cell = table ? table->Child(row, column) : nullptr;
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint TableGetIndexAt(AtkTable* atk, gint row, gint column)
{
    Table* table = TableOf(atk);
    return table ? table->IndexOf(row, column) : -1;
}

gint TableGetRowAtIndex(AtkTable* atk, gint index)
{
    Table* table = TableOf(atk);
    return table ? table->RowOf(index) : -1;
}

gint TableGetColumnAtIndex(AtkTable* atk, gint index)
{
    Table* table = TableOf(atk);
    return table ? table->ColumnOf(index) : -1;
}

gint TableGetNRows(AtkTable* atk)
{
    Table* table = TableOf(atk);
    return table ? table->Rows() : 0;
}

gint TableGetNColumns(AtkTable* atk)
{
    Table* table = TableOf(atk);
    return table ? table->Columns() : 0;
}

AtkObject* TableGetColumnHeader(AtkTable* atk, gint column)
{
    // Not a new reference, as ATK's own tables return it.
    Table* table = TableOf(atk);
    return table ? table->Child(-1, column) : nullptr;
}

const gchar* TableGetColumnDescription(AtkTable* atk, gint column)
{
    AtkObject* header = TableGetColumnHeader(atk, column);
    return header ? CELL(header)->text : nullptr;
}

gboolean TableIsRowSelected(AtkTable* atk, gint row)
{
    Table* table = TableOf(atk);
    return table && table->IsRowSelected(row);
}

gboolean TableIsSelected(AtkTable* atk, gint row, gint)
{
    return TableIsRowSelected(atk, row);
}

gint TableGetSelectedRows(AtkTable* atk, gint** selected)
{
    Table* table = TableOf(atk);
    const std::vector<int> rows = table ? table->SelectedRows() : std::vector<int>();
    if (selected)
    {
        *selected = rows.empty() ? nullptr : g_new(gint, rows.size());
        std::copy(rows.begin(), rows.end(), *selected);
    }
    return static_cast<gint>(rows.size());
}

void TableTableInit(AtkTableIface* iface)
{
    iface->ref_at = TableRefAt;
    iface->get_index_at = TableGetIndexAt;
    iface->get_row_at_index = TableGetRowAtIndex;
    iface->get_column_at_index = TableGetColumnAtIndex;
    iface->get_n_rows = TableGetNRows;
    iface->get_n_columns = TableGetNColumns;
    iface->get_column_header = TableGetColumnHeader;
    iface->get_column_description = TableGetColumnDescription;
    iface->is_row_selected = TableIsRowSelected;
    iface->is_selected = TableIsSelected;
    iface->get_selected_rows = TableGetSelectedRows;
}

// The selection as GtkTreeView's accessible gives it: each cell of a
// selected row, row by row. Orca asks it of a table that takes the focus,
// and keeps to the cell it is on when that is in a selected row.
gint TableGetSelectionCount(AtkSelection* atk)
{
    Table* table = TableOf(atk);
    return table ? table->SelectedCount() : 0;
}

AtkObject* TableRefSelection(AtkSelection* atk, gint i)
{
    Table* table = TableOf(atk);
    if (!table || i < 0 || table->Columns() == 0)
        return nullptr;
    const std::vector<int> rows = table->SelectedRows();
    const size_t row = static_cast<size_t>(i / table->Columns());
    return row < rows.size() ? TableRefAt(ATK_TABLE(atk), rows[row], i % table->Columns())
                             : nullptr;
}

gboolean TableIsChildSelected(AtkSelection* atk, gint i)
{
    Table* table = TableOf(atk);
    return table && table->IsRowSelected(table->RowOf(i));
}

void TableSelectionInit(AtkSelectionIface* iface)
{
    iface->get_selection_count = TableGetSelectionCount;
    iface->ref_selection = TableRefSelection;
    iface->is_child_selected = TableIsChildSelected;
}

// The table's place is the list's, its header with its rows, as a
// GtkTreeView's is its widget's with its headers.
AtkComponentIface* tableParentComponent = nullptr;

void TableGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                     AtkCoordType type)
{
    tableParentComponent->get_extents(component, x, y, width, height, type);
    Table* table = TableOf(component);
    if (!table || *x == G_MININT)
        return;
    const wxRect rows = table->RowsRect(), whole = table->ListRect();
    *x += whole.x - rows.x;
    *y += whole.y - rows.y;
    *width = whole.width;
    *height = whole.height;
}

void TableComponentInit(AtkComponentIface* iface)
{
    tableParentComponent = static_cast<AtkComponentIface*>(g_type_interface_peek_parent(iface));
    iface->get_extents = TableGetExtents;
}

void dad_avov_table_class_init(DadAvovTableClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = TableGetNChildren;
    atk->ref_child = TableRefChild;
    atk->ref_state_set = TableRefStateSet;
    GTK_ACCESSIBLE_CLASS(klass)->widget_unset = TableWidgetUnset;
    G_OBJECT_CLASS(klass)->finalize = TableFinalize;
}

void dad_avov_table_init(DadAvovTable*) {}

// ---------------------------------------------------------------------------
// GTK 3 asks a widget's class for its accessible object. The class of the
// list's keyboard window is shared by every wx window, so the hook answers
// for the windows given a table and leaves the others to the class, whose
// own answer is kept with its type.

GQuark TableQuark()
{
    static const GQuark quark = g_quark_from_static_string("dad-avov-table");
    return quark;
}

GQuark ClassHookQuark()
{
    static const GQuark quark = g_quark_from_static_string("dad-avov-class-get-accessible");
    return quark;
}

using GetAccessibleFunction = AtkObject* (*)(GtkWidget*);

AtkObject* GetAccessible(GtkWidget* widget)
{
    if (gpointer table = g_object_get_qdata(G_OBJECT(widget), TableQuark()))
        return ATK_OBJECT(table);
    // The nearest patched class: a subclass made later inherits the hook.
    for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
        if (gpointer original = g_type_get_qdata(type, ClassHookQuark()))
            return reinterpret_cast<GetAccessibleFunction>(original)(widget);
    return nullptr;
}

void Hook(GtkWidget* widget)
{
    GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(widget);
    if (klass->get_accessible == GetAccessible)
        return;
    g_type_set_qdata(G_OBJECT_TYPE(widget), ClassHookQuark(),
                     reinterpret_cast<gpointer>(klass->get_accessible));
    klass->get_accessible = GetAccessible;
}

// GTK tells a widget's focus as it changes within its window and as the
// window gains or loses the keyboard.
void FocusChanged(GtkWidget* widget, GParamSpec*, gpointer accessible)
{
    Table* table = TableOf(accessible);
    if (table && !gtk_widget_has_focus(widget))
        table->OnFocusLost();
}

// The widget is going: GTK's own accessible objects are told so from its
// destroy, and the table the same way. A screen reader may hold it on,
// defunct.
void WidgetDestroyed(GtkWidget* widget, gpointer accessible)
{
    gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
    g_object_set_qdata(G_OBJECT(widget), TableQuark(), nullptr); // drops the widget's reference
}

} // namespace

namespace AccessibleTable
{

void Attach(wxListCtrl* list, const wxString& name)
{
    GtkWidget* widget = GenericList::RowsWindow(list)->GetHandle();
    Hook(widget);
    AtkObject* accessible =
        ATK_OBJECT(g_object_new(dad_avov_table_get_type(), "widget", widget, nullptr));
    atk_object_initialize(accessible, widget);
    atk_object_set_role(accessible, ATK_ROLE_TABLE);
    TABLE_ACCESSIBLE(accessible)->table = new Table(list, accessible);
    g_object_set_qdata_full(G_OBJECT(widget), TableQuark(), accessible, g_object_unref);
    g_signal_connect(widget, "destroy", G_CALLBACK(WidgetDestroyed), accessible);
    g_signal_connect(widget, "notify::has-focus", G_CALLBACK(FocusChanged), accessible);
    atk_object_set_name(accessible, name.utf8_str());
}

void ShowKeyboardCell(wxListCtrl* list)
{
    GtkWidget* widget = GenericList::RowsWindow(list)->GetHandle();
    if (gpointer accessible = g_object_get_qdata(G_OBJECT(widget), TableQuark()))
        if (Table* table = TableOf(accessible))
            table->ShowCursorSoon();
}

} // namespace AccessibleTable
