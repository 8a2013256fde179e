// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// GTK: the scale is the text scaling, read from the font resolution, and
// changes with GTK's settings.

#include "Scale.h"

#include "GenericList.h"

#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{

// The font resolution, which carries the text scaling.
double DotsPerInch()
{
    return gdk_screen_get_resolution(gdk_screen_get_default());
}

// What a window watches GTK's settings with, for as long as it lives.
struct Watch
{
    std::function<void(const Scale&, const Scale&)> changed;
    double dotsPerInch;
};

// GTK's own handler runs first, so the screen has the new resolution, and
// this one lays the window out before GTK's next layout pass.
void FontResolutionChanged(GtkSettings*, GParamSpec*, gpointer data)
{
    Watch* watch = static_cast<Watch*>(data);
    const double was = watch->dotsPerInch;
    watch->dotsPerInch = DotsPerInch();
    if (watch->dotsPerInch != was)
        watch->changed(Scale(watch->dotsPerInch), Scale(was));
}

// A call after the next frame the window's frame clock draws.
struct AfterFrame
{
    std::function<void()> measured;
    GdkFrameClock* clock;
    gulong handler;
};

// The height of a list's header as wx measures it: a column button of a
// tree view. wx keeps one it made at start, whose style GTK never renews
// (it is never shown); one made now has the text size of now.
int HeaderHeight()
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    GtkWidget* tree = gtk_tree_view_new();
    gtk_container_add(GTK_CONTAINER(window), tree);
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), column);
    int height = 0;
    gtk_widget_get_preferred_height(gtk_tree_view_column_get_button(column), nullptr, &height);
    gtk_widget_destroy(window);
    return height;
}

void FrameDrawn(GdkFrameClock*, gpointer data)
{
    AfterFrame* after = static_cast<AfterFrame*>(data);
    std::function<void()> measured = after->measured;
    g_signal_handler_disconnect(after->clock, after->handler); // frees `after`
    measured();
}

} // namespace

Scale::Scale(const wxWindow*) : Scale(DotsPerInch())
{
}

void Scale::OnChange(wxWindow* window,
                     const std::function<void(const Scale& now, const Scale& was)>& changed)
{
    GtkSettings* settings = gtk_settings_get_default();
    gulong handler = g_signal_connect_data(
        settings, "notify::gtk-xft-dpi", G_CALLBACK(FontResolutionChanged),
        new Watch{changed, DotsPerInch()},
        [](gpointer data, GClosure*) { delete static_cast<Watch*>(data); }, GConnectFlags(0));
    window->Bind(wxEVT_DESTROY, [window, settings, handler](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window)
            g_signal_handler_disconnect(settings, handler);
        event.Skip();
    });
}

void Scale::WhenMeasured(wxWindow* window, const std::function<void()>& measured)
{
    // GTK takes the new text size into its styles in the layout phase of
    // the next frame; the call comes after that frame's paint.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(window->GetHandle());
    if (!clock)
    {
        window->CallAfter(measured);
        return;
    }
    wxWeakRef<wxWindow> alive(window);
    AfterFrame* after = new AfterFrame{[alive, measured] {
                                           if (alive)
                                               alive->CallAfter(measured);
                                       },
                                       clock, 0};
    after->handler = g_signal_connect_data(
        clock, "after-paint", G_CALLBACK(FrameDrawn), after,
        [](gpointer data, GClosure*) { delete static_cast<AfterFrame*>(data); }, GConnectFlags(0));
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
}

void Scale::Remeasure(wxListCtrl* list)
{
    // The rows' height is measured again when the small images change.
    list->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    const int headerHeight = HeaderHeight();
    if (wxWindow* header = GenericList::HeaderWindow(list))
        header->SetMinSize(wxSize(header->GetMinSize().x, headerHeight));
    list->Layout();
    list->Refresh();
}
