/*
 * Checks the two error dialogs: their texts, the Read More button with its help topic, and which
 * button takes Enter. The ErrorDialogs fixture replaces the help service's action with a recorder,
 * so pressing Read More adds a topic number to a list that the tests compare. Some tests only
 * create a dialog and read its controls, while others run it modally through RunModal, whose
 * callback acts on the open dialog and closes it. The last test sends real keyboard input and so
 * depends on the desktop's pointer and focus.
 */
#include "platform/services/HelpService.h"
#include "platform/drawing/Screenshot.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/ErrorDlg.h"
#include "platform/services/Text1252.h"

#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

// Help topics are recorded instead of opening a browser.
class ErrorDialogs : public testing::Test {
protected:
    void SetUp() override {
        m_old = CHelpService::SetRecorder([this](unsigned topic) { topics.push_back(topic); });
    }
    // The recorder captures this fixture, so the previous one must be back in place before the
    // fixture goes away.
    void TearDown() override { CHelpService::SetRecorder(m_old); }
    std::vector<unsigned> topics;

    // Hands the click straight to the button's event handler, so it needs neither the pointer nor
    // the focus. The id must go through ToWxId, because the event has to carry the id that
    // wxWidgets uses for the button.
    static void Click(CDialog& d, int id) {
        wxCommandEvent click(wxEVT_BUTTON, ToWxId(id));
        d.GetDlgItem(id)->GetEventHandler()->ProcessEvent(click);
    }

private:
    CHelpService::CRecorder m_old;
};

struct ErrorTextCase {
    double value;
    const char* text;
};

// "% 6.2le" as the C library prints it: a blank in the sign place for positive values.
const ErrorTextCase kErrorTexts[] = {{0.0123, "Error =  1.23e-02"},
                                     {-0.0123, "Error = -1.23e-02"},
                                     {1.0, "Error =  1.00e+00"},
                                     {0.0, "Error =  0.00e+00"},
                                     {12345.678, "Error =  1.23e+04"},
                                     {2.5e-150, "Error =  2.50e-150"}};

// The minimum width of 6 never pads these texts, since the shortest number already takes 8
// characters. The exponent has at least two digits and grows to three when needed, as in
// 2.50e-150.
TEST_F(ErrorDialogs, ErrorValueText) {
    for (const ErrorTextCase& c : kErrorTexts)
        EXPECT_EQ(CErrorDlg::ErrorText(c.value), c.text);
}

TEST_F(ErrorDialogs, ErrorDialogShowsCaptionTextsAndIcon) {
    CErrorDlg dlg(false, 0.0123);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Zelkonia");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERROR_VALUE), "Error =  1.23e-02");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERROR_READ_MORE), "Read More");
    auto* icon = dynamic_cast<wxStaticBitmap*>(dlg.GetDlgItem(IDC_ERROR_ICON));
    // A failed cast would leave a null pointer that the next line dereferences, so the test has to
    // stop here.
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetBitmap().IsOk());
    EXPECT_EQ(dlg.GetDefaultItem(), dlg.GetDlgItem(IDOK));
}

// Read More closes the dialog with the same result as OK, so the caller cannot tell them apart by
// the return value.
TEST_F(ErrorDialogs, ErrorDialogReadMoreOpensItsTopicAndCloses) {
    CErrorDlg dlg(true, 0.5);
    EXPECT_EQ(RunModal(dlg, [](CDialog& d) { Click(d, IDC_ERROR_READ_MORE); }), IDOK);
    EXPECT_EQ(topics, (std::vector<unsigned>{0x10562}));
    CErrorDlg ok(true, 0.5);
    EXPECT_EQ(RunModal(ok, [](CDialog& d) { Click(d, IDOK); }), IDOK);
    // The list still holds the topic from the first dialog, so a size of 1 shows that OK added
    // none.
    EXPECT_EQ(topics.size(), 1u);
}

// A help id of 0 hides the button but does not remove it: GetDlgItem still finds it, and only
// IsShown tells the two cases apart.
TEST_F(ErrorDialogs, CalcErrorWithoutHelpHasNoReadMore) {
    CCalcErrorDlg dlg("Please enter a number or define a variable.", 0);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetTitle(), "Zelkonia");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CALC_ERROR_TEXT),
              "Please enter a number or define a variable.");
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CALC_ERROR_READ_MORE)->IsShown());
    CCalcErrorDlg withHelp("x", 0x1056F);
    ASSERT_TRUE(withHelp.Create());
    EXPECT_TRUE(withHelp.GetDlgItem(IDC_CALC_ERROR_READ_MORE)->IsShown());
}

// Unlike CErrorDlg, which opened 0x10562 without being given a topic, this dialog opens the id
// passed to its constructor.
TEST_F(ErrorDialogs, CalcErrorReadMoreOpensTheCallersTopic) {
    CCalcErrorDlg dlg("The atom has no defined transition.", 0x20082);
    EXPECT_EQ(RunModal(dlg, [](CDialog& d) { Click(d, IDC_CALC_ERROR_READ_MORE); }), IDOK);
    EXPECT_EQ(topics, (std::vector<unsigned>{0x20082}));
}

TEST_F(ErrorDialogs, ScreenshotsOfBothDialogs) {
    CErrorDlg error(true, 0.0123);
    ASSERT_TRUE(error.Create());
    error.Move(20, 20);
    error.Show();
    CCalcErrorDlg calc("Please enter a number or define a variable. A range is written as a start "
                       "value, the letter S or R and an end value.",
                       0x1056F);
    ASSERT_TRUE(calc.Create());
    calc.Move(20, 200);
    calc.Show();
    // Both dialogs are shown without a modal loop, so events have to be pumped for them to paint
    // before they are captured. The test checks that the pictures can be saved, not what they
    // show.
    PumpEvents(300);
    EXPECT_TRUE(SaveWindowScreenshot(&error, TestOutputPath("error-dialog.png")));
    EXPECT_TRUE(SaveWindowScreenshot(&calc, TestOutputPath("calc-error-dialog.png")));
    error.Hide();
    calc.Hide();
}


// Both error dialogs open with their default button, OK, holding the focus (Enter then
// presses OK, never Read More).
TEST_F(ErrorDialogs, OkIsTheDefaultButtonAndHoldsTheFocus) {
    CErrorDlg error(true, 0.5);
    CCalcErrorDlg calc("Please enter a number or define a variable.", 0x1056F);
    // The casts give both pointers the common type CDialog*, without which the list would have no
    // single element type.
    for (CDialog* dlg : {static_cast<CDialog*>(&error), static_cast<CDialog*>(&calc)}) {
        bool okFocused = false, okDefault = false;
        // Focus exists only while the dialog is open, so it is read inside the callback and
        // checked after the run. Pumping events first lets the focus settle, and EndDialog closes
        // the dialog without pressing a button.
        RunModal(*dlg, [&](CDialog& d) {
            PumpEvents(100);
            okFocused = HoldsDialogFocus(&d, d.GetDlgItem(IDOK));
            okDefault = d.GetDefaultItem() == d.GetDlgItem(IDOK);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(okFocused) << ToCp1252(dlg->GetTitle());
        EXPECT_TRUE(okDefault);
    }
}

// The real Enter key on an error dialog presses OK: no help topic is asked for.
using DesktopErrorDialogs = ErrorDialogs;

// The alias gives this test a suite name of its own, because gtest names a suite after the fixture
// name in TEST_F. It can therefore be selected or left out separately from the tests that need no
// real input.
TEST_F(DesktopErrorDialogs, EnterPressesOkAndOpensNoHelp) {
    CErrorDlg error(true, 0.5);
    CCalcErrorDlg calc("Please enter a number or define a variable.", 0x1056F);
    for (CDialog* dlg : {static_cast<CDialog*>(&error), static_cast<CDialog*>(&calc)}) {
        const int result = RunModal(*dlg, [](CDialog& d) {
            PumpEvents(100);
            wxUIActionSimulator sim;
            const wxRect r = d.GetScreenRect();
            sim.MouseMove(r.x + 4, r.y + 4); // keys go where the pointer is
            PumpEvents(100);
            sim.Char(WXK_RETURN);
            // The key arrives through the system's input queue, so the loop waits for the dialog
            // to close, for at most 100 rounds of PumpEvents(10).
            for (int i = 0; i < 100 && d.IsModal(); ++i)
                PumpEvents(10);
        });
        EXPECT_EQ(result, IDOK);
    }
    // The result alone would not be proof, since Read More also returns IDOK. Only the empty topic
    // list shows that Enter pressed OK in both dialogs.
    EXPECT_TRUE(topics.empty());
}

} // namespace
