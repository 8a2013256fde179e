// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "Scale.h"

#include <wx/event.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{

const double LayoutDotsPerInch = 96.0;

double DotsPerInch(const wxWindow* window)
{
#ifdef __WXGTK__
    // The font resolution, which carries the text scaling.
    wxUnusedVar(window);
    return gdk_screen_get_resolution(gdk_screen_get_default());
#else
    return window->GetDPI().y;
#endif
}

} // namespace

Scale::Scale(const wxWindow* window) : Scale(DotsPerInch(window))
{
}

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
    return wxRect((*this)(rect.GetPosition()), (*this)(rect.GetSize()));
}

void Scale::OnChange(wxWindow* window, const std::function<void(const Scale&)>& changed)
{
#ifdef __WXGTK__
    // GTK lays the fixed-size controls out at a new text size before the
    // program could, below their minimum size; the next start applies it.
    wxUnusedVar(window);
    wxUnusedVar(changed);
#else
    // Handled here, the window is laid out anew: wx leaves its size to us.
    window->Bind(wxEVT_DPI_CHANGED, [changed](wxDPIChangedEvent& event) {
        changed(Scale(event.GetNewDPI().y));
    });
#endif
}
