// The program's start-up, main frame, command routing and calculation state display, with the
// real application object over a settings file of the test's own.
#include "core/document/CalcHost.h"
#include "core/settings/Preferences.h"
#include "platform/services/Text1252.h"
#include "core/document/QRTDoc.h"
#include "platform/services/EventPump.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/drawing/Screenshot.h"
#include "report/window/QRTView.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/Atom.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "ui/CommentView.h"
#include "ui/Field.h"
#include "ui/MainFrame.h"
#include "ui/Manager.h"
#include "ui/QRTApp.h"
#include "ui/Splitter.h"

#include <gtest/gtest.h>

#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <functional>

#include <gtk/gtk.h>

namespace {

// Runs the real application object inside the test process. Hooks take the place of the dialogs
// that would wait for a user, and what they would have shown is collected in m_messages. A test
// calls Start, acts through m_frame and reads the result from the document, the status bar or the
// settings store.
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("mainframe-");
        // Answering No lets a save prompt pass without writing a file or stopping the test.
        m_oldBox = SetMessageBoxHook([this](const std::string& text, unsigned) {
            m_messages.push_back(text);
            return IDNO;
        });
        // Calculation errors go into the same list, so an empty m_messages means that neither kind
        // of message appeared.
        m_oldCalcError = SetCalcErrorHook(
            [this](const std::string& text, unsigned) { m_messages.push_back(text); });
    }

    void TearDown() override {
        // The program closes while the hooks are still in place, because closing a modified
        // document asks a question. The hooks are static and would otherwise reach into the next
        // test, with lambdas that refer to this fixture.
        CloseProgram(m_app);
        CQRTApp::SetStartScreenHook({});
        CQRTApp::SetFilePromptHook({});
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalcError);
    }

    // Starts the program; a switch on the command line keeps the start screen away.
    void Start(std::vector<std::string> args = {"-test"}) {
        // The settings path stays the same for the whole test, so a second Start reads what the
        // first one saved.
        m_app = std::make_unique<CQRTApp>(m_settings);
        // ASSERT returns without a value, so this helper has to return void.
        ASSERT_TRUE(m_app->InitInstance(args));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpEvents(150);
    }

    // Needs a successful Start, as both the application and its document are dereferenced.
    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    std::string Status() { return ToCp1252(m_frame->GetStatusBar()->GetStatusText(0)); }

    // A document saved with a suspended run: time axis of 101 points, one atom.
    std::string SaveSuspendedDocument(int timeCounter) {
        // Builds the suspended state directly instead of running and interrupting a calculation,
        // so the tests know the exact counter.
        CQRTDoc doc;
        doc.OnNewDocument();
        doc.SetAxes(AXIS_TIME);
        doc.SetAxisPoints(0, 101);
        doc.SetAxisPoints(3, 1);
        // The first counter is the position on the time axis, from which the progress bar is
        // worked out at loading.
        doc.m_ResumeCounters = {timeCounter, 0, 0, 0};
        doc.SetCalcStateValue(CALC_INTERRUPTED);
        // The test's name in the file name keeps tests that save such a document from overwriting
        // each other's file.
        const std::string path = TestOutputPath(
            std::string("suspended-") +
            testing::UnitTest::GetInstance()->current_test_info()->name() + ".zkn");
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    std::filesystem::path m_settings;
    std::unique_ptr<CQRTApp> m_app;
    // Not owned, and set by Start. Once the frame has closed, tests ask m_app->GetMainFrame()
    // instead of using this pointer.
    CMainFrame* m_frame = nullptr;
    std::vector<std::string> m_messages;
    // The hooks found in SetUp, put back in TearDown.
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalcError;
};

// Converts through ISO 8859-1, which agrees with code page 1252 except in the range 0x80 to 0x9F.
std::string ToCp1252Text(const wxString& s) { return std::string(s.mb_str(wxConvISO8859_1)); }

} // namespace

TEST_F(MainFrameTest, StartUpWritesMissingDefaultsAndOpensANewDocument) {
    Start();
    // The store received the defaults table before anything was loaded.
    CSettingsStore& store = m_app->GetSettingsStore();
    // The fallback 0 differs from each expected value here, so a key that was never written fails
    // the check.
    EXPECT_EQ(store.GetIntOr("General", "GEN0", 0), 645u);
    EXPECT_EQ(store.GetIntOr("Positions", "POS15", 0), PackPoint(1440, 1440));
    int margins[4];
    // True asks for the margins in twips, false in thousandths of an inch.
    m_app->GetPageMargins(margins, true);
    EXPECT_EQ(margins[0], 1440);
    m_app->GetPageMargins(margins, false);
    EXPECT_EQ(margins[3], 1000); // 1440 twips = 1000 thousandths of an inch
    EXPECT_FALSE(m_app->StartScreenRequested());
    EXPECT_EQ(m_app->GetImportMode(), IMPORT_NONE);
    // A new document announces itself as reset.
    EXPECT_EQ(Doc().GetCalcState(), CALC_RESET);
    EXPECT_EQ(Status(), "Reset");
    EXPECT_EQ(m_frame->GetProgressBar(), nullptr);
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_EQ(ToCp1252Text(m_frame->GetTitle()), "Untitled - Zelkonia");
    // The settings reach the file at the end.
    ASSERT_TRUE(m_app->SaveSettings());
    // A second store over the same path proves that the values are in the file and not just in the
    // program's memory.
    CFileSettingsStore reread(m_settings);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetIntOr("General", "GEN2", 0), 238u);
}

TEST_F(MainFrameTest, OnlyAnEmptyCommandLineShowsTheStartScreen) {
    int shown = 0;
    // Set before Start, because the start screen is due during start-up.
    CQRTApp::SetStartScreenHook([&shown](CQRTApp&) { ++shown; });
    // The explicit empty list replaces the default argument, whose switch would suppress the start
    // screen.
    Start({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_app->StartScreenRequested());
}

TEST_F(MainFrameTest, SwitchOnTheCommandLineSuppressesTheStartScreen) {
    int shown = 0;
    CQRTApp::SetStartScreenHook([&shown](CQRTApp&) { ++shown; });
    Start({"-nostart"});
    EXPECT_EQ(shown, 0);
}

TEST_F(MainFrameTest, UnreadableDocumentOnTheCommandLineEndsTheStart) {
    // Start is not used here, since it asserts that InitInstance succeeds.
    m_app = std::make_unique<CQRTApp>(m_settings);
    EXPECT_FALSE(m_app->InitInstance({TestOutputPath("no-such-document.zkn")}));
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
}

TEST_F(MainFrameTest, SuspendedDocumentShowsItsProgressAndLocksTheEditors) {
    const std::string path = SaveSuspendedDocument(50);
    Start({path});
    EXPECT_EQ(Doc().GetCalcState(), CALC_INTERRUPTED);
    ASSERT_NE(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(m_frame->GetProgressBar()->GetValue(), 495); // 1000 * 50 / 101
    EXPECT_EQ(m_frame->GetProgressBar()->GetRange(), 1000);
    EXPECT_EQ(Status(), PromptText(CALC_INTERRUPTED));
    // A suspended run locks the Atom Editor and the calculation pane but leaves the Field Editor
    // usable.
    EXPECT_FALSE(m_frame->GetAtomView()->AreControlsEnabled());
    EXPECT_FALSE(m_frame->GetManagerView()->AreControlsEnabled());
    EXPECT_TRUE(m_frame->GetFieldView()->AreControlsEnabled());
    EXPECT_FALSE(m_frame->QueryCommandState(ID_EDIT_TRANSITION).enabled);
    // Calculate stays available because it also resumes a run, and Reset because it abandons one.
    EXPECT_TRUE(m_frame->QueryCommandState(ID_CALCULATE).enabled);
    EXPECT_TRUE(m_frame->QueryCommandState(ID_RESET).enabled);
    EXPECT_EQ(m_app->GetRecentFiles().at(0), std::filesystem::absolute(path).string());
}

// With a counter of 0 the bar must still exist: the suspended state decides whether there is a
// bar, not how far the run got.
TEST_F(MainFrameTest, SuspendedAtTheFirstPointStartsTheBarAtZero) {
    Start({SaveSuspendedDocument(0)});
    ASSERT_NE(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(m_frame->GetProgressBar()->GetValue(), 0);
    EXPECT_EQ(Status(), PromptText(CALC_INTERRUPTED));
    EXPECT_FALSE(m_frame->GetAtomView()->AreControlsEnabled());
}

// Walks through one run's states by hand, without calculating, and checks that everything locked
// on the way in is released on the way out.
TEST_F(MainFrameTest, CalculatingThenCompleteLocksAndUnlocks) {
    Start();
    wxToolBar* toolbar = m_frame->GetToolBar();
    m_frame->SetCalcState(CALC_CALCULATING);
    EXPECT_EQ(Doc().GetCalcState(), CALC_CALCULATING);
    EXPECT_EQ(Status(), "Calculating. To suspend, press ESC.");
    ASSERT_NE(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 1);
    EXPECT_FALSE(toolbar->GetToolEnabled(ToWxCommandId(ID_FILE_NEW)));
    EXPECT_FALSE(toolbar->GetToolEnabled(ToWxCommandId(ID_RESET)));
    // Choosing colours remains possible during a run, unlike New and Reset.
    EXPECT_TRUE(toolbar->GetToolEnabled(ToWxCommandId(ID_CUSTOMIZE_COLORS)));
    EXPECT_FALSE(m_frame->GetAtomView()->AreControlsEnabled());
    EXPECT_FALSE(m_frame->GetManagerView()->AreControlsEnabled());
    EXPECT_FALSE(m_frame->QueryCommandState(ID_CALCULATE).enabled);
    EXPECT_FALSE(m_frame->QueryCommandState(ID_FILE_OPEN).enabled);
    m_frame->SetProgressPos(250);
    EXPECT_EQ(m_frame->GetProgressBar()->GetValue(), 250);

    m_frame->SetCalcState(CALC_COMPLETE);
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    EXPECT_EQ(Status(), "For Help, press F1");
    EXPECT_EQ(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 0);
    EXPECT_TRUE(toolbar->GetToolEnabled(ToWxCommandId(ID_FILE_NEW)));
    EXPECT_TRUE(m_frame->GetAtomView()->AreControlsEnabled());
    EXPECT_TRUE(m_frame->GetManagerView()->AreControlsEnabled());
    // Without a bar, positions are ignored.
    m_frame->SetProgressPos(700);
}

TEST_F(MainFrameTest, SuspendedTwiceKeepsTheBarAndItsPosition) {
    Start();
    m_frame->SetCalcState(CALC_INTERRUPTED);
    wxGauge* bar = m_frame->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    m_frame->SetProgressPos(300);
    m_frame->SetCalcState(CALC_INTERRUPTED);
    // The same pointer shows that the bar was kept and not rebuilt, which would also have lost the
    // position of 300.
    EXPECT_EQ(m_frame->GetProgressBar(), bar);
    EXPECT_EQ(bar->GetValue(), 300);
    // The wait cursor is never counted below zero.
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 0);
}

// SetCalcState also accepts display texts that are no state of the document. They change the
// status bar and perhaps the wait cursor, while the document stays complete throughout.
TEST_F(MainFrameTest, DemoTextAndIdleTextOnlyMoveTheCursor) {
    Start();
    m_frame->SetCalcState(CALC_COMPLETE);
    m_frame->SetCalcState(CALC_DEMO);
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 1);
    EXPECT_EQ(Status(), "Demo. To reset, press ESC.");
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    // The idle text takes back the one wait cursor that the demo text had added.
    m_frame->SetCalcState(IDS_IDLE_MESSAGE);
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 0);
    EXPECT_EQ(Status(), "For Help, press F1");
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    m_frame->SetCalcState(CALC_DRAWING);
    EXPECT_EQ(Status(), "Drawing");
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
}

TEST_F(MainFrameTest, ResetCommandEndsASuspendedRun) {
    Start({SaveSuspendedDocument(50)});
    ASSERT_NE(m_frame->GetProgressBar(), nullptr);
    // The result says that the command was handled; the checks below show what it did.
    EXPECT_TRUE(m_frame->SendCommandToFrame(ID_RESET));
    EXPECT_EQ(Doc().GetCalcState(), CALC_RESET);
    EXPECT_EQ(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(Status(), "Reset");
    EXPECT_TRUE(m_frame->GetAtomView()->AreControlsEnabled());
    EXPECT_FALSE(m_frame->QueryCommandState(ID_RESET).enabled);
}

TEST_F(MainFrameTest, StatusTextIsSetOnlyWhenItChanges) {
    Start();
    m_frame->SetStatusText(static_cast<unsigned>(ID_CALCULATE));
    EXPECT_EQ(Status(), "Start or resume calculation");
    // Changes the pane behind the frame's back, so a check that merely remembered the last id
    // would wrongly skip the next call.
    m_frame->GetStatusBar()->PushStatusText("pushed", 0);
    // The same id again: the text in the pane differs, so it is set.
    m_frame->SetStatusText(static_cast<unsigned>(ID_CALCULATE));
    EXPECT_EQ(Status(), "Start or resume calculation");
    // An id without a text empties the pane instead of leaving the old prompt.
    m_frame->SetStatusText(4711u);
    EXPECT_EQ(Status(), "");
}

TEST_F(MainFrameTest, CommandsAreForwardedToTheOwningPane) {
    Start();
    std::vector<CForwardedCommand> seen;
    // The observer records each forwarding as pane and id, in order.
    m_frame->SetCommandObserver([&seen](int pane, int id) { seen.push_back({pane, id}); });
    using V = std::vector<CForwardedCommand>;
    // The id that arrives can differ from the one sent: Switch Lists reaches the two editors under
    // two different ids, and Show Margins reaches the report as 33010, just as Refresh Report
    // does. Line commands go to both editors. Reset is handled without any forwarding.
    const std::pair<int, V> cases[] = {
        {ID_LINE_1 + 2, {{PANE_ATOM, 32816}, {PANE_FIELD, 32816}}},
        {ID_SWITCH_LISTS, {{PANE_ATOM, 32799}, {PANE_FIELD, 32826}}},
        {ID_EDIT_TRANSITION, {{PANE_ATOM, 32848}}},
        {ID_TIME_ZOOM, {{PANE_FIELD, 32824}}},
        {ID_SWITCH_FIGURES, {{PANE_MANAGER, 32838}}},
        {33003, {{PANE_MANAGER, 33003}}},
        {ID_REFRESH_REPORT, {{PANE_REPORT, 33010}}},
        {ID_EDIT_COPY, {{PANE_REPORT, 57634}}},
        {ID_SHOW_MARGINS, {{PANE_REPORT, 33010}}},
        {ID_RESET, {}},
    };
    // Edit Transition opens no dialog here.
    CAtom::SetEditTransRunner([](CEditTrans&) { return IDCANCEL; });
    for (const auto& [id, expected] : cases) {
        seen.clear();
        EXPECT_TRUE(m_frame->SendCommandToFrame(id)) << id;
        EXPECT_EQ(seen, expected) << id;
    }
    // The runner is static, so it is cleared before other tests can meet it.
    CAtom::SetEditTransRunner({});
    // An unknown command returns false, whereas Reset above returns true although no pane receives
    // it.
    EXPECT_FALSE(m_frame->SendCommandToFrame(4711));
}

TEST_F(MainFrameTest, PaneCommandsActOnTheDocumentAndPreferences) {
    Start();
    CPreferences& prefs = m_app->m_prefs;
    m_frame->SendCommandToFrame(33003);
    // A menu choice is stored as a small number in the preferences, and its check mark is read
    // back through QueryCommandState.
    EXPECT_EQ(prefs.GetPrefNibble(NIB_ERROR_CHECK), 2);
    EXPECT_TRUE(m_frame->QueryCommandState(33003).checked);
    m_frame->SendCommandToFrame(32996);
    EXPECT_EQ(prefs.GetPrefNibble(NIB_ERROR_TOLERANCE), 1);
    // The option is the distance from the first id of the group, here 8.
    m_frame->SendCommandToFrame(ID_FIGURE_POINTS_NO_LIMIT + 8);
    EXPECT_EQ(m_frame->GetFigurePointsOption(), 8);
    // Switches are compared with their value before the command, so the test does not depend on
    // the default.
    const bool bitmaps = prefs.GetPrefOption(OPT_PRINT_BITMAPS);
    m_frame->SendCommandToFrame(ID_USE_BITMAPS);
    EXPECT_NE(prefs.GetPrefOption(OPT_PRINT_BITMAPS), bitmaps);
    // The units are two separate commands and not a switch, so each is sent and checked by itself.
    m_frame->SendCommandToFrame(ID_UNIT_INCHES);
    EXPECT_FALSE(m_app->IsMetric());
    m_frame->SendCommandToFrame(ID_UNIT_MILLIMETERS);
    EXPECT_TRUE(m_app->IsMetric());
    const bool tips = prefs.GetPrefOption(OPT_TOOLTIPS);
    m_frame->SendCommandToFrame(ID_TOOL_TIPS);
    EXPECT_NE(prefs.GetPrefOption(OPT_TOOLTIPS), tips);
    // The Field Editor starts with the time zoom of its settings word.
    const bool zoom = m_frame->GetFieldView()->IsTimeZoom();
    m_frame->SendCommandToFrame(ID_TIME_ZOOM);
    EXPECT_NE(m_frame->GetFieldView()->IsTimeZoom(), zoom);
    // The menu's check mark must follow the new state, which is the opposite of the one
    // remembered.
    EXPECT_EQ(m_frame->QueryCommandState(ID_TIME_ZOOM).checked, !zoom);
}

// The toolkit's bar inside the frame's toolbar.
GtkToolbar* ToolkitBar(wxToolBar* bar) {
    // Searches depth first, as the handle may be a container around the bar. It is a std::function
    // because a lambda cannot call itself by name.
    std::function<GtkWidget*(GtkWidget*)> find = [&find](GtkWidget* w) -> GtkWidget* {
        if (GTK_IS_TOOLBAR(w))
            return w;
        if (!GTK_IS_CONTAINER(w))
            return nullptr;
        GtkWidget* found = nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* c = children; c && !found; c = c->next)
            found = find(GTK_WIDGET(c->data));
        // Frees the list alone; the child widgets still belong to their container.
        g_list_free(children);
        return found;
    };
    GtkWidget* w = find(static_cast<GtkWidget*>(bar->GetHandle()));
    return w ? GTK_TOOLBAR(w) : nullptr;
}

TEST_F(MainFrameTest, ToolbarHasPicturesAndItsOverflowMenuNamesEveryTool) {
    Start();
    wxToolBar* bar = m_frame->GetToolBar();
    for (int id : MainToolbarButtons()) {
        // An id of 0 in the button table marks a separator, which has no tool to look up.
        if (id == 0)
            continue;
        const wxToolBarToolBase* tool = bar->FindById(ToWxCommandId(id));
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(ToCp1252Text(tool->GetLabel()), TipText(id)) << id;
        EXPECT_EQ(ToCp1252Text(tool->GetShortHelp()), TipText(id)) << id; // its tool tip
        EXPECT_FALSE(tool->GetShortHelp().empty()) << id;
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(16, 15)) << id;
    }
    GtkToolbar* toolkit = ToolkitBar(bar);
    ASSERT_NE(toolkit, nullptr);
    // At the factory size and at a narrow one, the tools that do not fit are named in the
    // bar's overflow menu.
    int overflowed = 0;
    // Both widths are fixed before the first pass, so resizing the frame in the loop does not
    // alter the list.
    for (const int width : {m_frame->GetSize().x, 420}) {
        m_frame->SetSize(width, m_frame->GetSize().y);
        PumpEvents(200);
        for (int i = 0; i < gtk_toolbar_get_n_items(toolkit); ++i) {
            GtkToolItem* item = gtk_toolbar_get_nth_item(toolkit, i);
            // GTK clears the child-visible flag of the items it moves to the overflow menu. Items
            // still on the bar need no row, and separators have no name.
            if (GTK_IS_SEPARATOR_TOOL_ITEM(item) || gtk_widget_get_child_visible(GTK_WIDGET(item)))
                continue;
            ++overflowed;
            GtkWidget* row = gtk_tool_item_retrieve_proxy_menu_item(item);
            ASSERT_NE(row, nullptr) << i;
            const gchar* label = GTK_IS_MENU_ITEM(row) ? gtk_menu_item_get_label(GTK_MENU_ITEM(row)) : nullptr;
            EXPECT_TRUE(label && *label) << "overflow row of tool " << i << " at width " << width;
        }
    }
    // Without this the loop could pass by finding nothing in the overflow menu at either width.
    EXPECT_GT(overflowed, 0);
    EXPECT_TRUE(SaveWindowScreenshot(m_frame, TestOutputPath("main-frame-narrow-toolbar.png")));
}

TEST_F(MainFrameTest, AboutBoxShowsTheProgramIcon) {
    Start();
    bool seen = false;
    // OnAppAbout blocks in its modal loop, so the checks are queued beforehand and run from inside
    // that loop.
    wxTheApp->CallAfter([&seen] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CDialog*>(w); d && d->IsModal()) {
                EXPECT_EQ(ToCp1252Text(d->GetTitle()), "About Zelkonia (Zelkon)");
                for (wxWindow* child : d->GetChildren())
                    if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) {
                        seen = true;
                        EXPECT_TRUE(picture->GetBitmap().IsOk());
                        EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(32, 32));
                    }
                EXPECT_TRUE(d->GetIcon().IsOk());
                PumpEvents(100);
                EXPECT_TRUE(SaveWindowScreenshot(d, TestOutputPath("about-box.png")));
                // Ends the modal loop; without it OnAppAbout would not return.
                d->EndDialog(IDOK);
            }
    });
    m_app->OnAppAbout();
    // Fails if the queued call found no modal dialog or no picture, in which case the checks
    // inside never ran.
    EXPECT_TRUE(seen);
}

TEST_F(MainFrameTest, ToolbarAndStatusBarToggle) {
    Start();
    EXPECT_TRUE(m_frame->QueryCommandState(ID_VIEW_TOOLBAR).checked);
    m_frame->SendCommandToFrame(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_frame->GetToolBar()->IsShown());
    EXPECT_FALSE(m_frame->QueryCommandState(ID_VIEW_TOOLBAR).checked);
    m_frame->SendCommandToFrame(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->GetStatusBar()->IsShown());
    m_frame->SaveWindowState();
    // The fallback 7 tells a stored 0 apart from a missing key.
    EXPECT_EQ(m_app->GetSettingsStore().GetIntOr("Bars", "Toolbar", 7), 0u);
    EXPECT_EQ(m_app->GetSettingsStore().GetIntOr("Bars", "StatusBar", 7), 0u);
}

TEST_F(MainFrameTest, PanesSitInTheirSplitterCellsAtTheStoredSizes) {
    Start();
    // Large enough that the panes can take their stored sizes without being squeezed.
    m_frame->SetSize(1200, 900);
    PumpEvents(150);
    const CPreferences& prefs = m_app->m_prefs;
    const int leftWidth = static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_LEFT_WIDTH));
    const int editorsHeight = static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_EDITORS_HEIGHT));
    const int atomWidth = static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_ATOM_WIDTH));
    const int managerHeight = static_cast<int>(prefs.GetPrefValue(PREF_LAYOUT_MANAGER_HEIGHT));
    // These must hold before the geometry is checked, as the measurements below are compared with
    // them.
    ASSERT_EQ(leftWidth, 645);
    ASSERT_EQ(editorsHeight, 199);
    ASSERT_EQ(atomWidth, 238);
    ASSERT_EQ(managerHeight, 150);

    // The panes have different parents, so their rectangles are comparable only in screen
    // coordinates.
    auto screenRect = [](wxWindow* w) { return wxRect(w->GetScreenPosition(), w->GetSize()); };
    const wxRect atom = screenRect(m_frame->GetAtomView());
    const wxRect field = screenRect(m_frame->GetFieldView());
    const wxRect manager = screenRect(m_frame->GetManagerView());
    const wxRect comment = screenRect(m_frame->GetCommentView());
    const wxRect report = screenRect(m_frame->GetReportView());
    const wxRect left = screenRect(m_frame->GetSplitter(1));

    EXPECT_EQ(left.width, leftWidth);
    EXPECT_EQ(atom.width, atomWidth);
    EXPECT_EQ(atom.height, editorsHeight);
    EXPECT_EQ(manager.height, managerHeight);
    // Atom Editor | Field Editor side by side, the two lower panes below them, all in the left
    // column; the report to the right of it, as tall as the whole column.
    EXPECT_EQ(field.y, atom.y);
    // Greater than, not equal, because the sash takes up space between the two panes.
    EXPECT_GT(field.x, atom.GetRight());
    EXPECT_EQ(field.GetRight(), manager.GetRight());
    EXPECT_EQ(manager.x, atom.x);
    EXPECT_GT(manager.y, atom.GetBottom());
    EXPECT_EQ(comment.x, manager.x);
    EXPECT_GT(comment.y, manager.GetBottom());
    EXPECT_EQ(comment.GetBottom(), left.GetBottom());
    EXPECT_GT(report.x, left.GetRight());
    EXPECT_EQ(report.y, left.y);
    EXPECT_EQ(report.height, left.height);
    // Every pane is found by its number; other numbers give none.
    EXPECT_EQ(m_frame->GetView(PANE_ATOM), m_frame->GetAtomView());
    EXPECT_EQ(m_frame->GetView(PANE_REPORT), m_frame->GetReportView());
    EXPECT_EQ(m_frame->GetView(0), nullptr);
    EXPECT_EQ(m_frame->GetView(6), nullptr);
    // The status bar's progress bar sits at its right end, at most 120 pixels wide.
    m_frame->SetCalcState(CALC_CALCULATING);
    const CRect bar = m_frame->GetProgressRect();
    EXPECT_EQ(bar.Width(), 120);
    m_frame->SetProgressPos(400);
    PumpEvents(200);
    SaveWindowScreenshot(m_frame, TestOutputPath("main-frame-calculating.png"));
    // Leaves the calculating state again before the fixture closes the program.
    m_frame->SetCalcState(CALC_COMPLETE);
}

// Moves the splitters away from the defaults, then checks that the command resets three of them
// and spares the fourth, whose height of 123 must survive.
TEST_F(MainFrameTest, DefaultLayoutKeepsTheCalculationPaneHeight) {
    Start();
    m_frame->SetSize(1200, 900);
    m_frame->SetLayout(400, 300, 100);
    m_app->m_prefs.SetPrefValue(PREF_LAYOUT_MANAGER_HEIGHT, 123);
    m_frame->ApplyLayout();
    PumpEvents(100);
    // Confirms that the changed layout really took effect, since the reset would otherwise prove
    // nothing.
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), 400);
    m_frame->SendCommandToFrame(ID_DEFAULT_LAYOUT);
    PumpEvents(100);
    int g0 = 0, g1 = 0, g2 = 0, g4 = 0, g5 = 0;
    m_app->m_prefs.GetDefaultLayout(&g0, &g1, &g2, &g4, &g5);
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), g0);
    EXPECT_EQ(m_frame->GetSplitter(1)->GetFirstPaneSize(), g1);
    EXPECT_EQ(m_frame->GetSplitter(2)->GetFirstPaneSize(), g2);
    EXPECT_EQ(m_app->m_prefs.GetPrefValue(PREF_LAYOUT_MANAGER_HEIGHT), 123u);
    EXPECT_EQ(m_frame->GetSplitter(3)->GetFirstPaneSize(), 123);
}

TEST_F(MainFrameTest, ClosingStoresTheLayoutAndPlacement) {
    Start();
    m_frame->SetSize(100, 120, 1000, 800);
    PumpEvents(100);
    m_frame->GetSplitter(2)->SetFirstPaneSize(150);
    PumpEvents(50);
    // Taken before closing, because the frame cannot be asked afterwards.
    const wxRect r = m_frame->GetRect();
    ASSERT_TRUE(m_frame->Close());
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    const CPreferences& prefs = m_app->m_prefs;
    EXPECT_EQ(prefs.GetPrefValue(PREF_LAYOUT_ATOM_WIDTH), 150u);
    EXPECT_EQ(prefs.GetPrefPosition(POS_MAIN_TOPLEFT), (CPoint{r.x, r.y}));
    // The stored corner lies just outside the frame: with x = 100 and a width of 1000 it is 1100,
    // whereas GetRight would give 1099.
    EXPECT_EQ(prefs.GetPrefPosition(POS_MAIN_BOTTOMRIGHT), (CPoint{r.x + r.width, r.y + r.height}));
    // Closing writes the palette too, not just the layout.
    EXPECT_TRUE(m_app->GetSettingsStore().GetInt("Palette", "PAL_COL_11").has_value());
}

TEST_F(MainFrameTest, CancelledImportLeavesNoImportMode) {
    Start();
    std::vector<std::string> titles;
    // An empty path is how the prompt reports that the user cancelled.
    CQRTApp::SetFilePromptHook([&titles](const std::string& title, const std::string&, bool) {
        titles.push_back(title);
        return std::string();
    });
    m_frame->SendCommandToFrame(ID_IMPORT_ATOMS);
    // Checked after each command, as a leftover import mode would make the next Open behave like
    // an import.
    EXPECT_EQ(m_app->GetImportMode(), IMPORT_NONE);
    m_frame->SendCommandToFrame(ID_IMPORT_FIELDS);
    EXPECT_EQ(m_app->GetImportMode(), IMPORT_NONE);
    m_frame->SendCommandToFrame(ID_FILE_OPEN);
    // Three titles in this order show that each command got as far as its prompt.
    EXPECT_EQ(titles, (std::vector<std::string>{"Import Atoms", "Import Fields",
                                                "Open Zelkon Document"}));
}

TEST_F(MainFrameTest, ImportFieldsTakesOnlyTheIntervals) {
    Start();
    CQRTDoc source;
    source.OnNewDocument();
    source.m_Intervals.resize(1);
    // Two levels differ from the new document's count, so an import that also took the atom would
    // show.
    source.m_Atom.SetLevelCount(2);
    const std::string path = TestOutputPath("import-source-fields.zkn");
    ASSERT_TRUE(source.OnSaveDocument(path));
    const int levels = Doc().m_Atom.GetLevelCount();
    // Guards the comparison below: with equal counts it could not tell whether the atom was
    // replaced.
    ASSERT_NE(levels, 2);
    CQRTApp::SetFilePromptHook([path](const std::string&, const std::string&, bool) { return path; });
    m_frame->SendCommandToFrame(ID_IMPORT_FIELDS);
    EXPECT_EQ(Doc().GetIntervalCount(), 1);
    EXPECT_EQ(Doc().m_Atom.GetLevelCount(), levels);
    EXPECT_EQ(m_app->GetImportMode(), IMPORT_NONE);
}

TEST_F(MainFrameTest, OpenAndSaveKeepTheRecentFiles) {
    Start();
    std::string answer;
    // The hook refers to answer, so changing the variable changes the next prompt's result.
    CQRTApp::SetFilePromptHook(
        [&answer](const std::string&, const std::string&, bool) { return answer; });
    answer = TestOutputPath("recent-a.zkn");
    ASSERT_TRUE(m_app->OnFileSaveAs());
    EXPECT_EQ(ToCp1252Text(m_frame->GetTitle()), "recent-a.zkn - Zelkonia");
    answer = TestOutputPath("recent-b.zkn");
    ASSERT_TRUE(m_app->OnFileSaveAs());
    // After the two saves the list is recent-b, recent-a, so the second entry is recent-a. Opening
    // it moves it to the front without adding it twice.
    m_frame->SendCommandToFrame(ID_FILE_MRU_FILE1 + 1); // recent-a, the older one
    EXPECT_EQ(Doc().GetTitle(), "recent-a.zkn");
    ASSERT_GE(m_app->GetRecentFiles().size(), 2u);
    EXPECT_EQ(std::filesystem::path(m_app->GetRecentFiles()[0]).filename(), "recent-a.zkn");
    EXPECT_EQ(std::filesystem::path(m_app->GetRecentFiles()[1]).filename(), "recent-b.zkn");
    m_app->SaveSettings();
    EXPECT_EQ(std::filesystem::path(m_app->GetSettingsStore().GetStringOr(
                                        "Recent File List", "File1", ""))
                  .filename(),
              "recent-a.zkn");
}

TEST_F(MainFrameTest, FigureSettingsRoundTripAndDefaults) {
    Start();
    CPoint pos;
    CSize size;
    std::vector<COLORREF> colours;
    // Slot 3 of a store the defaults table seeded.
    m_app->FigureSettings(false, 8, &pos, &size, &colours, FIGSET_PLACEMENT | FIGSET_COLORS);
    EXPECT_EQ(size, (CSize{400, 350}));
    ASSERT_EQ(colours.size(), 11u);
    // The negative x tests the clamping, while 75 must pass through unchanged.
    pos = {-20, 75};
    size = {500, 420};
    colours[10] = 0x123456;
    // Figure 1003 shares its slot with figure 3, which is why the values can be read back under
    // that number below.
    m_app->FigureSettings(true, 1003, &pos, &size, &colours, 255);
    EXPECT_EQ(pos.x, 0); // a negative coordinate is stored as 0 and the caller's point changes
    // Fresh variables, so the values must come from the store and cannot be left over from the
    // call that saved them.
    CPoint pos2;
    CSize size2;
    std::vector<COLORREF> colours2;
    m_app->FigureSettings(false, 3, &pos2, &size2, &colours2, 255);
    EXPECT_EQ(pos2, (CPoint{0, 75}));
    EXPECT_EQ(size2, (CSize{500, 420}));
    EXPECT_EQ(colours2[10], 0x123456u);
}

// A recent file is greyed while the calculation runs, as Open is, and its command (from an
// accelerator or a stale menu) does nothing then: the run goes on with its own document.
TEST_F(MainFrameTest, RecentFilesWaitForTheCalculation) {
    Start();
    CQRTDoc other;
    other.OnNewDocument();
    // Two levels against the running document's three reveal whether the wrong file was opened.
    other.m_Atom.SetLevelCount(2);
    const std::string waiting = TestOutputPath("recent-waiting.zkn");
    ASSERT_TRUE(other.OnSaveDocument(waiting));
    const std::string running = TestOutputPath("recent-running.zkn");
    CQRTApp::SetFilePromptHook(
        [running](const std::string&, const std::string&, bool) { return running; });
    Doc().SetAxisPoints(3, 50); // an ensemble: the run polls many times
    // Saving gives the running document a path of its own, which is compared after the run.
    ASSERT_TRUE(m_app->OnFileSaveAs());
    // Puts the other document first in the list, so the first recent-file command would open it.
    m_app->AddToRecentFileList(waiting);
    ASSERT_EQ(std::filesystem::path(m_app->GetRecentFiles().at(0)).filename(),
              "recent-waiting.zkn");
    const std::string path = Doc().GetPathName();

    // The flags start with the values that would fail, so the checks cannot pass unless the queued
    // call has set them.
    struct {
        bool ran = false;
        int state = 0;
        bool queried = true, menu = true;
    } during;
    // Queued before Calculate is sent. The command returns when the run is over, and the run
    // handles events as it goes, so this call executes in the middle of it.
    m_frame->CallAfter([&] {
        during.ran = true;
        during.state = Doc().GetCalcState();
        during.queried = m_frame->QueryCommandState(ID_FILE_MRU_FILE1).enabled;
        // Refreshes the items' enabled state as opening the menu would, so that the menu itself is
        // tested and not just the query.
        m_frame->GetMenuBar()->UpdateMenus();
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(ToWxCommandId(ID_FILE_MRU_FILE1));
        during.menu = item && item->IsEnabled();
        // Sent although the item is grey, as an accelerator would do; it must have no effect.
        m_frame->SendCommandToFrame(ID_FILE_MRU_FILE1);
    });
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CALCULATE));
    ASSERT_TRUE(during.ran);
    EXPECT_EQ(during.state, CALC_CALCULATING);
    EXPECT_FALSE(during.queried);
    EXPECT_FALSE(during.menu);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_EQ(Doc().GetPathName(), path);
    // Still the running document's three levels, not the two of the waiting one.
    EXPECT_EQ(Doc().m_Atom.GetLevelCount(), 3);
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    // After the run the entries open again; a row without an entry stays greyed.
    EXPECT_TRUE(m_frame->QueryCommandState(ID_FILE_MRU_FILE1).enabled);
    EXPECT_TRUE(m_frame->QueryCommandState(ID_FILE_MRU_FILE1 + 1).enabled);
    // The list holds two files, so its third row has nothing to open.
    EXPECT_FALSE(m_frame->QueryCommandState(ID_FILE_MRU_FILE1 + 2).enabled);
}

TEST_F(MainFrameTest, CalculateRunsTheDocumentFromTheProgram) {
    Start();
    ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CALCULATE));
    // The text is read only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    EXPECT_TRUE(Doc().HasFigures());
    EXPECT_EQ(Status(), "For Help, press F1");
    EXPECT_EQ(m_frame->GetProgressBar(), nullptr);
    EXPECT_EQ(m_frame->GetWaitCursorCount(), 0);
    EXPECT_TRUE(m_frame->GetManagerView()->AreControlsEnabled());
    EXPECT_TRUE(m_frame->QueryCommandState(ID_SWITCH_FIGURES).enabled);
    // The calculated result counts as a change to the document.
    EXPECT_TRUE(Doc().IsModified());
}

namespace {

// File/Open Sample opens the chosen sample straight from the program's resources.
TEST_F(MainFrameTest, OpenSampleOpensTheChosenSampleFromTheResources) {
    Start();
    bool dialogFlag = false;
    CQRTApp::SetSampleDialogHook([&dialogFlag](bool& openHelp) {
        // Reads the global flag while the dialog would be open; it must be set here and cleared
        // again after the command.
        dialogFlag = g_bSampleDialogOpen;
        openHelp = false;
        // The return value is the number of the chosen sample.
        return 9;
    });
    m_frame->SendCommandToFrame(ID_FILE_OPEN_SAMPLE);
    CQRTApp::SetSampleDialogHook({});
    EXPECT_TRUE(dialogFlag);
    EXPECT_FALSE(g_bSampleDialogOpen);
    EXPECT_EQ(Doc().GetTitle(), "Ramsey Fringes");
    // A sample has a title but no path, so it is not tied to a file on disk.
    EXPECT_TRUE(Doc().GetPathName().empty());
    EXPECT_EQ(Doc().GetIntervalCount(), 4);
    EXPECT_EQ(Doc().GetAxisPoints(1), 1111);
    EXPECT_FALSE(Doc().IsModified());
}

} // namespace
TEST_F(MainFrameTest, EscapeSuspendsARunningCalculation) {
    Start();
    Doc().SetAxisPoints(3, 2000000); // a run far longer than the test waits
    m_frame->SetSize(100, 100, 900, 700);
    PumpEvents(100);
    wxTimer escape, guard;
    // The key as the frame receives it (a real key would depend on the shared pointer of the
    // display, which parallel window tests move).
    escape.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // QueueEvent takes ownership and deletes the event later, so it must be on the heap.
        auto* key = new wxKeyEvent(wxEVT_CHAR_HOOK);
        key->m_keyCode = WXK_ESCAPE;
        key->SetEventObject(m_frame->GetReportView());
        m_frame->GetReportView()->GetEventHandler()->QueueEvent(key);
    });
    // If Escape does not arrive, the quit request ends the run after 8 seconds, so the test fails
    // instead of hanging.
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) { CEventPump::PostQuit(); });
    escape.StartOnce(400);
    guard.StartOnce(8000);
    // Returns when the run has ended, either through Escape or through the guard.
    m_frame->SendCommandToFrame(ID_CALCULATE);
    // Stopped before the quit flag is read, so the guard cannot fire later and disturb another
    // test.
    guard.Stop();
    // Takes the request out of the pump, which would otherwise still hold it, and tells which of
    // the two timers ended the run.
    const bool quit = CEventPump::TakeQuit();
    EXPECT_FALSE(quit) << "Escape did not reach the calculation";
    EXPECT_EQ(Doc().GetCalcState(), CALC_INTERRUPTED);
    EXPECT_EQ(Status(), PromptText(CALC_INTERRUPTED));
    ASSERT_NE(m_frame->GetProgressBar(), nullptr);
    EXPECT_LT(m_frame->GetProgressBar()->GetValue(), 1000);
    EXPECT_FALSE(m_frame->GetAtomView()->AreControlsEnabled());
    EXPECT_TRUE(m_frame->QueryCommandState(ID_RESET).enabled);
}

TEST_F(MainFrameTest, ClosingAModifiedDocumentAsksFirst) {
    Start();
    Doc().SetModifiedFlag(true);
    int answer = IDCANCEL;
    // Replaces the fixture's hook so that the answer can change between the two attempts; TearDown
    // puts the original back.
    SetMessageBoxHook([this, &answer](const std::string& text, unsigned) {
        m_messages.push_back(text);
        return answer;
    });
    // Cancel stops the closing, and the frame must remain in use.
    EXPECT_FALSE(m_frame->Close());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Save changes to Untitled?");
    EXPECT_EQ(m_app->GetMainFrame(), m_frame);
    answer = IDNO;
    EXPECT_TRUE(m_frame->Close());
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    // The global accessor has to forget the frame as well as the application object.
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(MainFrameTest, NewDocumentAsksToSaveAndStartsAfresh) {
    Start();
    // A document without intervals is easy to tell from a new one, which has at least one.
    Doc().m_Intervals.clear();
    Doc().SetModifiedFlag(true);
    m_frame->SendCommandToFrame(ID_FILE_NEW); // the hook answers No
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_GT(Doc().GetIntervalCount(), 0);
    EXPECT_EQ(Status(), "Reset");
}

namespace {

// A sample whose bytes are missing or unreadable opens nothing: the document stays as it was.
TEST_F(MainFrameTest, MissingOrUnreadableSampleLeavesTheDocument) {
    Start();
    const std::string title = Doc().GetTitle();
    const int intervals = Doc().GetIntervalCount();
    // False stands for a sample that cannot be read at all, true for one that is read but cut
    // short. Both must leave the title and the intervals alone.
    for (bool readable : {false, true}) {
        CQRTApp::SetSampleBytesHook([readable](int, std::vector<std::uint8_t>& bytes) {
            bytes = {0xB0, 0x04, 0x00};  // a file cut short after its version word
            return readable;
        });
        m_app->OpenSampleDocument(3);
        EXPECT_EQ(Doc().GetTitle(), title);
        EXPECT_EQ(Doc().GetIntervalCount(), intervals);
    }
    // Cleared first, so the unknown number below is looked up without the hook.
    CQRTApp::SetSampleBytesHook({});
    m_app->OpenSampleDocument(24);  // no such sample
    EXPECT_EQ(Doc().GetTitle(), title);
}

} // namespace
TEST_F(MainFrameTest, OpeningAMenuGivesTheReportTheFocus) {
    Start();
    m_frame->GetCommentView()->GetTextCtrl()->SetFocus();
    PumpEvents(50);
    // Without the focus in the comment at the start, the change checked below would prove nothing.
    ASSERT_TRUE(HoldsDialogFocus(m_frame, m_frame->GetCommentView()->GetTextCtrl()));
    // The event is sent by hand, so no menu really opens and waits for a choice.
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, m_frame->GetMenuBar()->GetMenu(3));
    open.SetEventObject(m_frame);
    m_frame->GetEventHandler()->ProcessEvent(open);
    PumpEvents(50);
    EXPECT_TRUE(HoldsDialogFocus(m_frame, m_frame->GetReportView()));
    EXPECT_FALSE(HoldsDialogFocus(m_frame, m_frame->GetCommentView()->GetTextCtrl()));
}

TEST_F(MainFrameTest, ClipboardCommandsStayWithAFocusedTextField) {
    Start();
    wxTextCtrl* text = m_frame->GetCommentView()->GetTextCtrl();
    text->SetFocus();
    PumpEvents(50);
    std::vector<CForwardedCommand> seen;
    m_frame->SetCommandObserver([&seen](int pane, int id) { seen.push_back({pane, id}); });
    // Handled, but not forwarded: the focused field selects its own text, so the observer sees
    // nothing.
    EXPECT_TRUE(m_frame->SendCommandToFrame(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(seen.empty());
    long from = 0, to = 0;
    text->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // The selection from 0 to the last position covers the whole text.
    EXPECT_EQ(to, text->GetLastPosition());
    // Away from the text field the command goes to the report.
    m_frame->GetReportView()->SetFocus();
    PumpEvents(50);
    EXPECT_TRUE(m_frame->SendCommandToFrame(ID_EDIT_SELECT_ALL));
    EXPECT_EQ(seen, (std::vector<CForwardedCommand>{{PANE_REPORT, ID_EDIT_SELECT_ALL}}));
}

// Runs the program twice over the same settings file and compares the second window with the
// first.
TEST_F(MainFrameTest, TheNextStartOpensAsTheLastRunClosed) {
    Start();
    m_frame->SetSize(120, 80, 1000, 760);
    PumpEvents(100);
    m_frame->SendCommandToFrame(ID_VIEW_TOOLBAR); // hidden
    m_frame->GetSplitter(0)->SetFirstPaneSize(500);
    PumpEvents(50);
    // Compared with the size the window really had, as the window manager may have adjusted the
    // one requested.
    const wxRect closed = m_frame->GetRect();
    ASSERT_TRUE(m_frame->Close());
    // Closing puts the layout into the store; this writes the store to the file that the second
    // start reads.
    ASSERT_TRUE(m_app->SaveSettings());
    // An idle pass is where wxWidgets deletes the windows scheduled for destruction, so it comes
    // before the application object goes.
    if (wxTheApp)
        wxTheApp->ProcessIdle();
    // Start builds the new object before it assigns it, so without this reset both applications
    // would exist at once.
    m_app.reset();

    Start();
    const wxRect opened = m_frame->GetRect();
    EXPECT_EQ(opened.GetPosition(), closed.GetPosition());
    EXPECT_EQ(opened.GetSize(), closed.GetSize());
    EXPECT_FALSE(m_frame->GetToolBar()->IsShown());
    EXPECT_EQ(m_app->m_prefs.GetPrefValue(PREF_LAYOUT_LEFT_WIDTH), 500u);
    EXPECT_EQ(m_frame->GetSplitter(0)->GetFirstPaneSize(), 500);
}
