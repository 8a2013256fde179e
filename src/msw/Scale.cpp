// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Windows: the scale is the DPI of the window's display, which changes as
// the window moves to another.

#include "Scale.h"

#include <wx/event.h>
#include <wx/window.h>

Scale::Scale(const wxWindow* window) : Scale(window->GetDPI().y)
{
}

void Scale::OnChange(wxWindow* window,
                     const std::function<void(const Scale& now, const Scale& was)>& changed)
{
    // Handled here, the window is laid out anew: wx leaves its size to us.
    window->Bind(wxEVT_DPI_CHANGED, [changed](wxDPIChangedEvent& event) {
        changed(Scale(event.GetNewDPI().y), Scale(event.GetOldDPI().y));
    });
}

void Scale::WhenMeasured(wxWindow* window, const std::function<void()>& measured)
{
    window->CallAfter(measured);
}

void Scale::Remeasure(wxListCtrl*)
{
    // The native list measures itself.
}
