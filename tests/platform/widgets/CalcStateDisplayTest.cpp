// The main frame's rules as plain functions: state effects, progress-bar placement, window
// placement, update rules, command forwarding, application services, the string table.
#include "core/document/QRTDoc.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "platform/widgets/CalcStateDisplay.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <set>

using S = CCalcStateEffect::Switch;

// Each row is the state followed by the expected fields of CCalcStateEffect, in the order the loop
// below compares them. S::keep leaves a part as it is, and cursor is a signed step, so the +1 of
// CALC_CALCULATING is matched by a -1 when the run completes, is interrupted or is reset. An
// interrupted run keeps the toolbar and panes off and the progress bar on, exactly like a running
// one. CALC_COMPLETE shows the idle text, not string 20, and 1047, which is no calculation state,
// passes through as its own status id with nothing else changed.
TEST(CalcStateEffectTest, EachStateShowsItsTextAndLocks) {
    struct Case {
        int state;
        bool store, reset;
        S toolbar, panes, progress;
        int cursor, status;
    };
    const Case cases[] = {
        {CALC_CALCULATING, true, false, S::off, S::off, S::on, +1, 19},
        {CALC_COMPLETE, true, false, S::on, S::on, S::off, -1, IDS_IDLE_MESSAGE},
        {CALC_INTERRUPTED, true, false, S::off, S::off, S::on, -1, 21},
        {CALC_RESET, true, true, S::on, S::on, S::off, -1, 22},
        {CALC_DRAWING, false, false, S::keep, S::keep, S::keep, 0, 23},
        {CALC_DEMO, false, false, S::keep, S::keep, S::keep, +1, 24},
        {IDS_IDLE_MESSAGE, false, false, S::keep, S::keep, S::keep, -1, IDS_IDLE_MESSAGE},
        {1047, false, false, S::keep, S::keep, S::keep, 0, 1047},
    };
    for (const Case& c : cases) {
        // The rows share the same EXPECT lines, so the trace is what tells a failing state from
        // the others.
        SCOPED_TRACE(c.state);
        const CCalcStateEffect e = CalcStateEffect(c.state);
        EXPECT_EQ(e.storeState, c.store);
        EXPECT_EQ(e.resetDocument, c.reset);
        EXPECT_EQ(e.toolbar, c.toolbar);
        EXPECT_EQ(e.panes, c.panes);
        EXPECT_EQ(e.progress, c.progress);
        EXPECT_EQ(e.cursor, c.cursor);
        EXPECT_EQ(e.statusId, c.status);
    }
}

// States 19 to 24 double as string ids, which is why a state number can be handed on as statusId
// unchanged. An id without a string, such as 12345, gives an empty text and not an error.
TEST(CalcStateEffectTest, StateTextsAreTheStatusStrings) {
    EXPECT_EQ(PromptText(19), "Calculating. To suspend, press ESC.");
    EXPECT_EQ(PromptText(20), "Calculation complete");
    EXPECT_EQ(PromptText(21), "Calculation terminated. Select Calculate to continue, or Reset "
                              "to reset (Calculation menu).");
    EXPECT_EQ(PromptText(22), "Reset");
    EXPECT_EQ(PromptText(23), "Drawing");
    EXPECT_EQ(PromptText(24), "Demo. To reset, press ESC.");
    EXPECT_EQ(PromptText(IDS_IDLE_MESSAGE), "For Help, press F1");
    EXPECT_EQ(PromptText(12345), "");
}

// Both sides are compared as vectors, so a changed order fails as well as a missing or an extra
// id. The list holds 1047 and 32848, the ids that the routing test expects for ID_CALCULATE and
// ID_EDIT_TRANSITION.
TEST(CalcStateEffectTest, ThirteenButtonsAreLockedInOrder) {
    const auto ids = CalcLockedToolbarButtons();
    const std::vector<int> expected = {57600, 57601, 33006, 57603, 32848, 32883, 32884,
                                       32885, 1086,  1047,  32838, 32853, 32837};
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), expected);
}

// The bar stops 5 pixels before the pane's right edge and keeps 2 pixels free above and below, so
// a 20-pixel-high pane gives 2 to 18. Its width is what remains after the text and a gap of 10
// pixels, capped at 120: 595 - 200 - 10 = 385 becomes 120, and the left edge is 595 - 120 = 475.
TEST(ProgressRectTest, SitsAtTheRightEndAtMost120Wide) {
    // Pane 0 is 600 wide: right edge 595, the text 200 wide leaves 385 -> capped at 120.
    const CRect r = ProgressRect({0, 0, 600, 20}, 200);
    EXPECT_EQ(r, (CRect{475, 2, 595, 18}));
    // 320 wide: 315 - 200 - 10 = 105 pixels.
    EXPECT_EQ(ProgressRect({0, 0, 320, 20}, 200), (CRect{210, 2, 315, 18}));
}

TEST(ProgressRectTest, NarrowPaneGivesAnEmptyBar) {
    // Narrower than the text plus 20 pixels: w = 9 < 10.
    const CRect r = ProgressRect({0, 0, 224, 20}, 200);
    // An empty bar has its left edge one past its right edge: right is 224 - 5 = 219 and left is
    // 220, a width of -1. Code that uses the rectangle has to expect a negative width here, not
    // zero.
    EXPECT_EQ(r.left, r.right + 1);
    EXPECT_LT(r.Width(), 0);
    // Exactly 10 pixels remain: a bar of 10.
    EXPECT_EQ(ProgressRect({0, 0, 225, 20}, 200).Width(), 10);
}

// The screen is 1700 by 1100 in all rows. Each line of the table pairs a rectangle exactly on a
// limit, which is kept, with one that is a single pixel beyond it, which is replaced as a whole by
// the factory rectangle and not clipped.
TEST(MainWindowPlacementTest, LimitsOfTheStoredRectangle) {
    const CPoint fpos{46, 59};
    const CSize fsize{835, 651};
    const CRect factory{46, 59, 46 + 835, 59 + 651};
    struct Case {
        CPoint tl, br;
        bool stored;
    };
    // The limits apply separately. {1601, 10} to {1800, 600} is 199 wide and so wide enough, but
    // its left edge exceeds 1700 - 100 = 1600. A width of 1750 still passes as 1700 + 50, and 1751
    // does not.
    const Case cases[] = {
        {{-50, 10}, {700, 600}, true},   {{-51, 10}, {700, 600}, false},
        {{10, -50}, {700, 600}, true},   {{10, -51}, {700, 600}, false},
        {{10, 10}, {110, 600}, true},    {{10, 10}, {109, 600}, false},  // width 100 / 99
        {{10, 10}, {700, 110}, true},    {{10, 10}, {700, 109}, false},  // height 100 / 99
        {{1600, 10}, {1700, 600}, true}, {{1601, 10}, {1800, 600}, false}, // left <= W - 100
        {{0, 0}, {1750, 600}, true},     {{0, 0}, {1751, 600}, false},    // w <= W + 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tl.x << "," << c.tl.y << " " << c.br.x << ","
                                        << c.br.y);
        const CRect r = ChooseMainWindowRect(c.tl, c.br, 1700, 1100, fpos, fsize);
        if (c.stored)
            EXPECT_EQ(r, (CRect{c.tl.x, c.tl.y, c.br.x, c.br.y}));
        else
            EXPECT_EQ(r, factory);
    }
}

// The top-left corner stays where it is, and the absolute differences become the size: |100 - 500|
// = 400 and |100 - 400| = 300, so the window runs from 500,400 to 900,700. The corners are not
// swapped.
TEST(MainWindowPlacementTest, ReversedCornersGiveTheAbsoluteSize) {
    const CRect r = ChooseMainWindowRect({500, 400}, {100, 100}, 1700, 1100, {46, 59}, {835, 651});
    EXPECT_EQ(r, (CRect{500, 400, 900, 700}));
}

TEST(MainWindowPlacementTest, CorruptSizeFallsBackToTheFactoryPlace) {
    // POS1 saved as a 20-pixel-wide rectangle.
    const CRect r = ChooseMainWindowRect({46, 59}, {66, 700}, 1700, 1100, {46, 59}, {835, 651});
    // 66 - 46 = 20 is below the minimum width of 100, so the factory position plus the factory
    // size is used: 46 + 835 = 881 and 59 + 651 = 710.
    EXPECT_EQ(r, (CRect{46, 59, 881, 710}));
}

// Of the four states, 19 (calculating) disables all the commands in the table. State 21
// (interrupted) still allows the file commands, calculating on and resetting, but refuses the
// editors and imports, which would change the data of a run that can be resumed. ID_RESET is the
// opposite case: it is enabled in 21 alone.
TEST(CommandUiRuleTest, LockedStatesDisableTheEditorsAndCalculation) {
    struct Case {
        int id;
        bool in20, in19, in21, in22;
    };
    const Case cases[] = {
        {ID_FILE_NEW, true, false, true, true},
        {ID_FILE_OPEN, true, false, true, true},
        {ID_FILE_SAVE, true, false, true, true},
        {ID_FILE_OPEN_SAMPLE, true, false, true, true},
        {ID_CALCULATE, true, false, true, true},
        {ID_EDIT_TRANSITION, true, false, false, true},
        {ID_EDIT_INTERVAL, true, false, false, true},
        {ID_REPEAT_INTERVALS, true, false, false, true},
        {ID_DELETE_INTERVALS, true, false, false, true},
        {ID_OUTPUT, true, false, false, true},
        {ID_IMPORT_ATOMS, true, false, false, true},
        {ID_IMPORT_FIELDS, true, false, false, true},
        {ID_RESET, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCommandFacts f;
        // This order must match that of the expected array below, since both are read with the
        // same index k. It starts with 20, as the columns of the table do.
        const int states[] = {20, 19, 21, 22};
        const bool expected[] = {c.in20, c.in19, c.in21, c.in22};
        for (int k = 0; k < 4; ++k) {
            f.calcState = states[k];
            EXPECT_EQ(CommandUiRule(c.id, f).enabled, expected[k]) << "state " << states[k];
        }
    }
}

// Undo needs both its own change flag and a state without a lock. The first two checks run in the
// default state of CCommandFacts, where setting the flag alone is enough to enable the command.
TEST(CommandUiRuleTest, UndoNeedsAChangeAndNoLock) {
    CCommandFacts f;
    EXPECT_FALSE(CommandUiRule(ID_UNDO_TRANSITIONS, f).enabled);
    f.atomChanged = true;
    EXPECT_TRUE(CommandUiRule(ID_UNDO_TRANSITIONS, f).enabled);
    f.calcState = CALC_INTERRUPTED;
    EXPECT_FALSE(CommandUiRule(ID_UNDO_TRANSITIONS, f).enabled);
    // The state goes back to CALC_COMPLETE before the interval flag is tried, because the lock of
    // the interrupted state would hide the effect of the flag.
    f.calcState = CALC_COMPLETE;
    f.intervalsChanged = true;
    EXPECT_TRUE(CommandUiRule(ID_UNDO_INTERVALS, f).enabled);
    f.calcState = CALC_CALCULATING;
    EXPECT_FALSE(CommandUiRule(ID_UNDO_INTERVALS, f).enabled);
}

// The command is disabled in both states, but only the interrupted one asks for status text 21
// again, the text that explains how to continue or reset.
TEST(CommandUiRuleTest, EditTransitionRepeatsTheSuspendedTextInState21) {
    CCommandFacts f;
    f.calcState = CALC_INTERRUPTED;
    EXPECT_TRUE(CommandUiRule(ID_EDIT_TRANSITION, f).showStatus21);
    f.calcState = CALC_CALCULATING;
    EXPECT_FALSE(CommandUiRule(ID_EDIT_TRANSITION, f).showStatus21);
}

// Each group acts like a set of radio buttons: the loops walk the whole id range, so they prove
// that the stored choice is checked and that its neighbours are not. Here errorCheckMode 2 belongs
// to id 33003, errorTolerance 4 to 32999 and figurePoints 0 to 32969.
TEST(CommandUiRuleTest, OptionGroupsCheckTheStoredChoice) {
    CCommandFacts f;
    f.errorCheckMode = 2;
    f.errorTolerance = 4;
    f.figurePoints = 0;
    for (int id = ID_CHECK_ERRORS_FIRST; id <= ID_CHECK_ERRORS_LAST; ++id)
        EXPECT_EQ(CommandUiRule(id, f).checked, id == 33003) << id;
    for (int id = ID_ERROR_TOLERANCE_FIRST; id <= ID_ERROR_TOLERANCE_LAST; ++id)
        EXPECT_EQ(CommandUiRule(id, f).checked, id == 32999) << id;
    for (int id = ID_FIGURE_POINTS_NO_LIMIT; id <= ID_FIGURE_POINTS_LAST; ++id)
        EXPECT_EQ(CommandUiRule(id, f).checked, id == 32969) << id;
    f.inches = true;
    EXPECT_TRUE(CommandUiRule(ID_UNIT_INCHES, f).checked);
    EXPECT_FALSE(CommandUiRule(ID_UNIT_MILLIMETERS, f).checked);
}

// Without a printer the item is neither enabled nor checked, although showMargins stays true. The
// stored choice shows again as soon as hasPrinter is set.
TEST(CommandUiRuleTest, ShowMarginsNeedsAPrinter) {
    CCommandFacts f;
    f.showMargins = true;
    f.hasPrinter = false;
    EXPECT_FALSE(CommandUiRule(ID_SHOW_MARGINS, f).enabled);
    EXPECT_FALSE(CommandUiRule(ID_SHOW_MARGINS, f).checked);
    f.hasPrinter = true;
    EXPECT_TRUE(CommandUiRule(ID_SHOW_MARGINS, f).checked);
}

// An empty undoText means that there is nothing to undo. Otherwise the rule passes the text on
// unchanged, including the tab and the shortcut, and sets setText so that the menu item is
// relabelled.
TEST(CommandUiRuleTest, ReportRulesFollowTheReportPane) {
    CCommandFacts f;
    EXPECT_FALSE(CommandUiRule(ID_EDIT_UNDO, f).enabled);
    f.undoText = "&Undo Delete\tCtrl+Z";
    const CCommandUi undo = CommandUiRule(ID_EDIT_UNDO, f);
    EXPECT_TRUE(undo.enabled);
    EXPECT_TRUE(undo.setText);
    EXPECT_EQ(undo.text, f.undoText);
    EXPECT_FALSE(CommandUiRule(ID_INSERT_PAGE_BREAK, f).enabled);
    EXPECT_TRUE(CommandUiRule(ID_DELETE_PAGE_BREAK, f).enabled);
    EXPECT_FALSE(CommandUiRule(ID_BORDER_0 + 3, f).enabled);
    f.hasSelection = true;
    EXPECT_TRUE(CommandUiRule(ID_BORDER_0 + 3, f).enabled);
    // An id without a rule comes back with known false, which keeps it apart from a command that
    // is known but disabled.
    EXPECT_FALSE(CommandUiRule(4711, f).known);
}

// The result lists pairs of a pane and the id to send to it. One command can reach two panes, and
// the ids may then differ: ID_SWITCH_LISTS becomes 32799 for PANE_ATOM and 32826 for PANE_FIELD.
// An empty list means that no pane receives the command, as for ID_RESET and for ID_FILE_NEW,
// which belongs to the application.
TEST(CommandRoutingTest, PaneCommandsGoToTheirOwner) {
    using V = std::vector<CForwardedCommand>;
    EXPECT_EQ(ForwardedCommands(ID_LINE_1 + 2), (V{{PANE_ATOM, 32816}, {PANE_FIELD, 32816}}));
    EXPECT_EQ(ForwardedCommands(ID_SWITCH_LISTS), (V{{PANE_ATOM, 32799}, {PANE_FIELD, 32826}}));
    EXPECT_EQ(ForwardedCommands(ID_EDIT_TRANSITION), (V{{PANE_ATOM, 32848}}));
    EXPECT_EQ(ForwardedCommands(ID_UNDO_TRANSITIONS), (V{{PANE_ATOM, 1042}}));
    EXPECT_EQ(ForwardedCommands(ID_TIME_ZOOM), (V{{PANE_FIELD, 32824}}));
    EXPECT_EQ(ForwardedCommands(ID_CALCULATE), (V{{PANE_MANAGER, 1047}}));
    EXPECT_EQ(ForwardedCommands(ID_UPDATE_FIGURES), (V{{PANE_MANAGER, 33005}}));
    EXPECT_EQ(ForwardedCommands(33002), (V{{PANE_MANAGER, 33002}}));
    EXPECT_EQ(ForwardedCommands(32997), (V{{PANE_MANAGER, 32997}}));
    EXPECT_EQ(ForwardedCommands(ID_EDIT_COPY), (V{{PANE_REPORT, 57634}}));
    EXPECT_EQ(ForwardedCommands(ID_BORDER_7), (V{{PANE_REPORT, 32985}}));
    EXPECT_TRUE(ForwardedCommands(ID_RESET).empty());
    EXPECT_TRUE(ForwardedCommands(ID_FILE_NEW).empty());
    EXPECT_TRUE(IsApplicationCommand(ID_FILE_NEW));
    // The recent-file range covers four ids, so + 3 is the last one inside and + 4 the first one
    // outside.
    EXPECT_TRUE(IsApplicationCommand(ID_FILE_MRU_FILE1 + 3));
    EXPECT_FALSE(IsApplicationCommand(ID_FILE_MRU_FILE1 + 4));
    EXPECT_FALSE(IsApplicationCommand(ID_CALCULATE));
}

// The menu is a flat list in which Popup and EndPopup entries act as brackets. The depth counter
// follows the nesting, and a popup opened at depth 0 counts as a top-level menu.
TEST(MenuResourceTest, EveryItemHasAPromptAndPopupsBalance) {
    int depth = 0, items = 0, topLevel = 0;
    std::set<int> ids;
    for (const CMenuEntry& e : MainMenuEntries()) {
        switch (e.kind) {
        case CMenuEntryKind::Popup:
            if (depth == 0)
                ++topLevel;
            ++depth;
            break;
        case CMenuEntryKind::EndPopup:
            --depth;
            // A negative depth means an EndPopup without its Popup. The test stops there, because
            // the top-level count would mean nothing afterwards.
            ASSERT_GE(depth, 0);
            break;
        case CMenuEntryKind::Item:
            ++items;
            // insert() reports false in second when the id is already in the set, so an id used by
            // two menu items fails here.
            EXPECT_TRUE(ids.insert(e.id).second) << "duplicate " << e.id;
            // Paste and the recent-file placeholder have no prompt.
            if (e.id != ID_EDIT_PASTE && e.id != ID_FILE_MRU_FILE1) {
                EXPECT_NE(FindString(e.id), nullptr) << e.id;
            }
            break;
        case CMenuEntryKind::Separator:
            break;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(topLevel, 6);
    EXPECT_EQ(items, 91);
    // 27 buttons and 6 separators.
    int buttons = 0;
    // An id of 0 stands for a separator, so only nonzero entries count as buttons: 27 + 6 = 33.
    for (int id : MainToolbarButtons())
        buttons += id != 0;
    EXPECT_EQ(MainToolbarButtons().size(), 33u);
    EXPECT_EQ(buttons, 27);
    EXPECT_EQ(TipText(ID_CALCULATE), "Calculate");
    EXPECT_EQ(PromptText(ID_CALCULATE), "Start or resume calculation");
}

// The offsets repeat instead of growing with n. The rows below 1000 fit 40 + 20 * (n mod 10), so
// 13 gives 100 and 9 gives 220, and those from 1000 on fit 240 + 20 * (n mod 5), so 1009 gives
// 320. A negative number gets the same 40 as 0.
TEST(AppServicesTest, DefaultFigureOffset) {
    const std::pair<int, int> cases[] = {{-5, 40}, {0, 40}, {13, 100}, {9, 220},
                                         {1000, 240}, {1003, 300}, {1009, 320}};
    for (auto [n, offset] : cases)
        EXPECT_EQ(DefaultFigureOffset(n), offset) << n;
}

// A switch makes the command line count as not empty but supplies no file name. The first argument
// that is not a switch becomes the file, and the later b.zkn is ignored.
TEST(AppServicesTest, CommandLine) {
    EXPECT_TRUE(ParseCommandLine({}).empty);
    const CCommandLineInfo sw = ParseCommandLine({"-nosplash"});
    EXPECT_FALSE(sw.empty);
    EXPECT_TRUE(sw.fileName.empty());
    const CCommandLineInfo doc = ParseCommandLine({"--x", "/tmp/a.zkn", "b.zkn"});
    EXPECT_EQ(doc.fileName, "/tmp/a.zkn");
}
