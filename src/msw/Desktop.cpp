// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Windows: the toolkit as it starts, the clipboard read at once, the icon
// from the resources.

#include "Desktop.h"

#include <wx/clipbrd.h>
#include <wx/icon.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace Desktop
{

bool StartToolkit(const std::function<bool()>& start)
{
    return start();
}

// Without wx's clipboard (the build's own wxMSW) the native control pastes
// by itself and no paste event comes here.
void Paste(wxTextCtrl* field)
{
#if wxUSE_CLIPBOARD
    wxTextDataObject text;
    wxClipboardLocker lock;
    if (!!lock && wxTheClipboard->GetData(text))
        field->WriteText(text.GetText());
#else
    wxUnusedVar(field);
#endif
}

wxIcon ProgramIcon()
{
    return wxIcon("VODOVIVARER", wxBITMAP_TYPE_ICO_RESOURCE, -1, -1);
}

// The window's size is its outer size: the frame is the system's.
void KeepOuterSize(wxTopLevelWindow*)
{
}

void SetOuterSize(wxTopLevelWindow* window, const wxRect& rect)
{
    window->SetSize(rect);
}

} // namespace Desktop
