// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The scale of the windows' pixel layout, which was drawn at 96 DPI with
// the default text size: on Windows the DPI of the window's display, on GTK
// the text scaling (GDK_SCALE already scales whole windows there). Never
// below 1, so at the default every figure is the layout's own.

#ifndef BRIMFOLD_SCALE_H
#define BRIMFOLD_SCALE_H

#include <wx/gdicmn.h>

#include <functional>

class wxWindow;

class Scale
{
public:
    // The scale of the display the window is on.
    explicit Scale(const wxWindow* window);

    double Factor() const { return factor; }

    int operator()(int pixels) const;
    wxPoint operator()(const wxPoint& point) const;
    wxSize operator()(const wxSize& size) const;
    wxRect operator()(const wxRect& rect) const;

    // Calls `changed` with the new scale while the window lives, each time
    // it moves to a display of another DPI (Windows).
    static void OnChange(wxWindow* window, const std::function<void(const Scale&)>& changed);

private:
    explicit Scale(double dotsPerInch);

    double factor;
};

#endif
