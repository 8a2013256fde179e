// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Opening the help dialog through the Help command and closing it every
// way a user or the program can.

#ifndef BRIMFOLD_HELP_SUPPORT_H
#define BRIMFOLD_HELP_SUPPORT_H

#include "HelpDlg.h"
#include "gui_support.h"

enum Way
{
    CloseButton,
    EscapeKey,
    WindowSystemClose,
    ProgramClose,
    Ways
};

inline const char* const WayNames[] = {"Close button", "Escape", "window system close",
                                "program close"};

inline HelpDlg* OpenHelp()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<HelpDlg*>(window))
            return dialog;
    return nullptr;
}

inline size_t HelpDialogs()
{
    size_t count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        count += dynamic_cast<HelpDlg*>(window) != nullptr;
    return count;
}

// With no window manager the keyboard focus follows the pointer: moves it
// over the dialog and waits until the focus is inside, as a window manager
// would give the modal dialog the focus.
inline bool FocusDialog(HelpDlg* dialog)
{
    MoveTo(dialog->GetScreenPosition() + wxPoint(20, 100));
    return WaitFor([&] {
        return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == dialog;
    });
}

// Runs the Help command of `frame`; `whileOpen` runs inside its modal
// loop once the dialog is on screen and must close it. False when the
// command did not return within the time allowed.
inline bool RunHelp(BrimfoldFrm* frame, const std::function<void(HelpDlg*)>& whileOpen)
{
    bool ran = false, timedOut = false;
    wxTimer failsafe;
    failsafe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timedOut = true;
        if (HelpDlg* dialog = OpenHelp())
            dialog->EndModal(0);
    });
    failsafe.StartOnce(15000);
    // The command opens the dialog once it has returned; what is queued
    // after it runs inside the dialog's modal loop.
    frame->ProcessCommand(1006);
    bool queued = true;
    frame->CallAfter([&] {
        queued = false;
        HelpDlg* dialog = nullptr;
        if (WaitFor([&] { return (dialog = OpenHelp()) && dialog->IsShownOnScreen(); }))
        {
            ran = true;
            whileOpen(dialog);
        }
    });
    WaitFor([&] { return !queued && !OpenHelp(); }, 20000);
    failsafe.Stop();
    Settle();
    EXPECT_TRUE(ran) << "the dialog never showed";
    return !timedOut;
}

inline void CloseBy(Way way, HelpDlg* dialog)
{
    switch (way)
    {
    case CloseButton:
        ClickOn(dialog->FindWindow(wxID_OK));
        break;
    case EscapeKey:
        FocusDialog(dialog);
        PressKey(WXK_ESCAPE);
        break;
    case WindowSystemClose:
        SendCloseRequest(dialog);
        break;
    case ProgramClose:
        // Handled at idle time, where a dialog destroying itself on
        // close would be freed before its owner frees it again.
        dialog->CallAfter([dialog] { dialog->Close(); });
        break;
    case Ways:
        break;
    }
}

class HelpTest : public FrameTest
{
protected:
    bool RunHelp(const std::function<void(HelpDlg*)>& whileOpen)
    {
        return ::RunHelp(frame, whileOpen);
    }

    void CloseBy(Way way, HelpDlg* dialog)
    {
        ::CloseBy(way, dialog);
    }
};

#endif
