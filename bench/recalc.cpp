// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Keystroke to list, in process on the real frame. It measures:
// - from the amount field's text event to the end of the recalculation
//   pass, with what it queued and the repaint done;
// - the same keystroke with constant texts;
// - the 60 model texts of one situation alone;
// - the resident memory over 1,000 passes.

#include "BrimfoldFrm.h"
#include "proc_status.h"
#include "stats.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <chrono>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// What a pass does to the list, with texts that cost nothing to make.
void ConstantPass(wxListCtrl* list)
{
    list->DeleteAllItems();
    list->Freeze();
    for (int i = 0; i < 20; ++i)
    {
        list->InsertItem(0, "20");
        list->SetItem(0, 1, "43.47%");
        list->SetItem(0, 2, "1.30:1");
        list->SetItem(0, 3, "129.99");
    }
    list->Thaw();
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

const int Samples = 15;
const int PassesPerSample = 40;

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    BrimfoldFrm* frame = BrimfoldFrm::ShowMain();
    for (int i = 0; i < 50; ++i)
        wxTheApp->Yield(true);

    auto* amount = wxDynamicCast(wxWindow::FindWindowByName("Amount", frame), wxTextCtrl);
    auto* list = wxDynamicCast(wxWindow::FindWindowByName("listCtrl", frame), wxListCtrl);
    const char* radioNames[] = {"TurnRadio", "RiverRadio", "TurnOrRiverRadio"};
    Clock::time_point textEvent;
    amount->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        textEvent = Clock::now();
        event.Skip();
    });

    std::printf("Keystroke to list (20-row rebuild, repaint processed):\n");
    int keystroke = 0;
    for (const char* name : radioNames)
    {
        wxDynamicCast(wxWindow::FindWindowByName(name, frame), wxRadioButton)->SetValue(true);
        std::vector<double> pass, floor, ratio;
        for (int sample = 0; sample < Samples; ++sample)
        {
            double passTotal = 0, floorTotal = 0;
            for (int i = 0; i < PassesPerSample; ++i)
            {
                amount->SetValue(++keystroke % 2 ? "100" : "1000");
                // What the frame queued to run after the pass is part of it.
                wxTheApp->ProcessPendingEvents();
                list->Update();
                passTotal += MicrosecondsSince(textEvent);

                // The field's own change, which every keystroke makes, with no
                // text event and so no pass; as in the pass, the clock starts
                // once the field holds the new text.
                amount->ChangeValue("10");
                Clock::time_point start = Clock::now();
                ConstantPass(list);
                list->Update();
                floorTotal += MicrosecondsSince(start);
            }
            pass.push_back(passTotal / PassesPerSample);
            floor.push_back(floorTotal / PassesPerSample);
            ratio.push_back(passTotal / floorTotal);
        }
        PrintStats((std::string(name) + " pass").c_str(), pass, "us");
        PrintStats((std::string(name) + " constant-text floor").c_str(), floor, "us");
        PrintStats((std::string(name) + " ratio").c_str(), ratio, "x");
    }

    std::printf("The 60 model texts of one situation:\n");
    for (int situation = 0; situation < 3; ++situation)
    {
        std::vector<double> texts;
        for (int sample = 0; sample < Samples; ++sample)
        {
            const int repeats = 2000;
            size_t length = 0;
            Clock::time_point start = Clock::now();
            for (int r = 0; r < repeats; ++r)
                for (const podsData& record : frame->OutsTable)
                {
                    if (situation == 0)
                        length += (record.ReturnPrecTurn() + record.ReturnOddsTurn() +
                                   record.ReturnPodSizeTurn(100.0f)).length();
                    else if (situation == 1)
                        length += (record.ReturnPrecRiver() + record.ReturnOddsRiver() +
                                   record.ReturnPodSizeRiver(100.0f)).length();
                    else
                        length += (record.ReturnPrecTurnRiver() + record.ReturnOddsTurnRiver() +
                                   record.ReturnPodSizeTurnRiver(100.0f)).length();
                }
            texts.push_back(MicrosecondsSince(start) / repeats);
            if (length == 0)
                return 1;
        }
        PrintStats(radioNames[situation], texts, "us");
    }

    std::printf("Resident memory of the frame over 1,000 passes:\n");
    double hwmBefore = StatusKiB("VmHWM:"), rssBefore = StatusKiB("VmRSS:");
    for (int i = 0; i < 1000; ++i)
    {
        amount->SetValue(i % 2 ? "100" : "1000");
        wxTheApp->ProcessPendingEvents();
        list->Update();
    }
    wxTheApp->Yield(true);
    double hwmAfter = StatusKiB("VmHWM:"), rssAfter = StatusKiB("VmRSS:");
    std::printf("  peak (VmHWM) %.1f MiB before, %.1f MiB after; resident (VmRSS) %.1f MiB "
                "before, %.1f MiB after\n",
                hwmBefore / 1024, hwmAfter / 1024, rssBefore / 1024, rssAfter / 1024);

    frame->Destroy();
    wxTheApp->Yield(true);
    wxEntryCleanup();
    return 0;
}
