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

// Every toolkit assert the program raised since the last test began.
std::vector<std::string>& RaisedAsserts();

// Runs the event loop until `done` holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);

// Processes what is pending now, including idle-time deletions.
void Settle();

// Input through the X server's XTest extension, as wxUIActionSimulator
// sends it but without its fixed pause after every key.
void PressKey(int key);
void MoveTo(const wxPoint& screen);
void ClickAt(const wxPoint& screen);
// A click `x` pixels into the window (its centre when -1), halfway down.
void ClickOn(wxWindow* window, int x = -1);

// Sends the window a close request as a window manager does.
void SendCloseRequest(wxTopLevelWindow* window);

template <class T>
T* Find(wxWindow* parent, const char* name)
{
    return dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
}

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
