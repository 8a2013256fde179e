// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Starts the toolkit once for all GUI tests, records asserts instead of
// showing their modal box, and offers the wait helpers.

#include "gui_support.h"

#include "close_request.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>

#include <clocale>

namespace
{

// Runs the GUI tests against a live X display. main starts the toolkit and routes its asserts to
// RecordAssert; each FrameTest then opens a frame in SetUp and destroys it in TearDown. The input
// helpers fake keys and clicks through the XTest extension, so input comes by way of the X server
// and is still unhandled when they return. A test follows them with WaitFor or Settle, which
// process events. Asserts gather in one shared list that SetUp empties and TearDown turns into
// failures.
class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

void RecordAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    RaisedAsserts().push_back(wxString::Format("%s:%d %s: %s %s", file, line, func, cond, msg)
                                  .ToStdString());
}

} // namespace

std::vector<std::string>& RaisedAsserts()
{
    static std::vector<std::string> raised;
    return raised;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    wxStopWatch watch;
    // The condition is tested before the clock, so one that already holds returns true without
    // processing an event.
    while (!done())
    {
        if (watch.Time() > milliseconds)
            return false;
        wxTheApp->Yield(true);
        // Sleep only when nothing is queued, which keeps the wait from spinning yet never delays
        // waiting events.
        if (!wxTheApp->Pending())
            wxMilliSleep(2);
    }
    return true;
}

void Settle()
{
    // Idle handling can queue further events, and those can need idle time again, hence several
    // rounds.
    for (int i = 0; i < 3; ++i)
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
}

static Display* XDisplay()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

static KeySym KeySymOf(int key)
{
    switch (key)
    {
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_RETURN:
        return XK_Return;
    case WXK_ESCAPE:
        return XK_Escape;
    case WXK_TAB:
        return XK_Tab;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_END:
        return XK_End;
    default:
        return static_cast<KeySym>(key); // Latin-1 keysyms are the characters
    }
}

void PressKey(int key)
{
    Display* display = XDisplay();
    KeySym sym = KeySymOf(key);
    KeyCode code = XKeysymToKeycode(display, sym);
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    // Compares with the symbol the key gives without Shift: where one key holds e and E, 'E'
    // differs and needs Shift held, while 'e' does not.
    bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym;
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    // Wait for the server, so the events are queued here before we go on.
    XSync(display, False);
}

void MoveTo(const wxPoint& screen)
{
    XTestFakeMotionEvent(XDisplay(), -1, screen.x, screen.y, CurrentTime);
    XSync(XDisplay(), False);
}

void ClickAt(const wxPoint& screen)
{
    MoveTo(screen);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XSync(XDisplay(), False);
}

void ClickOn(wxWindow* window, int x)
{
    wxSize size = window->GetSize();
    // A negative x means the middle; ClickOn(river, 9) clicks 9 pixels from the left edge at half
    // the height.
    ClickAt(window->GetScreenPosition() + wxPoint(x < 0 ? size.x / 2 : x, size.y / 2));
}

void SendCloseRequest(wxTopLevelWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    SendCloseRequest(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow));
}

void FrameTest::SetUp()
{
    RaisedAsserts().clear();
    frame = new BrimfoldFrm(nullptr, 1, "Brimfold", wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
    wxTheApp->SetTopWindow(frame);
    frame->Show(true);
    ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    Settle();
}

void FrameTest::TearDown()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    // Destroy only schedules a top-level window for deletion, so events must run before the list
    // empties.
    WaitFor([] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(wxTopLevelWindows.empty());
    // Read after the windows are gone, so asserts raised while destroying them count too.
    for (const std::string& raised : RaisedAsserts())
        ADD_FAILURE() << "toolkit assert: " << raised;
}

int main(int argc, char** argv)
{
    // Goes first, as it removes the test flags from argv before the toolkit reads it.
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "cannot start the toolkit: is DISPLAY set?\n");
        return 1;
    }
    wxSetAssertHandler(RecordAssert);
    // Log messages would open a modal box at idle time and stall the run.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // The toolkit leaves the numbers in "C"; switch to the environment's
    // locale for real, as any library in the process could.
    const char* wanted = std::getenv("LC_ALL");
    // Only the first five characters count, so de_DE.UTF-8 matches.
    if (wanted && std::strncmp(wanted, "de_DE", 5) == 0)
    {
        if (!std::setlocale(LC_ALL, "") || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        {
            std::fprintf(stderr, "locale %s is not installed\n", wanted);
            return 1;
        }
    }
    // The result is kept so that the toolkit is shut down before the exit code is returned.
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
