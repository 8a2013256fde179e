// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The calculator's frame with its list's table at hand, and what the table
// tells of the cell under the keyboard.

#ifndef BRIMFOLD_TESTS_ACCESSIBILITY_FIXTURE_H
#define BRIMFOLD_TESTS_ACCESSIBILITY_FIXTURE_H

#include "atk_probe.h"
#include "calculator_support.h"
#include "gtk/GenericList.h"

#include <gtk/gtk.h>

namespace
{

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

#endif
