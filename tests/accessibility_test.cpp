// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What a screen reader is told, read through ATK on the real frame: the
// first focus, the controls' names, and the row under the keyboard.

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

std::string Spoken(const Row& row)
{
    std::string text = row[0] + (row[0] == "1" ? " out" : " outs");
    if (!row[3].empty())
        text += ", " + row[1] + ", " + row[2] + ", pot at least " + row[3];
    return text;
}

class AccessibilityTest : public CalculatorTest
{
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        for (wxWindow* child : list->GetChildren())
            if (child->AcceptsFocus())
                rows = child->GetHandle();
        ASSERT_NE(rows, nullptr);
        g_signal_connect(gtk_widget_get_accessible(rows), "property-change::accessible-name",
                         G_CALLBACK(+[](AtkObject*, gpointer, gpointer count) {
                             ++*static_cast<int*>(count);
                         }),
                         &nameChanges);
    }

    void TearDown() override
    {
        g_signal_handlers_disconnect_matched(gtk_widget_get_accessible(rows), G_SIGNAL_MATCH_DATA,
                                             0, 0, nullptr, nullptr, &nameChanges);
        CalculatorTest::TearDown();
    }

    // The widget that holds the keyboard focus in the frame.
    GtkWidget* Focused() const
    {
        return gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    }

    // A key pressed in the list, which has the keyboard.
    void PressInList(int key)
    {
        int before = nameChanges;
        PressKey(key);
        ASSERT_TRUE(WaitFor([&] { return nameChanges > before; })) << "key " << key;
        Settle();
    }

    GtkWidget* rows = nullptr;
    int nameChanges = 0;
};

} // namespace

TEST_F(AccessibilityTest, KeysTypedAtOnceLandInTheAmountField)
{
    EXPECT_TRUE(amount->HasFocus());
    EXPECT_EQ(Focused(), amount->GetHandle());
    // The window manager gives the new window the keyboard; under a bare X
    // server the pointer does.
    MoveTo(frame->GetScreenPosition() + wxPoint(5, 5));
    for (char key : std::string("100"))
        PressKey(key);
    EXPECT_TRUE(WaitFor([this] { return amount->GetValue() == "100"; })) << amount->GetValue();
    EXPECT_EQ(list->GetItemCount(), 20);
}

TEST_F(AccessibilityTest, ControlsAreNamedAndEveryKeyboardStopHasAName)
{
    EXPECT_EQ(AtkName(amount->GetHandle()), "Bet Amount");
    EXPECT_EQ(AtkName(list->GetHandle()), "Propability of completing");
    EXPECT_EQ(AtkName(rows), "empty");

    std::vector<GtkWidget*> stops;
    KeyboardStops(frame->GetHandle(), stops);
    EXPECT_GE(stops.size(), 6u); // three radios, the field, the list, the link
    for (GtkWidget* stop : stops)
        EXPECT_NE(AtkName(stop), "") << G_OBJECT_TYPE_NAME(stop);
}

TEST_F(AccessibilityTest, ArrowKeysSpeakEachRowAndAPassKeepsTheRow)
{
    Type("100");
    Choose(River);
    // From the clicked button, Tab goes to the field, then to the list.
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return Focused() == amount->GetHandle(); }));
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return Focused() == rows; }));
    Settle();
    std::vector<Row> expected = ExpectedRows(100, River);
    EXPECT_EQ(AtkName(rows), Spoken(expected[0]));
    EXPECT_EQ(AtkName(rows), "20 outs, 43.47%, 1.30:1, pot at least 129.99");

    PressInList(WXK_DOWN);
    EXPECT_EQ(AtkName(rows), Spoken(expected[1]));
    PressInList(WXK_END);
    EXPECT_EQ(AtkName(rows), "1 out, 2.17%, 45.00:1, pot at least 4500.00");
    PressInList(WXK_UP);
    EXPECT_EQ(AtkName(rows), Spoken(expected[18]));

    // A new amount rebuilds the list; the keyboard stays on the same outs.
    Type("0");
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 18);
    EXPECT_EQ(AtkName(rows), Spoken(ExpectedRows(1000, River)[18]));
    Choose(Turn);
    EXPECT_EQ(AtkName(rows), Spoken(ExpectedRows(1000, Turn)[18]));
    EXPECT_EQ(AtkName(rows), "2 outs, 4.25%, 22.50:1, pot at least 22500.00");
}

TEST_F(AccessibilityTest, AnEmptyListReadsAsEmptyAndOutsAloneWithoutASituation)
{
    Type("100");
    EXPECT_EQ(AtkName(rows), "20 outs");
    int before = nameChanges;
    Type(",");
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(AtkName(rows), "empty");
    EXPECT_GT(nameChanges, before);
    Press(WXK_BACK);
    EXPECT_EQ(AtkName(rows), "20 outs");
}
