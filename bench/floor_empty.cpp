// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Start-up floor: an empty frame of the calculator's size and style.

#include "BrimfoldFrm.h"

#include <wx/wx.h>

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, 1, "Dad Avov", wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
        frame->SetSize(wxRect(wxPoint(8, 8), BrimfoldFrm::LayoutSize));
        frame->Centre(wxBOTH);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
