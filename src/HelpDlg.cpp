// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "HelpDlg.h"

#include "Accessibility.h"
#include "Desktop.h"
#include "Scale.h"
#include "config.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>

const PixelLayout HelpDlg::Placement = {
    {ID_HELPPANEL, {0, 0, 284, 153}},
    {ID_INFO, {11, 18, 254, 40}},
    {ID_QUILLMARK, {70, 64, 123, 17}},
    {wxID_OK, {80, 99, 102, 29}},
};

wxHyperlinkCtrl* HelpDlg::CreateLink(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size)
{
    // wxWidgets 3.2 asserts on a link style without an alignment flag.
    wxHyperlinkCtrl* link = new wxHyperlinkCtrl(parent, id, "Quillmark", PUBLISHER_URL, pos, size,
                                                wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT,
                                                "Quillmark");
    link->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true, ""));
    return link;
}

wxBEGIN_EVENT_TABLE(HelpDlg, wxDialog)
    EVT_CLOSE(HelpDlg::OnClose)
wxEND_EVENT_TABLE()

HelpDlg::HelpDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    CreateGUIControls();
    Accessibility::MarkAsDialog(this);
    Scale::OnChange(this, [this](const Scale& now, const Scale&) { LayOut(now); });
}

void HelpDlg::CreateGUIControls()
{
    const Scale px(this);
    HelpPanel = new wxPanel(this, ID_HELPPANEL, Placement.At(ID_HELPPANEL, px),
                            Placement.Sized(ID_HELPPANEL, px), wxNO_BORDER | wxTAB_TRAVERSAL);
    Info = new wxStaticText(this, ID_INFO, InfoText, Placement.At(ID_INFO, px),
                            Placement.Sized(ID_INFO, px), 0, "Info");
    Quillmark = CreateLink(HelpPanel, ID_QUILLMARK, Placement.At(ID_QUILLMARK, px),
                           Placement.Sized(ID_QUILLMARK, px));
    CloseButton = new wxButton(HelpPanel, wxID_OK, "Close", Placement.At(wxID_OK, px),
                               Placement.Sized(wxID_OK, px), 0, wxDefaultValidator, "CloseButton");

    SetTitle("Help");
    SetIcon(wxNullIcon);
    SetSize(8, 8, px(LayoutSize.x), px(LayoutSize.y));
    Desktop::KeepOuterSize(this);
    Centre(wxBOTH);
}

// Places the dialog and its controls again at a new scale.
void HelpDlg::LayOut(const Scale& px)
{
    Placement.Apply(this, px);
    Scale::Resize(this, px(LayoutSize));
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
