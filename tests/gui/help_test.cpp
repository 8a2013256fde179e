// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The help dialog, opened through Help > Help and closed every way a user
// or the program can close it.

#include "help_support.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>

namespace
{

// The dialog's controls, where the layout puts them at the default scale.
struct Control
{
    int id;
    const char* name;
    bool onPanel;
    wxRect rect;
    const char* label;
};
const Control Controls[] = {
    {1001, "panel", false, {0, 0, 284, 153}, ""},
    {1002, "Info", false, {11, 18, 254, 40},
     "Visit Quillmark for information on using this Dad Avov Calculator"},
    {1003, "Quillmark", true, {70, 64, 123, 17}, "Quillmark"},
    {wxID_OK, "CloseButton", true, {80, 99, 102, 29}, "Close"},
};

} // namespace

TEST_F(HelpTest, OpensCentredOverTheFrameWithItsControls)
{
    EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Help");
        EXPECT_EQ(dialog->GetId(), 1);
        EXPECT_EQ(dialog->GetParent(), frame);
        EXPECT_NEAR(dialog->GetSize().x, Scaled(HelpSize.x), 2 * ScaleSlack());
        EXPECT_NEAR(dialog->GetSize().y, Scaled(HelpSize.y), 2 * ScaleSlack());
        EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
        EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog->HasFlag(wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                                     wxMAXIMIZE_BOX));
        EXPECT_FALSE(IsUserResizable(dialog));
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_FALSE(dialog->GetIcon().IsOk());
        wxPoint dialogCentre = dialog->GetRect().GetPosition() + dialog->GetSize() / 2;
        wxPoint frameCentre = frame->GetRect().GetPosition() + frame->GetSize() / 2;
        EXPECT_LE(std::abs(dialogCentre.x - frameCentre.x), 1);
        EXPECT_LE(std::abs(dialogCentre.y - frameCentre.y), 1);

        wxWindow* panel = dialog->FindWindow(1001);
        for (const Control& c : Controls)
        {
            wxWindow* w = dialog->FindWindow(c.id);
            ASSERT_NE(w, nullptr) << c.id;
            EXPECT_EQ(w->GetName(), c.name);
            EXPECT_EQ(w->GetParent(), c.onPanel ? panel : static_cast<wxWindow*>(dialog));
            ExpectScaled(w->GetRect(), c.rect, ExpectedScale(), c.name);
            if (c.label[0])
            {
                EXPECT_EQ(w->GetLabel(), c.label);
            }
        }
        auto* info = dynamic_cast<wxStaticText*>(dialog->FindWindow(1002));
        EXPECT_LE(WrappedLines(info) * info->GetCharHeight(), info->GetSize().y);
        auto* link = dynamic_cast<wxHyperlinkCtrl*>(dialog->FindWindow(1003));
        EXPECT_LE(link->GetTextExtent(link->GetLabel()).x, link->GetSize().x);
        EXPECT_LE(link->GetCharHeight(), link->GetSize().y);
        EXPECT_FALSE(info->GetRect().Intersects(link->GetRect()));
        EXPECT_EQ(link->GetURL(), "http://www.example.com/ruv-azer-erudivezor.php");
        EXPECT_EQ(link->GetFont().GetPointSize(), 8);
        EXPECT_TRUE(link->GetFont().GetUnderlined());
        EXPECT_TRUE(link->HasFlag(wxHL_ALIGN_LEFT));
        CloseBy(CloseButton, dialog);
    }));
}

namespace
{

// The dialog's rectangle and its controls'.
std::vector<wxRect> Geometry(wxDialog* dialog)
{
    std::vector<wxRect> shown{dialog->GetRect()};
    for (const Control& c : Controls)
        shown.push_back(dialog->FindWindow(c.id)->GetRect());
    return shown;
}

} // namespace

// The scale changed while the dialog is open: the text scaling on GTK, a
// move to a monitor of another DPI on Windows. Run at the default scale
// only, as it changes the scale and back.
TEST_F(HelpTest, AChangeOfScaleLaysTheDialogOutAgain)
{
    EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) {
        for (double scale : {1.5, 1.0})
        {
            SCOPED_TRACE(scale);
            ChangeScale(dialog, scale);
            EXPECT_TRUE(WaitFor([&] {
                return std::abs(dialog->GetSize().x - Scaled(HelpSize.x, scale)) <= ScaleSlack(scale);
            }));
            Settle();
            EXPECT_NEAR(dialog->GetSize().y, Scaled(HelpSize.y, scale), 2 * ScaleSlack(scale));
            for (const Control& c : Controls)
                ExpectScaled(dialog->FindWindow(c.id)->GetRect(), c.rect, scale, c.name);
            if (NewWindowsOpenAtTheNewScale())
            {
                // As a dialog opened at this scale, over the same frame.
                auto* fresh = new HelpDlg(frame, 1, "Help", wxDefaultPosition, wxDefaultSize,
                                          wxCAPTION | wxCLOSE_BOX);
                std::vector<wxRect> expected = Geometry(fresh);
                fresh->Destroy();
                // Centred over the frame, give or take the rounding of a
                // centre kept through the change.
                wxRect outer = dialog->GetRect();
                EXPECT_LE(std::abs(outer.x - expected[0].x) + std::abs(outer.y - expected[0].y), 2);
                expected[0].SetPosition(outer.GetPosition());
                EXPECT_EQ(Geometry(dialog), expected);
            }
        }
        CloseBy(CloseButton, dialog);
    }));
}

TEST_F(HelpTest, EveryWayOutReturnsFromTheHelpCommand)
{
    for (int way = 0; way < Ways; ++way)
    {
        SCOPED_TRACE(WayNames[way]);
        EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) { CloseBy(static_cast<Way>(way), dialog); }));
        EXPECT_EQ(HelpDialogs(), 0u);
    }
}

TEST_F(HelpTest, TheFrameTakesNoInputWhileOpenAndKeepsItsState)
{
    auto* amount = Find<wxTextCtrl>(frame, "Amount");
    auto* river = Find<wxRadioButton>(frame, "RiverRadio");
    auto* turn = Find<wxRadioButton>(frame, "TurnRadio");
    auto* list = Find<wxListCtrl>(frame, "listCtrl");
    ClickOn(river, 9);
    ASSERT_TRUE(WaitFor([&] { return river->GetValue(); }));
    amount->SetValue("100");
    Settle();
    wxString before = list->GetItemText(0, 3);
    ASSERT_EQ(before, "129.99");

    for (int way = 0; way < Ways; ++way)
    {
        // Counted for as long as the dialog lives: a key closing it is
        // handled after the code that pressed it has returned.
        int keys = 0;
        EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) {
            dialog->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
                ++keys;
                event.Skip();
            });
            ClickOn(turn, 9);
            ClickOn(amount, 20);
            // Keys go to the modal dialog, which holds the focus, however
            // the frame's field was clicked.
            ASSERT_TRUE(FocusDialog(dialog));
            PressKey('7');
            EXPECT_TRUE(WaitFor([&] { return keys == 1; }));
            Settle();
            CloseBy(static_cast<Way>(way), dialog);
        }));
        EXPECT_TRUE(river->GetValue());
        EXPECT_FALSE(turn->GetValue());
        EXPECT_EQ(amount->GetValue(), "100");
        EXPECT_EQ(list->GetItemCount(), 20);
        EXPECT_EQ(list->GetItemText(0, 3), before);
    }

    // And the frame works again afterwards.
    ClickOn(turn, 9);
    ASSERT_TRUE(WaitFor([&] { return turn->GetValue(); }));
    EXPECT_EQ(list->GetItemText(0, 3), "135.00");
}

TEST_F(HelpTest, TwoHundredOpeningsLeaveNoDialogBehind)
{
    for (int i = 0; i < 200; ++i)
    {
        Way way = static_cast<Way>(i % Ways);
        ASSERT_TRUE(RunHelp([&](HelpDlg* dialog) { CloseBy(way, dialog); })) << i;
        ASSERT_EQ(HelpDialogs(), 0u) << i;
    }
    Settle();
    EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

// Both links ask the desktop to open the publisher's page; a stand-in
// xdg-open records what it was asked.
TEST_F(HelpTest, BothLinksOpenThePublishersPage)
{
    wxString folder = wxFileName::CreateTempFileName("links");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    wxString log = folder + "/opened";
    wxString stand_in = folder + "/xdg-open";
    wxFFile script(stand_in, "w");
    script.Write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n");
    script.Close();
    wxExecute("chmod +x " + stand_in, wxEXEC_SYNC);
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", folder + ":" + path);

    auto opened = [&] {
        wxString text;
        if (wxFileExists(log))
            wxFFile(log).ReadAll(&text);
        return text;
    };
    const wxString url = "http://www.example.com/ruv-azer-erudivezor.php\n";

    auto* frameLink = Find<wxHyperlinkCtrl>(frame, "Quillmark");
    ClickOn(frameLink, 10);
    EXPECT_TRUE(WaitFor([&] { return opened() == url; }));

    EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) {
        ClickOn(dialog->FindWindow(1003), 10);
        EXPECT_TRUE(WaitFor([&] { return opened() == url + url; }));
        EXPECT_TRUE(dialog->IsShown());
        CloseBy(CloseButton, dialog);
    }));

    wxSetEnv("PATH", path);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Two Help commands before the next idle, as two quick actions of a screen
// reader give, open one dialog; once it is closed, Help opens it again.
TEST_F(HelpTest, TwoHelpCommandsAtOnceOpenOneDialog)
{
    frame->ProcessCommand(1006); // and RunHelp's own
    EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) {
        EXPECT_EQ(HelpDialogs(), 1u);
        CloseBy(CloseButton, dialog);
    }));
    Settle();
    EXPECT_EQ(HelpDialogs(), 0u);
    EXPECT_TRUE(RunHelp([&](HelpDlg* dialog) { CloseBy(CloseButton, dialog); }));
}
