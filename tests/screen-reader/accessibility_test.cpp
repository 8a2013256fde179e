// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What a screen reader is told, read through ATK on the real frame: the
// first focus, the controls' names, the list as a table, and the cell
// under the keyboard.

#include "Accessibility.h"
#include "accessibility_fixture.h"
#include "help_support.h"
#include "native_table.h"

#include <gtk/gtk.h>

#include <set>

// A screen reader asks for each cell as the table tells it added, while
// the pass still fills the rows in. As a GtkTreeView's cells, each belongs
// to the row it was made for: the pass inserts each row at the top, so the
// cells held at its first insert end in its last row. Once the pass ends,
// every cell held reads its own row, and the next pass leaves them defunct.
TEST_F(AccessibilityTest, ACellAskedForDuringAPassReadsWhatTheListShowsAfterIt)
{
    Type("100");
    Choose(River);
    struct Held
    {
        AtkObject* cell;
        int insert; // how many rows the pass had inserted before it
    };
    struct Watch
    {
        std::vector<Held> held;
        int inserts = 0;
    } watch;
    const gulong inserted = g_signal_connect(
        table, "row-inserted",
        G_CALLBACK(+[](AtkObject*, gint, gint, Watch* w) { ++w->inserts; }), &watch);
    const gulong added = g_signal_connect(
        table, "children-changed::add",
        G_CALLBACK(+[](AtkObject* object, guint index, gpointer, Watch* w) {
            if (AtkObject* cell = atk_object_ref_accessible_child(object, static_cast<gint>(index)))
            {
                atk_object_get_name(cell);
                w->held.push_back({cell, w->inserts - 1});
            }
        }),
        &watch);
    Press('0'); // one pass, for 1000
    g_signal_handler_disconnect(table, added);
    g_signal_handler_disconnect(table, inserted);
    const int count = list->GetItemCount();
    ASSERT_EQ(watch.held.size(), 20u * 4u);
    std::set<AtkObject*> distinct;
    for (const Held& each : watch.held)
    {
        distinct.insert(each.cell);
        gint row = -1, column = -1;
        EXPECT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(each.cell), &row, &column));
        EXPECT_EQ(row, count - 1 - each.insert) << "the cell of insert " << each.insert;
        const char* name = atk_object_get_name(each.cell);
        EXPECT_EQ(name ? name : "", CalculatorTest::Cell(row, column)) << row << "," << column;
    }
    EXPECT_EQ(distinct.size(), watch.held.size()) << "a cell held for two rows";
    Press('0'); // the next pass: the rows held are gone
    for (const Held& each : watch.held)
    {
        AtkStateSet* states = atk_object_ref_state_set(each.cell);
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
        g_object_unref(states);
        g_object_unref(each.cell);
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

// The table let go while its list stands, as the list is given another,
// with no reader holding it or its cells: it ends as it would with its
// list, and the list's passes reach only the new table.
TEST_F(AccessibilityTest, ATableLetGoWhileItsListStandsEndsAsWithItsList)
{
    Type("100");
    Choose(River);
    gpointer tableGone = table;
    g_object_add_weak_pointer(G_OBJECT(table), &tableGone);
    Disconnect();

    Accessibility::MakeTable(list, "Another");
    EXPECT_EQ(tableGone, nullptr) << "the old table was not let go";
    if (tableGone)
        g_object_remove_weak_pointer(G_OBJECT(tableGone), &tableGone);

    AtkObject* now = gtk_widget_get_accessible(rows);
    EXPECT_STREQ(atk_object_get_name(now), "Another");
    int inserted = 0;
    const gulong counted = g_signal_connect(
        now, "row-inserted", G_CALLBACK(+[](AtkObject*, gint, gint, int* n) { ++*n; }), &inserted);
    Press('0'); // a pass, under the sanitizers, touches no table gone
    g_signal_handler_disconnect(now, counted);
    EXPECT_EQ(inserted, list->GetItemCount());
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

