// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What a screen reader is told, read through ATK on the real frame: the
// first focus, the controls' names, the list as a table, and the cell
// under the keyboard.

#include "calculator_support.h"

#include <gtk/gtk.h>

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

class AccessibilityTest : public CalculatorTest
{
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        for (wxWindow* child : list->GetChildren())
            if (child->AcceptsFocus())
            {
                rows = child->GetHandle();
                child->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
                    ++keyUps;
                    event.Skip();
                });
            }
        ASSERT_NE(rows, nullptr);
        table = gtk_widget_get_accessible(rows);
        g_signal_connect(table, "active-descendant-changed",
                         G_CALLBACK(+[](AtkObject*, gpointer cell, gpointer self) {
                             static_cast<AccessibilityTest*>(self)->told.push_back(
                                 CellText(ATK_OBJECT(cell)));
                         }),
                         this);
        g_signal_connect(table, "model-changed", G_CALLBACK(+[](AtkObject*, gpointer count) {
                             ++*static_cast<int*>(count);
                         }),
                         &modelChanges);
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
                                             &modelChanges);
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

    // Tabs from the field into the list, as a user does.
    void TabIntoTheList()
    {
        ClickOn(amount, 20);
        ASSERT_TRUE(WaitFor([this] { return Focused() == amount->GetHandle(); }));
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return Focused() == rows; }));
        Settle();
    }

    std::string Cell(int row, int column)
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
    int modelChanges = 0;
    int keyUps = 0; // keys the list has had, whatever they told
};

} // namespace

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
    const char* headings[] = {"Outs", "Pct.", "Odds", "Pot size should be at least $"};
    for (int column = 0; column < 4; ++column)
    {
        AtkObject* header = atk_table_get_column_header(ATK_TABLE(table), column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(atk_object_get_role(header), ATK_ROLE_COLUMN_HEADER);
        EXPECT_STREQ(atk_object_get_name(header), headings[column]);
    }

    Type("100");
    Choose(River);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), 20);
    EXPECT_EQ(atk_object_get_n_accessible_children(table), (20 + 1) * 4);
    EXPECT_EQ(Cell(0, 0), "0,0 20");
    EXPECT_EQ(Cell(1, 1), "1,1 41.30%");
    EXPECT_EQ(Cell(19, 3), "19,3 4500.00");
    EXPECT_EQ(Cell(20, 0), "none");

    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 1, 1);
    EXPECT_EQ(atk_object_get_role(cell), ATK_ROLE_TABLE_CELL);
    EXPECT_EQ(atk_object_get_index_in_parent(cell), 4 + 4 + 1);
    EXPECT_EQ(atk_object_get_parent(cell), table);
    GPtrArray* headers = atk_table_cell_get_column_header_cells(ATK_TABLE_CELL(cell));
    ASSERT_EQ(headers->len, 1u);
    EXPECT_STREQ(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(headers, 0))), "Pct.");
    g_ptr_array_unref(headers);

    // A text that is no amount empties the list: the old cells are gone.
    int before = modelChanges;
    Type(",");
    EXPECT_GT(modelChanges, before);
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
    int ups = keyUps;
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return keyUps > ups; }));
    Settle();
    EXPECT_EQ(told.size(), before);
    EXPECT_EQ(Focus(), "1,3 141.99");
    EXPECT_EQ(list->GetScrollPos(wxHORIZONTAL), 0);

    EXPECT_EQ(PressInList(WXK_LEFT), "1,2 1.42:1");
    EXPECT_EQ(PressInList(WXK_END), "19,2 45.00:1");
    EXPECT_EQ(PressInList(WXK_UP), "18,2 22.00:1");
    EXPECT_EQ(Focus(), "18,2 22.00:1");

    // A new amount rebuilds the list; the cursor stays on the same cell.
    // Away from the list nothing is told; back in it, the cell is told
    // with its new text.
    size_t away = told.size();
    Type("0");
    Choose(Turn);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 18);
    EXPECT_EQ(told.size(), away);
    EXPECT_EQ(Focus(), "18,2 22.50:1");
    TabIntoTheList();
    EXPECT_TRUE(WaitFor([this] { return told.size() > 0 && told.back() == "18,2 22.50:1"; }))
        << told.back();
    EXPECT_EQ(Focus(), "18,2 22.50:1");
}

// What GtkTreeView tells, which screen readers are written against: on the
// way in, the table's focus once more after its new active cell, and a
// selection whose child is the selected row's first cell, whichever
// column the cursor is on.
TEST_F(AccessibilityTest, TheTableTellsItsFocusAndSelectionAsGtksOwnTables)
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

    PressInList(WXK_DOWN);
    PressInList(WXK_RIGHT);
    AtkSelection* selection = ATK_SELECTION(table);
    ASSERT_EQ(atk_selection_get_selection_count(selection), 1);
    AtkObject* selected = atk_selection_ref_selection(selection, 0);
    EXPECT_EQ(CellText(selected), "1,0 19");
    AtkObject* first = atk_table_ref_at(ATK_TABLE(table), 1, 0);
    AtkObject* other = atk_table_ref_at(ATK_TABLE(table), 2, 0);
    EXPECT_EQ(selected, first);
    EXPECT_TRUE(atk_selection_is_child_selected(selection, atk_object_get_index_in_parent(first)));
    EXPECT_FALSE(atk_selection_is_child_selected(selection, atk_object_get_index_in_parent(other)));
    EXPECT_EQ(atk_selection_ref_selection(selection, 1), nullptr);
    for (AtkObject* cell : {selected, first, other})
        if (cell)
            g_object_unref(cell);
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
    const wxRect onScreen = extents(cell, ATK_XY_SCREEN);
    const wxRect tableOnScreen = extents(table, ATK_XY_SCREEN);
    EXPECT_TRUE(tableOnScreen.Contains(onScreen));
    EXPECT_EQ(onScreen.width, list->GetColumnWidth(1));
    EXPECT_GT(onScreen.height, 0);

    wxPoint window;
    gdk_window_get_origin(gtk_widget_get_window(frame->GetHandle()), &window.x, &window.y);
    EXPECT_EQ(extents(cell, ATK_XY_WINDOW),
              wxRect(onScreen.GetPosition() - window, onScreen.GetSize()));
    EXPECT_EQ(extents(cell, ATK_XY_PARENT),
              wxRect(onScreen.GetPosition() - tableOnScreen.GetPosition(), onScreen.GetSize()));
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
