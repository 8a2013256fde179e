// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "BrimfoldFrm.h"

#include "Accessibility.h"
#include "Desktop.h"
#include "HelpDlg.h"
#include "Scale.h"
#include "config.h"

#include <wx/app.h>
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

// The list's columns, left to right, at the layout's widths.
const struct
{
    const char* heading;
    int width;
} Columns[] = {
    {"Outs", 45}, {"Pct.", 65}, {"Odds", 64}, {"Pot size should be at least $", 157}};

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

const PixelLayout BrimfoldFrm::Placement = {
    {ID_MAINPANEL, {0, 0, 381, 532}},         {ID_BETAMOUNTBOX, {163, 69, 117, 51}},
    {ID_RADIOGROUPBOX, {12, 22, 102, 106}},   {ID_RESULTBOX, {10, 141, 362, 372}},
    {ID_TURNORRIVERRADIO, {20, 93, 83, 22}},  {ID_RIVERRADIO, {21, 65, 83, 22}},
    {ID_TURNRADIO, {22, 35, 83, 22}},         {ID_AMOUNT, {171, 89, 102, 21}},
    {ID_ODDSLIST, {22, 169, 338, 329}},       {ID_QUILLMARK, {247, 43, 123, 17}},
    {ID_INFO, {135, 9, 230, 34}},
};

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

BrimfoldFrm* BrimfoldFrm::ShowMain()
{
    BrimfoldFrm* frame = new BrimfoldFrm(nullptr, 1, "Brimfold", wxDefaultPosition, wxDefaultSize,
                                         wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
    wxTheApp->SetTopWindow(frame);
    frame->Show(true);
    return frame;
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
    MainPanel = new wxPanel(this, ID_MAINPANEL, Placement.At(ID_MAINPANEL, px),
                            Placement.Sized(ID_MAINPANEL, px), wxNO_BORDER | wxTAB_TRAVERSAL);
    wxFont font = MainPanel->GetFont();
    font.SetPointSize(LayoutPointSize);
    MainPanel->SetFont(font);

    BetAmountBox =
        new wxStaticBox(MainPanel, ID_BETAMOUNTBOX, "Bet Amount", Placement.At(ID_BETAMOUNTBOX, px),
                        Placement.Sized(ID_BETAMOUNTBOX, px));
    RadioGroupBox =
        new wxStaticBox(MainPanel, ID_RADIOGROUPBOX, "", Placement.At(ID_RADIOGROUPBOX, px),
                        Placement.Sized(ID_RADIOGROUPBOX, px));
    ResultBox = new wxStaticBox(MainPanel, ID_RESULTBOX, "Propability of completing",
                                Placement.At(ID_RESULTBOX, px), Placement.Sized(ID_RESULTBOX, px));

    // A GTK radio group always has one button selected; this hidden one
    // holds the selection until the user picks a situation.
    wxRadioButton* noneRadio = new wxRadioButton(MainPanel, wxID_ANY, "", wxDefaultPosition,
                                                 wxDefaultSize, wxRB_GROUP);
    noneRadio->SetValue(true);
    noneRadio->Hide();

    TurnOrRiverRadio = new wxRadioButton(
        MainPanel, ID_TURNORRIVERRADIO, "Turn or River", Placement.At(ID_TURNORRIVERRADIO, px),
        Placement.Sized(ID_TURNORRIVERRADIO, px), 0, wxDefaultValidator, "TurnOrRiverRadio");
    RiverRadio =
        new wxRadioButton(MainPanel, ID_RIVERRADIO, "River", Placement.At(ID_RIVERRADIO, px),
                          Placement.Sized(ID_RIVERRADIO, px), 0, wxDefaultValidator, "RiverRadio");
    TurnRadio =
        new wxRadioButton(MainPanel, ID_TURNRADIO, "Turn", Placement.At(ID_TURNRADIO, px),
                          Placement.Sized(ID_TURNRADIO, px), 0, wxDefaultValidator, "TurnRadio");
    FitRadios(px);

    Amount = new wxTextCtrl(MainPanel, ID_AMOUNT, "", Placement.At(ID_AMOUNT, px),
                            Placement.Sized(ID_AMOUNT, px), 0, wxTextValidator(wxFILTER_NUMERIC),
                            "Amount");
#if wxUSE_CLIPBOARD
    // The validator filters what is typed; later wx 3.2 releases filter
    // pastes too. Handled on the validator itself, before its own handler,
    // a paste goes in whole with every release, and the pass judges it.
    Amount->GetValidator()->Bind(wxEVT_TEXT_PASTE, &BrimfoldFrm::AmountPasted, this);
#endif

    OddsList = new wxListCtrl(MainPanel, ID_ODDSLIST, Placement.At(ID_ODDSLIST, px),
                              Placement.Sized(ID_ODDSLIST, px), wxLC_REPORT);
    // Each column goes in front of those inserted before it: the last
    // heading first.
    for (auto column = std::rbegin(Columns); column != std::rend(Columns); ++column)
        OddsList->InsertColumn(0, column->heading, wxLIST_FORMAT_LEFT, px(column->width));
    FitLastColumn(OddsList);

    Quillmark = HelpDlg::CreateLink(MainPanel, ID_QUILLMARK, Placement.At(ID_QUILLMARK, px),
                                    Placement.Sized(ID_QUILLMARK, px));

    Info = new wxStaticText(MainPanel, ID_INFO, HelpDlg::InfoText, Placement.At(ID_INFO, px),
                            Placement.Sized(ID_INFO, px), 0, "Info");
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
    SetSize(8, 8, px(LayoutSize.x), px(LayoutSize.y));
    Desktop::KeepOuterSize(this);
    Centre(wxBOTH);
    SetIcon(Desktop::ProgramIcon());
}

// Places the window and its controls again at a new scale; what they hold
// stays. The texts are measured at the new size only at GTK's next layout
// pass: what fits them waits until then.
void BrimfoldFrm::LayOut(const Scale& px, const Scale& was)
{
    // Until then a radio button keeps its width grown with the text, never
    // shrunk: GTK complains of a button given less than its label needs.
    const double growth = wxMax(1.0, px.Factor() / was.Factor());
    wxRadioButton* const radios[] = {TurnOrRiverRadio, RiverRadio, TurnRadio};
    int grown[std::size(radios)];
    for (size_t i = 0; i < std::size(radios); ++i)
        grown[i] = static_cast<int>(std::ceil(radios[i]->GetSize().x * growth));
    Placement.Apply(this, px);
    for (size_t i = 0; i < std::size(radios); ++i)
        radios[i]->SetSize(wxMax(radios[i]->GetSize().x, grown[i]), -1);
    FitColumns(px);
    Scale::Resize(this, px(LayoutSize));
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
        OddsList->SetColumnWidth(column, px(Columns[column].width));
    FitLastColumn(OddsList);
}

void BrimfoldFrm::FitRadios(const Scale& px)
{
    for (wxRadioButton* radio : {TurnOrRiverRadio, RiverRadio, TurnRadio})
        FitWidth(radio, Placement.RectOf(radio->GetId(), px).width);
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
            SetFigure(1, r.ReturnPrecTurn());
            SetFigure(2, r.ReturnOddsTurn());
            SetFigure(3, r.ReturnPodSizeTurn(static_cast<float>(amount)));
        }
        if (RiverRadio->GetValue())
        {
            SetFigure(1, r.ReturnPrecRiver());
            SetFigure(2, r.ReturnOddsRiver());
            SetFigure(3, r.ReturnPodSizeRiver(static_cast<float>(amount)));
        }
        if (TurnOrRiverRadio->GetValue())
        {
            SetFigure(1, r.ReturnPrecTurnRiver());
            SetFigure(2, r.ReturnOddsTurnRiver());
            SetFigure(3, r.ReturnPodSizeTurnRiver(static_cast<float>(amount)));
        }
    }
    OddsList->Thaw();
}

// Puts a figure in the first row, the one the pass last inserted, and tells
// screen readers of its change.
void BrimfoldFrm::SetFigure(int column, const wxString& text)
{
    OddsList->SetItem(0, column, text);
    Accessibility::RowChanged(OddsList, 0);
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
