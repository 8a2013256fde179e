// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#ifndef BRIMFOLD_TESTS_DIFFERENTIAL_H
#define BRIMFOLD_TESTS_DIFFERENTIAL_H

#include "accessibility_fixture.h"
#include "help_support.h"
#include "native_table.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// What a user's move does.
enum class Doing { Type, Paste, Choose, Field, SelectRow, TabIn, ListKey, Wheel, Scale, Help, Edge };

// A user's move, as both tables take it: what it does, and with what (a
// key, a situation, the wheel's way, a text scale in hundredths, or the
// pixels of a row left in view); whether it takes the keyboard out of both
// lists first; and whether the random series draws it.
struct Move
{
    const char* name;
    Doing doing;
    int with;
    bool outOfTheList;
    bool drawn;
};

// Every move, by the name the tests give it. A change of scale needs a
// settings manager, and a list cut to a row's edge a series of its own:
// the random series draws neither.
const std::vector<Move> AllMoves = {
    {"type 1", Doing::Type, '1', true, true},
    {"type 0", Doing::Type, '0', true, true},
    {"erase", Doing::Type, WXK_BACK, true, true},
    {"type ,", Doing::Type, ',', true, true},
    {"paste 100", Doing::Paste, 0, true, true},
    {"Turn", Doing::Choose, Turn, true, true},
    {"River", Doing::Choose, River, true, true},
    {"Turn or River", Doing::Choose, TurnOrRiver, true, true},
    {"back to the field", Doing::Field, 0, true, true},
    {"select a row", Doing::SelectRow, 3, false, true},
    {"Tab in", Doing::TabIn, 0, false, true},
    {"Down", Doing::ListKey, WXK_DOWN, false, true},
    {"Up", Doing::ListKey, WXK_UP, false, true},
    {"Page Down", Doing::ListKey, WXK_PAGEDOWN, false, true},
    {"Page Up", Doing::ListKey, WXK_PAGEUP, false, true},
    {"Home", Doing::ListKey, WXK_HOME, false, true},
    {"End", Doing::ListKey, WXK_END, false, true},
    {"Left", Doing::ListKey, WXK_LEFT, false, true},
    {"Right", Doing::ListKey, WXK_RIGHT, false, true},
    {"wheel down", Doing::Wheel, 1, false, true},
    {"wheel up", Doing::Wheel, -1, false, true},
    {"text at 1.25", Doing::Scale, 125, false, false},
    {"text at 1", Doing::Scale, 100, false, false},
    {"help opened and closed", Doing::Help, 0, false, true},
    {"1 pixel of a row in view", Doing::Edge, 1, false, false},
    {"2 pixels of a row in view", Doing::Edge, 2, false, false},
    {"3 pixels of a row in view", Doing::Edge, 3, false, false},
};

// The moves so named, in their order; a name no move has fails the test.
std::vector<Move> Named(std::initializer_list<std::string> names)
{
    std::vector<Move> moves;
    for (const std::string& name : names)
    {
        auto move = std::find_if(AllMoves.begin(), AllMoves.end(),
                                 [&](const Move& each) { return each.name == name; });
        EXPECT_NE(move, AllMoves.end()) << "no move is named " << name;
        if (move != AllMoves.end())
            moves.push_back(*move);
    }
    return moves;
}

std::string NamesOf(const std::vector<Move>& moves)
{
    std::string names;
    for (const Move& move : moves)
        names += std::string(names.empty() ? "" : ", ") + move.name;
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
        // The frame sets a row's figures after its insert, one at a time:
        // the native is given them as the next row comes, then the row.
        list->Bind(wxEVT_LIST_INSERT_ITEM, [this, mirror](wxListEvent& event) {
            const int row = static_cast<int>(event.GetIndex());
            if (auto to = mirror.lock())
            {
                SetTexts(*to, row);
                to->Insert(row, CalculatorTest::Cell(row, 0));
            }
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
            difference = Compare(*native, ours, theirs, moves[i].name);
        }
        return difference;
    }

    // A fixed series of moves, which must show no difference.
    void ExpectNoDifference(std::initializer_list<std::string> names)
    {
        const std::vector<Move> moves = Named(names);
        const std::string difference = Run(moves);
        EXPECT_TRUE(difference.empty()) << NamesOf(moves) << "\n" << difference;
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
            // Its rows measured again at that height, as no text changed.
            gtk_tree_view_column_queue_resize(treeColumn);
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
    void Do(const Move& move, NativeTable& native)
    {
        int key = 0;
        // A move that takes the keyboard out of the list takes it out of
        // the native's too, first, as the user's click does.
        // What either window tells as the keyboard goes between them is
        // not the move's.
        if (move.outOfTheList && gtk_window_get_focus(GTK_WINDOW(native.window)) == native.tree)
        {
            const size_t before = theirsLog().size(), oursBefore = oursLog().size();
            FocusWindow(native.window);
            theirsLog().resize(before);
            gtk_widget_grab_focus(native.entry);
            FocusWindow(frame->GetHandle());
            oursLog().resize(oursBefore);
        }
        switch (move.doing)
        {
        case Doing::Type:
            Press(move.with);
            break;
        case Doing::Paste:
            FocusAmount();
            Paste("100");
            break;
        case Doing::Choose:
            Choose(static_cast<Situation>(move.with));
            break;
        case Doing::Field:
            FocusAmount();
            break;
        case Doing::Scale:
            // Both windows take the desktop's text scale; the native's rows
            // are given the list's new height.
            ChangeScale(frame, move.with / 100.0);
            Shape(native);
            break;
        case Doing::Help:
            // Help > Help, closed with Escape. Each window is given the
            // keyboard as a window manager gives it, for the native's too.
            EXPECT_TRUE(RunHelp(frame, [](HelpDlg* dialog) {
                FocusWindow(dialog->GetHandle());
                CloseBy(EscapeKey, dialog);
            }));
            FocusWindow(frame->GetHandle());
            break;
        case Doing::Wheel:
            // The native follows the list's scrolling (Follow).
            WheelAt(list->GetScreenRect().GetPosition() + list->GetClientSize() / 2, move.with);
            break;
        case Doing::Edge:
            ShowEdgeOfARow(move.with);
            Shape(native);
            break;
        case Doing::SelectRow:
            if (list->GetItemCount() > move.with)
                list->SetItemState(move.with, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            break;
        case Doing::TabIn:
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
        case Doing::ListKey:
            key = move.with;
            if (!InList() || list->GetItemCount() == 0)
                return;
            PressInListHeard(key);
            break;
        }
        Settle();
        ourSurface = Surface(table);
        ourPlaces = PlacesOf(table);
        ourLog = oursLog();
        ourHeld = current[0]->Held();
        FollowCursorColumn();
        // What the native's window tells as it takes the keyboard back is
        // not the move's.
        const size_t before = theirsLog().size();
        FocusWindow(native.window);
        theirsLog().resize(before);
        const bool nativeInList = gtk_window_get_focus(GTK_WINDOW(native.window)) == native.tree;
        if (move.doing == Doing::Help)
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
            ourHeld = ours.Held();
            const size_t before = theirs.log.size();
            FocusWindow(native.window);
            theirs.log.resize(before);
        }
        Follow(native);
        Settle();
        const std::string theirSurface = Surface(native.accessible);
        const std::string theirLog = AsForEveryRow(theirs.log);
        const std::string theirHeld = theirs.Held();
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
        else if (ourHeld != theirHeld)
            difference = std::string("after ") + what + ", the cells held differ:\n" +
                         Diff(ourHeld, theirHeld);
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
        SetTexts(native, list->GetItemCount());
        GtkTreeSelection* chosen = gtk_tree_view_get_selection(GTK_TREE_VIEW(native.tree));
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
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

    // Each text of the native's rows that the list's differs from, set a
    // column at a time, as the frame sets them. A row put in at `inserted`
    // stands in the list, not yet in the native.
    void SetTexts(NativeTable& native, int inserted)
    {
        for (int row = 0; row < list->GetItemCount() - (inserted < list->GetItemCount()); ++row)
            for (int column = 1; column < list->GetColumnCount(); ++column)
            {
                const std::string text = CalculatorTest::Cell(row < inserted ? row : row + 1, column);
                if (native.Text(row, column) != text)
                    native.Set(row, column, text);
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

    std::string ourSurface, ourLog, ourHeld;
    std::vector<CellPlace> ourPlaces;
    bool placesCompared = true;
    int cursorColumn = 0;
    Told* current[2] = {nullptr, nullptr};
};

} // namespace

#endif
