// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "HelpDlg.h"

#include "Accessibility.h"
#include "Scale.h"
#include "config.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace
{

// The layout at 96 DPI and the default text size, in pixels; it grows by
// the display's scale.
const wxSize DialogSize(292, 187);
const wxRect PanelRect(0, 0, 284, 153);
const wxRect InfoRect(11, 18, 254, 40);
const wxRect QuillmarkRect(70, 64, 123, 17);
const wxRect CloseRect(80, 99, 102, 29);

} // namespace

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
    HelpPanel = new wxPanel(this, ID_HELPPANEL, px(PanelRect.GetPosition()),
                            px(PanelRect.GetSize()), wxNO_BORDER | wxTAB_TRAVERSAL);
    Info = new wxStaticText(this, ID_INFO,
                            "Visit Quillmark for information on using this Dad Avov Calculator",
                            px(InfoRect.GetPosition()), px(InfoRect.GetSize()), 0, "Info");

    // wxWidgets 3.2 asserts on a link style without an alignment flag.
    Quillmark = new wxHyperlinkCtrl(HelpPanel, ID_QUILLMARK, "Quillmark", PUBLISHER_URL,
                                    px(QuillmarkRect.GetPosition()), px(QuillmarkRect.GetSize()),
                                    wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT,
                                    "Quillmark");
    Quillmark->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_NORMAL, true, ""));

    CloseButton = new wxButton(HelpPanel, wxID_OK, "Close", px(CloseRect.GetPosition()),
                               px(CloseRect.GetSize()), 0, wxDefaultValidator, "CloseButton");

    SetTitle("Help");
    SetIcon(wxNullIcon);
    SetSize(8, 8, px(DialogSize.x), px(DialogSize.y));
    Centre(wxBOTH);
}

// Places the dialog and its controls again at a new scale.
void HelpDlg::LayOut(const Scale& px)
{
    const std::pair<wxWindow*, wxRect> placed[] = {
        {HelpPanel, PanelRect}, {Info, InfoRect}, {Quillmark, QuillmarkRect},
        {CloseButton, CloseRect}};
    for (const auto& [window, rect] : placed)
        window->SetSize(px(rect));
    Scale::Resize(this, px(DialogSize));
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
