// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The help dialog: a pointer to the publisher's page.

#ifndef BRIMFOLD_HELPDLG_H
#define BRIMFOLD_HELPDLG_H

#include <wx/dialog.h>

class Scale;
class wxButton;
class wxHyperlinkCtrl;
class wxPanel;
class wxStaticText;

class HelpDlg : public wxDialog
{
public:
    HelpDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
            const wxSize& size, long style);

private:
    void CreateGUIControls();
    void LayOut(const Scale& px);
    void OnClose(wxCloseEvent& event);

    wxButton* CloseButton;
    wxHyperlinkCtrl* Quillmark;
    wxStaticText* Info;
    wxPanel* HelpPanel;

    enum
    {
        ID_HELPPANEL = 1001,
        ID_INFO = 1002,
        ID_QUILLMARK = 1003,
    };

    wxDECLARE_EVENT_TABLE();
};

#endif
