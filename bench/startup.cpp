// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Start-up and peak memory: from exec of each program to its main window
// being mapped on the X server, watched through X events, then the peak
// resident set (VmHWM) once shown. Programs are run in turn, run by run,
// so each ratio compares a pair measured side by side, and each run starts
// with another of them.
//
//   startup RUNS PROGRAM [FLOOR...]
//   startup --once PROGRAM     one cold start, printed as "MS PEAK_KIB"

#include "close_request.h"
#include "proc_status.h"
#include "stats.h"

#include <X11/Xlib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

struct Sample
{
    double milliseconds;
    double peakKiB;
};

std::string Name(const char* path)
{
    std::string name = path;
    return name.substr(name.find_last_of('/') + 1);
}

Sample Measure(Display* display, const char* program)
{
    Window root = DefaultRootWindow(display);
    XSync(display, True);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window shown = None;
    while (shown == None)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
            shown = event.xmap.window;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    double peak = StatusKiB("VmHWM:", std::to_string(pid));
    SendCloseRequest(display, shown);
    int status = 0;
    waitpid(pid, &status, 0);
    return {ms, peak};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: startup RUNS PROGRAM [FLOOR...] | --once PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "startup: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    if (std::strcmp(argv[1], "--once") == 0)
    {
        Sample once = Measure(display, argv[2]);
        std::printf("%.3f %.0f\n", once.milliseconds, once.peakKiB);
        XCloseDisplay(display);
        return 0;
    }
    int runs = std::atoi(argv[1]);
    int programs = argc - 2;

    // Each program once, unmeasured: the file cache is warm, and the first
    // GTK 3 program with GL has cached its GL visuals on the display, as on
    // a GTK desktop, whatever ran there before.
    for (int p = 0; p < programs; ++p)
        Measure(display, argv[2 + p]);
    std::vector<std::vector<Sample>> samples(programs);
    // Each run starts with the next program in turn: whichever starts first
    // after a pause pays for waking the system, and no program should
    // always be that one.
    for (int p = 0; p < programs; ++p)
        samples[p].resize(runs);
    for (int run = 0; run < runs; ++run)
        for (int k = 0; k < programs; ++k)
        {
            int p = (run + k) % programs;
            samples[p][run] = Measure(display, argv[2 + p]);
        }

    std::printf("Start-up, exec to main window mapped:\n");
    for (int p = 0; p < programs; ++p)
    {
        std::vector<double> ms;
        for (const Sample& s : samples[p])
            ms.push_back(s.milliseconds);
        PrintStats(Name(argv[2 + p]).c_str(), ms, "ms");
    }
    for (int p = 1; p < programs; ++p)
    {
        std::vector<double> ratio;
        for (int run = 0; run < runs; ++run)
            ratio.push_back(samples[0][run].milliseconds / samples[p][run].milliseconds);
        PrintStats(("ratio to " + Name(argv[2 + p])).c_str(), ratio, "x");
    }
    std::printf("Peak memory (VmHWM) once the window is shown:\n");
    for (int p = 0; p < programs; ++p)
    {
        std::vector<double> kib;
        for (const Sample& s : samples[p])
            kib.push_back(s.peakKiB / 1024);
        PrintStats(Name(argv[2 + p]).c_str(), kib, "MiB");
    }
    for (int p = 1; p < programs; ++p)
    {
        std::vector<double> extra;
        for (int run = 0; run < runs; ++run)
            extra.push_back((samples[0][run].peakKiB - samples[p][run].peakKiB) / 1024);
        PrintStats(("more than " + Name(argv[2 + p])).c_str(), extra, "MiB");
    }
    XCloseDisplay(display);
    return 0;
}
