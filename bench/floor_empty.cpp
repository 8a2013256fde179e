// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Start-up floor: an empty frame of the calculator's size and style.

#include <wx/wx.h>

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, 1, "Dad Avov", wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
        frame->SetSize(8, 8, 389, 585);
        frame->Centre(wxBOTH);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
