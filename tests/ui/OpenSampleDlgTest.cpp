/*
 * Exercises the dialog that lists the sample documents, and the function that picks the colours of
 * its rows. The fixture's helpers set the state of a control and, for the list, deliver the
 * matching wx event by hand, so the dialog reacts as it would to a user. Tests that need a result
 * run the dialog modally and act from a callback; the others create it and inspect it with no
 * modal loop. The help option passes from one dialog to the next through the preferences.
 */
#include "platform/drawing/Screenshot.h"
#include "res/Samples.h"
#include "ui/OpenSampleDlg.h"

#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/DialogFixture.h"

#include <wx/checkbox.h>

namespace {

class OpenSampleDialog : public DialogFixture {
protected:
    // Changing a selection from code sends no event in wx, so the list box event is built and
    // processed here. Without it the dialog would not learn of the new row and OK would stay
    // disabled.
    static void Select(COpenSampleDlg& d, int row) {
        d.GetList()->SetCurSel(row);
        wxCommandEvent change(wxEVT_LISTBOX, d.GetList()->GetId());
        change.SetEventObject(d.GetList());
        change.SetInt(row);
        d.GetList()->GetEventHandler()->ProcessEvent(change);
    }
    static void DoubleClick(COpenSampleDlg& d, int row) {
        // The row is selected before the event goes out, as the first click of a real double-click
        // would have done.
        d.GetList()->SetCurSel(row);
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, d.GetList()->GetId());
        click.SetEventObject(d.GetList());
        click.SetInt(row);
        d.GetList()->GetEventHandler()->ProcessEvent(click);
    }
    static void SetHelp(COpenSampleDlg& d, bool on) {
        // SetValue sends no check box event, so what the dialog stores must come from the state of
        // the box when it closes.
        dynamic_cast<wxCheckBox*>(d.GetDlgItem(IDC_SAMPLE_HELP))->SetValue(on);
    }
};

TEST_F(OpenSampleDialog, ListsTheTitlesAndWaitsForASelection) {
    COpenSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Open Sample Document");
    // Its big icon: the open book of icon 346.
    EXPECT_TRUE(dlg.GetIcon().IsOk());
    EXPECT_EQ(dlg.GetIcon().GetWidth(), 32);
    ASSERT_NE(dlg.GetList(), nullptr);
    ASSERT_EQ(dlg.GetList()->GetCount(), SAMPLE_COUNT);
    EXPECT_EQ(dlg.GetList()->GetText(0), " Spectral Line");
    // Row 23 is the last one; the colour test below uses 24 as the first index beyond the samples.
    EXPECT_EQ(dlg.GetList()->GetText(23), " Spectral Grating");
    // -1 means no selection: nothing is preselected, and OK stays disabled until a row is chosen.
    EXPECT_EQ(dlg.GetList()->GetCurSel(), -1);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_SAMPLE_SHOW)->IsShown());
    // The extent holds the widest title (without the leading blank) and 20 pixels.
    const int widest = dlg.GetList()->MeasureText("Electromagnetically Induced Transparency");
    EXPECT_EQ(dlg.GetList()->GetHorizontalExtent(), widest + 20);
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetList()), "List of samples");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_SAMPLE_HELP)),
              "Open help on the sample document");
    Select(dlg, 5);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsEnabled());
}

TEST_F(OpenSampleDialog, OkReturnsTheSampleAndStoresTheHelpOption) {
    COpenSampleDlg dlg;
    // The callback runs while the dialog is modal. The result members are read after RunModal has
    // returned.
    EXPECT_EQ(RunModal(dlg,
                       [](CDialog& d) {
                           auto& s = static_cast<COpenSampleDlg&>(d);
                           Select(s, 7);
                           SetHelp(s, true);
                           Click(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(dlg.m_nSample, 7);
    EXPECT_TRUE(dlg.m_bHelp);
    EXPECT_TRUE(prefs.GetPrefOption(OPT_SAMPLE_HELP));

    // The next dialog starts with the box checked; Cancel does not store a change.
    COpenSampleDlg again;
    EXPECT_EQ(RunModal(again,
                       [](CDialog& d) {
                           auto& s = static_cast<COpenSampleDlg&>(d);
                           EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d.GetDlgItem(IDC_SAMPLE_HELP))->GetValue());
                           SetHelp(s, false);
                           Click(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_TRUE(prefs.GetPrefOption(OPT_SAMPLE_HELP));
}

TEST_F(OpenSampleDialog, DoubleClickOpensAtOnce) {
    // Read before the dialog exists, so the test holds for either value of the option.
    const bool help = prefs.GetPrefOption(OPT_SAMPLE_HELP);
    COpenSampleDlg dlg;
    EXPECT_EQ(RunModal(dlg, [](CDialog& d) { DoubleClick(static_cast<COpenSampleDlg&>(d), 18); }),
              IDOK);
    EXPECT_EQ(dlg.m_nSample, 18);
    EXPECT_EQ(dlg.m_bHelp, help);  // the box as the option left it
}

TEST_F(OpenSampleDialog, ReopensWhereItWasClosed) {
    wxPoint closedAt;
    {
        // This dialog is destroyed at the end of the block, so the second one can take its place
        // only from what was stored outside the object.
        COpenSampleDlg dlg;
        RunModal(dlg, [&closedAt](CDialog& d) {
            d.Move(130, 170);
            // Read back instead of assuming 130, 170, so the comparison also holds if the window
            // ends up elsewhere.
            closedAt = d.GetPosition();
            Click(d, IDCANCEL);
        });
    }
    COpenSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetPosition(), closedAt);
}

// Rows in the group colours on a true-colour display; the system colours on 256 colours and
// for the selected row.
TEST(SampleRows, ColoursByGroupAndDisplay) {
    // Four different colours, so that a mix-up shows: normal text and background, then selected
    // text and background.
    const CSampleRowColours system{RGB(1, 2, 3), RGB(250, 250, 250), RGB(255, 255, 254),
                                   RGB(10, 20, 30)};
    COwnerDrawItem item;
    COLORREF text = 0, back = 0;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        item.index = i;
        // The third argument is the number of colours of the display: -1 gives the group colours,
        // 256 the system ones.
        SampleRowColours(item, system, -1, text, back);
        EXPECT_EQ(text, 0x02000000u);
        EXPECT_EQ(back, SampleGroupColour(SampleGroup(i))) << i;
        SampleRowColours(item, system, 256, text, back);
        // A COLORREF keeps red in its lowest byte, and the results carry 2 in the top byte, so
        // RGB(1, 2, 3) comes out as 0x02030201.
        EXPECT_EQ(text, 0x02030201u);
        EXPECT_EQ(back, 0x02FAFAFAu);
    }
    EXPECT_EQ(SampleGroupColour(SampleGroup(0)), 0x02DFDFFFu);   // light red
    EXPECT_EQ(SampleGroupColour(SampleGroup(23)), 0x02FFEFEFu);  // light blue
    item.index = 3;
    // Selection wins over the group colour even at -1: RGB(10, 20, 30) is 0A, 14, 1E in hex and so
    // gives 0x021E140A.
    item.selected = true;
    SampleRowColours(item, system, -1, text, back);
    EXPECT_EQ(text, 0x02FEFFFFu);
    EXPECT_EQ(back, 0x021E140Au);
    item.selected = false;
    // An index with no sample falls back to the normal system background, 250 being FA, instead of
    // looking up a group.
    item.index = 24;  // beyond the samples
    SampleRowColours(item, system, -1, text, back);
    EXPECT_EQ(back, 0x02FAFAFAu);
}

TEST_F(OpenSampleDialog, Screenshot) {
    COpenSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Select(dlg, 12);
    dlg.Move(40, 60);
    dlg.ShowWithoutActivating();
    // Painting happens in the event loop, so it must run before the window is captured.
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(&dlg, TestOutputPath("open-sample-dialog.png")));
    dlg.Hide();
}

}  // namespace
