// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "BrimfoldFrm.h"

#include "Accessibility.h"
#include "Desktop.h"
#include "HelpDlg.h"
#include "Scale.h"
#include "config.h"

#include <wx/hyperlink.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <iterator>

namespace
{

// The pixel layout was drawn for an 8-point font; GTK's default is larger.
const int LayoutPointSize = 8;

// The layout at 96 DPI and the default text size, in pixels; it grows by
// the display's scale.
const wxSize FrameSize(389, 585);
const wxRect PanelRect(0, 0, 381, 532);
const wxRect BetAmountRect(163, 69, 117, 51);
const wxRect RadioGroupRect(12, 22, 102, 106);
const wxRect ResultRect(10, 141, 362, 372);
const wxRect TurnOrRiverRect(20, 93, 83, 22);
const wxRect RiverRect(21, 65, 83, 22);
const wxRect TurnRect(22, 35, 83, 22);
const wxRect AmountRect(171, 89, 102, 21);
const wxRect OddsListRect(22, 169, 338, 329);
const wxRect QuillmarkRect(247, 43, 123, 17);
const wxRect InfoRect(135, 9, 230, 34);
const int ColumnWidths[] = {45, 65, 64, 157};

// Gives a radio button the layout's width, or its label's where that is
// wider.
void FitWidth(wxWindow* control, int width)
{
    // The label may have grown with the text scaling since last asked.
    control->InvalidateBestSize();
    control->SetSize(wxMax(width, control->GetBestSize().x), -1);
}

// Gives the last heading the list's spare pixels, which GTK's wider font
// needs to show it whole.
void FitLastColumn(wxListCtrl* list)
{
    int last = list->GetColumnCount() - 1;
    int spare = list->GetClientSize().x;
    for (int column = 0; column <= last; ++column)
        spare -= list->GetColumnWidth(column);
    if (spare > 0)
        list->SetColumnWidth(last, list->GetColumnWidth(last) + spare);
}

} // namespace

wxBEGIN_EVENT_TABLE(BrimfoldFrm, wxFrame)
    EVT_CLOSE(BrimfoldFrm::OnClose)
    EVT_MENU(ID_MNU_EXIT_1004, BrimfoldFrm::Mnuexit1004Click)
    EVT_MENU(ID_MNU_HELP_1006, BrimfoldFrm::Mnuhelp1006Click)
    EVT_TEXT(ID_AMOUNT, BrimfoldFrm::AmountUpdated)
    EVT_RADIOBUTTON(ID_TURNRADIO, BrimfoldFrm::TurnRadioClick)
    EVT_RADIOBUTTON(ID_RIVERRADIO, BrimfoldFrm::RiverRadioClick)
    EVT_RADIOBUTTON(ID_TURNORRIVERRADIO, BrimfoldFrm::TurnOrRiverRadioClick)
wxEND_EVENT_TABLE()

BrimfoldFrm::BrimfoldFrm(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    CreateGUIControls();
    SetUpAccessibility();
    Scale::OnChange(this, [this](const Scale& now, const Scale& was) { LayOut(now, was); });
}

void BrimfoldFrm::CreateGUIControls()
{
    CreatePanel();
    CreateFurniture();
    FillOutsTable();
}

void BrimfoldFrm::CreatePanel()
{
    const Scale px(this);
    MainPanel = new wxPanel(this, ID_MAINPANEL, px(PanelRect.GetPosition()),
                            px(PanelRect.GetSize()), wxNO_BORDER | wxTAB_TRAVERSAL);
    wxFont font = MainPanel->GetFont();
    font.SetPointSize(LayoutPointSize);
    MainPanel->SetFont(font);

    BetAmountBox = new wxStaticBox(MainPanel, ID_BETAMOUNTBOX, "Bet Amount",
                                   px(BetAmountRect.GetPosition()), px(BetAmountRect.GetSize()));
    RadioGroupBox = new wxStaticBox(MainPanel, ID_RADIOGROUPBOX, "",
                                    px(RadioGroupRect.GetPosition()),
                                    px(RadioGroupRect.GetSize()));
    ResultBox = new wxStaticBox(MainPanel, ID_RESULTBOX, "Propability of completing",
                                px(ResultRect.GetPosition()), px(ResultRect.GetSize()));

    // A GTK radio group always has one button selected; this hidden one
    // holds the selection until the user picks a situation.
    wxRadioButton* noneRadio = new wxRadioButton(MainPanel, wxID_ANY, "", wxDefaultPosition,
                                                 wxDefaultSize, wxRB_GROUP);
    noneRadio->SetValue(true);
    noneRadio->Hide();

    TurnOrRiverRadio = new wxRadioButton(MainPanel, ID_TURNORRIVERRADIO, "Turn or River",
                                         px(TurnOrRiverRect.GetPosition()),
                                         px(TurnOrRiverRect.GetSize()), 0, wxDefaultValidator,
                                         "TurnOrRiverRadio");
    RiverRadio = new wxRadioButton(MainPanel, ID_RIVERRADIO, "River", px(RiverRect.GetPosition()),
                                   px(RiverRect.GetSize()), 0, wxDefaultValidator, "RiverRadio");
    TurnRadio = new wxRadioButton(MainPanel, ID_TURNRADIO, "Turn", px(TurnRect.GetPosition()),
                                  px(TurnRect.GetSize()), 0, wxDefaultValidator, "TurnRadio");
    FitRadios(px);

    Amount = new wxTextCtrl(MainPanel, ID_AMOUNT, "", px(AmountRect.GetPosition()),
                            px(AmountRect.GetSize()), 0, wxTextValidator(wxFILTER_NUMERIC),
                            "Amount");
#if wxUSE_CLIPBOARD
    // The validator filters what is typed; later wx 3.2 releases filter
    // pastes too. Handled on the validator itself, before its own handler,
    // a paste goes in whole with every release, and the pass judges it.
    Amount->GetValidator()->Bind(wxEVT_TEXT_PASTE, &BrimfoldFrm::AmountPasted, this);
#endif

    OddsList = new wxListCtrl(MainPanel, ID_ODDSLIST, px(OddsListRect.GetPosition()),
                              px(OddsListRect.GetSize()), wxLC_REPORT);
    OddsList->InsertColumn(0, "Pot size should be at least $", wxLIST_FORMAT_LEFT,
                           px(ColumnWidths[3]));
    OddsList->InsertColumn(0, "Odds", wxLIST_FORMAT_LEFT, px(ColumnWidths[2]));
    OddsList->InsertColumn(0, "Pct.", wxLIST_FORMAT_LEFT, px(ColumnWidths[1]));
    OddsList->InsertColumn(0, "Outs", wxLIST_FORMAT_LEFT, px(ColumnWidths[0]));
    FitLastColumn(OddsList);

    // wxWidgets 3.2 asserts on a link style without an alignment flag.
    Quillmark = new wxHyperlinkCtrl(MainPanel, ID_QUILLMARK, "Quillmark", PUBLISHER_URL,
                                    px(QuillmarkRect.GetPosition()), px(QuillmarkRect.GetSize()),
                                    wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT,
                                    "Quillmark");
    Quillmark->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_NORMAL, true, ""));

    Info = new wxStaticText(MainPanel, ID_INFO,
                            "Visit Quillmark for information on using this Dad Avov Calculator",
                            px(InfoRect.GetPosition()), px(InfoRect.GetSize()), 0, "Info");
}

void BrimfoldFrm::CreateFurniture()
{
    MainStatusBar = new wxStatusBar(this, ID_MAINSTATUSBAR, wxST_SIZEGRIP, "statusBar");
    MainMenuBar = new wxMenuBar();

    wxMenu* fileMenu = new wxMenu();
    fileMenu->Append(ID_MNU_EXIT_1004, "Exit", "", wxITEM_NORMAL);
    MainMenuBar->Append(fileMenu, "File");

    wxMenu* helpMenu = new wxMenu();
    helpMenu->Append(ID_MNU_HELP_1006, "Help", "", wxITEM_NORMAL);
    MainMenuBar->Append(helpMenu, "Help");

    SetMenuBar(MainMenuBar);
    SetStatusBar(MainStatusBar);
    SetTitle("Dad Avov");
    SetIcon(wxNullIcon);
    const Scale px(this);
    SetSize(8, 8, px(FrameSize.x), px(FrameSize.y));
    Centre(wxBOTH);
    SetIcon(Desktop::ProgramIcon());
}

// Places the window and its controls again at a new scale; what they hold
// stays.
void BrimfoldFrm::LayOut(const Scale& px, const Scale& was)
{
    // Until GTK measures the labels at the new text size, a radio button
    // keeps its width grown with the text (never shrunk), so it is never
    // given less than its label needs; it is fitted once they are measured.
    const double growth = wxMax(1.0, px.Factor() / was.Factor());
    wxRadioButton* const radios[] = {TurnOrRiverRadio, RiverRadio, TurnRadio};
    int grown[std::size(radios)];
    for (size_t i = 0; i < std::size(radios); ++i)
        grown[i] = static_cast<int>(std::ceil(radios[i]->GetSize().x * growth));

    const std::pair<wxWindow*, wxRect> placed[] = {
        {MainPanel, PanelRect},   {BetAmountBox, BetAmountRect}, {RadioGroupBox, RadioGroupRect},
        {ResultBox, ResultRect},  {TurnOrRiverRadio, TurnOrRiverRect}, {RiverRadio, RiverRect},
        {TurnRadio, TurnRect},    {Amount, AmountRect},          {OddsList, OddsListRect},
        {Quillmark, QuillmarkRect}, {Info, InfoRect},
    };
    for (const auto& [window, rect] : placed)
        window->SetSize(px(rect));
    for (size_t i = 0; i < std::size(radios); ++i)
        radios[i]->SetSize(wxMax(radios[i]->GetSize().x, grown[i]), -1);
    FitColumns(px);
    Scale::Resize(this, px(FrameSize));
    const int layout = ++Layouts;
    Scale::WhenMeasured(this, [this, px, layout] {
        if (layout == Layouts) // else a later change fits the window itself
            FitToText(px);
    });
}

// The columns' widths; the last takes what the list has to spare.
void BrimfoldFrm::FitColumns(const Scale& px)
{
    for (int column = 0; column < OddsList->GetColumnCount(); ++column)
        OddsList->SetColumnWidth(column, px(ColumnWidths[column]));
    FitLastColumn(OddsList);
}

void BrimfoldFrm::FitRadios(const Scale& px)
{
    FitWidth(TurnOrRiverRadio, px(TurnOrRiverRect.width));
    FitWidth(RiverRadio, px(RiverRect.width));
    FitWidth(TurnRadio, px(TurnRect.width));
}

// What takes its size from the texts as measured at the scale: the radio
// buttons, and the list's rows and header, which the list measures once.
void BrimfoldFrm::FitToText(const Scale& px)
{
    FitRadios(px);
    Scale::Remeasure(OddsList);
    FitColumns(px);
}

void BrimfoldFrm::FillOutsTable()
{
    static_assert(sizeof StoredOdds / sizeof StoredOdds[0] == dataCount, "one row per outs");
    for (const podsData& row : StoredOdds)
        OutsTable[row.outs - 1] = row;
}

// Names the controls that have no label of their own, shows the list as a
// table, gives the menus their Alt keys and the keyboard to the amount
// field. The event table stays as it is: what is bound here passes each
// event on to it and finishes after the pass.
void BrimfoldFrm::SetUpAccessibility()
{
    Accessibility::SetName(Amount, BetAmountBox->GetLabel());
    Accessibility::MakeTable(OddsList, ResultBox->GetLabel());
    // Access keys underline nothing until Alt is held: the texts stay.
    // Frozen, the bar is not redrawn per label: on Windows each redraw
    // lays out the hidden frame's borders again.
    {
        wxWindowUpdateLocker frozen(MainMenuBar);
        for (size_t i = 0; i < MainMenuBar->GetMenuCount(); ++i)
            MainMenuBar->SetMenuLabel(i, "&" + MainMenuBar->GetMenuLabel(i));
    }
    Bind(wxEVT_TEXT, &BrimfoldFrm::InputChanging, this, ID_AMOUNT);
    Bind(wxEVT_RADIOBUTTON, &BrimfoldFrm::InputChanging, this);
    OddsList->Bind(wxEVT_LIST_ITEM_FOCUSED, &BrimfoldFrm::ListRowFocused, this);
    Bind(wxEVT_CHAR_HOOK, &BrimfoldFrm::AccessKeyPressed, this);
    Accessibility::FocusOnOpen(this, Amount);
}

// The amount field's validator takes Alt+F for a letter it refuses, so the
// menus' access keys are tried before the field sees the key.
void BrimfoldFrm::AccessKeyPressed(wxKeyEvent& event)
{
    if (!Accessibility::OpenMenuByAccessKey(this, event))
        event.Skip();
}

void BrimfoldFrm::OnClose(wxCloseEvent& WXUNUSED(event))
{
    Destroy();
}

void BrimfoldFrm::Mnuexit1004Click(wxCommandEvent& WXUNUSED(event))
{
    Destroy();
}

// The dialog opens once the command has returned: chosen through a screen
// reader's action, a dialog run inside it would keep the program from
// answering the screen reader until it closed.
// One dialog at a time: a second command while one is queued or open, as
// two quick actions of a screen reader give, opens none.
void BrimfoldFrm::Mnuhelp1006Click(wxCommandEvent& WXUNUSED(event))
{
    if (HelpOpen)
        return;
    HelpOpen = true;
    CallAfter(&BrimfoldFrm::ShowHelp);
}

void BrimfoldFrm::ShowHelp()
{
    HelpDlg dialog(this, 1, "Help", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX);
    dialog.ShowModal();
    HelpOpen = false;
}

void BrimfoldFrm::AmountUpdated(wxCommandEvent& WXUNUSED(event))
{
    Calculate();
}

// Puts the clipboard's text in place of the selection, as the native paste
// does.
void BrimfoldFrm::AmountPasted(wxClipboardTextEvent& WXUNUSED(event))
{
    Desktop::Paste(Amount);
}

void BrimfoldFrm::TurnRadioClick(wxCommandEvent& WXUNUSED(event))
{
    RadioChosen(TurnRadio);
}

void BrimfoldFrm::RiverRadioClick(wxCommandEvent& WXUNUSED(event))
{
    RadioChosen(RiverRadio);
}

void BrimfoldFrm::TurnOrRiverRadioClick(wxCommandEvent& WXUNUSED(event))
{
    RadioChosen(TurnOrRiverRadio);
}

void BrimfoldFrm::RadioChosen(wxRadioButton* radio)
{
    if (radio == ChosenRadio)
        return;
    ChosenRadio = radio;
    Calculate();
}

void BrimfoldFrm::Calculate()
{
    OddsList->DeleteAllItems();
    double amount;
    if (!podsData::ParseAmount(Amount->GetValue(), &amount))
        return;

    OddsList->Freeze();
    for (const podsData& r : OutsTable)
    {
        OddsList->InsertItem(0, r.ReturnOuts());
        if (TurnRadio->GetValue())
        {
            OddsList->SetItem(0, 1, r.ReturnPrecTurn());
            OddsList->SetItem(0, 2, r.ReturnOddsTurn());
            OddsList->SetItem(0, 3, r.ReturnPodSizeTurn(static_cast<float>(amount)));
        }
        if (RiverRadio->GetValue())
        {
            OddsList->SetItem(0, 1, r.ReturnPrecRiver());
            OddsList->SetItem(0, 2, r.ReturnOddsRiver());
            OddsList->SetItem(0, 3, r.ReturnPodSizeRiver(static_cast<float>(amount)));
        }
        if (TurnOrRiverRadio->GetValue())
        {
            OddsList->SetItem(0, 1, r.ReturnPrecTurnRiver());
            OddsList->SetItem(0, 2, r.ReturnOddsTurnRiver());
            OddsList->SetItem(0, 3, r.ReturnPodSizeTurnRiver(static_cast<float>(amount)));
        }
    }
    OddsList->Thaw();
}

// Runs before the event table's handler, which rebuilds the list and so
// loses the row the keyboard was on.
void BrimfoldFrm::InputChanging(wxCommandEvent& event)
{
    long row = OddsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (row >= 0)
        KeyboardRow = row;
    event.Skip();
    CallAfter(&BrimfoldFrm::AfterPass);
}

// Puts the keyboard back on its row, which tells of it (ListRowFocused),
// or tells what the list now holds under the keyboard.
void BrimfoldFrm::AfterPass()
{
    long focused = OddsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (KeyboardRow >= 0 && KeyboardRow < OddsList->GetItemCount() && KeyboardRow != focused)
        OddsList->SetItemState(KeyboardRow, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    else
        Accessibility::ShowKeyboardCell(OddsList);
}

void BrimfoldFrm::ListRowFocused(wxListEvent& event)
{
    // The list reports no row while a pass empties it; the pass's end tells.
    if (event.GetIndex() >= 0)
        Accessibility::ShowKeyboardCell(OddsList);
    event.Skip();
}
