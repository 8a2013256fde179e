// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Input and window facts on Windows: keys and clicks through SendInput, as
// the keyboard and mouse drivers give them, close requests as the close
// box sends them.

#include "gui_support.h"

#include <wx/msw/wrapwin.h>

#include <cstring>
#include <map>
#include <string>

namespace
{

void Send(INPUT input)
{
    ::SendInput(1, &input, sizeof input);
}

void SendKey(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    switch (vk)
    {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    }
    Send(input);
}

void SendButton(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    Send(input);
}

// The virtual key and whether Shift is needed, as the keyboard layout has it.
WORD VirtualKeyOf(int key, bool* shifted)
{
    *shifted = false;
    switch (key)
    {
    case WXK_BACK:
        return VK_BACK;
    case WXK_RETURN:
        return VK_RETURN;
    case WXK_ESCAPE:
        return VK_ESCAPE;
    case WXK_TAB:
        return VK_TAB;
    case WXK_UP:
        return VK_UP;
    case WXK_DOWN:
        return VK_DOWN;
    case WXK_LEFT:
        return VK_LEFT;
    case WXK_RIGHT:
        return VK_RIGHT;
    case WXK_END:
        return VK_END;
    default:
        SHORT scan = ::VkKeyScanW(static_cast<WCHAR>(key));
        *shifted = (scan >> 8) & 1;
        return static_cast<WORD>(scan & 0xff);
    }
}

} // namespace

void PressKey(int key, int modifiers)
{
    bool shifted;
    WORD vk = VirtualKeyOf(key, &shifted);
    const bool controlled = modifiers & wxMOD_CONTROL;
    if (controlled)
        SendKey(VK_CONTROL, false);
    if (shifted)
        SendKey(VK_SHIFT, false);
    SendKey(vk, false);
    SendKey(vk, true);
    if (shifted)
        SendKey(VK_SHIFT, true);
    if (controlled)
        SendKey(VK_CONTROL, true);
}

void MoveTo(const wxPoint& screen)
{
    ::SetCursorPos(screen.x, screen.y);
}

void ClickAt(const wxPoint& screen)
{
    MoveTo(screen);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_LEFTUP);
}

void WheelAt(const wxPoint& screen, int notches)
{
    MoveTo(screen);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(-notches * WHEEL_DELTA);
    Send(input);
}

void SendCloseRequest(wxTopLevelWindow* window)
{
    ::PostMessageW(window->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

wxImage ScreenPixels(const wxRect& screen)
{
    wxBitmap shot(screen.GetSize());
    wxMemoryDC copy(shot);
    wxScreenDC display;
    copy.Blit(0, 0, screen.width, screen.height, &display, screen.x, screen.y);
    copy.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

bool IsUserResizable(wxTopLevelWindow* window)
{
    return (::GetWindowLongPtrW(window->GetHWND(), GWL_STYLE) & WS_THICKFRAME) != 0;
}

wxSize ProgramIconSize()
{
    return wxSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
}

void ChangeScale(wxTopLevelWindow* window, double factor)
{
    // What Windows sends a per-monitor aware window moved to a monitor of
    // another DPI, with the rectangle it suggests.
    const int dpi = wxRound(factor * USER_DEFAULT_SCREEN_DPI);
    HWND hwnd = window->GetHWND();
    if (::AreDpiAwarenessContextsEqual(::GetWindowDpiAwarenessContext(hwnd),
                                       DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
    {
        RECT suggested;
        ::GetWindowRect(hwnd, &suggested);
        ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        return;
    }
    // Wine 8 makes a per-monitor v2 program per-monitor v1 aware, and wx
    // acts on WM_DPICHANGED for v2 only: do what it does after that check.
    static std::map<HWND, wxSize> current;
    auto known = current.emplace(hwnd, window->GetDPI()).first;
    window->MSWUpdateOnDPIChange(known->second, wxSize(dpi, dpi));
    known->second = wxSize(dpi, dpi);
}

void SetClipboardText(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(::GlobalLock(memory), wide.c_str(), bytes);
    ::GlobalUnlock(memory);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, memory); // the clipboard owns it now
    ::CloseClipboard();
}

bool NewWindowsOpenAtTheNewScale()
{
    // The change is one window's monitor; a new window opens on the first.
    return false;
}

std::vector<wxWindow*> KeyboardOrder(wxWindow* parent)
{
    // wxWidgets walks its own list of the children here.
    std::vector<wxWindow*> order;
    for (wxWindow* child : parent->GetChildren())
        if (child->CanAcceptFocusFromKeyboard())
            order.push_back(child);
    return order;
}
