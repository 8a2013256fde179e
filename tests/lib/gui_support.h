// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Helpers for tests that drive the real windows under X.

#ifndef BRIMFOLD_GUI_SUPPORT_H
#define BRIMFOLD_GUI_SUPPORT_H

#include "BrimfoldFrm.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

// The windows' outer sizes at 96 DPI: the tests' own numbers, never the
// program's constants, so a wrong constant cannot be its own expectation.
inline const wxSize FrameSize{389, 585};
inline const wxSize HelpSize{292, 187};

// Every toolkit assert the program raised since the last test began.
std::vector<std::string>& RaisedAsserts();

// Runs the event loop until `done` holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);

// Processes what is pending now, including idle-time deletions.
void Settle();

// Input as the user gives it, through the window system (one small unit
// per platform: platform_gtk.cpp, platform_msw.cpp).
void PressKey(int key, int modifiers = wxMOD_NONE); // wxMOD_CONTROL for Ctrl
void MoveTo(const wxPoint& screen);
void ClickAt(const wxPoint& screen);
// Turns the mouse wheel at a point: `notches` down, or up when negative.
void WheelAt(const wxPoint& screen, int notches);
// Puts text on the clipboard, as copying it in another program does.
void SetClipboardText(const wxString& text);
// A click `x` pixels into the window (its centre when -1), halfway down.
void ClickOn(wxWindow* window, int x = -1);

// Changes the scale while the window is open; 1 is 96 DPI. On GTK it is
// the desktop's text scaling, which the X settings manager that the test
// runs beside publishes (tests/tools/xsettings_run.sh); on Windows the DPI of the
// window's display, as moving it to another monitor changes it.
void ChangeScale(wxTopLevelWindow* window, double factor);
// Whether a window opened after ChangeScale opens at the new scale, as it
// does where the change is the desktop's.
bool NewWindowsOpenAtTheNewScale();

// The scale the test runs at, set from outside with the display's or the
// text's scaling (BRIMFOLD_TEST_SCALE; 1 by default), and a layout pixel at
// that scale: exact at 1, within rounding above.
double ExpectedScale();
int Scaled(int pixels, double scale = ExpectedScale());
int ScaleSlack(double scale = ExpectedScale());
void ExpectScaled(const wxRect& actual, const wxRect& layout, double scale, const char* what);

// The lines a static text needs when wrapped at its width, as GTK and
// Windows wrap it: word by word.
int WrappedLines(wxStaticText* text);

// Sends the window a close request as its close box does.
void SendCloseRequest(wxTopLevelWindow* window);

// The parent's controls in the order Tab walks them, as the window system
// holds that order now; empty on GTK while it has none of wxWidgets' and
// walks the controls by their places.
std::vector<wxWindow*> KeyboardOrder(wxWindow* parent);

// The pixels the screen shows in a rectangle of its own coordinates, as
// the window system holds them: what a user sees, not what a window holds.
wxImage ScreenPixels(const wxRect& screen);

// Whether the user can resize the window by its border.
bool IsUserResizable(wxTopLevelWindow* window);

// The program icon's size as the frame loads it: the 64 x 64 image on GTK;
// Windows loads an icon resource at its own standard icon size.
wxSize ProgramIconSize();

template <class T>
T* Find(wxWindow* parent, const char* name)
{
    return dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
}

// Opens the main frame as the program opens it, and waits until it is on
// screen.
BrimfoldFrm* OpenFrame();

// A test with the main frame open as the program opens it; fails on any
// toolkit assert and leaves no window behind.
class FrameTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    BrimfoldFrm* frame = nullptr;
};

#endif
