#pragma once
#include "core/editing/AtomEditorDrawing.h"
#include "core/base/Types.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/widgets/PaneView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class CDC;
class CEditTrans;
class CTransList;
class CLevelsCombo;
class CAtomSchemeStatic;
class wxMenu;

// Control ids of the Atom Editor's form.
constexpr int IDC_TRANS_LIST = 1000;
constexpr int IDC_LEVELS_COMBO = 1194;
constexpr int IDC_ATOM_SCHEME = 1355;

// The preference colours of the Atom Editor's pictures (factory colours without a store).
CAtomColours PreferenceAtomColours();

// The Atom Editor pane (editors splitter, left cell): the number of levels, the list of
// transitions with the defined ones checked, and a schematic of the levels of the
// inhomogeneously broadened ensemble with the selected transition enlarged. It opens the Edit
// Transition dialog for the selected transition, undoes atom edits through the document's undo
// copy and refuses edits while a calculation runs or is suspended (states 19 and 21).
class CAtom : public CPaneView, public CToolTipOwner {
public:
    CAtom(wxWindow* parent, CMainFrame* frame);
    ~CAtom() override;

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    void OnInitialUpdate() override;
    // Only the level-count combo is locked; the list keeps its selection.
    void EnableControls(bool enable) override;
    void EnableToolTips(bool enable) override;

    // The pane's settings word (preference GEN4): bits 0-1 line thickness, bit 2 lists shown.
    void ApplySettingsWord(std::uint32_t word);
    std::uint32_t GetSettingsWord() const;
    // Show Scan/Transitions: disabled unless the energy or width of a defined transition is
    // scanned and the checked set is valid; then checked when the final schematic is shown.
    void GetShowScanState(int& disabled, int& checked) const;
    // The error text of the checked transitions ("" for a valid set); true when there is one.
    bool GetTransitionError(std::string& text);

    // ---- for the Edit Transition dialog ----
    // The selected transition's values in the dialog's working copy; returns its index.
    int GetTransitionForDialog(std::vector<double>& values, std::vector<std::uint32_t>& units,
                               std::uint16_t& scan, std::uint8_t& flags);
    // The working copy back into transition t, with the derived transitions and row t's marker.
    void SetTransitionFromDialog(std::vector<double>& values, std::vector<std::uint32_t>& units,
                                 std::uint16_t& scan, std::uint8_t& flags, int t);
    std::string GetTransitionText(int t) const;
    void SelectTransition(int t);
    // The context menu's enabled and checked items.
    void UpdateContextMenu(wxMenu& menu) const;
    // The context menu of the pane (popup 0) at a screen point.
    void ShowContextMenu(const wxPoint& screen);
    // The context menu of the Edit Transition dialog (popup 1), commands to this pane.
    static wxMenu* MakeDialogMenu();
    static wxMenu* MakePaneMenu();

    void FillTransitionList();
    // The schematic into the picture's context (its client pixels).
    void DrawSchematic(CDC& dc);
    void RedrawSchematic();

    // The class of the checked rows (1 valid, 0 too few, -1 too many, a loop, or rows that do
    // not match the atom).
    int CheckListSet() const;
    std::vector<int> GetChecks() const;

    CTransList* GetTransList() const { return m_wndTransList; }
    CLevelsCombo* GetLevelsCombo() const { return m_wndLevels; }
    CAtomSchemeStatic* GetScheme() const { return m_wndScheme; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    bool IsEditing() const { return m_bEditing; }
    bool IsShowFinal() const { return m_bShowFinal; }
    bool IsShowLists() const { return m_bShowLists; }
    int GetLineThickness() const { return m_nLineThickness; }
    CRect GetListRect() const { return m_rectList; }

    // Tests run the Edit Transition dialog through a runner of their own (null: DoModal).
    using CEditTransRunner = std::function<int(CEditTrans&)>;
    static void SetEditTransRunner(CEditTransRunner runner);

    // Control notifications (public so that tests can send them as the controls do).
    void OnTransitionSelChange();
    void OnTransitionDblClk();
    void OnLevelsChange();

private:
    void SetUp();
    void OnEditTransition();
    void OnUndo();
    void NormalizeAtom();
    void EnsureSelection();
    void LoadChecksFromAtom();
    void MarkBlockedRows();
    void ApplyListVisibility();
    void PlaceSchematic(const CRect& pane);
    void StoreSettingsWord() const;
    bool Locked() const;
    void OnSize(class wxSizeEvent& event);
    void OnRightDown(class wxMouseEvent& event);
    void OnMenu(class wxCommandEvent& event);
    void OnPaint(class wxPaintEvent& event);

    bool m_bEditing = false;
    bool m_bShowFinal = false;
    bool m_bShowLists = true;
    CTransList* m_wndTransList = nullptr;
    CRect m_rectList{20, 20, 100, 100};
    CLevelsCombo* m_wndLevels = nullptr;
    CAtomSchemeStatic* m_wndScheme = nullptr;
    int m_nLineThickness = 1;
    CToolTipCtrl m_toolTip;
    bool m_bSetUp = false;
};
