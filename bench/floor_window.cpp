// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Start-up floor: the calculator's window, menus, status bar, panel and
// controls as the toolkit builds them, without the odds model or any
// handler. On Windows it carries the window's icon resource too. There the
// icon is the toolkit's own work: Wine turns it into the X window's icon
// at every start. On GTK the program's compiled-in image is left out.

#include "BrimfoldFrm.h"

#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/valtext.h>
#include <wx/wx.h>

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, 1, "Brimfold", wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
        wxPanel* panel = new wxPanel(frame, 1001, wxPoint(0, 0), wxSize(381, 532),
                                     wxNO_BORDER | wxTAB_TRAVERSAL);
        wxFont font = panel->GetFont();
        font.SetPointSize(8);
        panel->SetFont(font);
        new wxStaticBox(panel, 1004, "Bet Amount", wxPoint(163, 69), wxSize(117, 51));
        new wxStaticBox(panel, 1005, "", wxPoint(12, 22), wxSize(102, 106));
        new wxStaticBox(panel, 1006, "Propability of completing", wxPoint(10, 141),
                        wxSize(362, 372));
        wxRadioButton* none = new wxRadioButton(panel, wxID_ANY, "", wxDefaultPosition,
                                                wxDefaultSize, wxRB_GROUP);
        none->Hide();
        wxRadioButton* turnOrRiver = new wxRadioButton(panel, 1007, "Turn or River",
                                                       wxPoint(20, 93), wxSize(83, 22));
        turnOrRiver->SetSize(turnOrRiver->GetBestSize().x, -1);
        new wxRadioButton(panel, 1008, "River", wxPoint(21, 65), wxSize(83, 22));
        new wxRadioButton(panel, 1009, "Turn", wxPoint(22, 35), wxSize(83, 22));
        new wxTextCtrl(panel, 1010, "", wxPoint(171, 89), wxSize(102, 21), 0,
                       wxTextValidator(wxFILTER_NUMERIC));
        wxListCtrl* list = new wxListCtrl(panel, 1011, wxPoint(22, 169), wxSize(338, 329),
                                          wxLC_REPORT);
        list->InsertColumn(0, "Pot size should be at least $", wxLIST_FORMAT_LEFT, 164);
        list->InsertColumn(0, "Odds", wxLIST_FORMAT_LEFT, 64);
        list->InsertColumn(0, "Pct.", wxLIST_FORMAT_LEFT, 65);
        list->InsertColumn(0, "Outs", wxLIST_FORMAT_LEFT, 45);
        wxHyperlinkCtrl* link = new wxHyperlinkCtrl(
            panel, 1012, "Quillmark", "http://www.example.com/ruv-azer-erudivezor.php",
            wxPoint(247, 43), wxSize(123, 17), wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT);
        link->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true));
        new wxStaticText(panel, 1013,
                         "Visit Quillmark for information on using this Dad Avov Calculator",
                         wxPoint(135, 9), wxSize(230, 34));

        frame->SetStatusBar(new wxStatusBar(frame, 1002, wxST_SIZEGRIP));
        wxMenuBar* bar = new wxMenuBar();
        wxMenu* file = new wxMenu();
        file->Append(1004, "Exit");
        bar->Append(file, "File");
        wxMenu* help = new wxMenu();
        help->Append(1006, "Help");
        bar->Append(help, "Help");
        frame->SetMenuBar(bar);
#ifdef __WXMSW__
        frame->SetIcon(wxIcon("VODOVIVARER", wxBITMAP_TYPE_ICO_RESOURCE, -1, -1));
#endif
        frame->SetTitle("Dad Avov");
        frame->SetSize(wxRect(wxPoint(8, 8), BrimfoldFrm::LayoutSize));
        frame->Centre(wxBOTH);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
