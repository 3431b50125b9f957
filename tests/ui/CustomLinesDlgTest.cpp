/*
 * Tests the dialog that edits the seven line styles, each a word combining a display and a
 * printing thickness. The dialog works on its own copy: a track bar changes the style selected in
 * the combo box, and only OK writes the words to the preferences. Helpers set a control and then
 * send the event a user's action would cause, while others capture the dialog and examine the
 * pixels of its track bars for knob and ticks. The fixture stores known words before any dialog is
 * made and keeps a snapshot to compare with.
 */
#include "platform/drawing/Screenshot.h"
#include "ui/CustomLinesDlg.h"
#include "platform/widgets/LineStyleCombo.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"
#include "tests/platform/widgets/LineListCheck.h"

#include <wx/image.h>
#include <wx/slider.h>

#include <algorithm>

namespace {

class CustomLinesDialog : public DialogFixture {
protected:
    // Styles 0 and 3 get values that the tests rely on. The snapshot comes last so that it
    // includes them.
    void SetUp() override {
        DialogFixture::SetUp();
        prefs.SetPrefOption(OPT_INCHES, true);
        prefs.SetPrefValue(PREF_LINE_WIDTHS + 0, LineStyleWord(2, 40));
        prefs.SetPrefValue(PREF_LINE_WIDTHS + 3, LineStyleWord(5, 0));
        before = Stored();
    }
    // Reads the preferences and not the dialog, so it shows what was really stored.
    std::array<std::uint32_t, 7> Stored() const {
        std::array<std::uint32_t, 7> w{};
        for (int i = 0; i < 7; ++i)
            w[static_cast<size_t>(i)] = prefs.GetPrefValue(PREF_LINE_WIDTHS + i);
        return w;
    }
    static CCustomLinesDlg& Of(CDialog& d) { return static_cast<CCustomLinesDlg&>(d); }
    // A track bar moved by the user: its position changes and it tells the dialog.
    static void Move(wxSlider* slider, int value) {
        slider->SetValue(value);
        wxCommandEvent e(wxEVT_SLIDER, slider->GetId());
        e.SetEventObject(slider);
        // Reads the value back instead of passing on the argument, because the slider limits it to
        // its range. A 12 on the display bar would be reported as 9.
        e.SetInt(slider->GetValue());
        slider->GetEventHandler()->ProcessEvent(e);
    }
    // Selecting from code sends no event, so one is sent by hand. Without it the track bars would
    // keep showing, and changing, the previous style.
    static void Select(CDialog& d, int item) {
        CLineStyleCombo* combo = Of(d).GetCombo();
        combo->SetCurSel(item);
        wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
        e.SetEventObject(combo);
        e.SetInt(item);
        combo->GetEventHandler()->ProcessEvent(e);
    }
    std::array<std::uint32_t, 7> before{};
};

TEST_F(CustomLinesDialog, OpenedListShowsTheSevenLines) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.Move(60, 60);
    dlg.ShowWithoutActivating();
    PumpEvents(150);
    ExpectEveryRowShowsItsPicture(dlg.GetCombo(), 0, "customize-lines-list.png");
    dlg.Hide();
}

// What a track bar of the dialog paints.
wxImage TrackBarOnScreen(CDialog& dlg, wxSlider* slider) {
    // Pumping first lets a position that was just set be painted. The slider's rectangle is
    // relative to its parent, which is why it can be used to cut the bar out of the dialog's
    // picture.
    PumpEvents(100);
    return WindowPaintedImage(&dlg).GetSubImage(slider->GetRect());
}

// The tick marks under the trough: runs of columns with a dark pixel in the lowest rows.
int TickMarks(const wxImage& bar) {
    int marks = 0;
    bool inMark = false;
    for (int x = 0; x < bar.GetWidth(); ++x) {
        bool dark = false;
        // A column counts as dark if any of its lowest 7 pixels has all three channels below 200,
        // so pale grey edges are ignored.
        for (int y = bar.GetHeight() - 7; y < bar.GetHeight(); ++y)
            dark = dark || (bar.GetRed(x, y) < 200 && bar.GetGreen(x, y) < 200 && bar.GetBlue(x, y) < 200);
        // Counts only the step from light to dark, so a tick several pixels wide is one mark.
        // Columns light, dark, dark, light, dark give 2.
        marks += dark && !inMark;
        inMark = dark;
    }
    return marks;
}

// The knob: what stands above the trough (the bar's widest run of non-white rows), as the
// range of its columns; {-1, -1} when nothing does.
std::pair<int, int> KnobColumns(const wxImage& bar) {
    // Anything that is not nearly white counts as ink: one channel below 250 is enough.
    auto inked = [&bar](int x, int y) {
        return bar.GetRed(x, y) < 250 || bar.GetGreen(x, y) < 250 || bar.GetBlue(x, y) < 250;
    };
    const int w = bar.GetWidth(), h = bar.GetHeight();
    int troughTop = -1;
    // The outermost rows and columns are left out. The search stops at the first row from the top
    // with ink in more than half of the width, so in a bar 200 wide it takes 101 inked pixels.
    for (int y = 1; y < h - 1 && troughTop < 0; ++y) {
        int n = 0;
        for (int x = 1; x < w - 1; ++x)
            n += inked(x, y);
        if (n > w / 2)
            troughTop = y;
    }
    std::pair<int, int> columns{-1, -1};
    // Stops short of the row directly above the trough: with the trough at row 12, rows 1 to 10
    // are searched. If no trough was found, troughTop is -1, the loop does not run and the result
    // stays {-1, -1}.
    for (int y = 1; y < troughTop - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (inked(x, y)) {
                // The first hit has to replace the -1, which std::min would otherwise keep for
                // good. std::max needs no such case.
                columns.first = columns.first < 0 ? x : std::min(columns.first, x);
                columns.second = std::max(columns.second, x);
            }
    return columns;
}

TEST_F(CustomLinesDialog, TrackBarsShowTheirKnobAndTicksOnWhite) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.Move(60, 60);
    dlg.ShowWithoutActivating();
    PumpEvents(150);
    struct Bar {
        wxSlider* slider;
        // A lower limit only, so ticks drawn in addition do not fail the test.
        int leastTicks;
    };
    for (const Bar& b : {Bar{dlg.GetDisplaySlider(), 7}, Bar{dlg.GetPrintSlider(), 9}}) {
        // No event is sent here, because only the drawing of the bar matters. The dialog's styles
        // are left alone.
        b.slider->SetValue(b.slider->GetMin());
        const wxImage atMin = TrackBarOnScreen(dlg, b.slider);
        b.slider->SetValue(b.slider->GetMax());
        const wxImage atMax = TrackBarOnScreen(dlg, b.slider);
        ASSERT_TRUE(atMin.IsOk() && atMax.IsOk());
        // The knob stands at the left end, then at the right end.
        const int half = atMin.GetWidth() / 2;
        const auto [minLeft, minRight] = KnobColumns(atMin);
        const auto [maxLeft, maxRight] = KnobColumns(atMax);
        // Needed besides the next check: without a knob both columns are -1, and -1 < half would
        // pass.
        EXPECT_GE(minLeft, 0) << b.slider->GetId();
        EXPECT_LT(minRight, half) << b.slider->GetId();
        EXPECT_GT(maxLeft, half) << b.slider->GetId();
        EXPECT_GE(TickMarks(atMin), b.leastTicks) << b.slider->GetId();
        // White around the bar.
        EXPECT_EQ(atMin.GetRed(1, 1) & atMin.GetGreen(1, 1) & atMin.GetBlue(1, 1), 255);
    }
    dlg.Hide();
}

TEST_F(CustomLinesDialog, LoadsTheFirstStyle) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Customize Lines");
    ASSERT_EQ(dlg.GetCombo()->GetCount(), 7u);
    EXPECT_EQ(dlg.GetCombo()->GetCurSel(), 0);
    // The item holds the complete style word together with a flag bit, so the flag has to be added
    // before comparing.
    EXPECT_EQ(dlg.GetCombo()->GetItemData(0), LineStyleWord(2, 40) | LINESTYLE_ITEM_WIDTH);
    EXPECT_EQ(dlg.GetCombo()->GetMode(), LINESTYLE_COMBO_LINES);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetMin(), 1);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetMax(), 9);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetPageSize(), 2);
    EXPECT_EQ(dlg.GetPrintSlider()->GetMax(), 100);
    EXPECT_EQ(dlg.GetPrintSlider()->GetPageSize(), 20);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetValue(), 2);
    EXPECT_EQ(dlg.GetPrintSlider()->GetValue(), 40);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_DISPLAY_TEXT), "2 pixels");
    // The printing thickness counts thousandths of an inch, so 40 is shown as 0.040 in.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_PRINT_TEXT), "0.040 in");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_LINES_DEFAULT)), "Default lines");
}

TEST_F(CustomLinesDialog, MillimetresWhenTheOptionSaysSo) {
    // Changed before the dialog is created, since the fixture has switched inches on.
    prefs.SetPrefOption(OPT_INCHES, false);
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The same 40 now gives 1.000 mm, which works out at a rounded 0.025 mm for each step.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_PRINT_TEXT), "1.000 mm");
    Move(dlg.GetPrintSlider(), 0);
    // Zero is shown without a unit.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_PRINT_TEXT), "0.000");
}

// The display thickness goes into the combo's item at once; the printing thickness does not.
TEST_F(CustomLinesDialog, TrackBarsStoreAtOnce) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Move(dlg.GetDisplaySlider(), 1);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_DISPLAY_TEXT), "1 pixel");
    // The item was loaded with the printing thickness of 40 included, but after the move it holds
    // the display thickness and the flag alone.
    EXPECT_EQ(dlg.GetCombo()->GetItemData(0), 1u | LINESTYLE_ITEM_WIDTH);
    Move(dlg.GetPrintSlider(), 77);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_PRINT_TEXT), "0.077 in");
    EXPECT_EQ(dlg.GetCombo()->GetItemData(0), 1u | LINESTYLE_ITEM_WIDTH);
    // The working copy holds both new values, although the combo box item knows only the first.
    EXPECT_EQ(dlg.Styles()[0], LineStyleWord(1, 77));
    // The track bar cannot leave 1..9.
    dlg.GetDisplaySlider()->SetValue(0);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetValue(), 1);
    dlg.GetDisplaySlider()->SetValue(12);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetValue(), 9);
}

TEST_F(CustomLinesDialog, ComingBackToAStyleShowsItsValues) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Move(dlg.GetDisplaySlider(), 6);
    Move(dlg.GetPrintSlider(), 12);
    // Leaves style 0 with unsaved values 6 and 12. Style 3 must show its own 5 and 0, and coming
    // back must show 6 and 12 again.
    Select(dlg, 3);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetValue(), 5);
    EXPECT_EQ(dlg.GetPrintSlider()->GetValue(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LINES_PRINT_TEXT), "0.000");
    Select(dlg, 0);
    EXPECT_EQ(dlg.GetDisplaySlider()->GetValue(), 6);
    EXPECT_EQ(dlg.GetPrintSlider()->GetValue(), 12);
    EXPECT_EQ(Stored(), before); // nothing stored before OK
}

TEST_F(CustomLinesDialog, OkStoresTheWorkingCopy) {
    CCustomLinesDlg dlg;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Move(Of(d).GetDisplaySlider(), 4);
                           // From here on the track bars work on style 6, while the change to
                           // style 0 has to survive in the working copy.
                           Select(d, 6);
                           Move(Of(d).GetPrintSlider(), 99);
                           Click(d, IDOK);
                       }),
              IDOK);
    auto expected = before;
    // Only the part that was moved changes: style 0 keeps its printing thickness of 40, and style
    // 6 its display thickness of 7. The other five words must equal the snapshot.
    expected[0] = LineStyleWord(4, 40);
    expected[6] = LineStyleWord(7, 99);
    EXPECT_EQ(Stored(), expected);
}

TEST_F(CustomLinesDialog, DefaultThenCancelKeepsThenOkStoresTheFactoryWords) {
    {
        CCustomLinesDlg dlg;
        EXPECT_EQ(RunModal(dlg,
                           [](CDialog& d) {
                               Click(d, IDC_LINES_DEFAULT);
                               EXPECT_EQ(d.GetDlgItemText(IDC_LINES_DISPLAY_TEXT), "1 pixel");
                               EXPECT_EQ(d.GetDlgItemText(IDC_LINES_PRINT_TEXT), "0.003 in");
                               // Style 3 is not the selected one, so this shows that Default
                               // resets the other styles too. The low half is the display
                               // thickness 4, the high half the printing thickness 12.
                               EXPECT_EQ(Of(d).GetCombo()->GetItemData(3),
                                         0x000C0004u | LINESTYLE_ITEM_WIDTH);
                               Click(d, IDCANCEL);
                           }),
                  IDCANCEL);
        EXPECT_EQ(Stored(), before);
    }
    CCustomLinesDlg dlg;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Click(d, IDC_LINES_DEFAULT);
                           Click(d, IDOK);
                       }),
              IDOK);
    // All seven words are compared, including those never selected while the dialog was open.
    EXPECT_EQ(Stored(), FactoryLineStyles());
}

TEST_F(CustomLinesDialog, Screenshot) {
    CCustomLinesDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.Move(360, 40);
    dlg.ShowWithoutActivating();
    // The window is painted while events are processed, so this has to come before the capture.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("custom-lines-dialog.png")));
    dlg.Hide();
}

} // namespace
