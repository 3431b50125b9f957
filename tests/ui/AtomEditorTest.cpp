// The Atom Editor pane in the running program: its list, combo and picture for atoms of 2, 3
// and 4 levels, its commands, its lock during a calculation, and the Edit Transition dialog.
#include "core/numbers/NumberText.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/Atom.h"
#include "ui/AtomSchemeStatic.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "ui/ColourSwatch.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/EditTrans.h"
#include "ui/LevelsCombo.h"
#include "ui/MainFrame.h"
#include "ui/MenuPrompt.h"
#include "ui/QRTApp.h"
#include "ui/StepSpin.h"
#include "ui/TransList.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

// Starts the whole program for each test and checks the pane that edits a multi-level atom, both
// directly and through the frame's commands. List, level combo and picture follow the document's
// atom, so a test typically acts on one side and reads the other. Message boxes and calculation
// errors are collected in one vector instead of being shown. The modal transition dialog goes
// through a replaceable runner that hands it to a lambda; the lambda must close the dialog and
// copy out what it reads, because the checks after it run when the dialog is gone.
class AtomEditorTest : public testing::Test {
protected:
    void SetUp() override {
        m_settings = FreshSettingsPath("atom-editor-");
        // Both hooks go in before the program starts, so a message raised during startup is
        // collected too. The box hook answers IDOK at once, so no test waits for a person.
        m_oldBox = SetMessageBoxHook([this](const std::string& text, unsigned) {
            messages.push_back(text);
            return IDOK;
        });
        m_oldCalcError = SetCalcErrorHook(
            [this](const std::string& text, unsigned) { messages.push_back(text); });
        m_app = std::make_unique<CQRTApp>(m_settings);
        ASSERT_TRUE(m_app->InitInstance({"-test"}));
        frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        pane = frame->GetAtomView();
        ASSERT_NE(pane, nullptr);
        // Lets pending layout and paint events run, so that positions and visibility have settled
        // before a test reads them.
        PumpEvents(150);
    }

    void TearDown() override {
        // A runner can hold references to a test's locals, so none may remain while the program
        // shuts down.
        CAtom::SetEditTransRunner({});
        CloseProgram(m_app);
        // The hooks are restored after the program has closed, because closing may still raise a
        // message that has to land in the vector.
        SetMessageBoxHook(m_oldBox);
        SetCalcErrorHook(m_oldCalcError);
    }

    CQRTDoc& Doc() { return *m_app->GetDocument(); }
    CTransList& List() { return *pane->GetTransList(); }

    std::vector<std::string> RowTexts() {
        std::vector<std::string> rows;
        for (int t = 0; t < List().GetCount(); ++t)
            rows.push_back(List().GetText(t));
        return rows;
    }

    void ChooseLevels(int n) {
        // The combo's entries start at two levels, so n = 4 selects entry 2. The handler is called
        // by hand, so the test does not depend on a selection made in code notifying the pane.
        pane->GetLevelsCombo()->SetCurSel(n - 2);
        pane->OnLevelsChange();
    }

    // A click on the check box of a row, as the mouse gives it.
    void ClickBox(int row) {
        // x = 3 lies inside the check box and y is the middle of the row: with a row height of 16,
        // row 2 is hit at 2 * 16 + 8 = 40. The false marks a single click.
        const int h = List().GetItemHeight();
        List().Click(wxPoint(3, row * h + h / 2), false);
    }

    // Runs the Edit Transition command with a driver acting on the open dialog.
    int EditTransition(std::function<void(CEditTrans&)> driver) {
        // -100 stands for "the dialog did not open": it is returned when the command was refused
        // before it reached the runner, in which case the driver has not run either.
        int result = -100;
        bool ran = false;
        // Capturing the locals by reference works because the command returns after the dialog has
        // closed. The runner is removed right after it, or a later command would write to
        // variables that no longer exist.
        CAtom::SetEditTransRunner([&](CEditTrans& dlg) {
            ran = true;
            result = RunModal(dlg, [driver](CDialog& d) { driver(dynamic_cast<CEditTrans&>(d)); });
            return result;
        });
        pane->OnPaneCommand(ID_EDIT_TRANSITION);
        CAtom::SetEditTransRunner({});
        return ran ? result : -100;
    }

    static void Type(CDialog& d, int id, const std::string& text) {
        // wxTextCtrl::SetValue raises a text event, as typing does, where ChangeValue would not.
        // The test of the total decay time needs this, as it expects the dialog to react to the
        // typed text.
        dynamic_cast<wxTextCtrl*>(d.GetDlgItem(id))->SetValue(text);
    }
    static bool Editable(CDialog& d, int id) {
        return dynamic_cast<wxTextCtrl*>(d.GetDlgItem(id))->IsEditable();
    }
    static void Press(CDialog& d, int id) {
        // The event is processed before ProcessEvent returns, so a driver can look at the messages
        // and at IsModal() directly after a press.
        wxCommandEvent click(wxEVT_BUTTON, ToWxId(id));
        click.SetEventObject(d.GetDlgItem(id));
        d.GetDlgItem(id)->GetEventHandler()->ProcessEvent(click);
    }
    static void ChooseUnit(CEditTrans& d, int k, int unit) {
        // The unit combos have consecutive ids: k = 0 is the energy, 1 the width, 3 the downward
        // decay time and 4 the coherence time. The selection must be set first, since OnUnitChange
        // is told which combo changed but not the new unit.
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_TRANS_UNIT_COMBO + k));
        combo->SetCurSel(unit);
        d.OnUnitChange(k);
    }

    std::filesystem::path m_settings;
    std::unique_ptr<CQRTApp> m_app;
    // Both pointers are borrowed from the running program: they are valid from SetUp until
    // CloseProgram and are not deleted here.
    CMainFrame* frame = nullptr;
    CAtom* pane = nullptr;
    std::vector<std::string> messages;
    CMessageBoxHook m_oldBox;
    CCalcErrorHook m_oldCalcError;
};

} // namespace

TEST_F(AtomEditorTest, NewDocumentShowsAThreeLevelAtom) {
    EXPECT_EQ(pane->GetLevelsCombo()->GetCurSel(), 1);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{" Levels 1 - 2", " Levels 1 - 3",
                                                    " Levels 2 - 3"}));
    // 1 is a checked row, 0 an unchecked one and 2 a blocked one. With 1-2 and 1-3 checked the
    // three levels are already linked, so 2-3 follows from those two and is blocked.
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(pane->CheckListSet(), 1);
    // Item data holds the row's scan marker; 0 means that nothing is scanned.
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(List().GetItemData(t), 0);
    EXPECT_TRUE(List().IsShown());
    EXPECT_GE(List().GetItemHeight(), 15);
    // The picture stands right of the list, 12 pixels from the pane's top.
    const wxRect pic = pane->GetScheme()->GetRect();
    const CRect list = pane->GetListRect();
    // The list's left margin is used again as the gap: a list from 10 to 110 puts the picture at
    // 120.
    EXPECT_EQ(pic.x, list.right + list.left);
    EXPECT_EQ(pic.y, 12);
    EXPECT_TRUE(pane->GetScheme()->IsShown());
    EXPECT_EQ(CToolTipCtrl::ShownTip(&List()), "List of transitions (double-click to edit)");
    EXPECT_EQ(CToolTipCtrl::ShownTip(pane->GetLevelsCombo()), "Number of levels");
    std::string error;
    EXPECT_FALSE(pane->GetTransitionError(error));
    EXPECT_EQ(error, "");
    // The picture as the pane paints it.
    const wxSize size = pane->GetScheme()->GetClientSize();
    CWxMemoryDC dc(size.x, size.y);
    pane->DrawSchematic(dc);
    dc.SaveToPng(TestOutputPath("atom-editor-schematic-3.png"));
    const COLORREF back = GetAppPreferences()->GetPrefColor(PREFCOL_ATOM_BACKGROUND);
    EXPECT_EQ(dc.GetPixelRGB(1, 1), back);
    PumpEvents(100);
    SaveWindowScreenshot(frame, TestOutputPath("atom-editor-program.png"));
    // A wider picture of an ensemble with 2 THz wide transitions, for a person to look at.
    for (int t : {0, 1})
        Doc().m_Atom.m_Transitions[static_cast<size_t>(t)].m_Initial[1] = 2e6;
    // The loop wrote the widths of the two checked transitions straight into the atom, 2e6 MHz
    // each. The derived 2-3 has to be recomputed here, or it would still hold the width that
    // belonged to the old values.
    Doc().m_Atom.UpdateDependentTransitions();
    CSchematicView view;
    view.width = 400;
    view.height = 300;
    view.selected = 2;
    CWxMemoryDC wide(400, 300);
    DrawAtomSchematic(wide, Doc().m_Atom, view, PreferenceAtomColours());
    wide.SaveToPng(TestOutputPath("atom-editor-schematic-wide.png"));
}

TEST_F(AtomEditorTest, LevelCountChangesTheAtomAndSendsTheAtomHint) {
    ChooseLevels(2);
    EXPECT_EQ(Doc().m_Atom.GetLevelCount(), 2);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Doc().AtomChanged()); // the undo copy holds the 3-level atom
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{" Levels 1 - 2"}));
    // An atom of n levels needs n - 1 checked transitions, which for two levels is the single row.
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1}));
    // The single row stays checked whatever the click.
    ClickBox(0);
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1}));
    EXPECT_TRUE(Doc().m_Atom.IsTransitionDefined(0));
    {
        const wxSize size = pane->GetScheme()->GetClientSize();
        CWxMemoryDC dc(size.x, size.y);
        pane->DrawSchematic(dc);
        dc.SaveToPng(TestOutputPath("atom-editor-schematic-2.png"));
    }

    ChooseLevels(4);
    EXPECT_EQ(Doc().m_Atom.GetLevelCount(), 4);
    // Rows are ordered by the higher level and then by the lower one. Four levels give 4 * 3 / 2 =
    // 6 rows, and the first three are the same as for three levels.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{" Levels 1 - 2", " Levels 1 - 3",
                                                    " Levels 2 - 3", " Levels 1 - 4",
                                                    " Levels 2 - 4", " Levels 3 - 4"}));
    // The three checked rows 1-2, 1-3 and 3-4 link the four levels. The blocked ones follow from
    // them: 1-4, for example, is 1-3 plus 3-4.
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 1, 2, 2, 2, 1}));
    EXPECT_EQ(pane->GetLevelsCombo()->GetCurSel(), 2);
    {
        const wxSize size = pane->GetScheme()->GetClientSize();
        CWxMemoryDC dc(size.x, size.y);
        pane->GetTransList()->SetCurSel(5);
        pane->DrawSchematic(dc);
        dc.SaveToPng(TestOutputPath("atom-editor-schematic-4.png"));
    }
    PumpEvents(100);
    SaveWindowScreenshot(frame, TestOutputPath("atom-editor-program-4.png"));

    // Undo from the main menu swaps the 2-level atom back.
    EXPECT_TRUE(frame->SendCommandToFrame(ID_UNDO_TRANSITIONS));
    // The last change went from 2 to 4 levels, so undo leads to 2 and not to the 3 levels of the
    // new document.
    EXPECT_EQ(Doc().m_Atom.GetLevelCount(), 2);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(pane->GetLevelsCombo()->GetCurSel(), 0);
}

TEST_F(AtomEditorTest, CheckMarksDefineTheSpanningTree) {
    // Unchecking 1-3 leaves too few transitions: nothing but the background, and Edit
    // Transition names the number to check.
    ClickBox(1);
    // Row 2-3 turns from blocked to free as well, because without 1-3 nothing links level 3 to the
    // others any more.
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(Doc().m_Atom.IsTransitionDefined(1));
    EXPECT_EQ(pane->CheckListSet(), 0);
    EXPECT_FALSE(Doc().IsModified()); // a check-mark edit is not an undoable change
    std::string error;
    EXPECT_TRUE(pane->GetTransitionError(error));
    EXPECT_EQ(error, "Please check 2 transitions in the list of Atom Editor.\n");
    // The incomplete set stops the command before the dialog opens, so the driver does not run and
    // the helper returns -100.
    EXPECT_EQ(EditTransition([](CEditTrans& d) { d.EndDialog(IDOK); }), -100);
    // A fatal check, because the next line indexes the vector.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please check 2 transitions in the list of Atom Editor.\n");
    int disabled = 0, checked = 0;
    pane->GetShowScanState(disabled, checked);
    EXPECT_EQ(disabled, 1);
    // Checking 2-3 instead makes the chain 1-2-3.
    ClickBox(2);
    // With 1-2 and 2-3 checked, 1-3 is their sum, so it changes from free to blocked.
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(Doc().m_Atom.IsTransitionDefined(2));
    EXPECT_EQ(pane->CheckListSet(), 1);
    // A blocked row's box only selects the row.
    ClickBox(1);
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(List().GetCurSel(), 1);
}

TEST_F(AtomEditorTest, ASuspendedCalculationLocksTheEditor) {
    frame->SetCalcState(CALC_INTERRUPTED);
    // The lock stops changes but not browsing: the level combo is disabled, while the list stays
    // enabled so that rows can still be selected.
    EXPECT_FALSE(pane->GetLevelsCombo()->IsEnabled());
    EXPECT_TRUE(List().IsEnabled());
    ClickBox(1);
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 1, 2})); // the check stays
    EXPECT_EQ(List().GetCurSel(), 1);                          // the row is selected
    EXPECT_EQ(EditTransition([](CEditTrans& d) { d.EndDialog(IDOK); }), -100);
    // Unlike an incomplete set of check marks, the lock refuses the command without a message.
    EXPECT_TRUE(messages.empty());
    // The menu is not attached to a window, so the test owns it and deletes it below.
    wxMenu* menu = CAtom::MakePaneMenu();
    pane->UpdateContextMenu(*menu);
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_EDIT_TRANSITION)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_UNDO_TRANSITIONS)));
    delete menu;
    frame->SetCalcState(CALC_RESET);
    EXPECT_TRUE(pane->GetLevelsCombo()->IsEnabled());
}

TEST_F(AtomEditorTest, ListLineAndScanCommands) {
    // Taken before the lists are hidden, so that the later comparison can show that the picture
    // moved left into their place.
    const int pictureLeft = pane->GetScheme()->GetPosition().x;
    frame->SendCommandToFrame(ID_SWITCH_LISTS);
    EXPECT_FALSE(pane->IsShowLists());
    EXPECT_FALSE(List().IsShown());
    EXPECT_FALSE(pane->GetLevelsCombo()->IsShown());
    EXPECT_EQ(pane->GetScheme()->GetPosition().x, pane->GetListRect().left);
    EXPECT_LT(pane->GetScheme()->GetPosition().x, pictureLeft);
    // The 4 flag of the settings word is the list switch. It is clear when the lists are hidden,
    // and the preferences follow at once rather than when the program closes.
    EXPECT_EQ(pane->GetSettingsWord() & 4u, 0u);
    EXPECT_EQ(GetAppPreferences()->GetPrefValue(PREF_ATOM_EDITOR) & 4u, 0u);
    // The frame's command and the pane's own command toggle the same state, so this one undoes the
    // other.
    pane->OnPaneCommand(ID_ATOM_SWITCH_LISTS);
    EXPECT_TRUE(List().IsShown());

    // The offset from ID_LINE_1 is the thickness itself: + 3 gives 3. The pane's menu has its own
    // ids with the same offsets, which is why the check mark is looked up under ID_ATOM_LINE_1 +
    // 3.
    frame->SendCommandToFrame(ID_LINE_1 + 3);
    EXPECT_EQ(pane->GetLineThickness(), 3);
    wxMenu* menu = CAtom::MakePaneMenu();
    pane->UpdateContextMenu(*menu);
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_ATOM_LINE_1 + 3)));
    EXPECT_FALSE(menu->IsChecked(ToWxCommandId(ID_ATOM_LINE_1 + 1)));
    EXPECT_TRUE(menu->IsChecked(ToWxCommandId(ID_ATOM_SWITCH_LISTS)));
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_SHOW_SCAN_TRANSITIONS))); // nothing scanned
    EXPECT_FALSE(menu->IsEnabled(ToWxCommandId(ID_UNDO_TRANSITIONS)));      // nothing changed
    delete menu;

    // A scanned energy enables Show Scan; the command toggles the final schematic.
    CTransition& tr = Doc().m_Atom.m_Transitions[0];
    tr.m_wScanFlags = SCAN_S;
    tr.m_Final[0] = 2 * tr.m_Initial[0];
    // The atom was edited directly, without the pane taking part, so the hint is what makes the
    // list read the scan flags again and set its marker.
    Doc().UpdateAllViews(HINT_ATOM);
    EXPECT_EQ(List().GetItemData(0), 'S');
    EXPECT_TRUE(frame->QueryCommandState(ID_SHOW_SCAN_TRANSITIONS).enabled);
    EXPECT_FALSE(frame->QueryCommandState(ID_SHOW_SCAN_TRANSITIONS).checked);
    frame->SendCommandToFrame(ID_SHOW_SCAN_TRANSITIONS);
    EXPECT_TRUE(pane->IsShowFinal());
    EXPECT_TRUE(frame->QueryCommandState(ID_SHOW_SCAN_TRANSITIONS).checked);
}

// ---- the Edit Transition dialog ----

TEST_F(AtomEditorTest, DialogShowsTheSelectedTransition) {
    std::map<int, std::string> texts;
    // The start values are the opposite of what is expected, so the checks below fail if the
    // driver does not run.
    bool energyEditable = false, widthEditable = false, totalShown = true;
    std::string tipDown, tipUnit3, tipLabel3;
    int units[5] = {};
    COLORREF swatch[2] = {};
    const int result = EditTransition([&](CEditTrans& d) {
        for (int id : {IDC_TRANS_TITLE, IDC_TRANS_ENERGY, IDC_TRANS_WIDTH, IDC_TRANS_DECAY_UP,
                       IDC_TRANS_DECAY_DOWN, IDC_TRANS_COHERENCE, IDC_TRANS_LABEL_UP,
                       IDC_TRANS_LABEL_DOWN, IDC_TRANS_UNIT_LABEL, IDC_TRANS_UNIT_LABEL + 2,
                       IDC_TRANS_ATOMS})
            texts[id] = d.GetDlgItemText(id);
        texts[0] = ToCp1252(d.GetTitle());
        energyEditable = Editable(d, IDC_TRANS_ENERGY);
        widthEditable = Editable(d, IDC_TRANS_WIDTH);
        totalShown = d.IsTotalDecayShown();
        tipDown = CToolTipCtrl::ShownTip(d.GetDlgItem(IDC_TRANS_DECAY_DOWN));
        tipUnit3 = CToolTipCtrl::ShownTip(d.GetDlgItem(IDC_TRANS_UNIT_COMBO + 3));
        tipLabel3 = CToolTipCtrl::ShownTip(d.GetDlgItem(IDC_TRANS_UNIT_LABEL + 3));
        for (int k = 0; k < 5; ++k)
            units[k] = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_TRANS_UNIT_COMBO + k))->GetCurSel();
        swatch[0] = d.GetSwatch()->GetLeft();
        swatch[1] = d.GetSwatch()->GetRight();
        SaveWindowScreenshot(&d, TestOutputPath("edit-transition-dialog.png"));
        // EndDialog closes at once with the given result, unlike Press(d, IDOK), which goes
        // through the OK button's handler.
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The pane counts as editing while the dialog runs, as the double-click test sees, and must
    // have left that state once the command returns.
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(texts[0], "Edit Transition");
    EXPECT_EQ(texts[IDC_TRANS_TITLE], " Levels 1 - 2");
    EXPECT_EQ(texts[IDC_TRANS_ENERGY], "1000"); // 1000 1/cm, shown in its unit
    EXPECT_EQ(texts[IDC_TRANS_UNIT_LABEL], "[1/cm]");
    EXPECT_EQ(texts[IDC_TRANS_UNIT_LABEL + 2], "[" + std::string(TimeUnitName(units[2])) + "]");
    EXPECT_EQ(texts[IDC_TRANS_LABEL_UP], "Level 1 --> 2");
    EXPECT_EQ(texts[IDC_TRANS_LABEL_DOWN], "Level 2 --> 1");
    // The number of atoms is not part of the transition: it is the point count of the document's
    // axis 3.
    EXPECT_EQ(texts[IDC_TRANS_ATOMS], std::to_string(Doc().GetAxisPoints(3)));
    EXPECT_EQ(units[0], ENERGY_UNIT_INV_CM);
    EXPECT_TRUE(energyEditable);
    EXPECT_TRUE(widthEditable);
    // The load's own decay texts hide the total decay time until a load leaves them alone.
    EXPECT_FALSE(totalShown);
    EXPECT_EQ(tipDown, "Population decay time (variable)");
    EXPECT_EQ(tipUnit3, "Display unit of population decay time");
    EXPECT_EQ(tipLabel3, "Internal unit of population decay time");
    // The two halves of the swatch take the colours of the transition's two levels, which are
    // stored one after the other from PREFCOL_LEVEL1.
    EXPECT_EQ(swatch[0], GetAppPreferences()->GetPrefColor(PREFCOL_LEVEL1));
    EXPECT_EQ(swatch[1], GetAppPreferences()->GetPrefColor(PREFCOL_LEVEL1 + 1));
}

TEST_F(AtomEditorTest, OkStoresTheValuesAndTheEnsemble) {
    // Cleared so that the modified flag checked at the end must come from OK.
    Doc().SetModifiedFlag(false);
    const int result = EditTransition([&](CEditTrans& d) {
        // A number, a scan letter and a second number define a variable: 1200 becomes the initial
        // value, 1300 the final one, and S the scan flag.
        Type(d, IDC_TRANS_ENERGY, "1200 S 1300");
        Type(d, IDC_TRANS_WIDTH, "2");
        Type(d, IDC_TRANS_ATOMS, "250");
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const CTransition& tr = Doc().m_Atom.m_Transitions[0];
    // The atom holds energies in MHz whatever unit the dialog shows, so the expected values are
    // converted first: 1200 1/cm is about 3.6e7 MHz.
    double e0 = 1200, e1 = 1300, w = 2;
    ConvertEnergyUnit(&e0, ENERGY_UNIT_INV_CM, ENERGY_UNIT_MHZ);
    ConvertEnergyUnit(&e1, ENERGY_UNIT_INV_CM, ENERGY_UNIT_MHZ);
    // The width is converted with its energy as reference, so this must come after e0 has been
    // turned into MHz. In a wavelength unit the same frequency width has a different size at
    // another energy.
    UnitRatio(&w, ENERGY_UNIT_INV_CM, ENERGY_UNIT_MHZ, e0);
    EXPECT_DOUBLE_EQ(tr.m_Initial[0], e0);
    EXPECT_DOUBLE_EQ(tr.m_Final[0], e1);
    EXPECT_DOUBLE_EQ(tr.m_Initial[1], w);
    // The mask leaves the lowest two flag bits, where the scan kind of the energy is expected.
    EXPECT_EQ(tr.m_wScanFlags & 3u, static_cast<unsigned>(SCAN_S));
    EXPECT_EQ(Doc().GetAxisPoints(3), 250);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(List().GetItemData(0), 'S'); // the row's marker follows
    // The derived 2-3 transition follows the new energy of 1-2.
    EXPECT_NEAR(Doc().m_Atom.GetNominalEnergy(2),
                Doc().m_Atom.GetNominalEnergy(1) - tr.m_Initial[0], 1e-3);
}

TEST_F(AtomEditorTest, RefusedValuesKeepTheDialogOpen) {
    std::vector<std::string> seen;
    bool stillOpen[3] = {};
    EditTransition([&](CEditTrans& d) {
        Type(d, IDC_TRANS_ENERGY, "abc");
        Press(d, IDOK);
        stillOpen[0] = d.IsModal();
        Type(d, IDC_TRANS_ENERGY, "0");
        Press(d, IDOK);
        stillOpen[1] = d.IsModal();
        // The energy is made readable again first; otherwise OK would refuse it once more and the
        // number of atoms would not be reached.
        Type(d, IDC_TRANS_ENERGY, "1000");
        Type(d, IDC_TRANS_ATOMS, "0");
        Press(d, IDOK);
        stillOpen[2] = d.IsModal();
        seen = messages;
        // Three refusals leave the dialog open, so the driver must cancel it for the command to
        // return.
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(stillOpen[0] && stillOpen[1] && stillOpen[2]);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Please enter a number or define a variable.");
    EXPECT_EQ(seen[1], "Please enter a number between 1e-100 and 1e+100.");
    EXPECT_EQ(seen[2], "Please enter an integer between 1 and 1000000.");
    EXPECT_FALSE(Doc().AtomChanged()); // Cancel took everything back
}

TEST_F(AtomEditorTest, DerivedTransitionIsReadOnlyAndRounded) {
    // Row 2 is 2-3, which is blocked because 1-2 and 1-3 determine it. The command edits the
    // selected row, so the selection has to come first.
    List().SetCurSel(2);
    bool editable = true;
    std::string energy;
    EditTransition([&](CEditTrans& d) {
        // One editable field of the two is enough to make the check fail.
        editable = Editable(d, IDC_TRANS_ENERGY) || Editable(d, IDC_TRANS_WIDTH);
        energy = d.GetDlgItemText(IDC_TRANS_ENERGY);
        // A unit change of a derived energy only converts and re-labels the numbers.
        ChooseUnit(d, 0, ENERGY_UNIT_GHZ);
        energy += "|" + d.GetDlgItemText(IDC_TRANS_ENERGY) + "|" +
                  d.GetDlgItemText(IDC_TRANS_UNIT_LABEL);
        Press(d, IDOK);
    });
    EXPECT_FALSE(editable);
    // 2-3 = (600 nm) - (1000 1/cm) = 499654.0966 GHz - 29979.2458 GHz, in nm with 5-6 digits.
    double e = Doc().m_Atom.GetNominalEnergy(2);
    // The conversion works in place, so each unit needs its own copy. As a cross-check in 1/cm:
    // 600 nm is 16666.67, less 1000 leaves 15666.67, which is about 638.298 nm.
    double nm = e, ghz = e;
    ConvertEnergyUnit(&nm, ENERGY_UNIT_MHZ, ENERGY_UNIT_NM);
    ConvertEnergyUnit(&ghz, ENERGY_UNIT_MHZ, ENERGY_UNIT_GHZ);
    EXPECT_EQ(energy, FormatNumber(nm, 4, 5, 6) + "|" + FormatNumber(ghz, 4, 5, 6) + "|[GHz]");
}

TEST_F(AtomEditorTest, NoDecaySwitchBlanksTheDecayTimes) {
    std::string decay;
    bool editable = true, comboEnabled = true, total = true, docSwitch = false;
    EditTransition([&](CEditTrans& d) {
        auto* box = dynamic_cast<wxCheckBox*>(d.GetDlgItem(IDC_TRANS_NO_DECAY));
        box->SetValue(true);
        // wxCheckBox::SetValue raises no event, so the handler is called by hand.
        d.OnNoDecay();
        decay = d.GetDlgItemText(IDC_TRANS_DECAY_UP) + "|" + d.GetDlgItemText(IDC_TRANS_COHERENCE);
        editable = Editable(d, IDC_TRANS_DECAY_DOWN);
        comboEnabled = d.GetDlgItem(IDC_TRANS_UNIT_COMBO + 4)->IsEnabled();
        total = d.IsTotalDecayShown();
        docSwitch = Doc().m_bNoDecay;
        Press(d, IDOK);
    });
    EXPECT_EQ(decay, "no decay|no decay");
    EXPECT_FALSE(editable);
    EXPECT_FALSE(comboEnabled);
    EXPECT_FALSE(total);
    EXPECT_TRUE(docSwitch); // written at once
    EXPECT_TRUE(Doc().m_bNoDecay);
}

TEST_F(AtomEditorTest, StepsThroughTransitionsAndCancelRestoresThemAll) {
    // A full copy, so that the final comparison covers each transition the dialog touched and not
    // just the one shown last.
    const CAtomData before = Doc().m_Atom;
    int afterLeft = -1, afterRight = -1, selected = -1;
    std::string title;
    EditTransition([&](CEditTrans& d) {
        d.GetSpin()->Step(-1); // transition 0 of a 3-level atom: nothing happens
        afterLeft = d.GetTransition();
        Type(d, IDC_TRANS_ENERGY, "1111");
        // A step saves the fields before it loads the next transition, so 1111 is already in the
        // atom here. Cancel therefore has to take back more than the text on the screen.
        d.GetSpin()->Step(1);
        afterRight = d.GetTransition();
        selected = pane->GetTransList()->GetCurSel();
        title = d.GetDlgItemText(IDC_TRANS_TITLE);
        Type(d, IDC_TRANS_COHERENCE, "0.5");
        // This step saves the coherence time of transition 1, so two transitions hold edits when
        // Cancel is pressed.
        d.GetSpin()->Step(1);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(afterLeft, 0);
    EXPECT_EQ(afterRight, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(title, " Levels 1 - 3");
    EXPECT_TRUE(Doc().m_Atom == before);
    EXPECT_DOUBLE_EQ(Doc().m_Atom.m_Transitions[0].m_Initial[0], before.m_Transitions[0].m_Initial[0]);
}

TEST_F(AtomEditorTest, StepOnATwoLevelAtomSavesAndReloads) {
    ChooseLevels(2);
    double stored = 0;
    int t = -1;
    EditTransition([&](CEditTrans& d) {
        Type(d, IDC_TRANS_ENERGY, "1500");
        // A two-level atom has one transition, so the step leads back to transition 0, yet it
        // still saves and reloads. With three levels a step below 0 does nothing.
        d.GetSpin()->Step(-1);
        t = d.GetTransition();
        // Read before OK is pressed, so the value must have been stored by the step.
        stored = Doc().m_Atom.m_Transitions[0].m_Initial[0];
        Press(d, IDOK);
    });
    EXPECT_EQ(t, 0);
    double e = 1500;
    ConvertEnergyUnit(&e, ENERGY_UNIT_INV_CM, ENERGY_UNIT_MHZ);
    EXPECT_DOUBLE_EQ(stored, e);
}

TEST_F(AtomEditorTest, UnitChangeOfADefinedEnergyKeepsTheValue) {
    const double energy = Doc().m_Atom.m_Transitions[0].m_Initial[0];
    std::string shown;
    EditTransition([&](CEditTrans& d) {
        ChooseUnit(d, 0, ENERGY_UNIT_UM);
        shown = d.GetDlgItemText(IDC_TRANS_ENERGY) + "|" + d.GetDlgItemText(IDC_TRANS_UNIT_LABEL);
        Press(d, IDOK);
    });
    // \xB5 is the micro sign as one byte of code page 1252; the dialog texts are compared in that
    // encoding, not in UTF-8.
    EXPECT_EQ(shown, "10|[\xB5m]"); // 1000 1/cm is 10 µm
    const CTransition& tr = Doc().m_Atom.m_Transitions[0];
    // The unit word holds four bits per quantity, and the energy has the lowest four.
    EXPECT_EQ(tr.m_dwUnits & 0xFu, static_cast<unsigned>(ENERGY_UNIT_UM));
    EXPECT_NEAR(tr.m_Initial[0], energy, energy * 1e-9);
}

TEST_F(AtomEditorTest, DoubleClickOnARowOpensTheDialogForIt) {
    int shown = -1;
    bool editing = false;
    // Sets a runner of its own instead of using EditTransition, because here the double click has
    // to open the dialog and not the pane command.
    CAtom::SetEditTransRunner([&](CEditTrans& dlg) {
        return RunModal(dlg, [&](CDialog& d) {
            shown = dynamic_cast<CEditTrans&>(d).GetTransition();
            editing = pane->IsEditing();
            d.EndDialog(IDOK);
        });
    });
    const int h = List().GetItemHeight();
    // Five pixels from the right edge is on the text, well past the check box, and h + h / 2 is
    // the middle of row 1. The true marks a double click.
    List().Click(wxPoint(List().GetClientSize().x - 5, h + h / 2), true);
    CAtom::SetEditTransRunner({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(editing);
    EXPECT_EQ(pane->GetChecks(), (std::vector<int>{1, 1, 2})); // a click on the text checks nothing
}

TEST_F(AtomEditorTest, ZeroEnergyShowsAnUndefinedWidth) {
    // The zero is written straight into the atom because the dialog refuses it as an energy. For
    // the same reason the driver below leaves with Cancel and not with OK.
    Doc().m_Atom.m_Transitions[0].m_Initial[0] = 0;
    Doc().m_Atom.m_Transitions[0].m_Final[0] = 0;
    std::string width;
    int result = EditTransition([&](CEditTrans& d) {
        width = d.GetDlgItemText(IDC_TRANS_WIDTH);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(width, "undefined");
}

TEST_F(AtomEditorTest, AFailedSaveDuringAUnitChangePutsTheComboBack) {
    int unit = -1;
    std::string coherence;
    EditTransition([&](CEditTrans& d) {
        const int before = static_cast<int>(d.GetUnits()[4]);
        // A unit change first saves the fields. An energy that cannot be read makes that save
        // fail, although the change concerns the coherence time.
        Type(d, IDC_TRANS_ENERGY, "x");
        // Picks a unit that differs from the current one, whichever that is; choosing the same
        // unit again would not show that the combo was put back.
        ChooseUnit(d, 4, before == TIME_UNIT_MS ? TIME_UNIT_US : TIME_UNIT_MS);
        // Kept as a difference: 0 means that the combo shows the old unit again.
        unit = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_TRANS_UNIT_COMBO + 4))->GetCurSel() - before;
        // With a readable energy the coherence time converts: 1 s is 1000 ms.
        Type(d, IDC_TRANS_ENERGY, "1000");
        ChooseUnit(d, 4, TIME_UNIT_MS);
        coherence = d.GetDlgItemText(IDC_TRANS_COHERENCE) + "|" +
                    d.GetDlgItemText(IDC_TRANS_UNIT_LABEL + 4);
        Press(d, IDOK);
    });
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(coherence, "1000|[ms]");
    const CTransition& tr = Doc().m_Atom.m_Transitions[0];
    // With four bits per quantity, the unit of quantity k starts at bit 4 * k, so the coherence
    // time, k = 4, starts at bit 16.
    EXPECT_EQ((tr.m_dwUnits >> 16) & 0xFu, static_cast<unsigned>(TIME_UNIT_MS));
    EXPECT_DOUBLE_EQ(tr.m_Initial[4], 1000.0); // held in its display unit
}

TEST_F(AtomEditorTest, DialogMenuCommandsReachThePane) {
    bool listChecked = false;
    EditTransition([&](CEditTrans& d) {
        wxMenu* menu = CAtom::MakeDialogMenu();
        pane->UpdateContextMenu(*menu);
        listChecked = menu->IsChecked(ToWxCommandId(ID_ATOM_SWITCH_LISTS));
        delete menu;
        wxCommandEvent pick(wxEVT_MENU, ToWxCommandId(ID_ATOM_LINE_1 + 2));
        // The event goes to the dialog and not to the pane, so the new line thickness shows that
        // the dialog passes the command on.
        d.GetEventHandler()->ProcessEvent(pick);
        Press(d, IDOK);
    });
    EXPECT_TRUE(listChecked);
    EXPECT_EQ(pane->GetLineThickness(), 2);
}

TEST_F(AtomEditorTest, MenuPromptsGoToTheStatusBar) {
    ShowMenuPrompt(ID_EDIT_TRANSITION, false, false);
    EXPECT_EQ(ToCp1252(frame->GetStatusBar()->GetStatusText(0)), "Open the Edit Transition dialog");
    ShowMenuPrompt(ID_ATOM_SWITCH_LISTS, false, false);
    EXPECT_EQ(ToCp1252(frame->GetStatusBar()->GetStatusText(0)),
              "Show or hide the lists in the Atom Editor");
    // Id 0 with the last argument true brings back the idle text.
    ShowMenuPrompt(0, false, true);
    EXPECT_EQ(ToCp1252(frame->GetStatusBar()->GetStatusText(0)), "For Help, press F1");
}

TEST_F(AtomEditorTest, APaneTooNarrowForThePictureHidesIt) {
    const CRect list = pane->GetListRect();
    // The picture starts at list.right + list.left, so this width leaves it no more than 15
    // pixels. The second layout leaves up to 200, enough for the 20 checked at the end.
    frame->SetLayout(600, 250, list.right + list.left + 15);
    PumpEvents(100);
    EXPECT_FALSE(pane->GetScheme()->IsShown());
    frame->SetLayout(600, 250, list.right + list.left + 200);
    PumpEvents(100);
    EXPECT_TRUE(pane->GetScheme()->IsShown());
    EXPECT_GE(pane->GetScheme()->GetSize().x, 20);
}

TEST_F(AtomEditorTest, TheCalculationChecksTheListThroughThePane) {
    // The list's rows disagree with the atom: its checked set counts as invalid.
    List().SetCheck(1, 0);
    EXPECT_TRUE(Doc().m_Atom.IsTransitionDefined(1));
    EXPECT_FALSE(Doc().ValidateCalculation());
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Please check 2 transitions in the list of Atom Editor.\n");
}

TEST_F(AtomEditorTest, NoDecayOffShowsTheDecayTimesAgain) {
    // Set before the dialog opens, so that its first load already shows the blanked fields.
    Doc().m_bNoDecay = true;
    std::string before, after;
    bool editable = false;
    EditTransition([&](CEditTrans& d) {
        before = d.GetDlgItemText(IDC_TRANS_DECAY_DOWN);
        auto* box = dynamic_cast<wxCheckBox*>(d.GetDlgItem(IDC_TRANS_NO_DECAY));
        box->SetValue(false);
        d.OnNoDecay();
        after = d.GetDlgItemText(IDC_TRANS_DECAY_DOWN);
        editable = Editable(d, IDC_TRANS_DECAY_DOWN) &&
                   d.GetDlgItem(IDC_TRANS_UNIT_COMBO + 3)->IsEnabled();
        Press(d, IDOK);
    });
    EXPECT_EQ(before, "no decay");
    // The old time is back, so the blanking replaced the text in the field and not the value in
    // the atom.
    EXPECT_EQ(after, "1");
    EXPECT_TRUE(editable);
    EXPECT_FALSE(Doc().m_bNoDecay);
}

// A unit switch only changes how the energy is shown: the field shows the converted numbers
// rounded (600 nm reads "4.9965e5" in GHz), but OK without touching the text keeps the energy.
TEST_F(AtomEditorTest, UnitSwitchKeepsTheStoredEnergy) {
    List().SetCurSel(1); // 1-3, 600 nm
    const double energy = Doc().m_Atom.m_Transitions[1].m_Initial[0];
    const double width = Doc().m_Atom.m_Transitions[1].m_Initial[1];
    std::string shown;
    // Each pass starts from the atom that the previous OK stored, so a loss in one unit would
    // carry over into the next ones. The chain ends in nm, the unit in which the energy is given
    // above.
    for (int unit : {ENERGY_UNIT_GHZ, ENERGY_UNIT_EV, ENERGY_UNIT_INV_CM, ENERGY_UNIT_UM,
                     ENERGY_UNIT_KHZ, ENERGY_UNIT_NM}) {
        EditTransition([&](CEditTrans& d) {
            ChooseUnit(d, 0, unit);
            ChooseUnit(d, 1, unit);
            if (unit == ENERGY_UNIT_GHZ)
                shown = d.GetDlgItemText(IDC_TRANS_ENERGY);
            Press(d, IDOK);
        });
        const CTransition& tr = Doc().m_Atom.m_Transitions[1];
        EXPECT_EQ(tr.m_dwUnits & 0xFu, static_cast<unsigned>(unit));
        // The limit is close to the precision of a double. Reading the rounded text back would
        // fail it: 4.9965e5 GHz instead of 499654.1 is off by about 8e-6 of the value.
        EXPECT_NEAR(tr.m_Initial[0], energy, energy * 1e-14) << unit;
        EXPECT_NEAR(tr.m_Initial[1], width, 1e-9) << unit;
    }
    EXPECT_EQ(shown, "4.9965e5");
}

// A step saves a scan into the atom and marks its row; Cancel takes the scan back, and the
// row's marker with it.
TEST_F(AtomEditorTest, CancelTakesBackTheScanMarkersOfTheList) {
    char duringDialog = 0;
    const int result = EditTransition([&](CEditTrans& d) {
        Type(d, IDC_TRANS_ENERGY, "1200 S 1300");
        // The step puts the scan into the atom while the dialog stays open, which is why the
        // marker can be read on the next line.
        d.GetSpin()->Step(1);
        duringDialog = static_cast<char>(List().GetItemData(0));
        // This scan stays in the field without a step, so Cancel meets one scan that was saved and
        // one that was not.
        Type(d, IDC_TRANS_COHERENCE, "1 R 2");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(duringDialog, 'S');
    EXPECT_EQ(Doc().m_Atom.GetScanFlags(0), 0u);
    for (int t = 0; t < List().GetCount(); ++t)
        EXPECT_EQ(List().GetItemData(t), 0) << t;
    EXPECT_EQ(List().GetCurSel(), 1); // the row the dialog stepped to stays selected
}

TEST_F(AtomEditorTest, TotalDecayTimeNeverShowsTheValueBeforeATypedDecayTime) {
    // Shown after a step (the decay texts stay the same), hidden by typing a decay time, and
    // not shown again with the atom's old total by a load that leaves the decay fields alone
    // (a unit change of the width), until the typed time is in the atom.
    bool shownAfterStep = false;
    std::vector<std::pair<std::string, bool>> after;
    EditTransition([&](CEditTrans& d) {
        // The dialog opens with the total hidden, so the step is needed to get it shown before
        // typing can hide it.
        d.GetSpin()->Step(1);
        shownAfterStep = d.IsTotalDecayShown();
        for (int id : {IDC_TRANS_DECAY_UP, IDC_TRANS_DECAY_DOWN}) {
            Type(d, id, "5");
            after.emplace_back("typed " + std::to_string(id), d.IsTotalDecayShown());
            ChooseUnit(d, 1, ENERGY_UNIT_GHZ);
            after.emplace_back("width unit after " + std::to_string(id), d.IsTotalDecayShown());
            // Back to nm, so that the switch to GHz in the next pass is a real change again.
            ChooseUnit(d, 1, ENERGY_UNIT_NM);
        }
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(shownAfterStep);
    for (const auto& [step, shown] : after)
        EXPECT_FALSE(shown) << step;
}

TEST_F(AtomEditorTest, TextWithoutADigitInTheWidthOrDecayFieldsIsRefused) {
    // Only the dialog's own "undefined" and "no decay" are taken as blank; anything else
    // that reads as no number is refused as in the energy field.
    const CAtomData before = Doc().m_Atom;
    std::vector<std::string> seen;
    std::vector<bool> open;
    EditTransition([&](CEditTrans& d) {
        for (int id : {IDC_TRANS_WIDTH, IDC_TRANS_DECAY_UP, IDC_TRANS_DECAY_DOWN,
                       IDC_TRANS_COHERENCE}) {
            // The old text is put back after each refusal, so the next OK can fail on the next
            // field and not on this one.
            const std::string old = d.GetDlgItemText(id);
            Type(d, id, "abc");
            Press(d, IDOK);
            open.push_back(d.IsModal());
            Type(d, id, old);
        }
        seen = messages;
        Press(d, IDCANCEL);
    });
    // Comparing whole vectors checks the count too: four fields, four refusals with the dialog
    // still open, and one message for each.
    EXPECT_EQ(open, std::vector<bool>(4, true));
    EXPECT_EQ(seen, std::vector<std::string>(4, "Please enter a number or define a variable."));
    EXPECT_TRUE(Doc().m_Atom == before);
}
