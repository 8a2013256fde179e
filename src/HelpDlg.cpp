// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "HelpDlg.h"

#include "Accessibility.h"
#include "config.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(HelpDlg, wxDialog)
    EVT_CLOSE(HelpDlg::OnClose)
wxEND_EVENT_TABLE()

HelpDlg::HelpDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    CreateGUIControls();
    Accessibility::MarkAsDialog(this);
}

void HelpDlg::CreateGUIControls()
{
    HelpPanel = new wxPanel(this, ID_HELPPANEL, wxPoint(0, 0), wxSize(284, 153),
                            wxNO_BORDER | wxTAB_TRAVERSAL);
    Info = new wxStaticText(this, ID_INFO,
                            "Visit Quillmark for information on using this Dad Avov Calculator",
                            wxPoint(11, 18), wxSize(254, 40), 0, "Info");

    // wxWidgets 3.2 asserts on a link style without an alignment flag.
    Quillmark = new wxHyperlinkCtrl(HelpPanel, ID_QUILLMARK, "Quillmark", PUBLISHER_URL,
                                    wxPoint(70, 64), wxSize(123, 17),
                                    wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT,
                                    "Quillmark");
    Quillmark->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_NORMAL, true, ""));

    CloseButton = new wxButton(HelpPanel, wxID_OK, "Close", wxPoint(80, 99), wxSize(102, 29),
                               0, wxDefaultValidator, "CloseButton");

    SetTitle("Help");
    SetIcon(wxNullIcon);
    SetSize(8, 8, 292, 187);
    Centre(wxBOTH);
}

// The dialog lives on the stack of the Help command, which destroys it.
// A close request only ends the modal run; destroying a modal dialog here
// would free it twice when the request is handled at idle time.
void HelpDlg::OnClose(wxCloseEvent& WXUNUSED(event))
{
    if (IsModal())
        EndModal(0);
    else
        Destroy();
}
