// The owner-drawn list items (line styles, markers, colour scales, check-list rows) drawn into
// a recording context and into pictures, and the check list's click rules on a real control.
#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"
#include "platform/drawing/Screenshot.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ColorScaleCombo.h"
#include "platform/widgets/LineStyleCombo.h"
#include "core/editing/PaletteBar.h"
#include "tests/platform/widgets/LineListCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

LOGFONT ComboFont() {
    LOGFONT lf;
    lf.lfHeight = -12;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

COwnerDrawItem Item(int index, CRect r, bool selected = false) {
    COwnerDrawItem it;
    it.index = index;
    it.rect = r;
    it.selected = selected;
    it.focused = selected;
    return it;
}

using Op = CRecordedCall::Op;

TEST(LineStyleCombo, WidthItemShowsItsNumberAndASolidLine) {
    CRecordingDC dc;
    const CRect r{0, 0, 60, 16};
    DrawLineStyleItem(dc, Item(2, r), LINESTYLE_COMBO_LINES, LINESTYLE_ITEM_WIDTH | 3, ComboFont());
    const auto texts = dc.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "3.");
    const auto lines = dc.CallsOf(Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->pen.style, PS_SOLID);
    EXPECT_EQ(lines[0]->penDeviceWidth, 3);
    EXPECT_EQ(lines[0]->penColour, RGB(0, 0, 0));
    // The line runs from the right of the number's box to the item's right edge, mid-height.
    EXPECT_EQ(lines[0]->points.back().x, 60);
    EXPECT_EQ(lines[0]->points.front().y, 8);
    EXPECT_GT(lines[0]->points.front().x, 0);
    // The background is white when not selected.
    const auto fills = dc.CallsOf(Op::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0]->colour, RGB(255, 255, 255));
}

TEST(LineStyleCombo, LineStyleZeroAndItemZeroDrawOnlyTheBackground) {
    // Data 0 at item 0: line style 0 draws no line. A line style at item 0 has no number and
    // its line has no length.
    for (DWORD data : {0u, 1u}) {
        CRecordingDC dc;
        DrawLineStyleItem(dc, Item(0, CRect{0, 0, 60, 16}, true), LINESTYLE_COMBO_LINES, data,
                          ComboFont());
        EXPECT_TRUE(dc.Texts().empty()) << data;
        for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
            EXPECT_EQ(c->points.front().x, c->points.back().x) << data;  // no length
        const auto fills = dc.CallsOf(Op::FillRect);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0]->colour, RGB(0xC0, 0xC0, 0xC0));  // selected
    }
}

TEST(LineStyleCombo, LineStyleItemsAreNumberedByIndex) {
    CRecordingDC dc;
    DrawLineStyleItem(dc, Item(4, CRect{0, 0, 60, 16}), LINESTYLE_COMBO_LINES, 4, ComboFont());
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0], "4.");
    EXPECT_FALSE(dc.CallsOf(Op::Polyline).empty());
}

TEST(LineStyleCombo, MarkerItems) {
    CRecordingDC empty;
    DrawLineStyleItem(empty, Item(0, CRect{0, 0, 40, 16}), LINESTYLE_COMBO_MARKERS, 0, ComboFont());
    EXPECT_EQ(empty.Calls().size(), 1u);  // the background only
    CRecordingDC dc;
    DrawLineStyleItem(dc, Item(3, CRect{0, 0, 40, 16}), LINESTYLE_COMBO_MARKERS, 0, ComboFont());
    EXPECT_GT(dc.Calls().size(), 1u);
    // Nothing at all for a negative index.
    CRecordingDC none;
    DrawLineStyleItem(none, Item(-1, CRect{0, 0, 40, 16}), LINESTYLE_COMBO_MARKERS, 0, ComboFont());
    EXPECT_TRUE(none.Calls().empty());
}

// The opened list, as the user sees it: every row shows its number and its line, whatever the
// clipping the list's own painting sets up around each row.
struct LineListCase {
    int mode;
    std::vector<DWORD> data;
    int firstWithLine; // rows before it show no line (line style 0, or item 0 of a style list)
};

class LineStyleComboPopup : public testing::TestWithParam<LineListCase> {};

TEST_P(LineStyleComboPopup, EveryRowOfTheOpenedListShowsItsLine) {
    const LineListCase& c = GetParam();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "line styles", wxPoint(40, 40), wxSize(300, 400));
    auto* combo = new CLineStyleCombo(frame, 1357, wxPoint(10, 10), wxSize(120, -1));
    combo->SetMode(c.mode);
    for (size_t i = 0; i < c.data.size(); ++i) {
        combo->AddString("");
        combo->SetItemData(static_cast<int>(i), c.data[i]);
    }
    combo->SetCurSel(0);
    frame->Show();
    PumpEvents(100);
    ExpectEveryRowShowsItsPicture(combo, c.firstWithLine,
                                  "line-style-list-mode" + std::to_string(c.mode) + "-" +
                                      std::to_string(c.data.size()) + ".png");
    frame->Destroy();
    PumpEvents(20);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LineStyleComboPopup,
    testing::Values(
        // Customize Lines: seven solid widths 1..7.
        LineListCase{LINESTYLE_COMBO_LINES,
                     {LINESTYLE_ITEM_WIDTH | 1, LINESTYLE_ITEM_WIDTH | 2, LINESTYLE_ITEM_WIDTH | 3,
                      LINESTYLE_ITEM_WIDTH | 4, LINESTYLE_ITEM_WIDTH | 5, LINESTYLE_ITEM_WIDTH | 6,
                      LINESTYLE_ITEM_WIDTH | 7},
                     0},
        // The Edit Figure dialogs: item i is line style i; style 0 draws nothing.
        LineListCase{LINESTYLE_COMBO_LINES, {0, 1, 2, 3, 4, 5, 6, 7}, 1},
        // Point markers: marker style 0 is none.
        LineListCase{LINESTYLE_COMBO_MARKERS, {0, 0, 0, 0, 0, 0}, 1}));

TEST(ColorScaleCombo, ItemsShowTheEightScales) {
    EXPECT_EQ(ColourScaleBarMode(0), 1);
    EXPECT_EQ(ColourScaleBarMode(1), 0x1001);
    EXPECT_EQ(ColourScaleBarMode(5), 0x1003);
    EXPECT_EQ(ColourScaleBarMode(7), 0x1004);
    EXPECT_EQ(ColourScaleBarMode(8), -1);
    // Item 5: the grey ramp from white at the left to black at the right.
    CWxMemoryDC dc(100, 20);
    DrawColorScaleItem(dc, Item(5, CRect{0, 0, 100, 20}));
    const COLORREF left = dc.GetPixelRGB(3, 10);
    const COLORREF right = dc.GetPixelRGB(96, 10);
    EXPECT_EQ(left, RGB(255, 255, 255));
    EXPECT_EQ(right, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(0, 0), RGB(255, 255, 255));  // the item's white margin
    EXPECT_TRUE(dc.SaveToPng(TestOutputPath("colour-scale-item5.png")));
}

TEST(CheckList, RowColours) {
    const CCheckRowColours sys;
    COLORREF text = 0, bk = 0;
    COwnerDrawItem it = Item(0, CRect{0, 0, 50, 15}, true);
    it.disabled = true;
    CheckRowColours(it, sys, text, bk);
    EXPECT_EQ(text, RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(bk, sys.window);
    it.disabled = false;
    CheckRowColours(it, sys, text, bk);
    EXPECT_EQ(text, sys.highlightText);
    EXPECT_EQ(bk, sys.highlight);
    // The text centred in the row, opaque over the row's rectangle; then the focus rectangle.
    CRecordingDC dc;
    DrawCheckListRow(dc, it, " Phase", 20, 12, sys);
    const auto runs = dc.CallsOf(Op::Text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->text.reference.y, 4);
    EXPECT_EQ(runs[0]->text.options & ETO_OPAQUE, ETO_OPAQUE);
    EXPECT_EQ(dc.CallsOf(Op::Rectangle).size(), 1u);
}

struct CheckListFixture : testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "check list", wxPoint(20, 20), wxSize(200, 200));
        list = new CCheckList(frame, 1249, wxPoint(0, 0), wxSize(150, 100));
        for (const char* t : {" Amplitude", " Phase", " Real Part", " Imag. Part"})
            list->AddString(t);
        list->SetItemHeight(18);
        list->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { checked.push_back(e.GetInt()); });
        list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { selected.push_back(e.GetInt()); });
        list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ++doubles; });
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override { frame->Destroy(); }
    wxPoint BoxOf(int row) const { return wxPoint(6, row * 18 + 9); }
    wxPoint TextOf(int row) const { return wxPoint(100, row * 18 + 9); }
    wxFrame* frame = nullptr;
    CCheckList* list = nullptr;
    std::vector<int> checked, selected;
    int doubles = 0;
};

TEST_F(CheckListFixture, ClickOnABoxTogglesAndNotifies) {
    list->Click(BoxOf(1), false);
    EXPECT_EQ(list->GetCheck(1), CHECK_CHECKED);
    EXPECT_EQ(checked, std::vector<int>{1});
    EXPECT_EQ(list->GetCurSel(), 1);
    list->Click(BoxOf(1), true);
    EXPECT_EQ(list->GetCheck(1), CHECK_UNCHECKED);
    EXPECT_EQ(doubles, 1);
    // A click on the text only selects.
    list->Click(TextOf(2), false);
    EXPECT_EQ(list->GetCheck(2), CHECK_UNCHECKED);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(selected, (std::vector<int>{1, 1, 2}));  // every click, as a native list box
}

TEST_F(CheckListFixture, IndeterminateRowKeepsItsStateAndIsSelected) {
    list->SetCheck(3, CHECK_INDETERMINATE);
    list->Click(BoxOf(3), false);
    list->Click(BoxOf(3), true);
    EXPECT_EQ(list->GetCheck(3), CHECK_INDETERMINATE);
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(list->GetCurSel(), 3);
    bool onBox = false;
    EXPECT_EQ(list->HitRow(BoxOf(3), &onBox), 3);
    EXPECT_TRUE(onBox);
    EXPECT_EQ(list->HitRow(wxPoint(5, 95), &onBox), -1);
}

} // namespace
