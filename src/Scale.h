// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The scale of the windows' pixel layout, drawn at 96 DPI with the default
// text size. On Windows it is the DPI of the window's display. On GTK it is
// the text scaling, as GDK_SCALE already scales whole windows there. It is
// never below 1, so at the default every figure is the layout's own.

#ifndef BRIMFOLD_SCALE_H
#define BRIMFOLD_SCALE_H

#include <wx/gdicmn.h>

#include <functional>
#include <initializer_list>
#include <vector>

class wxListCtrl;
class wxTopLevelWindow;
class wxWindow;

class Scale
{
public:
    // The scale of the display the window is on.
    explicit Scale(const wxWindow* window);
    // The scale of a resolution, in dots per inch.
    explicit Scale(double dotsPerInch);

    double Factor() const { return factor; }

    int operator()(int pixels) const;
    wxPoint operator()(const wxPoint& point) const;
    wxSize operator()(const wxSize& size) const;
    wxRect operator()(const wxRect& rect) const;

    // Calls `changed` with the new scale and the one before it while the
    // window lives, each time the text scaling changes (GTK) or the window
    // moves to a display of another DPI (Windows).
    static void OnChange(wxWindow* window,
                         const std::function<void(const Scale& now, const Scale& was)>& changed);

    // Calls `measured` once the toolkit has measured the window's texts at
    // its scale: GTK does so only at its next layout pass.
    static void WhenMeasured(wxWindow* window, const std::function<void()>& measured);

    // Has a report list measure its rows and header again, at the text size
    // of now: wx's generic list measures them once.
    static void Remeasure(wxListCtrl* list);

    // Gives the top-level window its new outer size about its old centre,
    // within the work area of its display.
    static void Resize(wxTopLevelWindow* window, const wxSize& size);

private:
    double factor;
};

// A window's pixel layout: each control's rectangle at 96 DPI and the
// default text size, by the control's identifier.
class PixelLayout
{
public:
    struct Place
    {
        int id;
        wxRect rect;
    };

    PixelLayout(std::initializer_list<Place> list) : places(list) {}

    // The control's rectangle at the scale, and its place and size alone,
    // as a window's constructor gives them.
    wxRect RectOf(int id, const Scale& px) const;
    wxPoint At(int id, const Scale& px) const { return RectOf(id, px).GetPosition(); }
    wxSize Sized(int id, const Scale& px) const { return RectOf(id, px).GetSize(); }

    // Places each control of the window again at the scale.
    void Apply(wxWindow* window, const Scale& px) const;

private:
    std::vector<Place> places;
};

#endif
