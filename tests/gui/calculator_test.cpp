// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The calculator's controls, its passes and what the list shows.

#include "calculator_support.h"

#include <wx/hyperlink.h>
#include <wx/display.h>
#include <wx/valtext.h>

TEST_F(CalculatorTest, StartsEmptyAndARadioAloneFillsNothing)
{
    EXPECT_EQ(amount->GetValue(), "");
    for (wxRadioButton* radio : radios)
        EXPECT_FALSE(radio->GetValue()) << radio->GetName();
    EXPECT_EQ(list->GetItemCount(), 0);

    Choose(River);
    EXPECT_FALSE(radios[Turn]->GetValue());
    EXPECT_TRUE(radios[River]->GetValue());
    EXPECT_FALSE(radios[TurnOrRiver]->GetValue());
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(CalculatorTest, KeysTypedAtOnceLandInTheAmountField)
{
    // The frame gives the field the keyboard as it opens.
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == amount; }));
    // The window manager gives the new window the keyboard; under a bare X
    // server the pointer does.
    MoveTo(frame->GetScreenPosition() + wxPoint(5, 5));
    for (char key : std::string("100"))
        PressKey(key);
    EXPECT_TRUE(WaitFor([this] { return amount->GetValue() == "100"; })) << amount->GetValue();
    EXPECT_EQ(list->GetItemCount(), 20);
}

TEST_F(CalculatorTest, EachKeyRunsAPassAndWithoutARadioOnlyOutsShow)
{
    Type("100");
    EXPECT_EQ(amount->GetValue(), "100");
    EXPECT_EQ(textEvents, 3);
    EXPECT_EQ(inserts, 3 * 20);
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rows[i], (Row{std::to_string(20 - i), "", "", ""}));
}

TEST_F(CalculatorTest, EveryCellForABetOf100InEachSituation)
{
    Type("100");
    for (Situation situation : {River, Turn, TurnOrRiver, River})
    {
        Choose(situation);
        for (int other = Turn; other <= TurnOrRiver; ++other)
            EXPECT_EQ(radios[other]->GetValue(), other == situation);
        EXPECT_EQ(Rows(), ExpectedRows(100, situation)) << "situation " << situation;
    }
    EXPECT_EQ(Cell(0, 1) + " " + Cell(0, 2) + " " + Cell(0, 3), "43.47% 1.30:1 129.99");
    EXPECT_EQ(Cell(19, 1) + " " + Cell(19, 2) + " " + Cell(19, 3), "2.17% 45.00:1 4500.00");
}

TEST_F(CalculatorTest, ChoosingTheChosenButtonAgainRunsNoPass)
{
    ExpectNoPass(River, [this] { Choose(River); });
}

TEST_F(CalculatorTest, AmountsAreUsedAsTheirFloat)
{
    struct Case
    {
        const char* keys;
        Situation situation;
        int row, column;
        const char* text;
    } cases[] = {
        {"-10", Turn, 0, 3, "-13.50"},
        {"1e3", Turn, 0, 3, "1350.00"},
        {"16777217", River, 19, 3, "754974720.00"},
        {"10.5", Turn, 0, 3, "14.17"},
        {"10.5", River, 0, 3, "13.64"},
        {"+2E1", TurnOrRiver, 19, 3, "450.00"},
    };
    for (const Case& c : cases)
    {
        Clear();
        Choose(c.situation);
        Type(c.keys);
        ASSERT_EQ(list->GetItemCount(), 20) << c.keys;
        EXPECT_EQ(Cell(c.row, c.column), c.text) << c.keys;
    }

    Clear();
    Type("0");
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(Cell(row, 3), "0.00");
}

TEST_F(CalculatorTest, TextThatIsNotAnAmountLeavesTheListEmpty)
{
    Choose(Turn);
    // Typed key by key: the rows after each key.
    struct Typed
    {
        const char* keys;
        std::vector<int> rows;
        const char* shown;
    } typed[] = {
        {"1,5", {20, 0, 0}, "1,5"},
        {"-", {0}, "-"},
        {"1e999", {20, 0, 20, 0, 0}, "1e999"}, // 1e99 is beyond a float
        {"1a2B3", {20, 20, 20, 20, 20}, "123"},
    };
    for (const Typed& t : typed)
    {
        Clear();
        for (size_t i = 0; t.keys[i]; ++i)
        {
            Press(t.keys[i]);
            EXPECT_EQ(list->GetItemCount(), t.rows[i]) << t.keys << " after key " << i;
        }
        EXPECT_EQ(amount->GetValue(), t.shown);
    }

    // Pasted text passes no filter: it stays in the field whole.
    struct Pasted
    {
        const char* text;
        int rows;
    } pasted[] = {
        {"100 ", 0}, {"  100", 20}, {"1e39", 0},  {"-1e39", 0}, {"inf", 0},  {"nan", 0},
        {"0x10", 0}, {"1e-400", 0}, {"abc", 0},   {"3e38", 20}, {"1a2B3", 0}, {"12", 20},
    };
    for (const Pasted& p : pasted)
    {
        Paste(p.text);
        EXPECT_EQ(list->GetItemCount(), p.rows) << '"' << p.text << '"';
    }
}

TEST_F(CalculatorTest, EnterChangesNothing)
{
    ExpectNoPass(TurnOrRiver, [this] { Press(WXK_RETURN); });
    EXPECT_EQ(amount->GetValue(), "100");
}

namespace
{

// The panel's visible controls in creation (and keyboard) order, where the
// layout puts them at the default scale.
struct Control
{
    const char* name;
    int id;
    wxRect rect;
    const char* label;
};
const Control Controls[] = {
    {"groupBox", 1004, {163, 69, 117, 51}, "Bet Amount"},
    {"groupBox", 1005, {12, 22, 102, 106}, ""},
    {"groupBox", 1006, {10, 141, 362, 372}, "Propability of completing"},
    {"TurnOrRiverRadio", 1007, {20, 93, 83, 22}, "Turn or River"},
    {"RiverRadio", 1008, {21, 65, 83, 22}, "River"},
    {"TurnRadio", 1009, {22, 35, 83, 22}, "Turn"},
    {"Amount", 1010, {171, 89, 102, 21}, ""},
    {"listCtrl", 1011, {22, 169, 338, 329}, ""},
    {"Quillmark", 1012, {247, 43, 123, 17}, "Quillmark"},
    {"Info", 1013, {135, 9, 230, 34},
     "Visit Quillmark for information on using this Dad Avov Calculator"},
};
const int ColumnWidths[] = {45, 65, 64, 157};

std::vector<wxWindow*> ShownControls(wxWindow* panel)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : panel->GetChildren())
        if (child->IsShown())
            shown.push_back(child);
    return shown;
}

// Every control where the layout puts it at `scale`; radio buttons are
// widened as far as their label needs, and no more than a few pixels past
// the right edge of their box (12 + 102).
void ExpectLayoutAt(BrimfoldFrm* frame, double scale)
{
    const int slack = ScaleSlack(scale);
    std::vector<wxWindow*> shown = ShownControls(frame->FindWindow(1001));
    ASSERT_EQ(shown.size(), std::size(Controls));
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const Control& c = Controls[i];
        wxWindow* w = shown[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(w->GetId(), c.id);
        EXPECT_EQ(w->GetName(), c.name);
        EXPECT_NEAR(w->GetPosition().x, Scaled(c.rect.x, scale), slack);
        EXPECT_NEAR(w->GetPosition().y, Scaled(c.rect.y, scale), slack);
        EXPECT_NEAR(w->GetSize().y, Scaled(c.rect.height, scale), slack);
        if (dynamic_cast<wxRadioButton*>(w))
        {
            w->InvalidateBestSize(); // as GTK measures the label now
            EXPECT_NEAR(w->GetSize().x,
                        std::max(Scaled(c.rect.width, scale), w->GetBestSize().x), slack);
            EXPECT_LE(w->GetPosition().x + w->GetSize().x, Scaled(114 + 3, scale));
        }
        else
        {
            EXPECT_NEAR(w->GetSize().x, Scaled(c.rect.width, scale), slack);
        }
        if (c.label[0])
        {
            EXPECT_EQ(w->GetLabel(), c.label);
        }
    }
    auto* list = Find<wxListCtrl>(frame, "listCtrl");
    for (int column = 0; column < 3; ++column)
        EXPECT_NEAR(list->GetColumnWidth(column), Scaled(ColumnWidths[column], scale), slack);
    wxSize outer = frame->GetSize();
    EXPECT_NEAR(outer.x, Scaled(FrameSize.x, scale), 2 * slack);
    EXPECT_NEAR(outer.y, Scaled(FrameSize.y, scale), 2 * slack);
}

// Every row shows its texts whole, and only one line of them, and no row
// overlaps the next: at any scale, whatever the fonts measure.
void ExpectWholeRows(wxListCtrl* list)
{
    wxRect above;
    ASSERT_TRUE(list->GetItemRect(0, above));
    for (int row = 1; row < 3; ++row)
    {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        EXPECT_GE(rect.y, above.GetBottom() + 1) << "row " << row << " overlaps the one above";
        above = rect;
    }
    for (int column = 0; column < 4; ++column)
    {
        const int text = list->GetTextExtent(list->GetItemText(0, column)).y;
        EXPECT_LE(text, above.height) << "column " << column;
        EXPECT_LT(above.height, 2 * text) << "column " << column << ": room for a second line";
    }
}

} // namespace

TEST_F(CalculatorTest, ControlsStandWhereTheLayoutPutsThem)
{
    wxWindow* panel = frame->FindWindow(1001);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(panel->GetSize(), frame->GetClientSize());
    ExpectLayoutAt(frame, ExpectedScale());

    auto* validator = dynamic_cast<wxTextValidator*>(amount->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->GetStyle(), wxFILTER_NUMERIC);
    EXPECT_FALSE(amount->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));

    auto* link = Find<wxHyperlinkCtrl>(frame, "Quillmark");
    EXPECT_EQ(link->GetURL(), "http://www.example.com/ruv-azer-erudivezor.php");
    EXPECT_EQ(link->GetFont().GetPointSize(), 8);
    EXPECT_TRUE(link->GetFont().GetUnderlined());
    EXPECT_TRUE(link->HasFlag(wxHL_CONTEXTMENU));
    EXPECT_TRUE(link->HasFlag(wxHL_ALIGN_LEFT));
}

TEST_F(CalculatorTest, EveryLabelAndHeadingIsReadableWhole)
{
    for (wxRadioButton* radio : radios)
        EXPECT_LE(radio->GetBestSize().x, radio->GetSize().x) << radio->GetLabel();
    for (int id : {1004, 1006})
    {
        wxWindow* box = frame->FindWindow(id);
        EXPECT_LE(box->GetTextExtent(box->GetLabel()).x + 8, box->GetSize().x) << box->GetLabel();
    }

    const Row& headings = ExpectedHeadings;
    ASSERT_EQ(list->GetColumnCount(), 4);
    int total = 0;
    for (int column = 0; column < 4; ++column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(column, item);
        EXPECT_EQ(item.GetText(), headings[column]);
        EXPECT_EQ(item.GetAlign(), wxLIST_FORMAT_LEFT);
        // The header draws a heading with a few pixels of margin each side.
        EXPECT_LE(list->GetTextExtent(headings[column]).x + 8, list->GetColumnWidth(column))
            << headings[column];
        total += list->GetColumnWidth(column);
    }
    EXPECT_LE(total, list->GetClientSize().x);

    // The info line wraps within its box; the link's label fits its own.
    wxStaticText* info = Find<wxStaticText>(frame, "Info");
    EXPECT_LE(WrappedLines(info) * info->GetCharHeight(), info->GetSize().y);
    wxHyperlinkCtrl* link = Find<wxHyperlinkCtrl>(frame, "Quillmark");
    EXPECT_LE(link->GetTextExtent(link->GetLabel()).x, link->GetSize().x);
    EXPECT_LE(link->GetCharHeight(), link->GetSize().y);
}

TEST_F(CalculatorTest, EveryFigureForABetOf100FitsItsColumn)
{
    Type("100");
    for (Situation situation : {Turn, TurnOrRiver, River})
    {
        Choose(situation);
        ASSERT_EQ(list->GetItemCount(), 20);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 20; ++row)
            {
                wxString text = list->GetItemText(row, column);
                EXPECT_LE(list->GetTextExtent(text).x + 8, list->GetColumnWidth(column))
                    << text << " in situation " << situation;
            }
        ExpectWholeRows(list);
    }
    EXPECT_EQ(Cell(0, 1) + " " + Cell(0, 2) + " " + Cell(0, 3), "43.47% 1.30:1 129.99");
}

TEST_F(CalculatorTest, NoTwoControlsOverlapThatDoNotAtTheDefault)
{
    std::vector<wxWindow*> shown = ShownControls(frame->FindWindow(1001));
    ASSERT_EQ(shown.size(), std::size(Controls));
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            if (Controls[i].rect.Intersects(Controls[j].rect))
                continue;
            EXPECT_FALSE(shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                << Controls[i].id << " and " << Controls[j].id;
        }
    for (wxWindow* w : shown)
        EXPECT_TRUE(wxRect(frame->FindWindow(1001)->GetSize()).Contains(w->GetRect())) << w->GetId();
}

namespace
{

wxPoint CentreOf(const wxRect& rect)
{
    return rect.GetPosition() + rect.GetSize() / 2;
}

int RowHeight(wxListCtrl* list)
{
    wxRect row;
    list->GetItemRect(0, row);
    return row.height;
}

} // namespace

// The scale changed while the window is open: the text scaling on GTK, a
// move to a monitor of another DPI on Windows. Run at the default scale
// only, as it changes the scale and back.
TEST_F(CalculatorTest, AChangeOfScaleLaysTheWindowOutAgainAndKeepsWhatItHolds)
{
    Type("100");
    Choose(River);
    list->SetItemState(3, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    const std::vector<Row> before = Rows();
    wxWindow* const focused = wxWindow::FindFocus();
    const wxPoint centre = CentreOf(frame->GetRect());
    const int rowAtStart = RowHeight(list);
    for (double scale : {1.25, 1.5, 1.0, 2.0, 1.0})
    {
        SCOPED_TRACE(scale);
        ChangeScale(frame, scale);
        ASSERT_TRUE(WaitFor([&] {
            return std::abs(frame->GetSize().x - Scaled(FrameSize.x, scale)) <= ScaleSlack(scale);
        }));
        Settle();
        ExpectLayoutAt(frame, scale);
        ExpectWholeRows(list);
        // Back at the start's scale, a row is as high as it was then.
        if (scale == 1.0)
        {
            EXPECT_EQ(RowHeight(list), rowAtStart);
        }

        EXPECT_EQ(amount->GetValue(), "100");
        EXPECT_TRUE(radios[River]->GetValue());
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 3);
        EXPECT_EQ(wxWindow::FindFocus(), focused);
        const wxPoint now = CentreOf(frame->GetRect());
        EXPECT_LE(std::abs(now.x - centre.x) + std::abs(now.y - centre.y), 4);
        EXPECT_TRUE(wxDisplay(frame).GetClientArea().Contains(frame->GetRect()));
    }
}

// A window grown by the text scale against the work area's edges: the
// right and bottom edges first, then the left and top. It ends inside the
// area to the pixel, and touches each edge it was grown against.
TEST_F(CalculatorTest, AChangeOfScaleAtTheWorkAreasEdgesEndsExactlyInsideIt)
{
    const wxRect area = wxDisplay(frame).GetClientArea();
    const wxPoint corners[] = {{area.GetRight() + 1 - FrameSize.x, area.GetBottom() + 1 - FrameSize.y},
                               area.GetPosition()};
    for (const wxPoint& corner : corners)
    {
        SCOPED_TRACE(corner.x);
        frame->Move(corner);
        ASSERT_TRUE(WaitFor([&] { return frame->GetPosition() == corner; }));
        ChangeScale(frame, 1.25);
        ASSERT_TRUE(WaitFor([&] { return frame->GetSize().x == Scaled(FrameSize.x, 1.25); }));
        Settle();
        const wxRect grown = frame->GetRect();
        if (corner == area.GetPosition())
        {
            EXPECT_EQ(grown.x, area.x);
            EXPECT_EQ(grown.y, area.y);
        }
        else
        {
            EXPECT_EQ(grown.GetRight(), area.GetRight());
            EXPECT_EQ(grown.GetBottom(), area.GetBottom());
        }
        ChangeScale(frame, 1.0);
        ASSERT_TRUE(WaitFor([&] { return frame->GetSize().x == FrameSize.x; }));
    }
}

namespace
{

// Whether every pixel of an image is the same: a blank stretch of list.
bool Blank(const wxImage& image)
{
    const unsigned char* pixels = image.GetData();
    const size_t size = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 3; i < size; ++i)
        if (pixels[i] != pixels[i % 3])
            return false;
    return true;
}

bool Same(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

} // namespace

// The list as the screen shows it after each kind of pass, compared with
// what the list holds: rows drawn where it has rows, blank where it has
// none, and drawn anew when their texts change. A list left frozen after a
// pass would show what it showed before.
TEST_F(CalculatorTest, TheScreenShowsTheListAsItHoldsIt)
{
    // Where the first and the last row that the list shows stand, on the
    // screen; their pixels once the screen shows them.
    // Inside the border, with its round corners, that some themes draw
    // around the list.
    const wxRect inside = wxRect(list->GetScreenRect()).Deflate(6);
    wxRect first, last;
    auto place = [this, &inside](int row, wxRect* rect) {
        ASSERT_TRUE(list->GetItemRect(row, *rect));
        rect->SetPosition(list->ClientToScreen(rect->GetPosition()));
        rect->Intersect(inside);
        ASSERT_FALSE(rect->IsEmpty()) << "row " << row;
    };
    auto drawn = [](const wxRect& rect, wxImage* seen) {
        return WaitFor([&] { return !Blank(*seen = ScreenPixels(rect)); });
    };
    Type("100");
    Choose(River);
    place(0, &first);
    // The last row wholly in view, from the rows' places on every platform.
    int lastInView = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
    {
        wxRect rect;
        if (list->GetItemRect(row, rect) &&
            list->ClientToScreen(rect.GetBottomLeft()).y <= inside.GetBottom())
            lastInView = row;
    }
    place(lastInView, &last);
    wxImage atFirst, atLast;
    EXPECT_TRUE(drawn(first, &atFirst)) << "the first row is not drawn";
    EXPECT_TRUE(drawn(last, &atLast)) << "the last row in view is not drawn";

    // Another amount: other texts, so other pixels, in every row.
    Type("0");
    ASSERT_EQ(list->GetItemText(0, 3), ExpectedRows(1000, River)[0][3]);
    EXPECT_TRUE(WaitFor([&] { return !Same(ScreenPixels(first), atFirst); }))
        << "the first row still shows a bet of 100";
    EXPECT_TRUE(WaitFor([&] { return !Same(ScreenPixels(last), atLast); }))
        << "the last row in view still shows a bet of 100";

    // A text that is no amount empties the list, and the screen with it.
    Type(",");
    ASSERT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return Blank(ScreenPixels(first)) && Blank(ScreenPixels(last)); }))
        << "the emptied list still shows rows";
}
