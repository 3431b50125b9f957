/*
 * Exercises the dialog that edits the user colours of the program's shared palette. Clicking a
 * colour button makes that user colour current and loads the three sliders from it, and moving a
 * slider writes back into the palette straight away, without waiting for the dialog to close.
 * Since the palette outlives each dialog, the fixture rebuilds it around every test. The
 * predefined bars are checked to be for display only.
 */
#include "core/drawing/PaletteTable.h"
#include "platform/drawing/Screenshot.h"
#include "platform/drawing/WxDC.h"
#include "ui/ColorField.h"
#include "ui/CustomColorsDlg.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/slider.h>

namespace {

// The dialog edits the program's palette; each test puts the factory colours back.
class CustomColorsDialog : public DialogFixture {
protected:
    // Rebuilding here as well as in TearDown makes each test independent of what ran before it,
    // including tests of other fixtures that share the palette.
    void SetUp() override {
        DialogFixture::SetUp();
        CPaletteTable::Program().Build(CPaletteTable::kFactoryUserColours);
    }
    void TearDown() override {
        CPaletteTable::Program().Build(CPaletteTable::kFactoryUserColours);
        DialogFixture::TearDown();
    }
    // RunModal hands its callback a plain CDialog. The cast is unchecked, so use it only where a
    // CCustomColorsDlg is running.
    static CCustomColorsDlg& Of(CDialog& d) { return static_cast<CCustomColorsDlg&>(d); }
    // Setting a slider's value from code sends no event, so the dialog is told by an event built
    // here, carrying the same value.
    static void Move(wxSlider* slider, int value) {
        slider->SetValue(value);
        wxCommandEvent e(wxEVT_SLIDER, slider->GetId());
        e.SetEventObject(slider);
        e.SetInt(value);
        slider->GetEventHandler()->ProcessEvent(e);
    }
    static COLORREF Entry(int i) { return CPaletteTable::Program().GetColour(i); }
};

TEST_F(CustomColorsDialog, SlidersShowTheCurrentUserColour) {
    CCustomColorsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Customize Colors");
    EXPECT_EQ(dlg.GetDlgItem(IDCANCEL), nullptr); // no Cancel button
    EXPECT_EQ(dlg.GetCurrent(), 0);
    const COLORREF c0 = Entry(0);
    EXPECT_EQ(dlg.GetSlider(IDC_CUSTOM_RED)->GetValue(), static_cast<int>(GetRValue(c0)));
    EXPECT_EQ(dlg.GetSlider(IDC_CUSTOM_BLUE)->GetValue(), static_cast<int>(GetBValue(c0)));
    EXPECT_EQ(dlg.GetSlider(IDC_CUSTOM_GREEN)->GetMax(), 255);
    // The identifiers of the colour buttons are consecutive, so adding 5 addresses user colour 5.
    dynamic_cast<CColorField*>(dlg.GetDlgItem(IDC_CUSTOM_COLOR_0 + 5))->Click(wxPoint(3, 3));
    EXPECT_EQ(dlg.GetCurrent(), 5);
    const COLORREF c5 = Entry(5);
    EXPECT_EQ(dlg.GetSlider(IDC_CUSTOM_GREEN)->GetValue(), static_cast<int>(GetGValue(c5)));
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_CUSTOM_COLOR_0 + 7)), "Custom color button");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_CUSTOM_BAR_GREY)),
              "Predefined colors (for reference)");
}

// Moving the red slider while user colour 10 is current changes entry 10 and the gradient at
// once; closing with Escape keeps the change.
TEST_F(CustomColorsDialog, SlidersChangeThePaletteAtOnceAndEscapeKeepsIt) {
    // Both entries are read before the dialog runs: 172 has to follow user colour 10, while 50
    // lies outside the gradient and must stay as it is.
    const COLORREF gradientStart = Entry(172);
    const COLORREF scale = Entry(50);
    CCustomColorsDlg dlg;
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           Of(d).GetColorButton(10)->Click(wxPoint(2, 2));
                           Move(Of(d).GetSlider(IDC_CUSTOM_RED), 201);
                           Move(Of(d).GetSlider(IDC_CUSTOM_BLUE), 3);
                           d.EndDialog(IDCANCEL); // the close box or Escape
                       }),
              IDCANCEL);
    EXPECT_EQ(GetRValue(Entry(10)), 201u);
    EXPECT_EQ(GetBValue(Entry(10)), 3u);
    EXPECT_NE(Entry(172), gradientStart);
    EXPECT_EQ(Entry(172), Entry(10)); // the gradient starts at user colour 10
    EXPECT_EQ(Entry(50), scale);
}

TEST_F(CustomColorsDialog, PredefinedBarsChangeNothing) {
    CCustomColorsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // A copy and not a reference: Program() is the live table, and comparing it with itself would
    // prove nothing.
    const CPaletteTable before = CPaletteTable::Program();
    dlg.GetBar(IDC_CUSTOM_BAR_SCALE)->Click(wxPoint(10, 3));
    dlg.GetBar(IDC_CUSTOM_BAR_GREY)->Click(wxPoint(0, 3));
    EXPECT_EQ(dlg.GetCurrent(), 0);
    for (int i = 0; i < CPaletteTable::kEntries; ++i)
        EXPECT_EQ(CPaletteTable::Program().GetColour(i), before.GetColour(i));
    // The bars' rectangles were taken in client pixels.
    const wxRect grey = dlg.GetDlgItem(IDC_CUSTOM_BAR_GREY)->GetRect();
    // wxRect holds a position and a size, CRect holds edges. With x = 10 and a width of 100 the
    // right edge is 110.
    EXPECT_EQ(dlg.BarRects()[2], (CRect{grey.x, grey.y, grey.x + grey.width, grey.y + grey.height}));
}

TEST_F(CustomColorsDialog, Screenshot) {
    CCustomColorsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.GetColorButton(3)->Click(wxPoint(2, 2));
    dlg.Move(360, 260);
    dlg.ShowWithoutActivating();
    // Gives the dialog time to paint before it is captured.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("custom-colors-dialog.png")));
    dlg.Hide();
}

} // namespace
