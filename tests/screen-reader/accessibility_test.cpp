// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What a screen reader is told, read through ATK on the real frame: the
// first focus, the controls' names, the list as a table, and the cell
// under the keyboard.

#include "calculator_support.h"
#include "help_support.h"
#include "gtk/GenericList.h"

#include <gtk/gtk.h>

#include <functional>
#include <iostream>
#include <random>
#include <memory>
#include <set>
#include <sstream>

namespace
{

std::string AtkName(GtkWidget* widget)
{
    const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
    return name ? name : "";
}

// Every widget below `widget` that the keyboard can reach.
void KeyboardStops(GtkWidget* widget, std::vector<GtkWidget*>& stops)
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
std::string CellText(AtkObject* cell)
{
    if (!cell)
        return "none";
    gint row = -1, column = -1;
    atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column);
    const char* name = atk_object_get_name(cell);
    return std::to_string(row) + "," + std::to_string(column) + " " + (name ? name : "");
}

// GTK's own table of the list's shape, a GtkTreeView in a window of its
// own: the oracle for what the calculator's table answers.
class NativeTable
{
public:
    NativeTable(int rows, int columns) : NativeTable(std::vector<std::string>(columns, "heading"))
    {
        for (int row = 0; row < rows; ++row)
        {
            Insert(row, std::to_string(row));
            for (int column = 1; column < columns; ++column)
                Set(row, column, std::to_string(row));
        }
    }

    explicit NativeTable(const std::vector<std::string>& headings)
    {
        std::vector<GType> types(headings.size(), G_TYPE_STRING);
        store = gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
        tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
        g_object_unref(store);
        for (size_t column = 0; column < headings.size(); ++column)
            gtk_tree_view_append_column(
                GTK_TREE_VIEW(tree),
                gtk_tree_view_column_new_with_attributes(headings[column].c_str(),
                                                         gtk_cell_renderer_text_new(), "text",
                                                         static_cast<gint>(column), nullptr));
        // GtkTreeView makes no row lower than its expanders, which the
        // native has none of; some themes draw them taller than the list's
        // rows.
        // The list stands its first row a pixel below its header: so does
        // the native, whose header is made a pixel higher.
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            css,
            "treeview { -GtkTreeView-expander-size: 8; } "
            "treeview header button { margin-bottom: 1px; }",
            -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(tree),
                                       GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);
        // A field before the table, as the calculator's: Tab comes in
        // from it.
        // GtkTreeView animates its scrolling, to a scroll point or to its
        // cursor: the native must stand where it is put when it is asked.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        entry = gtk_entry_new();
        scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(scrolled), tree);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), scrolled, TRUE, TRUE, 0);
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_widget_show_all(window);
        accessible = gtk_widget_get_accessible(tree);
    }

    ~NativeTable() { gtk_widget_destroy(window); }

    void Select(int row)
    {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree)), path);
        gtk_tree_path_free(path);
    }

    // The model changed as the list's rows do: emptied, and a row put in
    // at a place with its first text.
    void Clear() { gtk_list_store_clear(store); }

    void Insert(int row, const std::string& first)
    {
        GtkTreeIter iter;
        gtk_list_store_insert(store, &iter, row);
        gtk_list_store_set(store, &iter, 0, first.c_str(), -1);
    }

    void Set(int row, int column, const std::string& text)
    {
        GtkTreeIter iter;
        if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, row))
            gtk_list_store_set(store, &iter, column, text.c_str(), -1);
    }

    GtkListStore* store;
    GtkWidget* window;
    GtkWidget* entry;
    GtkWidget* scrolled;
    GtkWidget* tree;
    AtkObject* accessible;
};

// A table's child as "row,column", asked of the table as screen readers
// still ask it.
std::string Position(AtkObject* table, int index)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const int row = atk_table_get_row_at_index(ATK_TABLE(table), index);
    const int column = atk_table_get_column_at_index(ATK_TABLE(table), index);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return std::to_string(row) + "," + std::to_string(column);
}

// What a table answers of its selection: the count, each child it hands
// in turn, and each child it says is selected.
std::string SelectionOf(AtkObject* table)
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
std::set<std::string> ToldDuring(AtkObject* table, std::initializer_list<int> rows,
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
std::string StatesOf(AtkObject* object)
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
std::string Place(AtkObject* child)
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
// | what it tells as its rows are cleared under its cursor | its cursor goes on to each next row as the rows go, told as a selection change and a new active cell | not GTK's fault but its cursor's: the list keeps its keyboard's row through a rebuild, and Follow puts the native's cursor back there; only what the native tells of its cursor while its rows are cleared is passed over |
// ATK itself refuses a negative row or column before either table is asked.
// Page Up and Page Down are the list's own keys, and its page is a row
// longer than GtkTreeView's: the native's cursor is put on the list's row
// for them, as the keys would put it there, and the native is scrolled as
// far as the list.

// What GtkTreeView tells as the last row goes, put as it tells every other
// row's going (the table above).
std::string AsForEveryRow(std::string told)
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
std::string WithoutCursorMoves(const std::string& told, size_t from)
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
std::vector<int> Probes(int count, std::initializer_list<int> past)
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

std::vector<CellPlace> PlacesOf(AtkObject* table)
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

std::string Shown(const CellPlace& place)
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
std::string PlacesApart(const std::vector<CellPlace>& ours, const std::vector<CellPlace>& theirs,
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
std::string AsTableCell(AtkObject* cell, AtkObject* table)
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
std::string Surface(AtkObject* table)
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
// its counts of rows and children.
class Told
{
public:
    explicit Told(AtkObject* watched) : table(watched)
    {
        Connect("children-changed::add", G_CALLBACK(+[](AtkObject* t, guint i, gpointer, Told* self) {
                    self->Note(t, "child added " + std::to_string(i));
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
        for (const char* plain : {"model-changed", "selection-changed"})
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

    ~Told() { g_signal_handlers_disconnect_matched(table, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this); }

    // One line a thing told, for a diff that shows the first difference.
    std::string log;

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

    AtkObject* table;
};

class AccessibilityTest : public CalculatorTest
{
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        wxWindow* rowsWindow = GenericList::RowsWindow(list);
        rows = rowsWindow->GetHandle();
        rowsWindow->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            ++listKeyUps;
            event.Skip();
        });
        ASSERT_NE(rows, nullptr);
        table = gtk_widget_get_accessible(rows);
        g_signal_connect(table, "active-descendant-changed",
                         G_CALLBACK(+[](AtkObject*, gpointer cell, gpointer self) {
                             static_cast<AccessibilityTest*>(self)->told.push_back(
                                 CellText(ATK_OBJECT(cell)));
                         }),
                         this);
        g_signal_connect(table, "row-deleted", G_CALLBACK(+[](AtkObject*, gint, gint, gpointer count) {
                             ++*static_cast<int*>(count);
                         }),
                         &rowsDeleted);
    }

    void TearDown() override
    {
        Disconnect();
        CalculatorTest::TearDown();
    }

    void Disconnect()
    {
        if (!table)
            return;
        g_signal_handlers_disconnect_matched(table, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                             this);
        g_signal_handlers_disconnect_matched(table, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                             &rowsDeleted);
        table = nullptr;
    }

    // The widget that holds the keyboard focus in the frame.
    GtkWidget* Focused() const
    {
        return gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    }

    // A key pressed in the list, which has the keyboard; what it told.
    std::string PressInList(int key)
    {
        size_t before = told.size();
        PressKey(key);
        EXPECT_TRUE(WaitFor([&] { return told.size() > before; })) << "key " << key;
        Settle();
        return told.empty() ? "" : told.back();
    }

    // A key pressed in the list, which has the keyboard, once the list has
    // had it, whatever it told: at an end of the list it tells nothing.
    void PressInListHeard(int key)
    {
        const int ups = listKeyUps;
        PressKey(key);
        EXPECT_TRUE(WaitFor([&] { return listKeyUps > ups; })) << "key " << key;
        Settle();
    }

    // Tabs from the field into the list, as a user does.
    void TabIntoTheList()
    {
        ClickOn(amount, 20);
        ASSERT_TRUE(WaitFor([this] { return Focused() == amount->GetHandle(); }));
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return Focused() == rows; }));
        Settle();
    }

    std::string AtkCellText(int row, int column)
    {
        AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), row, column);
        std::string text = CellText(cell);
        if (cell)
            g_object_unref(cell);
        return text;
    }

    // The cell under the cursor: the active one, focused too while the
    // list has the keyboard.
    std::string Focus() const
    {
        AtkStateType wanted = Focused() == rows ? ATK_STATE_FOCUSED : ATK_STATE_ACTIVE;
        AtkObject* focused = nullptr;
        for (int i = 0; i < atk_object_get_n_accessible_children(table) && !focused; ++i)
        {
            AtkObject* child = atk_object_ref_accessible_child(table, i);
            AtkStateSet* states = atk_object_ref_state_set(child);
            if (atk_state_set_contains_state(states, ATK_STATE_ACTIVE) &&
                atk_state_set_contains_state(states, wanted))
                focused = child;
            else
                g_object_unref(child);
            g_object_unref(states);
        }
        std::string text = CellText(focused);
        if (focused)
            g_object_unref(focused);
        return text;
    }

    GtkWidget* rows = nullptr;
    AtkObject* table = nullptr;
    std::vector<std::string> told;
    int rowsDeleted = 0;
    int listKeyUps = 0; // keys the list has had, whatever they told
};

} // namespace

// A screen reader asks for each cell as the table tells it added, while
// the pass still fills the rows in: once the pass ends, every cell it
// holds reads what the list shows at its place.
TEST_F(AccessibilityTest, ACellAskedForDuringAPassReadsWhatTheListShowsAfterIt)
{
    Type("100");
    Choose(River);
    std::vector<AtkObject*> held;
    const gulong added = g_signal_connect(
        table, "children-changed::add",
        G_CALLBACK(+[](AtkObject* object, guint index, gpointer, gpointer cells) {
            if (AtkObject* cell = atk_object_ref_accessible_child(object, static_cast<gint>(index)))
            {
                atk_object_get_name(cell);
                static_cast<std::vector<AtkObject*>*>(cells)->push_back(cell);
            }
        }),
        &held);
    Press('0'); // one pass, for 1000
    g_signal_handler_disconnect(table, added);
    ASSERT_EQ(held.size(), 20u * 4u);
    for (AtkObject* cell : held)
    {
        gint row = -1, column = -1;
        EXPECT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(cell), &row, &column));
        const char* name = atk_object_get_name(cell);
        EXPECT_EQ(name ? name : "", CalculatorTest::Cell(row, column)) << row << "," << column;
        g_object_unref(cell);
    }
}

// Where keys typed at once go, on every platform: CalculatorTest.
TEST_F(AccessibilityTest, TheWindowOpensWithItsKeyboardFocusInTheAmountField)
{
    EXPECT_TRUE(amount->HasFocus());
    EXPECT_EQ(Focused(), amount->GetHandle());
}

TEST_F(AccessibilityTest, ControlsAreNamedAndEveryKeyboardStopHasAName)
{
    EXPECT_EQ(AtkName(amount->GetHandle()), "Bet Amount");
    EXPECT_EQ(AtkName(rows), "Propability of completing");

    std::vector<GtkWidget*> stops;
    KeyboardStops(frame->GetHandle(), stops);
    EXPECT_GE(stops.size(), 6u); // three radios, the field, the list, the link
    for (GtkWidget* stop : stops)
        EXPECT_NE(AtkName(stop), "") << G_OBJECT_TYPE_NAME(stop);

    // Alt+F and Alt+H open the menus; the texts shown stay the same.
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Help");
}

TEST_F(AccessibilityTest, TheListIsATableOfItsRowsWithTheHeadingsAsColumnHeaders)
{
    EXPECT_EQ(atk_object_get_role(table), ATK_ROLE_TABLE);
    // Its place among its parent's children, without which a screen reader
    // takes it for a stale object and does not announce entering it.
    AtkObject* parent = atk_object_get_parent(table);
    ASSERT_NE(parent, nullptr);
    int index = atk_object_get_index_in_parent(table);
    ASSERT_GE(index, 0);
    AtkObject* same = atk_object_ref_accessible_child(parent, index);
    EXPECT_EQ(same, table);
    g_object_unref(same);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 0);
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 4);
    for (int column = 0; column < 4; ++column)
    {
        AtkObject* header = atk_table_get_column_header(ATK_TABLE(table), column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(atk_object_get_role(header), ATK_ROLE_COLUMN_HEADER);
        EXPECT_EQ(atk_object_get_name(header), ExpectedHeadings[column]);
    }

    Type("100");
    Choose(River);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 20);
    EXPECT_EQ(atk_object_get_n_accessible_children(table), (20 + 1) * 4);
    EXPECT_EQ(AtkCellText(0, 0), "0,0 20");
    EXPECT_EQ(AtkCellText(1, 1), "1,1 41.30%");
    EXPECT_EQ(AtkCellText(19, 3), "19,3 4500.00");
    EXPECT_EQ(AtkCellText(20, 0), "none");

    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    EXPECT_EQ(atk_object_get_role(cell), ATK_ROLE_TABLE_CELL);
    EXPECT_EQ(atk_object_get_index_in_parent(cell), 4 + 4 + 1);
    EXPECT_EQ(atk_object_get_parent(cell), table);
    GPtrArray* headers = atk_table_cell_get_column_header_cells(ATK_TABLE_CELL(cell));
    ASSERT_EQ(headers->len, 1u);
    EXPECT_STREQ(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(headers, 0))), "Pct.");
    g_ptr_array_unref(headers);

    // A text that is no amount empties the list: the old cells are gone.
    int before = rowsDeleted;
    Type(",");
    EXPECT_EQ(rowsDeleted, before + 20);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 0);
    AtkStateSet* states = atk_object_ref_state_set(cell);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
    g_object_unref(states);
    g_object_unref(cell);
}

TEST_F(AccessibilityTest, TheKeyboardMovesACellCursorThatIsToldEachMove)
{
    Type("100");
    Choose(River);
    TabIntoTheList();
    EXPECT_EQ(Focus(), "0,0 20");
    EXPECT_EQ(PressInList(WXK_DOWN), "1,0 19");
    EXPECT_EQ(Focus(), "1,0 19");
    EXPECT_EQ(PressInList(WXK_RIGHT), "1,1 41.30%");
    EXPECT_EQ(PressInList(WXK_RIGHT), "1,2 1.42:1");
    EXPECT_EQ(PressInList(WXK_RIGHT), "1,3 141.99");
    // At the row's end Right stays, and tells nothing new once the list
    // has had the key.
    size_t before = told.size();
    int ups = listKeyUps;
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return listKeyUps > ups; }));
    Settle();
    EXPECT_EQ(told.size(), before);
    EXPECT_EQ(Focus(), "1,3 141.99");
    EXPECT_EQ(list->GetScrollPos(wxHORIZONTAL), 0);

    EXPECT_EQ(PressInList(WXK_LEFT), "1,2 1.42:1");
    EXPECT_EQ(PressInList(WXK_END), "19,2 45.00:1");
    EXPECT_EQ(PressInList(WXK_UP), "18,2 22.00:1");
    EXPECT_EQ(Focus(), "18,2 22.00:1");

    // A new amount rebuilds the list; the cursor stays on the same cell.
    // Away from the list nothing is told. Back in it, the cell under the
    // cursor reads its new text; as in a GtkTreeView, whose cell moved
    // while it was away, only the table's focus is told again.
    size_t away = told.size();
    Type("0");
    Choose(Turn);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 18);
    EXPECT_EQ(told.size(), away);
    // Away from the list no cell is active, as in a GtkTreeView.
    EXPECT_EQ(Focus(), "none");
    TabIntoTheList();
    EXPECT_EQ(Focus(), "18,2 22.50:1");
    EXPECT_EQ(told.size(), away);
}

// Every key reaches its end of the list and stays there: Left and Right at
// the row's first and last column, Up and Down at the first and last row.
TEST_F(AccessibilityTest, TheKeysReachEachEndOfTheListAndStayThere)
{
    Type("100");
    Choose(River);
    TabIntoTheList();
    // A key at its end tells nothing once the list has had it.
    auto stays = [this](int key, const char* cell) {
        const size_t before = told.size();
        PressInListHeard(key);
        EXPECT_EQ(told.size(), before) << "key " << key;
        EXPECT_EQ(Focus(), cell) << "key " << key;
    };
    EXPECT_EQ(Focus(), "0,0 20");
    stays(WXK_UP, "0,0 20");
    stays(WXK_LEFT, "0,0 20");
    const char* const across[] = {"0,1 43.47%", "0,2 1.30:1", "0,3 129.99"};
    for (const char* cell : across)
        EXPECT_EQ(PressInList(WXK_RIGHT), cell);
    stays(WXK_RIGHT, "0,3 129.99");
    EXPECT_EQ(PressInList(WXK_END), "19,3 4500.00");
    stays(WXK_DOWN, "19,3 4500.00");
    const char* const back[] = {"19,2 45.00:1", "19,1 2.17%", "19,0 1"};
    for (const char* cell : back)
        EXPECT_EQ(PressInList(WXK_LEFT), cell);
    stays(WXK_LEFT, "19,0 1");
    EXPECT_EQ(PressInList(WXK_HOME), "0,0 20");
}

// What GtkTreeView tells, which screen readers are written against: on the
// way in, the table's focus once more after its new active cell.
TEST_F(AccessibilityTest, TheTableTellsItsFocusAsGtksOwnTables)
{
    std::vector<std::string> events;
    gulong focus = g_signal_connect(
        table, "state-change::focused", G_CALLBACK(+[](AtkObject*, gchar*, gboolean in, gpointer data) {
            if (in)
                static_cast<std::vector<std::string>*>(data)->push_back("table focused");
        }),
        &events);
    gulong active = g_signal_connect(
        table, "active-descendant-changed", G_CALLBACK(+[](AtkObject*, gpointer, gpointer data) {
            static_cast<std::vector<std::string>*>(data)->push_back("active cell");
        }),
        &events);
    Type("100");
    Choose(River);
    TabIntoTheList();
    ASSERT_TRUE(WaitFor([&] { return events.size() >= 2 && events.back() == "table focused"; }));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "active cell");
    g_signal_handler_disconnect(table, focus);
    g_signal_handler_disconnect(table, active);
}

// The selection as a GtkTreeView of the same shape, with the same row
// selected, answers and tells it: every cell of the row, counted, handed
// and said selected alike, whichever column the cursor is on; and the
// change told as the keyboard's row is selected, by the table on the way
// in and by Down.
TEST_F(AccessibilityTest, TheSelectionIsAnsweredAndToldAsByGtksOwnTable)
{
    Type("100");
    Choose(River);
    Settle();
    NativeTable native(list->GetItemCount(), list->GetColumnCount());
    ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(native.tree); }));
    Settle();
    // GtkTreeView selects its first row as it shows; the list, nothing.
    gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(native.tree)));
    ASSERT_EQ(SelectionOf(native.accessible), SelectionOf(table));
    // The way in: nothing selected, and the keyboard's row selected.
    const auto wayIn = ToldDuring(table, {0}, [&] { TabIntoTheList(); });
    const auto nativeWayIn = ToldDuring(native.accessible, {0}, [&] { native.Select(0); });
    EXPECT_EQ(wayIn, nativeWayIn);
    EXPECT_EQ(SelectionOf(table), SelectionOf(native.accessible));

    const auto down = ToldDuring(table, {0, 1}, [&] { PressInList(WXK_DOWN); });
    const auto nativeDown = ToldDuring(native.accessible, {0, 1}, [&] { native.Select(1); });
    EXPECT_EQ(down, nativeDown);
    PressInList(WXK_RIGHT);
    EXPECT_EQ(SelectionOf(table), SelectionOf(native.accessible));
    EXPECT_NE(SelectionOf(table).find("count 4;"), std::string::npos) << SelectionOf(table);
}

// Magnifiers and mouse review place a cell by its extents: on the screen,
// in the window, and in the table, each the same rectangle moved.
TEST_F(AccessibilityTest, ACellsExtentsAreTheSameRectangleInEveryCoordinateType)
{
    Type("100");
    Choose(River);
    Settle();
    auto extents = [](AtkObject* object, AtkCoordType type) {
        gint x = -1, y = -1, width = -1, height = -1;
        atk_component_get_extents(ATK_COMPONENT(object), &x, &y, &width, &height, type);
        return wxRect(x, y, width, height);
    };
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    ASSERT_NE(cell, nullptr);
    // Where the list draws the cell, and where the list stands with its
    // header, as wx places them on the screen: a GtkTreeView's table is its
    // widget with its headers.
    wxRect drawn;
    ASSERT_TRUE(list->GetSubItemRect(1, 1, drawn));
    drawn.SetPosition(list->ClientToScreen(drawn.GetPosition()));
    const wxPoint tableOrigin = list->ClientToScreen(wxPoint(0, 0));
    EXPECT_EQ(extents(table, ATK_XY_SCREEN), list->GetScreenRect());

    EXPECT_EQ(extents(cell, ATK_XY_SCREEN), drawn);
    EXPECT_EQ(extents(cell, ATK_XY_PARENT),
              wxRect(drawn.GetPosition() - tableOrigin, drawn.GetSize()));
    wxPoint window;
    gdk_window_get_origin(gtk_widget_get_window(frame->GetHandle()), &window.x, &window.y);
    EXPECT_EQ(extents(cell, ATK_XY_WINDOW), wxRect(drawn.GetPosition() - window, drawn.GetSize()));
    g_object_unref(cell);
}

// A screen reader may hold the table and its cells past the window's end,
// as at-spi's cache does until its next idle: they then say they are
// defunct, read nothing of the gone widget, and go once let go.
TEST_F(AccessibilityTest, ATableHeldPastTheFramesEndIsDefunctAndGoesWhenLetGo)
{
    Type("100");
    Choose(River);
    AtkObject* held = ATK_OBJECT(g_object_ref(table));
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    AtkObject* header = ATK_OBJECT(g_object_ref(atk_table_get_column_header(ATK_TABLE(table), 0)));
    ASSERT_TRUE(cell && header);
    Disconnect();

    frame->Destroy();
    ASSERT_TRUE(WaitFor([] { return wxTopLevelWindows.empty(); }));
    for (AtkObject* object : {held, cell, header})
    {
        AtkStateSet* states = atk_object_ref_state_set(object);
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT))
            << G_OBJECT_TYPE_NAME(object);
        g_object_unref(states);
    }
    EXPECT_EQ(atk_object_get_n_accessible_children(held), 0);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(held)), 0);
    EXPECT_EQ(atk_table_ref_at(ATK_TABLE(held), 0, 0), nullptr);
    EXPECT_EQ(atk_object_get_index_in_parent(cell), -1);

    // Nothing of the table's own keeps it or its cells alive.
    gpointer tableGone = held, cellGone = cell;
    g_object_add_weak_pointer(G_OBJECT(held), &tableGone);
    g_object_add_weak_pointer(G_OBJECT(cell), &cellGone);
    g_object_unref(header);
    g_object_unref(cell);
    g_object_unref(held);
    EXPECT_EQ(cellGone, nullptr);
    EXPECT_EQ(tableGone, nullptr);
    if (tableGone)
        g_object_remove_weak_pointer(G_OBJECT(held), &tableGone);
    if (cellGone)
        g_object_remove_weak_pointer(G_OBJECT(cell), &cellGone);
}

// The list destroyed alone while a screen reader holds its table: the list
// frees its rows before its keyboard window's widget goes, and whatever
// the table tells meanwhile, a reader that asks again reads none of them.
TEST_F(AccessibilityTest, ATableWhoseListIsDestroyedReadsNothingOfIt)
{
    Type("100");
    Choose(River);
    AtkObject* held = ATK_OBJECT(g_object_ref(table));
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    ASSERT_NE(cell, nullptr);
    Disconnect();
    // A reader that asks the table of its rows at each thing it is told.
    auto ask = +[](AtkObject* object) {
        AtkTable* asked = ATK_TABLE(object);
        for (int row = 0; row < atk_table_get_n_rows(asked); ++row)
            if (AtkObject* some = atk_table_ref_at(asked, row, 0))
            {
                atk_object_get_name(some);
                g_object_unref(some);
            }
    };
    for (const char* signal :
         {"row-deleted", "row-inserted", "selection-changed", "active-descendant-changed"})
        g_signal_connect(held, signal, G_CALLBACK(ask), nullptr);

    list->Destroy();
    list = nullptr;
    Settle();
    ask(held);
    AtkStateSet* states = atk_object_ref_state_set(held);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
    g_object_unref(states);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(held)), 0);
    EXPECT_EQ(atk_object_get_index_in_parent(cell), -1);
    g_signal_handlers_disconnect_by_func(held, reinterpret_cast<gpointer>(ask), nullptr);
    g_object_unref(cell);
    g_object_unref(held);
}

// Their types are registered under the program's prefix: GLib's registry
// is the whole process's.
TEST_F(AccessibilityTest, TheAccessibleTypesCarryTheProgramsPrefix)
{
    Type("100");
    Choose(River);
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 0, 0);
    ASSERT_NE(cell, nullptr);
    for (AtkObject* object : {table, cell})
        EXPECT_TRUE(g_str_has_prefix(G_OBJECT_TYPE_NAME(object), "DadAvov"))
            << G_OBJECT_TYPE_NAME(object);
    g_object_unref(cell);
}

// A user's move, as both tables take it.
enum class Move
{
    One, Zero, Erase, Comma, Paste, Turn, River, TurnOrRiver, Field, SelectRow, TabIn,
    Down, Up, PageDown, PageUp, Home, End, Left, Right, WheelDown, WheelUp, Larger, Smaller,
    Help, EdgeOf1, EdgeOf2, EdgeOf3
};

const char* const MoveNames[] = {"type 1", "type 0", "erase", "type ,", "paste 100", "Turn",
                                 "River", "Turn or River", "back to the field", "select a row",
                                 "Tab in", "Down",
                                 "Up", "Page Down", "Page Up", "Home", "End", "Left", "Right",
                                 "wheel down", "wheel up", "text at 1.25", "text at 1",
                                 "help opened and closed", "1 pixel of a row in view",
                                 "2 pixels of a row in view", "3 pixels of a row in view"};

std::string Named(const std::vector<Move>& moves)
{
    std::string names;
    for (Move move : moves)
        names += std::string(names.empty() ? "" : ", ") + MoveNames[static_cast<int>(move)];
    return names;
}

// The table beside a GtkTreeView of its shape, both driven through the
// same moves of a user's. After each, every answer Surface asks is the
// same, and so is all that each told meanwhile, in order, with what a
// listener read as it came. Each table has the keyboard in turn while it
// moves and is asked. The native's model changes as the list's rows do,
// told by the list's own events.
class DifferentialTest : public AccessibilityTest
{
protected:
    // The first difference the moves show, from a window opened afresh;
    // empty when there is none.
    std::string Run(const std::vector<Move>& moves)
    {
        Reopen();
        cursorColumn = 0;
        auto native = std::make_shared<NativeTable>(Headings());
        Shape(*native);
        std::weak_ptr<NativeTable> mirror = native;
        list->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [this, mirror](wxListEvent& event) {
            if (auto to = mirror.lock())
            {
                const size_t before = theirsLog().size();
                to->Clear();
                theirsLog() = WithoutCursorMoves(theirsLog(), before);
            }
            event.Skip();
        });
        list->Bind(wxEVT_LIST_INSERT_ITEM, [this, mirror](wxListEvent& event) {
            const int row = static_cast<int>(event.GetIndex());
            if (auto to = mirror.lock())
                to->Insert(row, CalculatorTest::Cell(row, 0));
            event.Skip();
        });
        Told ours(table), theirs(native->accessible);
        current[0] = &ours;
        current[1] = &theirs;
        std::string difference = Compare(*native, ours, theirs, "the window opened");
        for (size_t i = 0; i < moves.size() && difference.empty(); ++i)
        {
            FocusWindow(frame->GetHandle());
            ours.log.clear();
            theirs.log.clear();
            Do(moves[i], *native);
            difference = Compare(*native, ours, theirs, MoveNames[static_cast<int>(moves[i])]);
        }
        return difference;
    }

    // A fixed series of moves, which must show no difference.
    void ExpectNoDifference(const std::vector<Move>& moves)
    {
        const std::string difference = Run(moves);
        EXPECT_TRUE(difference.empty()) << Named(moves) << "\n" << difference;
    }

private:
    void Reopen()
    {
        Disconnect();
        CalculatorTest::TearDown();
        CalculatorTest::SetUp();
        AccessibilityTest::SetUp();
    }

    std::vector<std::string> Headings() const
    {
        std::vector<std::string> headings;
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, item);
            headings.push_back(item.GetText().ToStdString());
        }
        return headings;
    }

    // As the list: its selection mode, its size, its rows' height.
    void Shape(NativeTable& native)
    {
        if (!list->HasFlag(wxLC_SINGLE_SEL))
            gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(native.tree)),
                                        GTK_SELECTION_MULTIPLE);
        gtk_widget_set_size_request(native.scrolled, list->GetSize().x, list->GetSize().y);
        // A window keeps its size as its content shrinks, unless told.
        gtk_window_resize(GTK_WINDOW(native.window), 1, 1);
        gint separator = 0;
        gtk_widget_style_get(native.tree, "vertical-separator", &separator, nullptr);
        const int height = list->GetCharHeight() + 6; // wx's generic list: the line's margin
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            GtkTreeViewColumn* treeColumn = gtk_tree_view_get_column(GTK_TREE_VIEW(native.tree), column);
            gtk_tree_view_column_set_sizing(treeColumn, GTK_TREE_VIEW_COLUMN_FIXED);
            gtk_tree_view_column_set_fixed_width(treeColumn, list->GetColumnWidth(column));
            GList* renderers = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(treeColumn));
            for (GList* renderer = renderers; renderer; renderer = renderer->next)
                // No padding of its own, so no font makes it taller.
                g_object_set(renderer->data, "height", height - separator, "ypad", 0, nullptr);
            g_list_free(renderers);
        }
        EXPECT_TRUE(WaitFor([&] {
            GtkAllocation given;
            gtk_widget_get_allocation(native.scrolled, &given);
            return gtk_widget_get_mapped(native.tree) && given.width == list->GetSize().x &&
                   given.height == list->GetSize().y;
        }));
        Settle();
    }

    static void FocusWindow(GtkWidget* toplevel)
    {
        if (gtk_window_has_toplevel_focus(GTK_WINDOW(toplevel)))
            return;
        gdk_window_focus(gtk_widget_get_window(toplevel), GDK_CURRENT_TIME);
        EXPECT_TRUE(WaitFor([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(toplevel)); }));
        Settle();
    }

    bool InList() const { return Focused() == rows; }

    // Makes the list as high as leaves `pixels` of its last row in view.
    void ShowEdgeOfARow(int pixels)
    {
        wxRect first;
        if (!list->GetItemRect(0, first))
            return;
        wxWindow* rowsWindow = GenericList::RowsWindow(list);
        // Where the rows' window starts in the list, and where its rows do.
        const int top = rowsWindow->GetPosition().y, rowsTop = first.y - top;
        const int whole = (rowsWindow->GetClientSize().y - rowsTop - pixels) / first.height;
        list->SetSize(list->GetSize().x, top + rowsTop + whole * first.height + pixels);
        Settle();
    }

    // The column of the calculator's cell cursor, 0 before it has one, read
    // while its window has the keyboard. Away from the list no cell is
    // active, and the cursor keeps its column.
    void FollowCursorColumn()
    {
        int& column = cursorColumn;
        for (int i = 0; i < atk_object_get_n_accessible_children(table); ++i)
        {
            AtkObject* child = atk_object_ref_accessible_child(table, i);
            AtkStateSet* states = atk_object_ref_state_set(child);
            gint row = -1;
            if (atk_state_set_contains_state(states, ATK_STATE_ACTIVE))
                atk_table_cell_get_position(ATK_TABLE_CELL(child), &row, &column);
            g_object_unref(states);
            g_object_unref(child);
        }
    }

    // The move in the calculator, then in the native window as a user
    // would make it there.
    void Do(Move move, NativeTable& native)
    {
        const int keys[] = {'1', '0', WXK_BACK, ','};
        const int index = static_cast<int>(move);
        int key = 0;
        // A move that takes the keyboard out of the list takes it out of
        // the native's too, first, as the user's click does.
        // What either window tells as the keyboard goes between them is
        // not the move's.
        if (move < Move::SelectRow && gtk_window_get_focus(GTK_WINDOW(native.window)) == native.tree)
        {
            const size_t before = theirsLog().size(), oursBefore = oursLog().size();
            FocusWindow(native.window);
            theirsLog().resize(before);
            gtk_widget_grab_focus(native.entry);
            FocusWindow(frame->GetHandle());
            oursLog().resize(oursBefore);
        }
        switch (move)
        {
        case Move::One:
        case Move::Zero:
        case Move::Erase:
        case Move::Comma:
            Press(keys[index]);
            break;
        case Move::Paste:
            FocusAmount();
            Paste("100");
            break;
        case Move::Turn:
        case Move::River:
        case Move::TurnOrRiver:
            Choose(static_cast<Situation>(index - static_cast<int>(Move::Turn)));
            break;
        case Move::Field:
            FocusAmount();
            break;
        case Move::Larger:
        case Move::Smaller:
            // Both windows take the desktop's text scale; the native's rows
            // are given the list's new height.
            ChangeScale(frame, move == Move::Larger ? 1.25 : 1.0);
            Shape(native);
            break;
        case Move::Help:
            // Help > Help, closed with Escape. Each window is given the
            // keyboard as a window manager gives it, for the native's too.
            EXPECT_TRUE(RunHelp(frame, [](HelpDlg* dialog) {
                FocusWindow(dialog->GetHandle());
                CloseBy(EscapeKey, dialog);
            }));
            FocusWindow(frame->GetHandle());
            break;
        case Move::WheelDown:
        case Move::WheelUp:
            // The native follows the list's scrolling (Follow).
            WheelAt(list->GetScreenRect().GetPosition() + list->GetClientSize() / 2,
                    move == Move::WheelDown ? 1 : -1);
            break;
        case Move::EdgeOf1:
        case Move::EdgeOf2:
        case Move::EdgeOf3:
            ShowEdgeOfARow(1 + index - static_cast<int>(Move::EdgeOf1));
            Shape(native);
            break;
        case Move::SelectRow:
            if (list->GetItemCount() > 3)
                list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            break;
        case Move::TabIn:
        {
            FocusAmount();
            // What the native's window tells as it takes the keyboard back
            // is not the move's; its table's focus going to the field is.
            const size_t before = theirsLog().size();
            FocusWindow(native.window);
            theirsLog().resize(before);
            gtk_widget_grab_focus(native.entry);
            FocusWindow(frame->GetHandle());
            AccessibilityTest::TabIntoTheList();
            key = WXK_TAB;
            break;
        }
        default:
        {
            const int moving[] = {WXK_DOWN, WXK_UP, WXK_PAGEDOWN, WXK_PAGEUP,
                                  WXK_HOME, WXK_END, WXK_LEFT, WXK_RIGHT};
            key = moving[index - static_cast<int>(Move::Down)];
            if (!InList() || list->GetItemCount() == 0)
                return;
            PressInListHeard(key);
        }
        }
        Settle();
        ourSurface = Surface(table);
        ourPlaces = PlacesOf(table);
        ourLog = oursLog();
        FollowCursorColumn();
        // What the native's window tells as it takes the keyboard back is
        // not the move's.
        const size_t before = theirsLog().size();
        FocusWindow(native.window);
        theirsLog().resize(before);
        const bool nativeInList = gtk_window_get_focus(GTK_WINDOW(native.window)) == native.tree;
        if (move == Move::Help)
            NativeHelp(native);
        else if (!InList() && nativeInList)
            gtk_widget_grab_focus(native.entry);
        else if (key == WXK_PAGEUP || key == WXK_PAGEDOWN)
        {
            // A key that leaves the cursor where it is moves nothing.
            GtkTreeViewColumn* column = nullptr;
            GtkTreePath* at = nullptr;
            gtk_tree_view_get_cursor(GTK_TREE_VIEW(native.tree), &at, &column);
            GtkTreePath* path = gtk_tree_path_new_from_indices(
                static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)), -1);
            if (!at || gtk_tree_path_compare(at, path) != 0)
                gtk_tree_view_set_cursor(GTK_TREE_VIEW(native.tree), path, column, FALSE);
            gtk_tree_path_free(path);
            if (at)
                gtk_tree_path_free(at);
        }
        else if (key)
        {
            const size_t heard = theirsLog().size();
            PressKey(key);
            WaitFor([&] { return theirsLog().size() > heard; }, 1000);
        }
        Settle();
    }

    // A modal dialog over the native's window, opened and closed.
    static void NativeHelp(NativeTable& native)
    {
        GtkWidget* dialog = gtk_dialog_new_with_buttons(
            "Help", GTK_WINDOW(native.window), GTK_DIALOG_MODAL, "Close", GTK_RESPONSE_CLOSE,
            nullptr);
        gtk_widget_show_all(dialog);
        FocusWindow(dialog);
        gtk_widget_destroy(dialog);
        FocusWindow(native.window);
    }

    std::string Compare(NativeTable& native, Told& ours, Told& theirs, const char* what)
    {
        if (ourSurface.empty())
        {
            Settle();
            ourSurface = Surface(table);
            ourPlaces = PlacesOf(table);
            ourLog = ours.log;
            const size_t before = theirs.log.size();
            FocusWindow(native.window);
            theirs.log.resize(before);
        }
        Follow(native);
        Settle();
        const std::string theirSurface = Surface(native.accessible);
        const std::string theirLog = AsForEveryRow(theirs.log);
        gint across = 0, down = 0;
        gtk_widget_style_get(native.tree, "horizontal-separator", &across, "vertical-separator",
                             &down, nullptr);
        const std::string apart =
            placesCompared ? PlacesApart(ourPlaces, PlacesOf(native.accessible), wxSize(across, down))
                           : "";
        std::string difference;
        if (ourSurface != theirSurface)
            difference = std::string("after ") + what + ", the answers differ:\n" +
                         Diff(ourSurface, theirSurface);
        else if (!apart.empty())
            difference = std::string("after ") + what + ", cells are placed apart:\n" + apart;
        else if (ourLog != theirLog)
            difference = std::string("during ") + what + ", what was told differs:\n" +
                         Diff(ourLog, theirLog);
        ourSurface.clear();
        return difference;
    }

    // What the list shows and has selected, given to the native as a user
    // would see it, changing only what differs.
    void Follow(NativeTable& native)
    {
        // The list keeps its keyboard's row through a rebuild, where a
        // GtkTreeView loses its cursor with the rows: the native's is put
        // back there, and what that tells is not the user's move's.
        const long keyboardRow = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        GtkTreePath* cursorPath = nullptr;
        gtk_tree_view_get_cursor(GTK_TREE_VIEW(native.tree), &cursorPath, nullptr);
        if (keyboardRow >= 0 && !cursorPath)
        {
            const size_t before = theirsLog().size();
            GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<int>(keyboardRow), -1);
            gtk_tree_view_set_cursor(GTK_TREE_VIEW(native.tree), path,
                                     gtk_tree_view_get_column(GTK_TREE_VIEW(native.tree), cursorColumn),
                                     FALSE);
            // Putting the cursor there selects its row; the list's own
            // selection is given below, as the move's.
            gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(native.tree)));
            gtk_tree_path_free(path);
            Settle();
            theirsLog().resize(before);
        }
        if (cursorPath)
            gtk_tree_path_free(cursorPath);
        // Scrolled as far as the list is: their pages differ. The list
        // scrolls by whole rows and may pass its last row, where a
        // GtkTreeView stops; the places are then not compared.
        placesCompared = true;
        wxRect first;
        if (list->GetItemCount() > 0 && list->GetItemRect(0, first))
        {
            // The list places its first row a pixel below its rows' window.
            const int scrolled =
                std::max(0, GenericList::RowsWindow(list)->GetPosition().y + 1 - first.y);
            GdkRectangle shown;
            gtk_tree_view_get_visible_rect(GTK_TREE_VIEW(native.tree), &shown);
            if (shown.y != scrolled)
            {
                const size_t before = theirsLog().size();
                gtk_tree_view_scroll_to_point(GTK_TREE_VIEW(native.tree), -1, scrolled);
                Settle();
                theirsLog().resize(before);
                gtk_tree_view_get_visible_rect(GTK_TREE_VIEW(native.tree), &shown);
                placesCompared = shown.y == scrolled;
            }
        }
        GtkTreeSelection* chosen = gtk_tree_view_get_selection(GTK_TREE_VIEW(native.tree));
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
            for (int column = 1; column < list->GetColumnCount(); ++column)
                native.Set(row, column, CalculatorTest::Cell(row, column));
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            const bool selected = list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
            if (selected != (gtk_tree_selection_path_is_selected(chosen, path) != 0))
            {
                if (selected)
                    gtk_tree_selection_select_path(chosen, path);
                else
                    gtk_tree_selection_unselect_path(chosen, path);
            }
            gtk_tree_path_free(path);
        }
    }

    // The lines of two texts that differ.
    static std::string Diff(const std::string& ours, const std::string& theirs)
    {
        std::istringstream a(ours), b(theirs);
        std::string left, right;
        Differences differ;
        while (true)
        {
            const bool moreLeft = static_cast<bool>(std::getline(a, left));
            const bool moreRight = static_cast<bool>(std::getline(b, right));
            if (!moreLeft && !moreRight)
                break;
            if (!moreLeft || !moreRight || left != right)
                differ.Add(moreLeft ? left : "(nothing)", moreRight ? right : "(nothing)");
        }
        return differ.Text();
    }

    std::string& oursLog() { return current[0]->log; }
    std::string& theirsLog() { return current[1]->log; }

    std::string ourSurface, ourLog;
    std::vector<CellPlace> ourPlaces;
    bool placesCompared = true;
    int cursorColumn = 0;
    Told* current[2] = {nullptr, nullptr};
};

TEST_F(DifferentialTest, TheTableAnswersAndTellsAsAGtkTreeViewThroughAUsersMoves)
{
    using M = Move;
    const std::vector<Move> moves = {
        M::One,  M::Zero,     M::Zero,     M::River,  M::TurnOrRiver, M::SelectRow, M::Erase,
        M::Erase, M::Erase,   M::One,      M::Comma,  M::Paste,       M::Turn,      M::TabIn,
        M::Down, M::PageDown, M::End,      M::Up,     M::Right,       M::Right,     M::PageUp,
        M::Left, M::Home, M::Help, M::WheelDown, M::WheelDown, M::WheelUp, M::Field, M::Help,
    };
    ExpectNoDifference(moves);
}

// The desktop's text scale changed while the keyboard is in the list: run
// beside an X settings manager (tests/tools/xsettings_run.sh).
TEST_F(DifferentialTest, AChangeOfScaleShowsNoDifference)
{
    using M = Move;
    const std::vector<Move> moves = {M::One,       M::Zero,   M::Zero,    M::River,
                                     M::TabIn,     M::Down,   M::Larger,  M::Down,
                                     M::WheelDown, M::WheelUp, M::Smaller, M::End, M::Up};
    ExpectNoDifference(moves);
}

// A series of moves drawn at random, from BRIMFOLD_TEST_SEED when set:
// every move but the change of scale, which needs a settings manager. The
// keys in the list come mixed with the moves outside it. A difference is
// shown by the shortest series found that still shows it.
TEST_F(DifferentialTest, ASeriesOfMovesDrawnAtRandomShowsNoDifference)
{
    wxString text;
    unsigned long seed = std::random_device()();
    if (wxGetEnv("BRIMFOLD_TEST_SEED", &text))
        text.ToULong(&seed);
    // The seed first: a run cut short by its time still shows it.
    std::cout << "seed " << seed << " (BRIMFOLD_TEST_SEED=" << seed << " draws it again)"
              << std::endl;
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<Move> drawn;
    for (int move = 0; move <= static_cast<int>(Move::Help); ++move)
        if (move != static_cast<int>(Move::Larger) && move != static_cast<int>(Move::Smaller))
            drawn.push_back(static_cast<Move>(move));
    std::vector<Move> series(30);
    for (Move& move : series)
        move = drawn[random() % drawn.size()];
    std::string difference = Run(series);
    if (difference.empty())
        return;
    std::vector<Move> shortest = series;
    for (size_t i = 0; i < shortest.size();)
    {
        std::vector<Move> fewer;
        for (size_t j = 0; j < shortest.size(); ++j)
            if (j != i)
                fewer.push_back(shortest[j]);
        const std::string shown = Run(fewer);
        if (shown.empty())
            ++i;
        else
        {
            shortest = fewer;
            difference = shown;
        }
    }
    ADD_FAILURE() << "seed " << seed << " (BRIMFOLD_TEST_SEED=" << seed
                  << " draws it again); the shortest series: " << Named(shortest) << "\n"
                  << difference;
}

// The list made as high as leaves 1, 2 and 3 pixels of its last row in
// view, then scrolled: each cell is placed, or not, as GtkTreeView places
// it.
TEST_F(DifferentialTest, ARowShowingOnlyItsEdgeIsPlacedAsByAGtkTreeView)
{
    using M = Move;
    const std::vector<Move> moves = {M::One,      M::Zero,      M::Zero,    M::River,
                                     M::EdgeOf1,  M::WheelDown, M::WheelUp, M::EdgeOf2,
                                     M::WheelDown, M::EdgeOf3,  M::TabIn,   M::End, M::Up};
    ExpectNoDifference(moves);
}

// The list rebuilt while it is scrolled to its end, the keyboard gone to
// a situation: it shows its first rows again.
TEST_F(DifferentialTest, ARebuildWhileScrolledToTheEndShowsNoDifference)
{
    using M = Move;
    const std::vector<Move> moves = {M::Paste, M::TabIn, M::End, M::TurnOrRiver};
    ExpectNoDifference(moves);
}

// The keyboard in and out of the list between rebuilds, and into it again
// from the field it is in: the cell cursor keeps its row and column.
TEST_F(DifferentialTest, TheKeyboardBackInTheListAfterARebuildShowsNoDifference)
{
    using M = Move;
    const std::vector<Move> moves = {M::One,   M::Zero,  M::Zero,  M::River, M::TabIn, M::Down,
                                     M::Right, M::Zero,  M::TabIn, M::TabIn, M::Turn,  M::TabIn};
    ExpectNoDifference(moves);
}
