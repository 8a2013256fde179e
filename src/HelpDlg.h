// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The help dialog: a pointer to the publisher's page.

#ifndef BRIMFOLD_HELPDLG_H
#define BRIMFOLD_HELPDLG_H

#include <wx/dialog.h>

class PixelLayout;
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

    // The dialog's outer size in the layout's pixels, at 96 DPI and the
    // default text size.
    static inline const wxSize LayoutSize{292, 187};

    // The line that points to the publisher's page, in both windows.
    static inline const char* const InfoText =
        "Visit Quillmark for information on using this Dad Avov Calculator";

    // The link to the publisher's page, with its own font, for both windows.
    static wxHyperlinkCtrl* CreateLink(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size);

private:
    void CreateGUIControls();
    void LayOut(const Scale& px);
    void OnClose(wxCloseEvent& event);

    wxButton* CloseButton;
    wxHyperlinkCtrl* Quillmark;
    wxStaticText* Info;
    wxPanel* HelpPanel;

    // The panel and the controls' places.
    static const PixelLayout Placement;

    enum
    {
        ID_HELPPANEL = 1001,
        ID_INFO = 1002,
        ID_QUILLMARK = 1003,
    };

    wxDECLARE_EVENT_TABLE();
};

#endif
