// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The main frame as the program opens and closes it.

#include "gui_support.h"

#include <wx/display.h>


namespace
{

// Runs the program's event loop as the application does; fails the test
// rather than hang when nothing ends it.
bool RunUntilTheLoopEnds()
{
    bool ended = true;
    wxTimer failsafe;
    failsafe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ended = false;
        wxTheApp->ExitMainLoop();
    });
    failsafe.StartOnce(10000);
    wxTheApp->OnRun();
    return ended;
}

} // namespace

TEST_F(FrameTest, OpensTitledCentredAndFixedInSize)
{
    EXPECT_EQ(frame->GetTitle(), "Dad Avov");
    // The layout's size at the display's scale: the Part's pixels at 1.
    EXPECT_NEAR(frame->GetSize().x, Scaled(FrameSize.x), 2 * ScaleSlack());
    EXPECT_NEAR(frame->GetSize().y, Scaled(FrameSize.y), 2 * ScaleSlack());
    wxRect expected = wxRect(frame->GetSize()).CentreIn(wxDisplay(frame).GetClientArea());
    EXPECT_LE(std::abs(frame->GetPosition().x - expected.x), 1);
    EXPECT_LE(std::abs(frame->GetPosition().y - expected.y), 1);

    EXPECT_FALSE(IsUserResizable(frame));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxCLOSE_BOX));

    const wxIconBundle& icons = frame->GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 1u);
    EXPECT_EQ(icons.GetIconByIndex(0).GetSize(), ProgramIconSize());
}

TEST_F(FrameTest, MenusHoldExitAndHelpAndTheStatusBarIsBlank)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Help");
    const int ids[] = {1004, 1006};
    const char* labels[] = {"Exit", "Help"};
    for (size_t i = 0; i < 2; ++i)
    {
        wxMenu* menu = bar->GetMenu(i);
        ASSERT_EQ(menu->GetMenuItemCount(), 1u);
        wxMenuItem* item = menu->FindItemByPosition(0);
        EXPECT_EQ(item->GetId(), ids[i]);
        EXPECT_EQ(item->GetItemLabel(), labels[i]);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
    }

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetId(), 1002);
    EXPECT_EQ(status->GetFieldsCount(), 1);
    EXPECT_EQ(status->GetStatusText(), "");
}

TEST_F(FrameTest, TableIsFilledBeforeTheFrameIsShown)
{
    struct Row
    {
        int index, outs;
        float turn, river, turnRiver;
    } rows[] = {{0, 1, 46.00f, 45.00f, 22.50f}, {9, 10, 3.70f, 3.60f, 1.61f},
                {19, 20, 1.35f, 1.30f, 0.48f}};
    for (const Row& row : rows)
    {
        const podsData& r = frame->OutsTable[row.index];
        EXPECT_EQ(r.outs, row.outs);
        EXPECT_EQ(r.oddsTurn, row.turn);
        EXPECT_EQ(r.oddsRiver, row.river);
        EXPECT_EQ(r.oddsTurnRiver, row.turnRiver);
    }
}

// A key pressed the moment the window opens, before the program's first
// idle time, follows the keyboard's order too: the situations first, then
// the field, the list and the link.
TEST(FrameOpening, TheKeyboardOrderHoldsFromTheFirstInstant)
{
    BrimfoldFrm* frame = BrimfoldFrm::ShowMain(); // no event processed yet
    std::vector<std::string> order;
    for (wxWindow* control : KeyboardOrder(Find<wxTextCtrl>(frame, "Amount")->GetParent()))
        order.push_back(control->GetName().ToStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"TurnOrRiverRadio", "RiverRadio", "TurnRadio",
                                               "Amount", "listCtrl", "Quillmark"}));
    frame->Destroy();
    EXPECT_TRUE(WaitFor([] { return wxTopLevelWindows.empty(); }));
}

TEST_F(FrameTest, FileExitEndsTheEventLoop)
{
    frame->CallAfter([this] { frame->ProcessCommand(1004); });
    EXPECT_TRUE(RunUntilTheLoopEnds());
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(FrameTest, ACloseRequestEndsTheEventLoop)
{
    frame->CallAfter([this] { SendCloseRequest(frame); });
    EXPECT_TRUE(RunUntilTheLoopEnds());
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(FrameTest, ClosingFromTheProgramEndsTheEventLoop)
{
    frame->CallAfter([this] { frame->Close(); });
    EXPECT_TRUE(RunUntilTheLoopEnds());
    EXPECT_TRUE(wxTopLevelWindows.empty());
}
