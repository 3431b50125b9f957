/*
 * Checks how dialogs remember their place and follow the tool-tip option. The pure placement
 * function is tested with made-up screens, the rest with real dialogs. The DialogHelpers fixture
 * installs in-memory preferences as the application's, and the helpers read and write positions
 * and options through them, so a test sets a preference, calls the helper and looks at the window,
 * or the other way round. The font dialog test at the end uses the same fixture but runs a real
 * modal loop.
 */
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/Preferences.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/widgets/DialogHelpers.h"
#include "platform/widgets/ErrorDlg.h"

#include <gtest/gtest.h>

#include <wx/display.h>

namespace {

// On the 1700 by 1100 screen a 280 by 110 window that is lost to the right moves to 1700 - 280 =
// 1420, and one lost at the bottom to 1100 - 110 = 990. Only the coordinate that is out of reach
// changes.
TEST(BringIntoView, KeepsReachablePositionsAndMovesLostOnes) {
    const std::vector<CRect> one = {{0, 0, 1700, 1100}};
    const CSize size{280, 110};
    EXPECT_EQ(BringIntoView({150, 100}, size, one), (CPoint{150, 100}));
    EXPECT_EQ(BringIntoView({1600, 1050}, size, one), (CPoint{1600, 1050})); // a strip shows
    EXPECT_EQ(BringIntoView({5000, 100}, size, one), (CPoint{1420, 100}));
    EXPECT_EQ(BringIntoView({-900, -700}, size, one), (CPoint{0, 0}));
    EXPECT_EQ(BringIntoView({100, 1095}, size, one), (CPoint{100, 990})); // 5 px: too little
    // Two screens side by side: a position on the second stays; one far right of both goes to
    // the second.
    const std::vector<CRect> two = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    EXPECT_EQ(BringIntoView({2500, 500}, size, two), (CPoint{2500, 500}));
    // The right edge of the second screen limits the position: 3200 - 280 = 2920.
    EXPECT_EQ(BringIntoView({9000, 500}, size, two), (CPoint{2920, 500}));
    // With no screens there is nothing to measure against, so the position comes back unchanged.
    EXPECT_EQ(BringIntoView({7, 8}, size, {}), (CPoint{7, 8}));
}

class DialogHelpers : public testing::Test {
protected:
    void SetUp() override {
        prefs.LoadPreferences();
        SetAppPreferences(&prefs);
    }
    // The application-wide pointer refers to a member of this fixture, so it must be cleared
    // before the fixture is destroyed.
    void TearDown() override { SetAppPreferences(nullptr); }
    CMemorySettingsStore store;
    // Members are built in the order of declaration, so store has to stay above prefs, which is
    // constructed from it.
    CPreferences prefs{store};
};

// The slot passed to the helper decides where the position is kept, not the dialog class, so an
// error dialog can stand on the slot of another dialog here.
TEST_F(DialogHelpers, PositionsGoThroughTheirSlot) {
    CErrorDlg dlg(false, 1);
    ASSERT_TRUE(dlg.Create());
    prefs.SetPrefPosition(POS_EDIT_DEMO_DLG, 321, 123);
    RestoreDialogPos(&dlg, POS_EDIT_DEMO_DLG);
    EXPECT_EQ(dlg.GetPosition(), wxPoint(321, 123));
    dlg.Move(400, 300);
    SaveDialogPos(&dlg, POS_EDIT_DEMO_DLG);
    EXPECT_EQ(prefs.GetPrefPosition(POS_EDIT_DEMO_DLG), (CPoint{400, 300}));
}

TEST_F(DialogHelpers, AnOffScreenPositionComesBackIntoView) {
    CErrorDlg dlg(false, 1);
    ASSERT_TRUE(dlg.Create());
    prefs.SetPrefPosition(POS_EDIT_DEMO_DLG, 20000, 20000);
    RestoreDialogPos(&dlg, POS_EDIT_DEMO_DLG);
    // The whole rectangle must lie on the first display, not just a strip of it, because a lost
    // window is moved fully into view.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Contains(dlg.GetRect())) << dlg.GetPosition().x << "," << dlg.GetPosition().y;
}

// Two kinds of tips are switched together: the one set on the dialog itself for IDOK and the one
// held by the separate CToolTipCtrl for the other button. Each is checked through the text that
// would show, which is empty while tips are off.
TEST_F(DialogHelpers, ToolTipsFollowTheOption) {
    CErrorDlg dlg(false, 1);
    ASSERT_TRUE(dlg.Create());
    dlg.SetToolTipText(IDOK, "Close");
    CToolTipCtrl tip;
    tip.Create(&dlg);
    tip.AddTool(dlg.GetDlgItem(IDC_ERROR_READ_MORE), "Opens the help");

    prefs.SetPrefOption(OPT_TOOLTIPS, false);
    EnableDialogToolTips(&dlg, &tip);
    EXPECT_FALSE(dlg.ToolTipsEnabled());
    EXPECT_FALSE(tip.IsActive());
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDOK)), "");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_ERROR_READ_MORE)), "");

    prefs.SetPrefOption(OPT_TOOLTIPS, true);
    EnableDialogToolTips(&dlg, &tip);
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDOK)), "Close");
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_ERROR_READ_MORE)), "Opens the help");

    // Without a tool-tip control only the window's own tips switch.
    prefs.SetPrefOption(OPT_TOOLTIPS, false);
    // The control was left active by the call before and is not passed here, so it must keep its
    // state and its text although the option is now off.
    EnableDialogToolTips(&dlg, nullptr);
    EXPECT_FALSE(dlg.ToolTipsEnabled());
    EXPECT_TRUE(tip.IsActive());
    EXPECT_EQ(CToolTipCtrl::ShownTip(dlg.GetDlgItem(IDC_ERROR_READ_MORE)), "Opens the help");
}

} // namespace

#include "ui/FontDialog1.h"

#include <wx/app.h>
#include <wx/timer.h>

namespace {

TEST_F(DialogHelpers, FontDialogOpensWhereItWasLeftAlsoAfterCancel) {
    prefs.SetPrefPosition(POS_FONT_DLG, 300, 200);
    CFontDialog1 dlg;
    wxPoint shownAt;
    wxTimer guard;
    // Keeps a failed run from hanging: if the callback below has not closed the dialog after 5
    // seconds, the timer does. EndModal is valid only while the dialog is modal, hence the check.
    guard.Bind(wxEVT_TIMER, [&dlg](wxTimerEvent&) {
        if (dlg.IsModal())
            dlg.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(5000);
    // DoModal blocks, so the work is queued beforehand and runs from the event loop that DoModal
    // starts. By then the dialog has its restored position. It is moved before it is cancelled, so
    // that the saved value differs from the one loaded.
    wxTheApp->CallAfter([&] {
        shownAt = dlg.GetPosition();
        dlg.Move(350, 250);
        dlg.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shownAt, wxPoint(300, 200));
    EXPECT_EQ(prefs.GetPrefPosition(POS_FONT_DLG), (CPoint{350, 250}));
}

} // namespace
