// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The calculator driven as a user drives it: keys typed through the X
// server into the amount field, clicks on the radio buttons, and every
// cell of the list read back.

#ifndef BRIMFOLD_CALCULATOR_SUPPORT_H
#define BRIMFOLD_CALCULATOR_SUPPORT_H

#include "expected.h"
#include "gui_support.h"

#include <wx/listctrl.h>

#include <array>
#include <functional>

class CalculatorTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        amount = Find<wxTextCtrl>(frame, "Amount");
        list = Find<wxListCtrl>(frame, "listCtrl");
        radios = {Find<wxRadioButton>(frame, "TurnRadio"), Find<wxRadioButton>(frame, "RiverRadio"),
                  Find<wxRadioButton>(frame, "TurnOrRiverRadio")};
        ASSERT_TRUE(amount && list && radios[0] && radios[1] && radios[2]);

        amount->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            keyUps += event.GetKeyCode() != WXK_SHIFT;
            event.Skip();
        });
        amount->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            ++textEvents;
            event.Skip();
        });
        list->Bind(wxEVT_LIST_INSERT_ITEM, [this](wxListEvent& event) {
            ++inserts;
            event.Skip();
        });
        for (wxRadioButton* radio : radios)
        {
            radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
                ++radioEvents;
                event.Skip();
            });
            radio->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
                ++radioClicks;
                event.Skip();
            });
        }
    }

    // A click into the field, then the caret to the end of its text.
    void FocusAmount()
    {
        if (amount->HasFocus())
            return;
        ClickOn(amount, 20);
        ASSERT_TRUE(WaitFor([this] { return amount->HasFocus(); }));
        amount->SetInsertionPointEnd();
    }

    // Clicks the button's indicator and waits for the toolkit to report it.
    // Windows reports no new choice when the chosen button is clicked
    // again; the click itself is waited for then.
    void Choose(Situation situation)
    {
        int before = radioEvents, clicksBefore = radioClicks;
        bool again = radios[situation]->GetValue();
        ClickOn(radios[situation], 9);
        ASSERT_TRUE(WaitFor([&] {
            return radioEvents > before || (again && radioClicks > clicksBefore);
        }));
        Settle();
    }

    void Press(int key)
    {
        FocusAmount();
        int before = keyUps;
        PressKey(key);
        ASSERT_TRUE(WaitFor([&] { return keyUps > before; })) << "key " << key;
        Settle();
    }

    void Type(const std::string& keys)
    {
        for (char key : keys)
            Press(key);
    }

    // Text copied elsewhere and pasted over the whole field by the
    // toolkit's own paste.
    void Paste(const wxString& text)
    {
        SetClipboardText(text);
        amount->SelectAll();
        amount->Paste();
        ASSERT_TRUE(WaitFor([&] { return amount->GetValue() == text; }))
            << '"' << text << "\" pasted, \"" << amount->GetValue().Left(40) << "\" in the field";
        Settle();
    }

    // The field's text replaced at once, with one text event, as a paste
    // does; for the many edits of a soak, where the clipboard would be the
    // X server's work.
    void Replace(const wxString& text)
    {
        amount->SetValue(text);
        Settle();
    }

    void Clear()
    {
        amount->ChangeValue("");
    }

    // With a bet of 100 in `situation` and a row selected, `act` must run
    // no pass: the rows and the user's selection stay as they were.
    void ExpectNoPass(Situation situation, const std::function<void()>& act)
    {
        Type("100");
        Choose(situation);
        list->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        int before = inserts;
        act();
        EXPECT_EQ(inserts, before);
        EXPECT_EQ(list->GetItemState(4, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
        EXPECT_EQ(Rows(), ExpectedRows(100, situation));
    }

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back({Cell(i, 0), Cell(i, 1), Cell(i, 2), Cell(i, 3)});
        return rows;
    }

    std::string Cell(int row, int column) const
    {
        return list->GetItemText(row, column).ToStdString();
    }

    wxTextCtrl* amount = nullptr;
    wxListCtrl* list = nullptr;
    std::array<wxRadioButton*, 3> radios{};
    int keyUps = 0, textEvents = 0, inserts = 0, radioEvents = 0, radioClicks = 0;
};

#endif
