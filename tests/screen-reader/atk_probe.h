// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The table as a screen reader reads it through ATK, the calculator's and
// GtkTreeView's alike: its answers, its children's places, and what it
// tells as it changes.

#ifndef BRIMFOLD_TESTS_ATK_PROBE_H
#define BRIMFOLD_TESTS_ATK_PROBE_H

#include "gui_support.h"

#include <gtk/gtk.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

inline std::string AtkName(GtkWidget* widget)
{
    const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
    return name ? name : "";
}

// Every widget below `widget` that the keyboard can reach.
inline void KeyboardStops(GtkWidget* widget, std::vector<GtkWidget*>& stops)
{
    if (!gtk_widget_get_visible(widget))
        return;
    if (gtk_widget_get_can_focus(widget))
        stops.push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                KeyboardStops(child, *static_cast<std::vector<GtkWidget*>*>(data));
            },
            &stops);
}

// What a table reports of its cell under the keyboard, as "row,column text".
inline std::string CellText(AtkObject* cell)
{
    if (!cell)
        return "none";
    gint row = -1, column = -1;
    atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column);
    const char* name = atk_object_get_name(cell);
    return std::to_string(row) + "," + std::to_string(column) + " " + (name ? name : "");
}

// A table's child as "row,column", asked of the table as screen readers
// still ask it.
inline std::string Position(AtkObject* table, int index)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const int row = atk_table_get_row_at_index(ATK_TABLE(table), index);
    const int column = atk_table_get_column_at_index(ATK_TABLE(table), index);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return std::to_string(row) + "," + std::to_string(column);
}

// What a table answers of its selection: the count, each child it hands
// in turn, and each child it says is selected.
inline std::string SelectionOf(AtkObject* table)
{
    AtkSelection* selection = ATK_SELECTION(table);
    const int count = atk_selection_get_selection_count(selection);
    std::string answers = "count " + std::to_string(count) + "; handed";
    for (int i = 0; i < count; ++i)
    {
        AtkObject* child = atk_selection_ref_selection(selection, i);
        answers += " " + (child ? Position(table, atk_object_get_index_in_parent(child)) : "none");
        if (child)
            g_object_unref(child);
    }
    answers += "; selected";
    for (int i = 0; i < atk_object_get_n_accessible_children(table); ++i)
        if (atk_selection_is_child_selected(selection, i))
            answers += " " + Position(table, i);
    return answers;
}

// What a table tells while `change` runs: its selection changed, and the
// SELECTED state of the cells of `rows`, each once, in sorted order.
inline std::set<std::string> ToldDuring(AtkObject* table, std::initializer_list<int> rows,
                                 const std::function<void()>& change)
{
    std::set<std::string> told;
    std::vector<std::pair<AtkObject*, gulong>> watched;
    auto record = +[](AtkObject* object, gchar*, gboolean on, gpointer data) {
        gint row = -1, column = -1;
        atk_table_cell_get_position(ATK_TABLE_CELL(object), &row, &column);
        static_cast<std::set<std::string>*>(data)->insert(
            std::to_string(row) + "," + std::to_string(column) + (on ? " selected" : " unselected"));
    };
    for (int row : rows)
        for (int column = 0; column < atk_table_get_n_columns(ATK_TABLE(table)); ++column)
        {
            AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), row, column);
            watched.emplace_back(cell, g_signal_connect(cell, "state-change::selected",
                                                        G_CALLBACK(record), &told));
        }
    gulong changed = g_signal_connect(table, "selection-changed",
                                      G_CALLBACK(+[](AtkObject*, gpointer data) {
                                          static_cast<std::set<std::string>*>(data)->insert(
                                              "selection changed");
                                      }),
                                      &told);
    change();
    g_signal_handler_disconnect(table, changed);
    for (auto& [cell, handler] : watched)
    {
        g_signal_handler_disconnect(cell, handler);
        g_object_unref(cell);
    }
    return told;
}

// The states a screen reader reads of a cell or a table, by name. Each
// table is asked while it has the keyboard, so its focus is asked too.
inline std::string StatesOf(AtkObject* object)
{
    const AtkStateType asked[] = {ATK_STATE_SELECTED,   ATK_STATE_SELECTABLE, ATK_STATE_FOCUSABLE,
                                  ATK_STATE_SHOWING,    ATK_STATE_VISIBLE,    ATK_STATE_DEFUNCT,
                                  ATK_STATE_TRANSIENT,  ATK_STATE_ENABLED,    ATK_STATE_SENSITIVE,
                                  ATK_STATE_MANAGES_DESCENDANTS};
    AtkStateSet* states = atk_object_ref_state_set(object);
    std::string names;
    for (AtkStateType state : asked)
        if (atk_state_set_contains_state(states, state))
            names += std::string(" ") + atk_state_type_get_name(state);
    for (AtkStateType state : {ATK_STATE_FOCUSED, ATK_STATE_ACTIVE})
        if (atk_state_set_contains_state(states, state))
            names += std::string(" ") + atk_state_type_get_name(state);
    g_object_unref(states);
    return names;
}

// The place a table gives one of its children: its index, or "none".
inline std::string Place(AtkObject* child)
{
    if (!child)
        return "none";
    const std::string place = std::to_string(atk_object_get_index_in_parent(child));
    g_object_unref(child);
    return place;
}

// The questions left unasked, where GTK's own answer is plainly GTK's
// fault or the native cannot be put where the list is; every other answer
// must be the same.
// | question | GtkTreeView's answer | why it is GTK's fault |
// |---|---|---|
// | is_row_selected, is_selected with no rows | aborts (rbtree assertion) | a question about no row ends the program |
// | a child at a negative index | a critical warning, then none | an index ATK leaves unchecked reaches an assertion |
// | the last row's removal | "row-deleted 0 2" and 8 children removed, read as no rows | its whole tree goes at once, counted as one row more than it held |
// | a cell's extents relative to its parent (ATK_XY_PARENT) | screen coordinates | GTK 3 handles no ATK_XY_PARENT; cells are compared on the screen and in the window |
// | places with the list scrolled past its last row | cannot be scrolled there | not GTK's fault but the generic list's whole-row scrolling: those places are not compared |
// | whether a cell's position and its row-column span were found | no at 0,0, and no for every row-column span | GTK 3 says a position is found only past row 0 or column 0, and has no row-column span of its own; the rows, columns and spans given are compared |
// | a defunct cell's place | critical warnings, then none | its cell asks the table it belonged to, gone; a defunct cell's name and states are compared |
// | what it tells as its rows are cleared under its cursor | its cursor goes on to each next row as the rows go, told as a selection change and a new active cell | not GTK's fault but its cursor's: the list keeps its keyboard's row through a rebuild, and Follow puts the native's cursor back there; only what the native tells of its cursor while its rows are cleared is passed over |
// ATK itself refuses a negative row or column before either table is asked.
// Page Up and Page Down are the list's own keys, and its page is a row
// longer than GtkTreeView's: the native's cursor is put on the list's row
// for them, as the keys would put it there, and the native is scrolled as
// far as the list.

// What GtkTreeView tells as the last row goes, put as it tells every other
// row's going (the table above).
inline std::string AsForEveryRow(std::string told)
{
    const std::string wrong = "row-deleted 0 2 | rows 0 children 4\n";
    for (size_t at; (at = told.find(wrong)) != std::string::npos;)
    {
        std::string right = "row-deleted 0 1 | rows 1 children 8\n";
        for (int index = 7; index >= 4; --index)
            right += "child removed " + std::to_string(index) + " | rows 1 children 8\n";
        size_t end = at + wrong.size();
        for (int index = 11; index >= 4; --index)
        {
            const std::string line = "child removed " + std::to_string(index) + " | rows 0 children 4\n";
            if (told.compare(end, line.size(), line) == 0)
                end += line.size();
        }
        told.replace(at, end - at, right);
    }
    return told;
}

// What GtkTreeView told from `from` on as its rows were cleared, without
// its cursor's moves from each row that went to the next (the table above).
inline std::string WithoutCursorMoves(const std::string& told, size_t from)
{
    std::istringstream lines(told.substr(from));
    std::string kept = told.substr(0, from), line;
    while (std::getline(lines, line))
        if (line.rfind("selection-changed |", 0) != 0 && line.rfind("active cell ", 0) != 0)
            kept += line + "\n";
    return kept;
}

// The rows, columns and indexes asked about: the first and last that
// exist, and the ones past them.
inline std::vector<int> Probes(int count, std::initializer_list<int> past)
{
    std::set<int> probes(past);
    for (int probe : {0, count - 1, count, count + 1})
        probes.insert(probe);
    std::vector<int> wanted;
    for (int probe : probes)
        if (probe >= 0)
            wanted.push_back(probe);
    return wanted;
}

// Where each cell is, as a magnifier or mouse review finds it: in screen
// and in window coordinates, from the table's own place in each. A cell
// scrolled out of view has no place (G_MININT).
struct CellPlace
{
    std::string what;
    bool placed;
    wxRect rect;
};

inline std::vector<CellPlace> PlacesOf(AtkObject* table)
{
    std::vector<CellPlace> places;
    AtkTable* atk = ATK_TABLE(table);
    // The headers first, as row -1.
    for (int row = -1; row < atk_table_get_n_rows(atk); ++row)
        for (int column = 0; column < atk_table_get_n_columns(atk); ++column)
        {
            AtkObject* cell = row < 0 ? ATK_OBJECT(g_object_ref(atk_table_get_column_header(atk, column)))
                                      : atk_table_ref_at(atk, row, column);
            for (AtkCoordType type : {ATK_XY_SCREEN, ATK_XY_WINDOW})
            {
                gint x = 0, y = 0, width = 0, height = 0, tableX = 0, tableY = 0;
                atk_component_get_extents(ATK_COMPONENT(cell), &x, &y, &width, &height, type);
                atk_component_get_extents(ATK_COMPONENT(table), &tableX, &tableY, nullptr,
                                          nullptr, type);
                const bool placed = x != G_MININT;
                places.push_back({(row < 0 ? "header " + std::to_string(column)
                                           : "cell " + std::to_string(row) + "," +
                                                 std::to_string(column)) +
                                      (type == ATK_XY_SCREEN ? " on the screen" : " in the window"),
                                  placed,
                                  placed ? wxRect(x - tableX, y - tableY, width, height) : wxRect()});
            }
            g_object_unref(cell);
        }
    return places;
}

inline std::string Shown(const CellPlace& place)
{
    if (!place.placed)
        return place.what + ": no place";
    const wxRect& r = place.rect;
    return place.what + ": " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
           std::to_string(r.width) + "x" + std::to_string(r.height);
}

// The first lines that differ, each side marked, and how many more do.
class Differences
{
public:
    void Add(const std::string& ours, const std::string& theirs)
    {
        if (++count <= Shown)
            text += "  calculator: " + ours + "\n  GtkTreeView: " + theirs + "\n";
    }

    std::string Text() const
    {
        if (count <= Shown)
            return text;
        return text + "  and " + std::to_string(count - Shown) + " more lines differ\n";
    }

private:
    static const int Shown = 6;
    int count = 0;
    std::string text;
};

// The cells placed apart: each table draws its rows its own way, and a
// GtkTreeView's cell is its row's band less the separators around it. So a
// cell is where the native's is when its centre is within two pixels, and
// its size within the separators.
inline std::string PlacesApart(const std::vector<CellPlace>& ours, const std::vector<CellPlace>& theirs,
                        const wxSize& separators)
{
    Differences apart;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
    {
        const wxRect& a = ours[i].rect;
        const wxRect& b = theirs[i].rect;
        const bool same =
            ours[i].placed == theirs[i].placed &&
            (!ours[i].placed ||
             (std::abs((a.x * 2 + a.width) - (b.x * 2 + b.width)) <= 4 &&
              std::abs((a.y * 2 + a.height) - (b.y * 2 + b.height)) <= 4 &&
              std::abs(a.width - b.width) <= separators.x &&
              std::abs(a.height - b.height) <= separators.y));
        if (!same)
            apart.Add(Shown(ours[i]), Shown(theirs[i]));
    }
    return apart.Text();
}

// What a cell answers as an AtkTableCell: its spans, its position, its
// headers by name, and its table.
inline std::string AsTableCell(AtkObject* cell, AtkObject* table)
{
    AtkTableCell* asked = ATK_TABLE_CELL(cell);
    std::ostringstream out;
    gint row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    atk_table_cell_get_position(asked, &row, &column);
    out << "spans " << atk_table_cell_get_row_span(asked) << "x"
        << atk_table_cell_get_column_span(asked) << " at " << row << "," << column;
    row = column = -1;
    atk_table_cell_get_row_column_span(asked, &row, &column, &rowSpan, &columnSpan);
    out << " row-column span " << row << "," << column << " " << rowSpan << "x" << columnSpan;
    struct Headers
    {
        const char* what;
        GPtrArray* (*get)(AtkTableCell*);
    };
    const Headers kinds[] = {{"column headers", atk_table_cell_get_column_header_cells},
                             {"row headers", atk_table_cell_get_row_header_cells}};
    for (const Headers& kind : kinds)
    {
        out << "; " << kind.what << ":";
        if (GPtrArray* headers = kind.get(asked))
        {
            for (guint i = 0; i < headers->len; ++i)
            {
                const char* name = atk_object_get_name(ATK_OBJECT(g_ptr_array_index(headers, i)));
                out << " \"" << (name ? name : "") << "\"";
            }
            g_ptr_array_unref(headers);
        }
    }
    // GTK 3's cells give their table with no reference of its own, where
    // ATK says the caller owns one: only a reference given is let go.
    const guint held = G_OBJECT(table)->ref_count;
    AtkObject* owner = atk_table_cell_get_table(asked);
    out << "; table " << (owner == table ? "its own" : owner ? "another" : "none");
    if (owner && G_OBJECT(owner)->ref_count > held)
        g_object_unref(owner);
    return out.str();
}

// Everything a screen reader can ask of a table and its cells, outside the
// keyboard's focus, as lines of text: the counts and headers, the index,
// row and column mapping in and out of range, the selection through both
// interfaces, and each cell's name, role and states.
inline std::string Surface(AtkObject* table)
{
    AtkTable* atk = ATK_TABLE(table);
    AtkSelection* selection = ATK_SELECTION(table);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const int rows = atk_table_get_n_rows(atk), columns = atk_table_get_n_columns(atk);
    const int children = atk_object_get_n_accessible_children(table);
    std::ostringstream out;
    gint width = 0, height = 0;
    atk_component_get_extents(ATK_COMPONENT(table), nullptr, nullptr, &width, &height,
                              ATK_XY_SCREEN);
    out << "table" << StatesOf(table) << "; rows " << rows << " columns " << columns
        << " children " << children << "; " << width << "x" << height << "\n";
    for (int column : Probes(columns, {}))
    {
        const char* description = atk_table_get_column_description(atk, column);
        AtkObject* header = atk_table_get_column_header(atk, column);
        out << "header " << column << ": " << (description ? description : "none") << " / "
            << (header && atk_object_get_name(header) ? atk_object_get_name(header) : "none")
            << "\n";
    }
    for (int row : Probes(rows, {}))
        for (int column : Probes(columns, {}))
            out << "at " << row << "," << column << ": index "
                << atk_table_get_index_at(atk, row, column) << " cell "
                << Place(atk_table_ref_at(atk, row, column)) << "\n";
    for (int index : Probes(children, {columns - 1, columns, 9999}))
        out << "index " << index << ": row " << atk_table_get_row_at_index(atk, index)
            << " column " << atk_table_get_column_at_index(atk, index) << " child "
            << Place(atk_object_ref_accessible_child(table, index)) << " selected "
            << atk_selection_is_child_selected(selection, index) << "\n";
    G_GNUC_END_IGNORE_DEPRECATIONS
    gint* selected = nullptr;
    const int count = atk_table_get_selected_rows(atk, &selected);
    out << "selected rows:";
    for (int i = 0; i < count; ++i)
        out << " " << selected[i];
    g_free(selected);
    out << "; rows said selected:";
    for (int row = 0; rows > 0 && row <= rows; ++row)
        if (atk_table_is_row_selected(atk, row) || atk_table_is_selected(atk, row, 0))
            out << " " << row << (atk_table_is_selected(atk, row, 0) ? "" : " (row only)");
    const int handed = atk_selection_get_selection_count(selection);
    out << "; selection " << handed << ":";
    for (int i = 0; i <= handed; ++i)
        out << " " << Place(atk_selection_ref_selection(selection, i));
    out << "\n";
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (AtkObject* cell = atk_table_ref_at(atk, row, column))
            {
                const char* name = atk_object_get_name(cell);
                out << "cell " << row << "," << column << " \"" << (name ? name : "") << "\" "
                    << atk_role_get_name(atk_object_get_role(cell)) << StatesOf(cell) << "; "
                    << AsTableCell(cell, table) << "\n";
                g_object_unref(cell);
            }
    return out.str();
}

// What a table tells, in order, and what a listener reads as each arrives:
// its counts of rows and children. As a screen reader does, it holds each
// cell told added, and notes each change of a held cell's name and text
// with the cell's place as it comes.
class Told
{
public:
    explicit Told(AtkObject* watched) : table(watched)
    {
        Connect("children-changed::add", G_CALLBACK(+[](AtkObject* t, guint i, gpointer, Told* self) {
                    self->Note(t, "child added " + std::to_string(i));
                    self->Hold(atk_object_ref_accessible_child(t, static_cast<gint>(i)));
                }));
        Connect("children-changed::remove",
                G_CALLBACK(+[](AtkObject* t, guint i, gpointer, Told* self) {
                    self->Note(t, "child removed " + std::to_string(i));
                }));
        for (const char* rowSignal : {"row-inserted", "row-deleted"})
            Connect(rowSignal, G_CALLBACK(+[](AtkObject* t, gint row, gint n, Told* self) {
                        GSignalInvocationHint* hint = g_signal_get_invocation_hint(t);
                        self->Note(t, std::string(g_signal_name(hint->signal_id)) + " " +
                                          std::to_string(row) + " " + std::to_string(n));
                    }));
        for (const char* plain : {"model-changed", "selection-changed", "visible-data-changed"})
            Connect(plain, G_CALLBACK(+[](AtkObject* t, Told* self) {
                        GSignalInvocationHint* hint = g_signal_get_invocation_hint(t);
                        self->Note(t, g_signal_name(hint->signal_id));
                    }));
        Connect("active-descendant-changed", G_CALLBACK(+[](AtkObject* t, AtkObject* cell, Told* self) {
                    gint row = -1;
                    gint column = -1;
                    if (cell && ATK_IS_TABLE_CELL(cell))
                        atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column);
                    self->Note(t, "active cell " + std::to_string(row) + "," + std::to_string(column));
                }));
        Connect("state-change", G_CALLBACK(+[](AtkObject* t, gchar* state, gboolean on, Told* self) {
                    self->Note(t, std::string("state ") + state + (on ? " on" : " off"));
                }));
    }

    ~Told()
    {
        g_signal_handlers_disconnect_matched(table, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        for (AtkObject* cell : held)
        {
            g_signal_handlers_disconnect_matched(cell, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            g_object_unref(cell);
        }
    }

    // One line a thing told, for a diff that shows the first difference.
    std::string log;

    // Each cell held, in the order it was told added: its place, name and
    // states now.
    std::string Held() const
    {
        std::string cells;
        for (AtkObject* cell : held)
        {
            const char* name = atk_object_get_name(cell);
            cells += "held " + PlaceOf(cell) + " \"" + (name ? name : "") + "\"" + StatesOf(cell) + "\n";
        }
        return cells;
    }

private:
    void Connect(const char* signal, GCallback callback)
    {
        g_signal_connect(table, signal, callback, this);
    }

    void Note(AtkObject* t, const std::string& what)
    {
        log += what + " | rows " + std::to_string(atk_table_get_n_rows(ATK_TABLE(t))) +
               " children " + std::to_string(atk_object_get_n_accessible_children(t)) + "\n";
    }

    // A defunct cell's place is not asked (the table above).
    static std::string PlaceOf(AtkObject* cell)
    {
        AtkStateSet* states = atk_object_ref_state_set(cell);
        const bool defunct = atk_state_set_contains_state(states, ATK_STATE_DEFUNCT);
        g_object_unref(states);
        if (defunct)
            return "gone";
        gint row = -1, column = -1;
        atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column);
        return std::to_string(row) + "," + std::to_string(column);
    }

    void Hold(AtkObject* cell)
    {
        if (!cell || !ATK_IS_TABLE_CELL(cell))
        {
            if (cell)
                g_object_unref(cell);
            return;
        }
        held.push_back(cell);
        g_signal_connect(cell, "notify::accessible-name",
                         G_CALLBACK(+[](AtkObject* c, GParamSpec*, Told* self) {
                             const char* name = atk_object_get_name(c);
                             self->Note(self->table, "cell " + PlaceOf(c) + " named \"" +
                                                         (name ? name : "") + "\"");
                         }),
                         this);
        for (const char* change : {"text-changed::insert", "text-changed::delete"})
            g_signal_connect(cell, change, G_CALLBACK(+[](AtkObject* c, gint at, gint length, Told* self) {
                                 GSignalInvocationHint* hint = g_signal_get_invocation_hint(c);
                                 self->Note(self->table, "cell " + PlaceOf(c) + " text " +
                                                             g_quark_to_string(hint->detail) + " " +
                                                             std::to_string(at) + " " +
                                                             std::to_string(length));
                             }),
                             this);
    }

    AtkObject* table;
    std::vector<AtkObject*> held;
};

} // namespace

#endif
