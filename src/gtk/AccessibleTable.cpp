// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "AccessibleTable.h"
#include "GenericList.h"
#include "TableCell.h"
#include "TableHook.h"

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

// The table: the list's keyboard window as ATK sees it, a widget's
// accessible object that GTK tells when its widget goes.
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

// Whether the table's widget lives is asked one way, as GTK's own
// accessibles ask it; the table goes as its widget is unset.
Table* TableOf(gpointer accessible)
{
    if (!gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)))
        return nullptr;
    return TABLE_ACCESSIBLE(accessible)->table;
}

// What every ATK call of the table answers: `answer` of the live table,
// or `otherwise` once its widget is gone.
template <class Result, class Answer>
Result Ask(gpointer accessible, Result otherwise, Answer answer)
{
    Table* table = TableOf(accessible);
    return table ? answer(*table) : otherwise;
}

void EndTable(AtkObject* accessible);

// What the table knows of the list while the list lives; the accessible
// object may outlive both, as a screen reader holds it.
class Table final : public CellSource
{
public:
    static const int Headers = 1; // the header row before the cells

    Table(wxListCtrl* control, AtkObject* object)
        : list(control), keyboard(GenericList::RowsWindow(control)), accessible(object)
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            keys.push_back(nextKey++);
        Bindings(true);
    }

    // The list and its keyboard window still stand: no more calls from
    // either, and no cell keeps the table alive through the reference it
    // holds.
    ~Table()
    {
        Bindings(false);
        Forget(true);
    }

    // Lets go of the table of `accessible`, if it has one: the accessible
    // stops pointing at it first, so nothing reaches it on its way out.
    static void Release(AtkObject* accessible)
    {
        Table* table = TABLE_ACCESSIBLE(accessible)->table;
        TABLE_ACCESSIBLE(accessible)->table = nullptr;
        delete table;
    }

    // The rows the table has been told of: while the list empties, the rows
    // told gone are gone from the table.
    int Rows() const { return static_cast<int>(keys.size()); }
    int Columns() const { return list->GetColumnCount(); }
    int Children() const { return (Rows() + Headers) * Columns(); }

    // Children: the column headers, then the cells row by row. A row or
    // index that names no child has none, as in GtkTreeView's table (whose
    // answers for a negative column or index are no child's either).
    int IndexOf(int row, int column) const override
    {
        if (row < -Headers || row >= Rows() || column < 0 || column >= Columns())
            return -1;
        return (row + Headers) * Columns() + column;
    }
    // The row and column of child `index`, the headers' row -1.
    bool PlaceOf(int index, int* row, int* column) const
    {
        if (index < 0 || index >= Children())
            return false;
        *row = index / Columns() - Headers;
        *column = index % Columns();
        return true;
    }
    int RowOf(int index) const
    {
        int row = -1, column = -1;
        return PlaceOf(index, &row, &column) ? row : -1;
    }
    int ColumnOf(int index) const
    {
        int row = -1, column = -1;
        return PlaceOf(index, &row, &column) ? column : -1;
    }

    AtkObject* Child(int row, int column) override
    {
        if (IndexOf(row, column) < 0)
            return nullptr;
        const int key = row < 0 ? HeaderKey : keys[row];
        AtkObject*& cell = cells[{key, column}];
        if (!cell)
            cell = TableCell::Make(this, accessible, key, column);
        return cell;
    }

    int RowOfKey(int key) const override
    {
        if (key == HeaderKey)
            return -1;
        auto found = std::find(keys.begin(), keys.end(), key);
        return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
    }

    // The row shows other texts now: its cells read them again, and the
    // table tells its visible data changed, as GtkTreeView tells a row's
    // change of its model.
    void RowChanged(int row)
    {
        if (row < 0 || row >= Rows())
            return;
        for (int column = 0; column < Columns(); ++column)
        {
            auto cell = cells.find({keys[row], column});
            if (cell != cells.end())
                TableCell::Refresh(cell->second);
        }
        g_signal_emit_by_name(accessible, "visible-data-changed");
    }

    wxString Text(int row, int column) const override
    {
        if (row >= 0)
            return row < Rows() ? list->GetItemText(row + gone, column) : wxString();
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        return item.GetText();
    }

    // The cell cursor is the cell last told of.
    bool IsActive(const AtkObject* cell) const override { return cell == shown && HasFocus(); }
    bool HasFocus() const { return keyboard->HasFocus(); }

    bool IsRowSelected(int row) const override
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

    // A cell's rectangle on the screen. A row with a pixel in view is in
    // view, as in a GtkTreeView. The list stands its first row a pixel
    // below its header, where GtkTreeView's rows start: a row that shows
    // only there, under the header, is out of view.
    wxRect Extents(int row, int column, bool* inView) const override
    {
        *inView = false;
        if (row < 0)
            return HeaderExtents(column, inView);
        wxRect rect;
        if (!list->GetSubItemRect(row + gone, column, rect))
            return wxRect();
        rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
        wxRect below = RowsRect();
        below.y += 1;
        below.height -= 1;
        *inView = rect.Intersects(below);
        return rect;
    }

    wxSize TextSize(const wxString& text) const override { return list->GetTextExtent(text); }

    // Moves the cell cursor to the row the keyboard is on, as the list
    // keeps it, and tells of the cell under it when that is a new one.
    void ShowCursor()
    {
        long row = Rows() == 0 ? -1 : list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        // A list the keyboard has not been on has no cursor, as a
        // GtkTreeView has none before its focus. With the keyboard in it,
        // until the list lays out its new rows, the keyboard is on none of
        // them; it then goes to the first.
        if (Rows() == 0 || (row < 0 && !HasFocus()))
            SetCursor(nullptr);
        else
            SetCursor(Child(row < 0 ? 0 : static_cast<int>(row), cursorColumn));
    }

    // The row the keyboard moved to is told once the list has selected it,
    // as GtkTreeView tells its cursor after its selection; the list moves
    // its keyboard first.
    void ShowCursorSoon()
    {
        Later([](Table* table) { table->ShowCursor(); });
    }

private:
    // Every handler the table has on the list, bound as it starts and
    // unbound as it ends.
    void Bindings(bool on)
    {
        Bound(on, list, wxEVT_LIST_DELETE_ALL_ITEMS, &Table::OnEmptied);
        Bound(on, list, wxEVT_LIST_INSERT_ITEM, &Table::OnInserted);
        Bound(on, list, wxEVT_LIST_ITEM_SELECTED, &Table::OnSelection);
        Bound(on, list, wxEVT_LIST_ITEM_DESELECTED, &Table::OnSelection);
        Bound(on, list, wxEVT_DESTROY, &Table::OnListGoing);
        Bound(on, keyboard, wxEVT_KEY_DOWN, &Table::OnKeyDown);
        Bound(on, keyboard, wxEVT_SET_FOCUS, &Table::OnFocus);
        Bound(on, keyboard, wxEVT_KILL_FOCUS, &Table::OnFocusLost);
    }
    template <class Event>
    void Bound(bool on, wxWindow* window, const wxEventTypeTag<Event>& type,
               void (Table::*handler)(Event&))
    {
        if (on)
            window->Bind(type, handler, this);
        else
            window->Unbind(type, handler, this);
    }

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

    void SetCursor(AtkObject* now)
    {
        AtkObject* old = shown;
        if (now == old)
            return;
        shown = now ? ATK_OBJECT(g_object_ref(now)) : nullptr;
        if (old && HasFocus())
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
            if (TableCell::Key(it->second) == HeaderKey && !headers)
            {
                ++it;
                continue;
            }
            TableCell::End(it->second);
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
            const int row = TableCell::Row(entry.second);
            if (row >= 0 && (row == event.GetIndex() || event.GetIndex() < 0))
                atk_object_notify_state_change(entry.second, ATK_STATE_SELECTED,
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
            EndTable(accessible); // this table is gone after
    }

    // The list tells of its emptying before its rows go, and of each row
    // once it stands. A GtkTreeView's table tells the same of its model,
    // a row at a time: each removed from the first while it still counts,
    // each added once it counts. Headers are kept: their texts stay.
    void OnEmptied(wxListEvent& event)
    {
        Forget(false);
        for (gone = 0; !keys.empty(); ++gone)
        {
            TellRow(false, 0);
            keys.erase(keys.begin());
        }
        gone = 0; // the list's rows go once this returns
        event.Skip();
    }

    // A row put in above others moves their cells down with their rows.
    void OnInserted(wxListEvent& event)
    {
        const int row = std::min(static_cast<int>(event.GetIndex()), Rows());
        keys.insert(keys.begin() + row, nextKey++);
        TellRow(true, row);
        event.Skip();
    }

    // A row's coming or going, then each of its cells', as GtkTreeView
    // tells them: the cells removed from the last.
    void TellRow(bool added, int row)
    {
        g_signal_emit_by_name(accessible, added ? "row-inserted" : "row-deleted", row, 1);
        for (int column = 0; column < Columns(); ++column)
            g_signal_emit_by_name(accessible, added ? "children-changed::add" : "children-changed::remove",
                                  IndexOf(row, added ? column : Columns() - 1 - column), nullptr);
    }

    // Left and Right move the cell cursor within the row; the rows all fit
    // the list's width, so there is nothing to scroll sideways.
    void OnKeyDown(wxKeyEvent& event)
    {
        int key = event.GetKeyCode();
        if (KeyGoesNowhere(event))
            return;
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

    // Home or Page Up on the first row, End or Page Down on the last, leaves
    // the cursor where it is: in a GtkTreeView the key then changes nothing,
    // where wx's list would select the cursor's row alone again.
    bool KeyGoesNowhere(const wxKeyEvent& event) const
    {
        const int key = event.GetKeyCode();
        const bool up = key == WXK_HOME || key == WXK_PAGEUP;
        if ((!up && key != WXK_END && key != WXK_PAGEDOWN) || event.HasAnyModifiers() ||
            Rows() == 0)
            return false;
        const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        return row == (up ? 0 : Rows() - 1);
    }

    // wx stops GTK's own focus handlers for its windows, GTK's accessible's
    // among them: the table tells its focus itself, from wx's focus events.
    // Coming in, the cell under the cursor follows, once the list has put
    // its keyboard on a row, and then the row's selection, in GtkTreeView's
    // order. GtkTreeView tells a new cell, then its own focus once more as
    // the keyboard comes from another control; Orca 48 then hears the row
    // as in GTK's own table. With the same cell as before, and as the
    // window gets the keyboard back to the same cell, only its focus is
    // told again. A list the keyboard has not been on starts at its first
    // selected row, as GtkTreeView puts its cursor there.
    void OnFocus(wxFocusEvent& event)
    {
        const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected >= 0 && list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0)
            list->SetItemState(selected, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        wxWindow* from = event.GetWindow();
        const bool within = from && from != keyboard &&
                            wxGetTopLevelParent(from) == wxGetTopLevelParent(keyboard);
        // With no row there is no cell to follow: the table's own focus is
        // told at once, as a GtkTreeView's is.
        if (Rows() == 0)
            atk_object_notify_state_change(accessible, ATK_STATE_FOCUSED, TRUE);
        Later([within](Table* table) {
            const AtkObject* before = table->shown;
            table->ShowCursor();
            if (table->shown && (table->shown == before || within))
                atk_object_notify_state_change(table->accessible, ATK_STATE_FOCUSED, TRUE);
            table->SelectKeyboardRow();
        });
        event.Skip();
    }

    // The rows' window lost the keyboard, to another control or as its
    // window lost it.
    void OnFocusLost(wxFocusEvent& event)
    {
        atk_object_notify_state_change(accessible, ATK_STATE_FOCUSED, FALSE);
        event.Skip();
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
    std::vector<int> keys; // each row's key, in the rows' order
    int nextKey = 0;
    std::map<std::pair<int, int>, AtkObject*> cells; // by row key and column
    AtkObject* shown = nullptr;
    int cursorColumn = 0;
    int gone = 0; // rows told gone while the list empties, from the first
};

// The one way to the table's end: as its list or its widget goes first,
// and as the accessible itself is let go while both stand (its widget
// given another, say: TableDispose). GTK unsets the accessible's widget,
// and the table goes with it (TableWidgetUnset); nothing of the widget's
// points at the accessible after. A screen reader may hold the accessible
// on, defunct.
void WidgetDestroyed(GtkWidget* widget, gpointer accessible);

void EndTable(AtkObject* accessible)
{
    if (GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)))
    {
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(WidgetDestroyed),
                                             accessible);
        gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
    }
}

// GTK's own accessible objects are told of their widget's end from its
// destroy, and the table the same way.
void WidgetDestroyed(GtkWidget* widget, gpointer accessible)
{
    EndTable(ATK_OBJECT(accessible));
    TableHook::Take(widget); // drops the widget's reference
}

// A new reference to a cell, as ATK's ref_ functions give it.
AtkObject* Ref(AtkObject* cell)
{
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

AtkObject* const NoCell = nullptr;

AtkStateSet* TableRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(dad_avov_table_parent_class)->ref_state_set(object);
    if (TableOf(object))
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    return states;
}

void TableWidgetUnset(GtkAccessible* accessible)
{
    Table::Release(ATK_OBJECT(accessible));
    GTK_ACCESSIBLE_CLASS(dad_avov_table_parent_class)->widget_unset(accessible);
}

void TableDispose(GObject* object)
{
    EndTable(ATK_OBJECT(object));
    G_OBJECT_CLASS(dad_avov_table_parent_class)->dispose(object);
}

// Not a new reference, as ATK's own tables return it.
AtkObject* TableGetColumnHeader(AtkTable* atk, gint column)
{
    return Ask(atk, NoCell, [column](Table& table) { return table.Child(-1, column); });
}

gboolean TableIsRowSelected(AtkTable* atk, gint row)
{
    return Ask(atk, FALSE, [row](Table& table) -> gboolean { return table.IsRowSelected(row); });
}

// Row -1 is the headers', as GtkTreeView's table answers it.
void TableTableInit(AtkTableIface* iface)
{
    iface->ref_at = [](AtkTable* atk, gint row, gint column) {
        return Ref(Ask(atk, NoCell, [=](Table& table) { return table.Child(row, column); }));
    };
    iface->get_index_at = [](AtkTable* atk, gint row, gint column) {
        return Ask(atk, -1, [=](Table& table) { return table.IndexOf(row, column); });
    };
    iface->get_row_at_index = [](AtkTable* atk, gint index) {
        return Ask(atk, -1, [=](Table& table) { return table.RowOf(index); });
    };
    iface->get_column_at_index = [](AtkTable* atk, gint index) {
        return Ask(atk, -1, [=](Table& table) { return table.ColumnOf(index); });
    };
    iface->get_n_rows = [](AtkTable* atk) {
        return Ask(atk, 0, [](Table& table) { return table.Rows(); });
    };
    iface->get_n_columns = [](AtkTable* atk) {
        return Ask(atk, 0, [](Table& table) { return table.Columns(); });
    };
    iface->get_column_header = TableGetColumnHeader;
    iface->get_column_description = [](AtkTable* atk, gint column) -> const gchar* {
        AtkObject* header = TableGetColumnHeader(atk, column);
        return header ? TableCell::Name(header) : nullptr;
    };
    iface->is_row_selected = TableIsRowSelected;
    iface->is_selected = [](AtkTable* atk, gint row, gint) { return TableIsRowSelected(atk, row); };
    iface->get_selected_rows = [](AtkTable* atk, gint** selected) {
        const std::vector<int> rows =
            Ask(atk, std::vector<int>(), [](Table& table) { return table.SelectedRows(); });
        if (selected)
        {
            *selected = rows.empty() ? nullptr : g_new(gint, rows.size());
            std::copy(rows.begin(), rows.end(), *selected);
        }
        return static_cast<gint>(rows.size());
    };
}

// The selection as GtkTreeView's accessible gives it: each cell of a
// selected row, row by row. Orca asks it of a table that takes the focus,
// and keeps to the cell it is on when that is in a selected row.
void TableSelectionInit(AtkSelectionIface* iface)
{
    iface->get_selection_count = [](AtkSelection* atk) {
        return Ask(atk, 0, [](Table& table) { return table.SelectedCount(); });
    };
    iface->ref_selection = [](AtkSelection* atk, gint i) {
        return Ref(Ask(atk, NoCell, [i](Table& table) {
            const std::vector<int> rows = table.SelectedRows();
            const int columns = table.Columns();
            const bool in = i >= 0 && columns > 0 && static_cast<size_t>(i / columns) < rows.size();
            return in ? table.Child(rows[i / columns], i % columns) : nullptr;
        }));
    };
    iface->is_child_selected = [](AtkSelection* atk, gint i) {
        return Ask(atk, FALSE,
                   [i](Table& table) -> gboolean { return table.IsRowSelected(table.RowOf(i)); });
    };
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
    atk->get_n_children = [](AtkObject* object) {
        return Ask(object, 0, [](Table& table) { return table.Children(); });
    };
    atk->ref_child = [](AtkObject* object, gint index) {
        return Ref(Ask(object, NoCell, [index](Table& table) {
            int row = -1, column = -1;
            return table.PlaceOf(index, &row, &column) ? table.Child(row, column) : nullptr;
        }));
    };
    atk->ref_state_set = TableRefStateSet;
    GTK_ACCESSIBLE_CLASS(klass)->widget_unset = TableWidgetUnset;
    G_OBJECT_CLASS(klass)->dispose = TableDispose;
}

void dad_avov_table_init(DadAvovTable*) {}

} // namespace

namespace AccessibleTable
{

void Attach(wxListCtrl* list, const wxString& name)
{
    GtkWidget* widget = GenericList::RowsWindow(list)->GetHandle();
    AtkObject* accessible =
        ATK_OBJECT(g_object_new(dad_avov_table_get_type(), "widget", widget, nullptr));
    atk_object_initialize(accessible, widget);
    atk_object_set_role(accessible, ATK_ROLE_TABLE);
    TABLE_ACCESSIBLE(accessible)->table = new Table(list, accessible);
    TableHook::Give(widget, accessible);
    g_signal_connect(widget, "destroy", G_CALLBACK(WidgetDestroyed), accessible);
    atk_object_set_name(accessible, name.utf8_str());
}

// The list's table, while it is one.
Table* TableOfList(wxListCtrl* list)
{
    AtkObject* accessible = TableHook::Given(GenericList::RowsWindow(list)->GetHandle());
    return accessible ? TableOf(accessible) : nullptr;
}

void ShowKeyboardCell(wxListCtrl* list)
{
    if (Table* table = TableOfList(list))
        table->ShowCursorSoon();
}

void RowChanged(wxListCtrl* list, long row)
{
    if (Table* table = TableOfList(list))
        table->RowChanged(static_cast<int>(row));
}

} // namespace AccessibleTable
