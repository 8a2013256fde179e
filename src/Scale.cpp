// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What the ports share of the scale; the rest is in src/gtk and src/msw.

#include "Scale.h"

#include "Desktop.h"

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace
{

const double LayoutDotsPerInch = 96.0;

} // namespace

// A display under 96 DPI still gives 1, while 144 DPI gives 1.5.
Scale::Scale(double dotsPerInch) : factor(wxMax(1.0, dotsPerInch / LayoutDotsPerInch))
{
}

int Scale::operator()(int pixels) const
{
    return wxRound(pixels * factor);
}

wxPoint Scale::operator()(const wxPoint& point) const
{
    return wxPoint((*this)(point.x), (*this)(point.y));
}

wxSize Scale::operator()(const wxSize& size) const
{
    return wxSize((*this)(size.x), (*this)(size.y));
}

wxRect Scale::operator()(const wxRect& rect) const
{
    // Place and size round separately, so edges can shift: at 1.5, x 1 with width 1 becomes 2 and
    // 2, ending at 4, though a neighbour at 2 starts at 3.
    return wxRect((*this)(rect.GetPosition()), (*this)(rect.GetSize()));
}

wxRect PixelLayout::RectOf(int id, const Scale& px) const
{
    for (const Place& place : places)
        if (place.id == id)
            return px(place.rect);
    wxFAIL_MSG("a control with no place in the layout");
    return wxRect();
}

void PixelLayout::Apply(wxWindow* window, const Scale& px) const
{
    // Each identifier in the layout must belong to a control that already exists under the window.
    for (const Place& place : places)
        window->FindWindow(place.id)->SetSize(px(place.rect));
}

void Scale::Resize(wxTopLevelWindow* window, const wxSize& size)
{
    const wxRect old = window->GetRect();
    // Half the difference moves the corner: growing from 292 to 438 wide shifts it 73 left.
    wxRect rect(old.GetPosition() + (old.GetSize() - size) / 2, size);
    const int display = wxDisplay::GetFromWindow(window);
    if (display != wxNOT_FOUND)
    {
        const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
        // GetRight is the last pixel inside, hence the 1. The outer wxMax wins, so a window wider
        // than the area starts at its left edge.
        rect.x = wxMax(area.x, wxMin(rect.x, area.GetRight() + 1 - rect.width));
        rect.y = wxMax(area.y, wxMin(rect.y, area.GetBottom() + 1 - rect.height));
    }
    Desktop::SetOuterSize(window, rect);
}
