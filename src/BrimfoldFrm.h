// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The main frame: the calculator panel, the menus and the table of outs.

#ifndef BRIMFOLD_FRM_H
#define BRIMFOLD_FRM_H

#include "data.h"

#include <wx/frame.h>

class PixelLayout;
class Scale;
class wxClipboardTextEvent;
class wxHyperlinkCtrl;
class wxListCtrl;
class wxListEvent;
class wxMenuBar;
class wxPanel;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class BrimfoldFrm : public wxFrame
{
public:
    BrimfoldFrm(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos, const wxSize& size, long style);

    // Makes the main frame and shows it, as the program starts: the tests
    // open it the same way.
    static BrimfoldFrm* ShowMain();

    // The frame's outer size in the layout's pixels, at 96 DPI and the
    // default text size.
    static inline const wxSize LayoutSize{389, 585};

    static const int dataCount = 20;

private:
    void CreateGUIControls();
    void CreatePanel();
    void CreateFurniture();
    void FillOutsTable();
    void SetUpAccessibility();
    void LayOut(const Scale& px, const Scale& was);
    void FitRadios(const Scale& px);
    void FitColumns(const Scale& px);
    void FitToText(const Scale& px);

    void OnClose(wxCloseEvent& event);
    void Mnuexit1004Click(wxCommandEvent& event);
    void Mnuhelp1006Click(wxCommandEvent& event);
    void ShowHelp();
    void AmountUpdated(wxCommandEvent& event);
    void AmountPasted(wxClipboardTextEvent& event);
    void TurnRadioClick(wxCommandEvent& event);
    void RiverRadioClick(wxCommandEvent& event);
    void TurnOrRiverRadioClick(wxCommandEvent& event);

    void RadioChosen(wxRadioButton* radio);
    void Calculate();
    void SetFigure(int column, const wxString& text);

    void InputChanging(wxCommandEvent& event);
    void AfterPass();
    void ListRowFocused(wxListEvent& event);
    void AccessKeyPressed(wxKeyEvent& event);

    wxMenuBar* MainMenuBar;
    wxStatusBar* MainStatusBar;
    wxStaticText* Info;
    wxHyperlinkCtrl* Quillmark;
    wxListCtrl* OddsList;
    wxTextCtrl* Amount;
    wxRadioButton* TurnRadio;
    wxRadioButton* RiverRadio;
    wxRadioButton* TurnOrRiverRadio;
    wxStaticBox* ResultBox;
    wxStaticBox* RadioGroupBox;
    wxStaticBox* BetAmountBox;
    wxPanel* MainPanel;

public:
    podsData OutsTable[dataCount];

private:
    // The button whose selection last ran a pass: wxGTK sends the radio
    // event again when the selected button is clicked.
    wxRadioButton* ChosenRadio = nullptr;
    // The row the keyboard was on in the list, kept across the passes that
    // rebuild it, so a keyboard user stays on the same outs.
    long KeyboardRow = -1;
    // How many times the window was laid out again at a new scale.
    int Layouts = 0;
    // A help dialog is queued or open.
    bool HelpOpen = false;

    // The panel and its controls' places.
    static const PixelLayout Placement;

    enum
    {
        ID_MAINPANEL = 1001,
        ID_MAINSTATUSBAR = 1002,
        ID_MNU_EXIT_1004 = 1004,
        ID_MNU_HELP_1006 = 1006,
        ID_BETAMOUNTBOX = 1004,
        ID_RADIOGROUPBOX = 1005,
        ID_RESULTBOX = 1006,
        ID_TURNORRIVERRADIO = 1007,
        ID_RIVERRADIO = 1008,
        ID_TURNRADIO = 1009,
        ID_AMOUNT = 1010,
        ID_ODDSLIST = 1011,
        ID_QUILLMARK = 1012,
        ID_INFO = 1013,
    };

    wxDECLARE_EVENT_TABLE();
};

#endif
