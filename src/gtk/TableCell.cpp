// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "TableCell.h"

namespace
{

struct DadAvovCell
{
    AtkObject parent;
    CellSource* source; // null once defunct
    int row, column;
    char* text; // the text last given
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

// Reads the cell's text from the list again, while the table lives.
const gchar* CellGetName(AtkObject* object)
{
    DadAvovCell* cell = CELL(object);
    if (cell->source)
    {
        g_free(cell->text);
        cell->text = g_strdup(cell->source->Text(cell->row, cell->column).utf8_str());
    }
    return cell->text;
}

gint CellGetIndexInParent(AtkObject* object)
{
    DadAvovCell* cell = CELL(object);
    return cell->source ? cell->source->IndexOf(cell->row, cell->column) : -1;
}

AtkStateSet* CellRefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    DadAvovCell* cell = CELL(object);
    if (!cell->source)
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
        if (cell->source->IsRowSelected(cell->row))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
        // As a GtkTreeView's cursor cell is while it has the keyboard.
        if (cell->source->IsActive(object))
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
// from the table, as GTK places it. A cell out of view has no place.
void CellGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                    AtkCoordType type)
{
    DadAvovCell* cell = CELL(component);
    bool shown = false;
    wxRect rect = cell->source ? cell->source->Extents(cell->row, cell->column, &shown) : wxRect();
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

gboolean CellGetPosition(AtkTableCell* tableCell, gint* row, gint* column)
{
    DadAvovCell* cell = CELL(tableCell);
    *row = cell->row;
    *column = cell->column;
    return cell->source != nullptr;
}

// One cell of one row and column; its header is its column's.
void CellTableCellInit(AtkTableCellIface* iface)
{
    iface->get_column_span = [](AtkTableCell*) { return 1; };
    iface->get_row_span = [](AtkTableCell*) { return 1; };
    iface->get_position = CellGetPosition;
    iface->get_row_column_span = [](AtkTableCell* cell, gint* row, gint* column, gint* rowSpan,
                                    gint* columnSpan) {
        *rowSpan = *columnSpan = 1;
        return CellGetPosition(cell, row, column);
    };
    iface->get_column_header_cells = [](AtkTableCell* tableCell) {
        DadAvovCell* cell = CELL(tableCell);
        GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
        if (cell->source && cell->row >= 0)
            if (AtkObject* header = cell->source->Child(-1, cell->column))
                g_ptr_array_add(headers, g_object_ref(header));
        return headers;
    };
    iface->get_row_header_cells = [](AtkTableCell*) {
        return g_ptr_array_new_with_free_func(g_object_unref);
    };
    iface->get_table = [](AtkTableCell* cell) {
        AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
        return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
    };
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

} // namespace

namespace TableCell
{

AtkObject* Make(CellSource* source, AtkObject* table, int row, int column)
{
    DadAvovCell* cell = CELL(g_object_new(dad_avov_cell_get_type(), nullptr));
    cell->source = source;
    cell->row = row;
    cell->column = column;
    AtkObject* object = ATK_OBJECT(cell);
    CellGetName(object); // a cell let go unread keeps a text too
    atk_object_set_parent(object, table);
    atk_object_set_role(object, row < 0 ? ATK_ROLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL);
    return object;
}

void End(AtkObject* cell)
{
    CELL(cell)->source = nullptr;
    atk_object_notify_state_change(cell, ATK_STATE_DEFUNCT, TRUE);
}

int Row(AtkObject* cell)
{
    return CELL(cell)->row;
}

const char* Name(AtkObject* cell)
{
    return CellGetName(cell);
}

} // namespace TableCell
