// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// What the program asks of the desktop around it where the platforms
// differ: how the toolkit starts, how the clipboard's text reaches the
// amount field, and where the program's icon comes from. Each port has
// its own file (src/gtk, src/msw).

#ifndef BRIMFOLD_DESKTOP_H
#define BRIMFOLD_DESKTOP_H

#include <functional>

class wxIcon;
class wxRect;
class wxTextCtrl;
class wxTopLevelWindow;

namespace Desktop
{

// Runs the toolkit's start (wxApp::Initialize), naming the program's
// windows to the desktop by the desktop entry's ID, without the OpenGL stack
// that GTK loads on X11 and the calculator never draws with. A GDK_GL the
// user set is theirs and stays; otherwise the environment is as it was once
// `start` returns, so programs started from this one get it unchanged.
bool StartToolkit(const std::function<bool()>& start);

// Puts the clipboard's text in place of the field's selection, unfiltered.
// On GTK the text is asked for without waiting: the windows go on taking
// keys, drawing and closing until the clipboard's owner answers, each
// paste gets its own answer, and a field gone by then gets nothing.
void Paste(wxTextCtrl* field);

// The program's icon, as the window's title bar and task bar show it.
wxIcon ProgramIcon();

// Holds a top-level window to the outer size it has now, its title bar
// within it, as the window manager's frame is on X11 and Windows. Where
// GTK draws the title bar itself (GNOME on Wayland), wx counts the shadows
// around it in the size; the window gets them on top once GTK has them.
void KeepOuterSize(wxTopLevelWindow* window);

// Gives a window held so its place and a new outer size.
void SetOuterSize(wxTopLevelWindow* window, const wxRect& rect);

} // namespace Desktop

#endif
