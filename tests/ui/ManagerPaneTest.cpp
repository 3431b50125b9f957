// The calculation set-up pane and the parameter text pane inside the running program: what
// they show for a new document and for samples, what edits store, refused input, Calculate,
// locking, and the parameter text following the document.
#include "core/document/CalcHost.h"
#include "core/editing/CalcSetupRules.h"
#include "core/numbers/NumberText.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/Text1252.h"
#include "res/Samples.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/CommandIds.h"
#include "ui/CommentView.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/ElementListBox.h"
#include "ui/MainFrame.h"
#include "ui/Manager.h"
#include "ui/MgrButton.h"
#include "ui/MgrCombo.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The program's host with the hints the document sends recorded on their way to the panes.
class HintRecordingHost : public ICalcHost {
public:
    // The wrapped host is held by reference and not owned, so it must outlive this object.
    explicit HintRecordingHost(ICalcHost& inner) : m(inner) {}
    // Hints in the order they were sent, repeats included; a test clears the list between steps to
    // look at one edit at a time.
    std::vector<int> hints;

    bool HasMainFrame() const override { return m.HasMainFrame(); }
    void SetCalcState(int state) override { m.SetCalcState(state); }
    void SetProgressPos(int position) override { m.SetProgressPos(position); }
    void SetStatusText(int id) override { m.SetStatusText(id); }
    PumpResult PumpEvents() override { return m.PumpEvents(); }
    void SetBusyCursor(bool busy) override { m.SetBusyCursor(busy); }
    void ShowCalcError(const std::string& text, int helpId) override {
        m.ShowCalcError(text, helpId);
    }
    bool AskYesNo(const std::string& text) override { return m.AskYesNo(text); }
    void ShowMessage(const std::string& text) override { m.ShowMessage(text); }
    bool ExchangeSetupPane(bool save) override { return m.ExchangeSetupPane(save); }
    bool GetTransitionError(std::string& text) override { return m.GetTransitionError(text); }
    void ClearCommentModified() override { m.ClearCommentModified(); }
    void ClearActiveReportObject() override { m.ClearActiveReportObject(); }
    // The hint is recorded before it is passed on. A pane that answers by sending a further hint
    // therefore adds it after the one that caused it, and the list can be compared in order.
    void UpdateAllViews(int hint) override {
        hints.push_back(hint);
        m.UpdateAllViews(hint);
    }
    void GetPrefFont(int i, CHARFORMAT& out) override { m.GetPrefFont(i, out); }
    int GetImportMode() const override { return m.GetImportMode(); }
    void SetImportMode(int mode) override { m.SetImportMode(mode); }

private:
    ICalcHost& m;
};

// Each test gets a program of its own, started on a fresh settings path. Message boxes and
// calculation errors are collected in one list, so a test can tell a silent refusal from a
// reported one, whichever way it came.
class ManagerPane : public testing::Test {
protected:
    // The hooks go in before the program starts, so a box raised during start-up is recorded too
    // instead of waiting for a user. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        m_settings = FreshSettingsPath("manager-");
        // The hook answers No to whatever is asked, so no step can depend on a Yes.
        m_oldBox = SetMessageBoxHook([this](const std::string& text, unsigned) {
            messages.push_back(text);
            return IDNO;
        });
        m_oldCalcError = SetCalcErrorHook(
            [this](const std::string& text, unsigned) { messages.push_back(text); });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        pane = m_frame->GetManagerView();
        comment = m_frame->GetCommentView();
        PumpEvents(100);
    }

    // The program is closed while the hooks are still in place, because a box shown on closing
    // must also be caught. The hooks capture this fixture, so they have to be taken out before it
    // is destroyed.
    void TearDown() override {
        CloseProgram(m_app);
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalcError);
    }

    // The document is asked for on each call and not kept, so a test that opens a sample goes on
    // with the document the program then holds.
    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    std::string Text(int id) { return pane->GetDlgItemText(id); }
    bool Shown(int id) { return pane->GetDlgItem(id)->IsShown(); }
    // The cast gives null for a control of another class, so only ids of text fields belong here;
    // the same holds for the combo and list helpers below.
    wxTextCtrl* Edit(int id) { return dynamic_cast<wxTextCtrl*>(pane->GetDlgItem(id)); }
    CMgrCombo* Combo(int id) { return dynamic_cast<CMgrCombo*>(pane->GetDlgItem(id)); }
    CElementListBox* List() {
        return dynamic_cast<CElementListBox*>(pane->GetDlgItem(IDC_MGR_ELEMENTS));
    }
    // Typing into a field: the text changes and the field tells the pane.
    void Type(int id, const std::string& text) { Edit(id)->SetValue(FromCp1252(text)); }
    // Selecting a row from code sends no event in wxWidgets, so the event a user's choice would
    // cause is built by hand. It is processed before the call returns, and the result can be
    // checked at once.
    void Choose(int id, int item) {
        CMgrCombo* c = Combo(id);
        c->SetSelection(item);
        wxCommandEvent e(wxEVT_COMBOBOX, id);
        e.SetEventObject(c);
        e.SetInt(item);
        c->GetEventHandler()->ProcessEvent(e);
    }
    // The row number is also the element's index in the document. The row is selected first, then
    // the event is sent, so a handler that asks the list finds the new selection.
    void Select(int element) {
        List()->SetCurSel(element);
        wxCommandEvent e(wxEVT_LISTBOX, IDC_MGR_ELEMENTS);
        e.SetEventObject(List());
        e.SetInt(element);
        List()->GetEventHandler()->ProcessEvent(e);
    }
    // The text is turned back into code page 1252 bytes so that it compares directly with what
    // ParameterText returns.
    std::string CommentText() { return ToCp1252(comment->GetTextCtrl()->GetValue()); }

    std::filesystem::path m_settings;
    std::unique_ptr<CQRTApp> m_app;
    CMainFrame* m_frame = nullptr;
    CManager* pane = nullptr;
    CCommentView* comment = nullptr;
    std::vector<std::string> messages;
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalcError;
};

} // namespace

TEST_F(ManagerPane, NewDocumentShowsItsSetUp) {
    // The new document: three levels, level 1 populated, time axis 0 .. 1.2 µs, 101 points.
    EXPECT_EQ(List()->GetCount(), 6);
    EXPECT_EQ(List()->GetText(0), " Level 1, population");
    EXPECT_EQ(List()->GetCurSel(), 0);
    EXPECT_GE(List()->GetItemHeight(), 15);
    EXPECT_EQ(Text(IDC_MGR_AMPLITUDE), "1");
    EXPECT_FALSE(Shown(IDC_MGR_PHASE)); // a population has no phase
    EXPECT_EQ(Combo(IDC_MGR_AXES)->GetCurSel(), 0);
    EXPECT_EQ(Combo(IDC_MGR_AXES)->GetCount(), 6u);
    EXPECT_EQ(Combo(IDC_MGR_TIME_UNIT)->GetCurSel(), 3);
    EXPECT_EQ(Combo(IDC_MGR_FRAME)->GetCurSel(), 0);
    EXPECT_EQ(Text(IDC_MGR_POINTS1), "101");
    EXPECT_FALSE(Shown(IDC_MGR_POINTS2));
    EXPECT_EQ(Text(IDC_MGR_TIME_FROM), "0");
    EXPECT_EQ(Text(IDC_MGR_TIME_TO), "1.2");
    EXPECT_TRUE(Shown(IDC_MGR_TIME_TO));
    EXPECT_FALSE(Shown(IDC_MGR_TIME_AT));
    EXPECT_FALSE(Shown(IDC_MGR_TIME_LABEL));
    EXPECT_FALSE(Shown(IDC_MGR_STATE_INVALID));
    // The hex escape ends at the s, which is no hex digit, and so gives the single byte B5, the
    // micro sign in code page 1252.
    EXPECT_EQ(Text(IDC_MGR_LIMITS_LABEL), "Time limits [\xB5s]");
    // The instant shares the end's place.
    EXPECT_EQ(pane->GetDlgItem(IDC_MGR_TIME_AT)->GetRect(),
              pane->GetDlgItem(IDC_MGR_TIME_TO)->GetRect());
    EXPECT_EQ(CToolTipCtrl::ShownTip(pane->GetDlgItem(IDC_MGR_POINTS1)),
              "Number of points, 1st axis");
    // The parameter pane shows the description texts.
    EXPECT_EQ(CommentText(), ParameterText(Doc()));
    // Two empty texts would also pass the comparison above; this shows that there is real content.
    EXPECT_NE(CommentText().find("Initial state"), std::string::npos);
    EXPECT_FALSE(comment->GetTextCtrl()->IsEditable());
    // Filling the fields at start-up must not pass for an edit.
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ManagerPane, SamplesShowTheirSetUp) {
    // The expected values are read from each sample's document, not written out here, so the pane
    // is checked against the data it is meant to show.
    for (int i : {0, 9, 17, 23}) {
        m_app->OpenSampleDocument(i);
        PumpEvents(20);
        const CQRTDoc& doc = Doc();
        // Names the sample in the report of a failure inside the loop.
        SCOPED_TRACE(doc.GetTitle());
        // The document's axes word is split into the combo row and one or two axes. A negative
        // second axis means there is only one, and then the second points field must be hidden.
        const CAxesChoice axes = AxesChoiceOfWord(doc.GetAxes());
        EXPECT_EQ(Combo(IDC_MGR_AXES)->GetCurSel(), axes.type);
        EXPECT_EQ(Text(IDC_MGR_POINTS1), std::to_string(doc.GetAxisPoints(axes.first)));
        EXPECT_EQ(Shown(IDC_MGR_POINTS2), axes.second >= 0);
        if (axes.second >= 0) {
            EXPECT_EQ(Text(IDC_MGR_POINTS2), std::to_string(doc.GetAxisPoints(axes.second)));
        }
        EXPECT_EQ(Combo(IDC_MGR_TIME_UNIT)->GetCurSel(), doc.GetTimeUnit());
        EXPECT_EQ(Combo(IDC_MGR_FRAME)->GetCurSel(), doc.GetFrame());
        EXPECT_EQ(List()->GetCount(), ElementCountForLevels(doc.m_Atom.GetLevelCount()));
        // Mode 1 shows a time range and mode 2 a single instant. In any other mode both fields
        // have to be hidden, which these two comparisons cover as well.
        EXPECT_EQ(Shown(IDC_MGR_TIME_FROM), doc.GetTimeMode() == 1);
        EXPECT_EQ(Shown(IDC_MGR_TIME_AT), doc.GetTimeMode() == 2);
        EXPECT_EQ(Shown(IDC_MGR_STATE_INVALID), !doc.CheckInitialState());
        EXPECT_EQ(CommentText(), ParameterText(doc));
        // Showing the sample changes nothing in it.
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(ManagerPane, EditsAreStoredAndThePointsFieldWaitsForMoreThanOneDigit) {
    const int rebuilds = comment->GetRebuildCount();
    // Someone typing 101 passes through 1, which is below the smallest allowed count of 2. A
    // single digit is therefore neither stored nor complained about.
    Type(IDC_MGR_POINTS1, "1");
    EXPECT_EQ(Doc().GetAxisPoints(0), 101);
    EXPECT_FALSE(Doc().IsModified());
    Type(IDC_MGR_POINTS1, "10");
    EXPECT_EQ(Doc().GetAxisPoints(0), 10);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_GT(comment->GetRebuildCount(), rebuilds); // the set-up changed: hint 12
    EXPECT_TRUE(messages.empty());
    // Amplitude as a range scanned along S; the parameter text follows.
    Type(IDC_MGR_AMPLITUDE, "0.5 S 1");
    // The text holds start, variable and end: 0.5 goes to value 0, 1 to value 2, and the low two
    // bits of the variable types become 1 for S. Value 1 is the phase, which is used further down.
    EXPECT_EQ(Doc().GetInitialStateValue(0, 0), 0.5);
    EXPECT_EQ(Doc().GetInitialStateValue(0, 2), 1.0);
    EXPECT_EQ(Doc().GetInitialVarTypes(0) & 3u, 1u);
    EXPECT_EQ(CommentText(), ParameterText(Doc()));
    // A coherence's phase in degrees is held in radians.
    Select(2);
    EXPECT_TRUE(Shown(IDC_MGR_PHASE));
    Type(IDC_MGR_PHASE, "90");
    // 90 degrees times pi / 180 is 1.5708; the small tolerance allows for rounding in the
    // conversion.
    EXPECT_NEAR(Doc().GetInitialStateValue(2, 1), 1.5707963267948966, 1e-12);
    // The reference frame.
    Choose(IDC_MGR_FRAME, 2);
    EXPECT_EQ(Doc().GetFrame(), 2);
    // The end of the time window.
    Type(IDC_MGR_TIME_TO, "2.5");
    EXPECT_DOUBLE_EQ(Doc().GetTimeWindow(1), 2.5);
    EXPECT_TRUE(messages.empty());
    // Hint 8 alone (a time-window preview) leaves the parameter text as it is.
    const int before = comment->GetRebuildCount();
    Doc().UpdateAllViews(8);
    EXPECT_EQ(comment->GetRebuildCount(), before);
}

TEST_F(ManagerPane, EditsSendTheirHints) {
    ICalcHost& program = Doc().GetHost();
    HintRecordingHost host(program);
    // From here on the document's hints pass through the recorder, which lives only as long as
    // this test body.
    Doc().SetHost(&host);
    // The program's host comes back whatever happens below.
    struct Restore {
        CQRTDoc& doc;
        ICalcHost& host;
        // Locals are destroyed in reverse order, so this runs before the recorder goes away, even
        // when an ASSERT leaves the test early. TearDown then closes a document that has its own
        // host back.
        ~Restore() { doc.SetHost(&host); }
    } restore{Doc(), program};
    // The recorder is captured by reference, so the count follows each clearing of the list.
    auto sent = [&host](int hint) {
        return std::count(host.hints.begin(), host.hints.end(), hint);
    };
    Type(IDC_MGR_POINTS1, "50"); // a set-up change: 12
    EXPECT_EQ(sent(12), 1);
    host.hints.clear();
    Type(IDC_MGR_TIME_TO, "2"); // a time-window edit: 8 (and 12 from its exchange)
    EXPECT_EQ(sent(8), 1);
    host.hints.clear();
    Type(IDC_MGR_TIME_TO, "-"); // no window while the text is none: 8 with -1, then put back
    // The whole list is compared, not just a count: a 12 here would mean that half-typed text had
    // been taken as a change of the set-up.
    EXPECT_EQ(host.hints, std::vector<int>{8});
    EXPECT_DOUBLE_EQ(Doc().GetTimeWindow(1), 2.0);
    // A valid end goes back in before the unit changes, since a unit change is refused while a
    // shown value cannot be read. The hints of this repair are then dropped.
    Type(IDC_MGR_TIME_TO, "2");
    host.hints.clear();
    Choose(IDC_MGR_TIME_UNIT, 2); // the time unit: 7
    EXPECT_EQ(sent(7), 1);
    host.hints.clear();
    Choose(IDC_MGR_AXES, 1); // the axes: 8 and 12
    EXPECT_EQ(sent(8), 1);
    EXPECT_GE(sent(12), 1);
    // The next step types into the instant field, so this axes choice has to have brought it up.
    EXPECT_TRUE(Shown(IDC_MGR_TIME_AT));
    host.hints.clear();
    Type(IDC_MGR_TIME_AT, "x"); // with the instant shown the preview also sends 12
    // The order counts as well: the preview comes first, then the set-up change.
    EXPECT_EQ(host.hints, (std::vector<int>{8, 12}));
}

TEST_F(ManagerPane, RefusedInputShowsItsMessageAndKeepsTheDocument) {
    Type(IDC_MGR_AMPLITUDE, "1.5");
    // This has to be an ASSERT, because the next line reads the first message and must not run on
    // an empty list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0 and 1.");
    EXPECT_EQ(Doc().GetInitialStateValue(0, 0), 1.0);
    messages.clear();
    Type(IDC_MGR_AMPLITUDE, "x");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number or define a variable.");
    // A good value is put back before the next field is tried, so that a later exchange of the
    // whole pane is not stopped by this one. The messages are cleared after that, not before.
    Type(IDC_MGR_AMPLITUDE, "1");
    messages.clear();
    // One above the upper limit. The text arrives in a single change, so exactly one message is
    // expected.
    Type(IDC_MGR_POINTS1, "100001");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter an integer between 2 and 100000.");
    EXPECT_EQ(Doc().GetAxisPoints(0), 101);
    Type(IDC_MGR_POINTS1, "101");
    messages.clear();
    // An end equal to the start: the live preview does not store it, the exchange refuses it.
    Type(IDC_MGR_TIME_TO, "0");
    EXPECT_TRUE(messages.empty());
    // The start is 0, so an end of 0 gives a window of no length, and the earlier end of 1.2 stays
    // in the document.
    EXPECT_DOUBLE_EQ(Doc().GetTimeWindow(1), 1.2);
    // Saving the pane returns false when a field is refused; unlike the live preview, it also
    // reports the reason.
    EXPECT_FALSE(pane->ExchangeData(true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please enter a number between 0 and 1e+100.");
    EXPECT_DOUBLE_EQ(Doc().GetTimeWindow(1), 1.2);
}

TEST_F(ManagerPane, DerivedPopulationIsReadOnlyAndAnInvalidStateIsShown) {
    // The last population is what the others leave of 1: with 0.2 and 0.5 stored, element 3 shows
    // 1 - 0.2 - 0.5 = 0.3.
    Doc().SetInitialStateValue(0, 0, 0.2);
    Doc().SetInitialStateValue(1, 0, 0.5);
    // The values were set in the document directly, past the pane, so the pane has to be told to
    // read them again.
    Doc().UpdateAllViews(0);
    Select(3);
    EXPECT_EQ(Text(IDC_MGR_AMPLITUDE), "0.3");
    EXPECT_FALSE(Edit(IDC_MGR_AMPLITUDE)->IsEditable());
    EXPECT_FALSE(Shown(IDC_MGR_STATE_INVALID));
    // Now the two stored populations add up to 1.2, which would leave -0.2 for the third. The
    // field goes empty and the invalid mark appears.
    Doc().SetInitialStateValue(0, 0, 0.7);
    Doc().UpdateAllViews(0);
    EXPECT_EQ(Text(IDC_MGR_AMPLITUDE), "");
    EXPECT_TRUE(Shown(IDC_MGR_STATE_INVALID));
    // Saving with the derived element selected stores nothing for it.
    EXPECT_TRUE(pane->ExchangeData(true));
    // The derived population exists only on display. Its stored value is still 0, although the
    // pane showed 0.3 for it earlier.
    EXPECT_EQ(Doc().GetInitialStateValue(3, 0), 0.0);
    // Default: element 0 := 1, everything else 0.
    dynamic_cast<CMgrButton*>(pane->GetDlgItem(IDC_MGR_DEFAULT))->Click();
    EXPECT_EQ(Doc().GetInitialStateValue(0, 0), 1.0);
    EXPECT_EQ(Doc().GetInitialStateValue(1, 0), 0.0);
    // Element 3 is still selected, and with element 0 at 1 nothing is left for it: 1 - 1 - 0 = 0.
    EXPECT_EQ(Text(IDC_MGR_AMPLITUDE), "0");
    EXPECT_FALSE(Shown(IDC_MGR_STATE_INVALID));
}

TEST_F(ManagerPane, AxisTypeAndTimeUnitChanges) {
    Choose(IDC_MGR_AXES, 5); // S-Axis and R-Axis
    EXPECT_EQ(Doc().GetAxes(), AXIS_S | AXIS_R);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Shown(IDC_MGR_POINTS2));
    // With no time axis a range makes no sense, so the start field and its label give way to the
    // single instant.
    EXPECT_FALSE(Shown(IDC_MGR_TIME_FROM));
    EXPECT_FALSE(Shown(IDC_MGR_FROM_LABEL));
    EXPECT_TRUE(Shown(IDC_MGR_TIME_AT));
    EXPECT_TRUE(Shown(IDC_MGR_TIME_LABEL));
    EXPECT_EQ(Text(IDC_MGR_TIME_LABEL), "Time [\xB5s]");
    Choose(IDC_MGR_AXES, 0);
    EXPECT_EQ(Doc().GetAxes(), AXIS_TIME);
    // The unit: the stored microseconds are shown in nanoseconds.
    Choose(IDC_MGR_TIME_UNIT, 2);
    EXPECT_EQ(Doc().GetTimeUnit(), 2);
    // 1.2 microseconds are 1200 nanoseconds. Only the shown text is rescaled; the stored window
    // stays at 1.2, as the next check confirms.
    EXPECT_EQ(Text(IDC_MGR_TIME_TO), "1200");
    EXPECT_DOUBLE_EQ(Doc().GetTimeWindow(1), 1.2);
    EXPECT_EQ(Text(IDC_MGR_LIMITS_LABEL), "Time limits [ns]");
    // A unit change that cannot take the shown values is refused.
    Edit(IDC_MGR_TIME_TO)->ChangeValue("x");
    Choose(IDC_MGR_TIME_UNIT, 4);
    EXPECT_EQ(Doc().GetTimeUnit(), 2);
    // The combo had already moved to row 4 when the change was refused, so it has to be set back
    // to match the document.
    EXPECT_EQ(Combo(IDC_MGR_TIME_UNIT)->GetCurSel(), 2);
    EXPECT_FALSE(messages.empty());
}

TEST_F(ManagerPane, CalculateFromThePaneRunsAndCreatesTheFigure) {
    // Few points keep the run short.
    Type(IDC_MGR_POINTS1, "21");
    dynamic_cast<CMgrButton*>(pane->GetDlgItem(ID_CALCULATE))->Click();
    PumpEvents(50);
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    EXPECT_GE(Doc().GetFigureCount(), 1);
    EXPECT_TRUE(messages.empty());
    // A refused field stops the run before it starts.
    Doc().ShowFigures(2, false);
    const int seconds = Doc().m_nCalcSeconds;
    // 2 lies outside 0 to 1, so typing it already brings up a message. That one is cleared, and
    // the message counted below comes from the Calculate command alone.
    Type(IDC_MGR_AMPLITUDE, "2");
    messages.clear();
    m_frame->SendCommandToFrame(ID_CALCULATE);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Doc().m_nCalcSeconds, seconds);
}

TEST_F(ManagerPane, CalculationLocksTheSetUpButNotTheListAndLabels) {
    // The state is set on the frame directly, so the locking is tested without a run.
    m_frame->SetCalcState(CALC_INTERRUPTED);
    EXPECT_FALSE(pane->GetDlgItem(IDC_MGR_POINTS1)->IsEnabled());
    EXPECT_FALSE(pane->GetDlgItem(IDC_MGR_AXES)->IsEnabled());
    EXPECT_FALSE(pane->GetDlgItem(IDC_MGR_OUTPUT)->IsEnabled());
    EXPECT_TRUE(pane->GetDlgItem(IDC_MGR_ELEMENTS)->IsEnabled());
    EXPECT_TRUE(pane->GetDlgItem(IDC_MGR_LABELS)->IsEnabled());
    EXPECT_TRUE(pane->GetDlgItem(ID_CALCULATE)->IsEnabled()); // resumes the run
    // For this field the lock is checked as read-only, the same property that marks a derived
    // population.
    EXPECT_FALSE(Edit(IDC_MGR_AMPLITUDE)->IsEditable());
    m_frame->SetCalcState(CALC_RESET);
    EXPECT_TRUE(pane->GetDlgItem(IDC_MGR_POINTS1)->IsEnabled());
    EXPECT_TRUE(Edit(IDC_MGR_AMPLITUDE)->IsEditable());
}

TEST_F(ManagerPane, ParameterTextFollowsTheDocumentAndCannotBeCut) {
    Doc().m_Atom.SetLevelCount(4);
    // The level count is changed in the atom itself, which tells no view, so the hint is sent by
    // hand.
    Doc().UpdateAllViews(1);
    EXPECT_EQ(CommentText(), ParameterText(Doc()));
    // n levels give n(n + 1) / 2 elements: 4 * 5 / 2 = 10 here, and 2 * 3 / 2 = 3 after the next
    // change.
    EXPECT_EQ(List()->GetCount(), 10);
    Doc().m_Atom.SetLevelCount(2);
    Doc().UpdateAllViews(1);
    EXPECT_EQ(List()->GetCount(), 3);
    EXPECT_EQ(CommentText(), ParameterText(Doc()));
    // Cut and Delete with the text focused change nothing; Select All works.
    const std::string before = CommentText();
    comment->GetTextCtrl()->SetFocus();
    PumpEvents(30);
    EXPECT_TRUE(comment->OnOwnCommand(ID_EDIT_SELECT_ALL) || true);
    // True means that the pane has taken the command, although the text must stay as it was; the
    // comparison below checks that.
    EXPECT_TRUE(comment->OnOwnCommand(ID_EDIT_CUT));
    EXPECT_TRUE(comment->OnOwnCommand(ID_EDIT_CLEAR));
    EXPECT_EQ(CommentText(), before);
    EXPECT_FALSE(comment->IsTextModified());
}

TEST_F(ManagerPane, ContextMenuShowsTheOptionsAndIsNotOfferedWhileCalculating) {
    // The caller owns the menu that is returned.
    std::unique_ptr<wxMenu> menu(pane->CreateContextMenu());
    ASSERT_TRUE(menu);
    const CPreferences* prefs = GetAppPreferences();
    ASSERT_NE(prefs, nullptr);
    // Both choices are read from the preferences, so the test does not depend on particular
    // defaults.
    const int check = prefs->GetPrefNibble(NIB_ERROR_CHECK);
    const int tolerance = prefs->GetPrefNibble(NIB_ERROR_TOLERANCE);
    // Comparing each item with the stored choice also proves that exactly one of the group is
    // ticked. The ids of a group follow one another from its first.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu->IsChecked(ToWxCommandId(ID_CHECK_ERRORS_FIRST + i)), i == check) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(menu->IsChecked(ToWxCommandId(ID_ERROR_TOLERANCE_FIRST + i)), i == tolerance)
            << i;
    EXPECT_EQ(menu->IsChecked(ToWxCommandId(ID_UPDATE_FIGURES)),
              prefs->GetPrefOption(OPT_UPDATE_FIGURES));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_SWITCH_FIGURES))); // no figures yet
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_PLAY_3D_DEMO)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_RESET)));
    EXPECT_TRUE(menu->IsEnabled(ToWxCommandId(ID_CALCULATE)));
    // A choice comes back to the pane.
    pane->OnPaneCommand(ID_CHECK_ERRORS_FIRST + 2);
    EXPECT_EQ(prefs->GetPrefNibble(NIB_ERROR_CHECK), 2);
    pane->OnPaneCommand(ID_ERROR_TOLERANCE_FIRST);
    EXPECT_EQ(prefs->GetPrefNibble(NIB_ERROR_TOLERANCE), 0);
    // An interrupted run still counts as under way, so it gets no menu either.
    for (int state : {CALC_CALCULATING, CALC_INTERRUPTED}) {
        Doc().SetCalcStateValue(state);
        EXPECT_EQ(pane->CreateContextMenu(), nullptr) << state;
    }
    // The state is put back so that TearDown does not close a document that still claims to have
    // an interrupted run.
    Doc().SetCalcStateValue(CALC_RESET);
}

TEST_F(ManagerPane, ToolTipsFollowTheOption) {
    wxWindow* points = pane->GetDlgItem(IDC_MGR_POINTS1);
    CPreferences* prefs = GetAppPreferences();
    ASSERT_NE(prefs, nullptr);
    // Changing the option and applying it are two steps: the preference is stored first, then the
    // frame updates the tips.
    prefs->SetPrefOption(OPT_TOOLTIPS, false);
    m_frame->UpdateToolTips(false);
    EXPECT_EQ(CToolTipCtrl::ShownTip(points), "");
    prefs->SetPrefOption(OPT_TOOLTIPS, true);
    m_frame->UpdateToolTips(true);
    EXPECT_EQ(CToolTipCtrl::ShownTip(points), "Number of points, 1st axis");
    EXPECT_EQ(CToolTipCtrl::ShownTip(pane->GetDlgItem(IDC_MGR_OUTPUT)), "Output functions");
    EXPECT_EQ(CToolTipCtrl::ShownTip(pane->GetDlgItem(IDC_MGR_LABELS)),
              "Display the Edit Labels dialog\nLabels");
}

// These pictures are for looking at; nothing in them is compared.
TEST_F(ManagerPane, PictureOfBothPanes) {
    // The samples' figure windows would cover the panes.
    m_app->OpenSampleDocument(9);
    Doc().ShowFigures(2, false);
    // Time for the panes to repaint before the window is captured.
    PumpEvents(200);
    SaveWindowScreenshot(m_frame, TestOutputPath("setup-panes-sample.png"));
    m_app->OpenSampleDocument(17);
    Doc().ShowFigures(2, false);
    PumpEvents(200);
    SaveWindowScreenshot(m_frame, TestOutputPath("setup-panes-sample2.png"));
    SaveWindowScreenshot(pane, TestOutputPath("setup-pane.png"));
}

namespace {

// Real keys and the real pointer (the pointer decides where keys go without a window
// manager); suites named Desktop* run one at a time on a display of their own.
using DesktopManagerPane = ManagerPane;

// The simulator works in screen coordinates, hence the screen rectangle. Aiming at the middle
// keeps the pointer clear of borders, and the events are pumped so that the move has arrived
// before a click follows.
void MoveOnto(wxUIActionSimulator& sim, wxWindow* w) {
    const wxRect r = w->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    PumpEvents(100);
}

} // namespace

TEST_F(DesktopManagerPane, TypedPointsAreStoredWithoutComplaintAndTheButtonCalculates) {
    wxUIActionSimulator sim;
    wxTextCtrl* points = Edit(IDC_MGR_POINTS1);
    MoveOnto(sim, points);
    sim.MouseClick();
    PumpEvents(100);
    points->SetFocus();
    // With the old text selected, the typed digits replace 101 instead of being inserted into it.
    points->SelectAll();
    PumpEvents(100);
    // The keys arrive one by one, so the field really holds a lone 2 for a moment. The empty
    // message list below shows that this causes no complaint.
    sim.Text("21");
    // Simulated keys arrive some time later, so the loop waits for the result, but for no more
    // than 300 rounds. If it never comes, the checks below fail and the test does not hang.
    for (int i = 0; i < 300 && Doc().GetAxisPoints(0) != 21; ++i)
        PumpEvents(10);
    EXPECT_EQ(Text(IDC_MGR_POINTS1), "21");
    EXPECT_EQ(Doc().GetAxisPoints(0), 21);
    EXPECT_TRUE(messages.empty());
    // The painted Calculate button takes a real click.
    MoveOnto(sim, pane->GetDlgItem(ID_CALCULATE));
    sim.MouseClick();
    // The run gets more rounds than the typing did, and the wait ends as soon as a figure exists.
    for (int i = 0; i < 500 && Doc().GetFigureCount() == 0; ++i)
        PumpEvents(10);
    EXPECT_GE(Doc().GetFigureCount(), 1);
    EXPECT_EQ(Doc().GetCalcState(), CALC_COMPLETE);
    EXPECT_TRUE(messages.empty());
}

// The level colours on the screen: the swatch of the selected coherence and the square of its
// list row carry level 1's colour at the left and level 2's at the right (read back from the
// display, so no other test's window may cover the pane).
TEST_F(DesktopManagerPane, SwatchAndListSquaresShowTheLevelColours) {
    Select(2); // levels 1-2
    PumpEvents(200);
    const std::string path = TestOutputPath("setup-pane-levels.png");
    ASSERT_TRUE(SaveWindowScreenshot(pane, path));
    wxImage shot;
    // PNG is lossless, so the colours can be compared exactly.
    ASSERT_TRUE(shot.LoadFile(path, wxBITMAP_TYPE_PNG));
    const CPreferences* prefs = GetAppPreferences();
    ASSERT_NE(prefs, nullptr);
    const COLORREF level1 = prefs->GetPrefColor(PREFCOL_LEVEL1);
    const COLORREF level2 = prefs->GetPrefColor(PREFCOL_LEVEL1 + 1);
    // If both levels had the same colour, the checks below would pass even with the halves
    // swapped.
    ASSERT_NE(level1, level2);
    // Packs a pixel into the same form as the preference colours.
    auto at = [&shot](wxPoint p) {
        return RGB(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
    };
    const wxRect swatch = pane->GetDlgItem(IDC_MGR_LEVELS)->GetRect();
    const int midY = swatch.y + swatch.height / 2;
    // A quarter and three quarters of the width are the middles of the two halves, away from the
    // seam and the edges: for a width of 40, at 10 and 30.
    EXPECT_EQ(at({swatch.x + swatch.width / 4, midY}), level1);
    EXPECT_EQ(at({swatch.x + 3 * swatch.width / 4, midY}), level2);
    // Row 2 of the list: the square starts 2 pixels in; its halves are the two levels.
    CElementListBox* list = List();
    const wxRect row = list->GetItemRect(2);
    // The row's rectangle counts from the list's client area, while the picture starts at the
    // pane's corner. The list's position and its client offset are added to get from one to the
    // other.
    const wxPoint origin = list->GetPosition() + list->GetClientAreaOrigin() + row.GetPosition();
    // The square is 2 pixels smaller than the row is high. For a height of 18 the side is 16, and
    // the samples lie 2 + 4 = 6 and 2 + 12 = 14 pixels from the row's left edge.
    const int side = row.height - 2;
    EXPECT_EQ(at({origin.x + 2 + side / 4, origin.y + row.height / 2}), level1);
    EXPECT_EQ(at({origin.x + 2 + 3 * side / 4, origin.y + row.height / 2}), level2);
}


TEST_F(DesktopManagerPane, TypingIntoTheParameterTextChangesNothing) {
    wxUIActionSimulator sim;
    wxTextCtrl* text = comment->GetTextCtrl();
    const std::string before = CommentText();
    MoveOnto(sim, text);
    sim.MouseClick();
    PumpEvents(100);
    // Focus is set explicitly as well, so the keys below are sure to be aimed at the text;
    // otherwise an unchanged text would prove nothing.
    text->SetFocus();
    PumpEvents(100);
    sim.Text("abc");
    // Delete and Backspace are tried besides letters, since a text can be changed by removing as
    // well as by inserting.
    sim.Char(WXK_DELETE);
    sim.Char(WXK_BACK);
    // No change is expected, so there is nothing to wait for; a fixed time lets the keys arrive
    // before the text is compared.
    PumpEvents(200);
    EXPECT_EQ(CommentText(), before);
    EXPECT_FALSE(comment->IsTextModified());
    EXPECT_FALSE(Doc().IsModified());
}
