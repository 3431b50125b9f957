#pragma once
#include "core/base/Types.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/widgets/PaneView.h"

#include <cstdint>
#include <functional>
#include <memory>

class CMainFrame;
class CDC;
class CFieldSchematic;
class CFieldTabCtrl;
class CIntervalListBox;
class wxMenu;

constexpr int IDC_FIELD_LIST = 1002;
constexpr int IDC_FIELD_TABS = 1073;
constexpr int IDC_FIELD_SCHEME = 1356;

// The Field Editor pane (editors splitter, right cell): the sequence of field intervals as a
// list (one row per interval) and as a schematic of step curves per driven transition, of the
// amplitude, phase or detuning chosen by the tabs, optionally with an enlarged view of the
// selected interval (the time zoom). It opens the Edit Interval and Repeat Intervals dialogs,
// deletes all intervals and undoes interval edits through the document's undo copy.
class CField : public CPaneView, public CToolTipOwner {
public:
    CField(wxWindow* parent, CMainFrame* frame);
    ~CField() override;

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    void OnInitialUpdate() override;
    // Invalidating the whole pane with erase (after a colour change, for one) draws the
    // picture anew too: what it keeps was drawn in the colours of its time.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // The tips of the list and the picture, switched by the tool-tips option.
    void EnableToolTips(bool enable) override { m_toolTip.Activate(enable); }

    // Show Scan/Intervals: nothing is non-zero when no interval has a scanned quantity (the
    // item is disabled), final when the end values are shown too.
    void GetScanState(int& nothing, int& final) const;
    bool IsTimeZoom() const { return m_bTimeZoom; }
    // The pane's settings word (preference GEN5): stored, then applied.
    void ApplySettingsWord(std::uint32_t word);
    std::uint32_t GetSettingsWord() const;

    // After an edit of interval i in the Edit Interval dialog: start times recomputed from the
    // widths and made relative; row i's marker redrawn (0 <= i < rows), else the list refilled
    // unless i = -2; hints 8 and 12.
    void AfterIntervalEdit(int i);
    void FillIntervalList();
    // The schematic in a drawing mode (FSM_* bits of core/editing/FieldEditorDrawing.h).
    void DrawSchematic(CDC& dc, unsigned mode);
    // Redraws the picture (mode 0xFFFF).
    void RedrawPicture();
    // The context menu (popup "F") with its states set.
    std::unique_ptr<wxMenu> MakeContextMenu();
    // Sets the states of a menu holding the pane's commands.
    void UpdateContextMenu(wxMenu& menu) const;
    void ShowContextMenu(const wxPoint& screen);
    // Lays out the tabs and the picture beside the list.
    void LayoutTabsAndPicture();

    CIntervalListBox* GetIntervalList() const { return m_wndIntervals; }
    CFieldTabCtrl* GetTabs() const { return m_wndTabs; }
    CFieldSchematic* GetSchematic() const { return m_wndScheme; }
    bool IsListShown() const { return m_bShowList; }
    bool IsShowFinal() const { return m_bShowFinal; }
    int GetLineThickness() const { return m_nLineThickness; }
    int GetQuantity() const { return m_nQuantity; }
    CRect GetListRect() const { return m_rectList; }

    // Runs the Edit Interval dialog (tests replace it); returns true for OK.
    using EditIntervalRunner = std::function<bool(CField& pane)>;
    static void SetEditIntervalRunner(EditIntervalRunner runner);

private:
    void SetUp();
    void ApplyListVisibility();
    void OnIntervalSelChange();
    void OnSize(class wxSizeEvent& event);
    void OnRightDown(class wxMouseEvent& event);
    void OnPaint(class wxPaintEvent& event);
    void EditInterval();

    bool m_bShowList = true;
    bool m_bShowFinal = false;
    bool m_bTimeZoom = false;
    CFieldSchematic* m_wndScheme = nullptr;
    CIntervalListBox* m_wndIntervals = nullptr;
    CRect m_rectList{20, 20, 100, 100};
    int m_nQuantity = 0;
    int m_nLineThickness = 0;
    CFieldTabCtrl* m_wndTabs = nullptr;
    CToolTipCtrl m_toolTip;
    bool m_bSetUp = false;
};
