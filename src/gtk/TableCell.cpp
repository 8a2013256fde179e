// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "TableCell.h"

#include <algorithm>

namespace
{

// The pixels before a cell's text, as wx's generic list draws it.
const int TextMargin = 4;

// A cell stores its row's key, not the row's number, and asks the source for the number each time
// it is needed. Make fills the fields, Refresh replaces the text, and End clears the source, after
// which the cell still answers from its own key and text.
struct DadAvovCell
{
    // Must stay the first member: GObject treats a pointer to the cell as a pointer to its parent
    // type.
    AtkObject parent;
    CellSource* source; // null once defunct
    int key, column;
    // The cell's own copy, freed by Refresh when it changes and by CellFinalize at the end.
    char* text; // the text last read from its row
};

struct DadAvovCellClass
{
    AtkObjectClass parent_class;
};

// Declared ahead because the type macro below names them when it registers the interfaces.
void CellComponentInit(AtkComponentIface* iface);
void CellTableCellInit(AtkTableCellIface* iface);
void CellTextInit(AtkTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(DadAvovCell, dad_avov_cell, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, CellComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, CellTableCellInit)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, CellTextInit))
#define CELL(object) (G_TYPE_CHECK_INSTANCE_CAST((object), dad_avov_cell_get_type(), DadAvovCell))

// The cell's row now; a defunct cell has none.
int RowNow(const DadAvovCell* cell)
{
    // A row of -1 has two meanings, a column header or a defunct cell, so code that must tell them
    // apart looks at the source as well.
    return cell->source ? cell->source->RowOfKey(cell->key) : -1;
}

const gchar* CellGetName(AtkObject* object)
{
    return CELL(object)->text;
}

gint CellGetIndexInParent(AtkObject* object)
{
    DadAvovCell* cell = CELL(object);
    // The source does the numbering, headers first: in a table of four columns, row 1, column 1 is
    // 4 + 4 + 1 = 9.
    return cell->source ? cell->source->IndexOf(RowNow(cell), cell->column) : -1;
}

AtkStateSet* CellRefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    DadAvovCell* cell = CELL(object);
    if (!cell->source)
    {
        // A defunct cell reports this state alone, since the others would need the table.
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const AtkStateType always[] = {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED,
                                   ATK_STATE_SENSITIVE, ATK_STATE_TRANSIENT};
    // ATK's parameter is not const, but the call only reads the array, so the cast is harmless.
    atk_state_set_add_states(states, const_cast<AtkStateType*>(always), G_N_ELEMENTS(always));
    const int row = RowNow(cell);
    // Headers have row -1 and so are neither focusable nor selectable. Selection goes by row: each
    // cell of a selected row reports it, while only one cell is active.
    if (row >= 0)
    {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (cell->source->IsRowSelected(row))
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
    // The parent's finalize must run last; it also drops the reference to the table that
    // atk_object_set_parent took.
    G_OBJECT_CLASS(dad_avov_cell_parent_class)->finalize(object);
}

// Screen coordinates from the list; the window's and the table's origins
// from the table, as GTK places it. A cell out of view has no place.
void CellGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                    AtkCoordType type)
{
    DadAvovCell* cell = CELL(component);
    bool shown = false;
    wxRect rect =
        cell->source ? cell->source->Extents(RowNow(cell), cell->column, &shown) : wxRect();
    // A cell out of view keeps its size and gets G_MININT for its position, which
    // CellGetCharacterExtents tests for. A defunct cell has an empty rectangle and stays at 0, 0
    // with no size.
    if (!shown && rect.width > 0)
        rect.SetPosition(wxPoint(G_MININT, G_MININT));
    else if (type != ATK_XY_SCREEN && rect.width > 0)
    {
        AtkComponent* table = ATK_COMPONENT(atk_object_get_parent(ATK_OBJECT(cell)));
        gint tableX, tableY;
        atk_component_get_extents(table, &tableX, &tableY, nullptr, nullptr, ATK_XY_SCREEN);
        // Now relative to the table: a cell at 130, 240 on the screen in a table at 100, 200 comes
        // to 30, 40. If the table is at 10, 50 in its window, the window's coordinates are 40, 90.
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
    // A defunct cell has no place, as a GtkTreeView's has none.
    DadAvovCell* cell = CELL(tableCell);
    *row = RowNow(cell);
    *column = cell->source ? cell->column : -1;
    // A header still succeeds here, with row -1; only a defunct cell fails.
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
        // The array drops one reference for each header when it is freed, so one is taken before a
        // header is added. A header or a defunct cell gets an empty array, not null.
        GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
        if (RowNow(cell) >= 0)
            if (AtkObject* header = cell->source->Child(-1, cell->column))
                g_ptr_array_add(headers, g_object_ref(header));
        return headers;
    };
    iface->get_row_header_cells = [](AtkTableCell*) {
        return g_ptr_array_new_with_free_func(g_object_unref);
    };
    iface->get_table = [](AtkTableCell* cell) {
        AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
        // The parent is only lent by ATK, while the caller of get_table owns what it receives,
        // hence the extra reference.
        return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
    };
}

// The cell's text as a GtkTreeView's text cell gives it: one line, the
// text last read, with the caret at its start.
gchar* CellGetText(AtkText* text, gint start, gint end)
{
    const char* cached = CELL(text)->text;
    // Offsets count characters, not bytes, so the length must be measured in UTF-8 characters.
    const glong length = g_utf8_strlen(cached, -1);
    start = CLAMP(start, 0, static_cast<gint>(length));
    // A negative end means the end of the text, and start is clamped first because it is the lower
    // limit here. For "41.30%", 3 and -1 give "30%", while 4 and 2 give an empty string.
    end = end < 0 ? static_cast<gint>(length) : CLAMP(end, start, static_cast<gint>(length));
    return g_utf8_substring(cached, start, end);
}

gint CellGetCharacterCount(AtkText* text)
{
    return static_cast<gint>(g_utf8_strlen(CELL(text)->text, -1));
}

// A character is one; every longer unit is the whole text, as a figure has
// no space in it.
gchar* CellGetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity,
                             gint* start, gint* end)
{
    const gint length = CellGetCharacterCount(text);
    // In "41.30%", offset 2 gives "." from 2 to 3 as a character and the whole text from 0 to 6 as
    // a longer unit; offset 6 gives an empty string from 6 to 6.
    if (offset < 0 || offset >= length)
    {
        *start = *end = length;
        return g_strdup("");
    }
    *start = granularity == ATK_TEXT_GRANULARITY_CHAR ? offset : 0;
    *end = granularity == ATK_TEXT_GRANULARITY_CHAR ? offset + 1 : length;
    return CellGetText(text, *start, *end);
}

// A character's place: its text stands at the cell's start, a margin in,
// centred in the cell's height, as the list draws it; none out of view.
void CellGetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width,
                             gint* height, AtkCoordType type)
{
    *x = *y = *width = *height = 0;
    DadAvovCell* cell = CELL(text);
    if (!cell->source || offset < 0 || offset >= CellGetCharacterCount(text))
        return;
    gint cellX, cellY, cellWidth, cellHeight;
    CellGetExtents(ATK_COMPONENT(text), &cellX, &cellY, &cellWidth, &cellHeight, type);
    if (cellX == G_MININT || cellWidth <= 0)
        return;
    const wxString whole = wxString::FromUTF8(cell->text);
    // The width of the text before the character gives its distance from the text's start.
    const wxSize before = cell->source->TextSize(whole.Left(offset));
    const wxSize character = cell->source->TextSize(whole.Mid(offset, 1));
    // The margin shrinks in a very narrow cell, and the character is held inside the right edge.
    // In a cell at 100 that is 50 wide, a character 8 wide with 20 before it stands at 124; with
    // 45 before it, at 142 instead of 149.
    const int margin = std::min(TextMargin, cellWidth / 2);
    *x = std::min(cellX + margin + before.x, cellX + cellWidth - character.x);
    *width = std::min(character.x, cellWidth);
    *height = std::min(character.y, cellHeight);
    *y = cellY + (cellHeight - *height) / 2;
}

void CellTextInit(AtkTextIface* iface)
{
    iface->get_character_extents = CellGetCharacterExtents;
    iface->get_text = CellGetText;
    iface->get_character_count = CellGetCharacterCount;
    iface->get_caret_offset = [](AtkText*) { return 0; };
    iface->get_string_at_offset = CellGetStringAtOffset;
    // The older call, which AT-SPI still serves to readers that ask it.
    iface->get_text_at_offset = [](AtkText* text, gint offset, AtkTextBoundary boundary,
                                   gint* start, gint* end) {
        return CellGetStringAtOffset(text, offset,
                                     boundary == ATK_TEXT_BOUNDARY_CHAR
                                         ? ATK_TEXT_GRANULARITY_CHAR
                                         : ATK_TEXT_GRANULARITY_LINE,
                                     start, end);
    };
}

void dad_avov_cell_class_init(DadAvovCellClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    // The name is read straight from the cell's text, so ATK's own name setter is not involved and
    // Refresh must notify the change itself.
    atk->get_name = CellGetName;
    atk->get_index_in_parent = CellGetIndexInParent;
    atk->ref_state_set = CellRefStateSet;
    G_OBJECT_CLASS(klass)->finalize = CellFinalize;
}

// Nothing to set: GObject zeroes a new instance, and Make fills it.
void dad_avov_cell_init(DadAvovCell*) {}

} // namespace

namespace TableCell
{

AtkObject* Make(CellSource* source, AtkObject* table, int key, int column)
{
    DadAvovCell* cell = CELL(g_object_new(dad_avov_cell_get_type(), nullptr));
    cell->source = source;
    cell->key = key;
    cell->column = column;
    const int row = source->RowOfKey(key);
    // Copied at once, because the UTF-8 buffer lasts only to the end of this statement.
    cell->text = g_strdup(source->Text(row, column).utf8_str());
    AtkObject* object = ATK_OBJECT(cell);
    atk_object_set_parent(object, table);
    // The role is fixed here from the row the key has now: -1 makes a column header.
    atk_object_set_role(object, row < 0 ? ATK_ROLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL);
    return object;
}

void End(AtkObject* cell)
{
    // Cleared before the signal, so that a listener asking for the states already finds the cell
    // defunct.
    CELL(cell)->source = nullptr;
    atk_object_notify_state_change(cell, ATK_STATE_DEFUNCT, TRUE);
}

int Key(AtkObject* cell)
{
    return CELL(cell)->key;
}

int Row(AtkObject* cell)
{
    return RowNow(CELL(cell));
}

void Refresh(AtkObject* object)
{
    DadAvovCell* cell = CELL(object);
    if (!cell->source)
        return;
    const wxString text = cell->source->Text(RowNow(cell), cell->column);
    // The string and its buffer are both kept in variables, as the new text is needed again after
    // the first signals.
    const wxScopedCharBuffer now = text.utf8_str();
    if (g_strcmp0(cell->text, now.data()) == 0)
        return;
    // The deletion is told in characters, so the old text is measured before it is freed.
    const glong was = g_utf8_strlen(cell->text, -1);
    g_free(cell->text);
    // Emptied before the deletion is told, so that a listener reading the cell sees the text gone.
    // From "1.42:1" to "22.50:1", 6 characters are deleted at 0, then 7 inserted at 0.
    cell->text = g_strdup("");
    if (was > 0)
    {
        g_signal_emit_by_name(object, "text-changed::delete", 0, was);
        g_object_notify(G_OBJECT(object), "accessible-name");
    }
    g_free(cell->text);
    cell->text = g_strdup(now.data());
    g_signal_emit_by_name(object, "text-changed::insert", 0, g_utf8_strlen(cell->text, -1));
    g_object_notify(G_OBJECT(object), "accessible-name");
}

const char* Name(AtkObject* cell)
{
    // The string is lent: it lasts until Refresh finds a new text or the cell is finalized.
    return CellGetName(cell);
}

} // namespace TableCell
