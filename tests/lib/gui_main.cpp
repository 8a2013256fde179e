// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Starts the toolkit once for all GUI tests, records asserts instead of
// showing their modal box, and offers the wait helpers.

#include "gui_support.h"

#include "Desktop.h"
#include "locale_switch.h"

#include <wx/evtloop.h>

#include <cstdlib>

namespace
{

// Starts the toolkit as the program does.
class TestApp : public wxApp
{
public:
    bool Initialize(int& count, wxChar** values) override
    {
        return Desktop::StartToolkit([&] { return wxApp::Initialize(count, values); });
    }
    bool OnInit() override { return true; }
};

void RecordAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    RaisedAsserts().push_back(wxString::Format("%s:%d %s: %s %s", file, line, func, cond, msg)
                                  .ToStdString());
}

// Set once every test has run. A process that the code under test ends
// before then, with status 0 say, must not pass for a clean run.
bool testsRan = false;

void EndedEarly()
{
    if (testsRan)
        return;
    std::fputs("FAIL: the process ended before its tests had all run\n", stderr);
    std::_Exit(1);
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
    while (!done())
    {
        if (watch.Time() > milliseconds)
            return false;
        wxTheApp->Yield(true);
        if (!wxTheApp->Pending())
            wxMilliSleep(2);
    }
    return true;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
}

void ClickOn(wxWindow* window, int x)
{
    wxSize size = window->GetSize();
    ClickAt(window->GetScreenPosition() + wxPoint(x < 0 ? size.x / 2 : x, size.y / 2));
}

double ExpectedScale()
{
    wxString text;
    double scale = 1;
    if (wxGetEnv("BRIMFOLD_TEST_SCALE", &text))
        text.ToCDouble(&scale);
    return scale;
}

int Scaled(int pixels, double scale)
{
    return wxRound(pixels * scale);
}

int ScaleSlack(double scale)
{
    return scale == 1 ? 0 : 1;
}

void ExpectScaled(const wxRect& actual, const wxRect& layout, double scale, const char* what)
{
    const int slack = ScaleSlack(scale);
    EXPECT_NEAR(actual.x, Scaled(layout.x, scale), slack) << what;
    EXPECT_NEAR(actual.y, Scaled(layout.y, scale), slack) << what;
    EXPECT_NEAR(actual.width, Scaled(layout.width, scale), slack) << what;
    EXPECT_NEAR(actual.height, Scaled(layout.height, scale), slack) << what;
}

int WrappedLines(wxStaticText* text)
{
    int lines = 0;
    wxString rest = text->GetLabel();
    while (!rest.empty())
    {
        wxString line, word;
        while (!rest.empty())
        {
            word = rest.BeforeFirst(' ');
            wxString longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && text->GetTextExtent(longer).x > text->GetSize().x)
                break;
            line = longer;
            rest = rest.AfterFirst(' ');
        }
        ++lines;
    }
    return lines;
}

BrimfoldFrm* OpenFrame()
{
    BrimfoldFrm* frame = BrimfoldFrm::ShowMain();
    EXPECT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    Settle();
    return frame;
}

void FrameTest::SetUp()
{
    RaisedAsserts().clear();
    frame = OpenFrame();
}

void FrameTest::TearDown()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    WaitFor([] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(wxTopLevelWindows.empty());
    for (const std::string& raised : RaisedAsserts())
        ADD_FAILURE() << "toolkit assert: " << raised;
}

int main(int argc, char** argv)
{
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
    // The toolkit leaves the numbers in "C".
    if (!SwitchToCommaLocale())
        return 1;
    std::atexit(EndedEarly);
    int result;
    {
        // wxMSW dispatches nothing when yielding until a loop is active.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    testsRan = true;
    wxEntryCleanup();
    return result;
}
