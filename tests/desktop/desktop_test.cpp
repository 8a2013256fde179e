// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The calculator while the desktop around it misbehaves: a clipboard owner
// that answers late or never, the accessibility bus gone, the X settings
// manager gone mid-change. Each misbehaviour is a real program of the
// test's own (tests/tools/clipboard_owner.cpp, the desktop's own daemons); each
// case runs in a process of its own, as a hung request outlives its test.

#include "calculator_support.h"

#include "Scale.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gio/gio.h>
#include <wx/ffile.h>
#include <wx/weakref.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// A program of the test's own, run until the test ends; its first line of
// output, once it has printed it.
class Helper
{
public:
    explicit Helper(std::vector<std::string> args)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        output = fdopen(out[0], "r");
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (output)
            fclose(output);
    }
    // Blocks: for helpers that print at once.
    std::string FirstLine()
    {
        char line[256] = "";
        if (!output || !fgets(line, sizeof line, output))
            return "";
        return std::string(line).substr(0, std::string(line).find('\n'));
    }
    // Runs the event loop until the helper ends; its exit status.
    int Wait(int milliseconds)
    {
        int status = -1;
        WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, milliseconds);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    FILE* output = nullptr;
};

std::string FromEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Another program owns the clipboard, as after a copy there.
Helper Owner(std::vector<std::string> how)
{
    how.insert(how.begin(), FromEnv("BRIMFOLD_CLIPBOARD_OWNER"));
    return Helper(how);
}

// The process that owns `name` on the bus.
pid_t OwnerOf(GDBusConnection* bus, const char* name)
{
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    guint32 pid = 0;
    if (reply)
    {
        g_variant_get(reply, "(u)", &pid);
        g_variant_unref(reply);
    }
    return static_cast<pid_t>(pid);
}

// The accessibility bus's launcher, its bus and its registry, which live
// apart from the session bus that started them.
std::vector<pid_t> AccessibilityDaemons()
{
    std::vector<pid_t> found;
    GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!session)
        return found;
    found.push_back(OwnerOf(session, "org.a11y.Bus"));
    GVariant* reply = g_dbus_connection_call_sync(
        session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
        G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (reply)
    {
        const gchar* address = nullptr;
        g_variant_get(reply, "(&s)", &address);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (bus)
        {
            found.push_back(OwnerOf(bus, "org.a11y.atspi.Registry"));
            found.push_back(OwnerOf(bus, "org.freedesktop.DBus"));
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_variant_unref(reply);
    }
    g_object_unref(session);
    return found;
}

} // namespace

class DesktopTest : public CalculatorTest
{
protected:
    // Ctrl+V in the field over its whole text, as a user pastes.
    void PressPaste()
    {
        FocusAmount();
        amount->SelectAll();
        PressKey('v', wxMOD_CONTROL);
    }

    // Keys sent at once, not waited for one by one.
    void SendKeys(const std::string& keys)
    {
        for (char key : keys)
            PressKey(key);
    }

    // How long a hung owner may take the loop from the program at most. A
    // paste that waited for the owner would hold it for GTK's selection
    // timeout of 30 s; a loaded machine's slow moment takes a second or two.
    static constexpr int NotHeldUp = 5000;

    // Whether `done` holds in time, counting the time a handler held the
    // loop up: WaitFor alone would see it done once the handler returned.
    static bool Within(int milliseconds, const std::function<bool()>& done)
    {
        wxStopWatch watch;
        return WaitFor(done, milliseconds) && watch.Time() <= milliseconds;
    }

    bool FrameClosed(int milliseconds)
    {
        wxWeakRef<wxFrame> open(frame);
        SendCloseRequest(frame);
        return Within(milliseconds, [&] { return !open; });
    }
};

TEST_F(DesktopTest, AHungClipboardOwnerLeavesTheFieldTakingKeys)
{
    Helper owner = Owner({"never"});
    ASSERT_EQ(owner.FirstLine(), "owned");
    Choose(River);
    PressPaste();
    SendKeys("100");
    EXPECT_TRUE(Within(NotHeldUp, [&] { return list->GetItemCount() == 20; }))
        << "\"" << amount->GetValue() << "\" in the field";
    EXPECT_EQ(amount->GetValue(), "100");
    EXPECT_EQ(Rows(), ExpectedRows(100, River));
}

TEST_F(DesktopTest, AHungClipboardOwnerLetsTheWindowClose)
{
    Helper owner = Owner({"never"});
    ASSERT_EQ(owner.FirstLine(), "owned");
    PressPaste();
    EXPECT_TRUE(FrameClosed(NotHeldUp)); // the request comes while the paste waits
}

// The text goes in whole, unfiltered, whenever it comes; the pass judges it.
TEST_F(DesktopTest, AnOwnersTextGoesInWholeWhenItComes)
{
    const std::vector<std::vector<std::string>> owners = {{"now", "100 "}, {"after", "2", "100 "}};
    for (const auto& how : owners)
    {
        SCOPED_TRACE(how[0]);
        Clear();
        Type("5");
        Helper owner = Owner(how);
        ASSERT_EQ(owner.FirstLine(), "owned");
        PressPaste();
        EXPECT_TRUE(WaitFor([&] { return amount->GetValue() == "100 "; }, 4000))
            << "\"" << amount->GetValue() << "\" in the field";
        Settle();
        EXPECT_EQ(list->GetItemCount(), 0);
    }
}

// Each Ctrl+V asks on its own, as a GTK entry does: two pressed while the
// owner is busy both go in, in turn.
TEST_F(DesktopTest, TwoPastesWhileTheOwnerIsBusyBothGoIn)
{
    Helper owner = Owner({"after", "2", "100"});
    ASSERT_EQ(owner.FirstLine(), "owned");
    PressPaste();
    PressKey('v', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return amount->GetValue() == "100100"; }, 5000))
        << "\"" << amount->GetValue() << "\" in the field";
    Settle();
    EXPECT_EQ(amount->GetValue(), "100100");
}

// The answer reaches the program after the window has closed, and goes
// nowhere: not into the field of a window opened since.
TEST_F(DesktopTest, ALateAnswerAfterTheWindowClosedChangesNothing)
{
    Helper owner = Owner({"after", "2", "100"});
    ASSERT_EQ(owner.FirstLine(), "owned");
    PressPaste();
    Settle();
    ASSERT_TRUE(FrameClosed(1000));
    frame = OpenFrame();

    int answers = 0;
    GdkFilterFunc watch = [](GdkXEvent* event, GdkEvent*, gpointer count) {
        if (static_cast<XEvent*>(event)->type == SelectionNotify)
            ++*static_cast<int*>(count);
        return GDK_FILTER_CONTINUE;
    };
    gdk_window_add_filter(nullptr, watch, &answers);
    EXPECT_EQ(owner.FirstLine(), "answered"); // within the owner's two seconds
    EXPECT_TRUE(WaitFor([&] { return answers > 0; })) << "the answer never came";
    gdk_window_remove_filter(nullptr, watch, &answers);
    Settle();
    EXPECT_EQ(Find<wxTextCtrl>(frame, "Amount")->GetValue(), "");
}

// Run under a D-Bus session of the test's own (dbus-run-session), whose
// accessibility bus and registry the program found at start.
TEST_F(DesktopTest, KeysLandAndTheWindowClosesAfterTheAccessibilityBusDies)
{
    Type("100");
    Choose(River);
    // A screen reader reads the list first.
    Helper reader({FromEnv("BRIMFOLD_ATSPI_READ"), std::to_string(getpid())});
    ASSERT_EQ(reader.Wait(30000), 0) << "no AT-SPI reader could read the list";

    const std::vector<pid_t> daemons = AccessibilityDaemons();
    ASSERT_EQ(daemons.size(), 3u) << "no accessibility bus: run under dbus-run-session";
    for (pid_t pid : daemons)
    {
        ASSERT_GT(pid, 0);
        ASSERT_NE(pid, getpid());
        kill(pid, SIGKILL);
    }

    FocusAmount();
    amount->SelectAll();
    Type("50");
    EXPECT_EQ(Rows(), ExpectedRows(50, River));
    EXPECT_TRUE(FrameClosed(5000));
}

// Run beside an X settings manager (tests/tools/xsettings_run.sh), which dies
// just after it published a new text scale.
TEST_F(DesktopTest, TheWindowStaysWholeWhenTheSettingsManagerDiesMidChange)
{
    Type("100");
    Choose(River);
    const std::vector<Row> before = Rows();
    const std::string settings = FromEnv("BRIMFOLD_XSETTINGS");
    const pid_t manager = std::atoi(FromEnv("BRIMFOLD_XSETTINGSD").c_str());
    ASSERT_TRUE(!settings.empty() && manager > 0) << "run under tests/tools/xsettings_run.sh";
    wxFFile(settings, "w").Write(wxString::Format("Xft/DPI %d\n", 3 * 96 * 1024 / 2));
    kill(manager, SIGHUP);
    wxMilliSleep(50); // the manager dies mid-change: it may have published, or not
    kill(manager, SIGKILL);

    // Once the server has let the manager's selection go, whatever it
    // published reaches the program before a round trip's answer; GTK then
    // takes what it got.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Atom selection = XInternAtom(display, "_XSETTINGS_S0", False);
    ASSERT_TRUE(WaitFor([&] { return XGetSelectionOwner(display, selection) == None; }));
    Settle();

    // Whatever scale GTK kept, the window is laid out for it.
    bool measured = false;
    Scale::WhenMeasured(frame, [&measured] { measured = true; });
    frame->Refresh();
    ASSERT_TRUE(WaitFor([&] { return measured; }));
    Settle();
    const double scale = Scale(frame).Factor();
    SCOPED_TRACE(scale);
    EXPECT_NEAR(frame->GetSize().x, Scaled(FrameSize.x, scale), ScaleSlack(scale));
    EXPECT_NEAR(frame->GetSize().y, Scaled(FrameSize.y, scale), ScaleSlack(scale));
    EXPECT_NEAR(list->GetPosition().y, Scaled(169, scale), ScaleSlack(scale));
    for (wxRadioButton* radio : radios)
    {
        radio->InvalidateBestSize();
        EXPECT_GE(radio->GetSize().x, radio->GetBestSize().x) << radio->GetLabel();
    }
    EXPECT_EQ(amount->GetValue(), "100");
    EXPECT_EQ(Rows(), before);
}
