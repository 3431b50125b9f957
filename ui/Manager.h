#pragma once
#include "core/editing/DialogTemplate.h"
#include "platform/dialogs/FormItems.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/widgets/PaneView.h"

class CMainFrame;
class CMgrButton;
class CMgrCombo;
class CElementListBox;
class wxTextCtrl;
class wxStaticText;

// Form 203 of the calculation set-up pane, in dialog units.
CDialogTemplate ManagerFormTemplate();

// The calculation set-up pane (manager splitter, upper cell): the initial state of the density
// matrix (amplitude and phase of each element, fixed or scanned along S or R), the type of
// axes and the points per axis, the time window and its unit, the reference frame, the Output
// and Labels dialogs and Calculate. Every completed edit is written into the document at once
// through the form's data exchange and marks it modified. It also owns the calculation
// options of the menu (error check mode, tolerance, figure updates).
class CManager : public CPaneView, public CFormItems, public CToolTipOwner {
public:
    CManager(wxWindow* parent, CMainFrame* frame);
    // The window's own Show and IsShown beside the pane's per-control ones below.
    using CPaneView::IsShown;
    using CPaneView::Show;

    bool OnPaneCommand(int id) override;
    void OnUpdate(int hint) override;
    void OnInitialUpdate() override;
    void EnableControls(bool enable) override;
    void EnableToolTips(bool enable) override;
    // Takes over the controls' values (save) or shows the document's; false when a value was
    // refused (the pane has shown why).
    bool ExchangeData(bool saveToDocument);
    // Error check mode 0 interrupt, 1 warn, 2 none (preference field NIB_ERROR_CHECK).
    bool IsErrorCheckMode(int mode) const;
    // Error tolerance index 0..5 (preference field NIB_ERROR_TOLERANCE).
    bool IsErrorTolerance(int index) const;
    bool IsUpdateFigures() const;
    // A visible 3D figure window exists and some demo frame is in use.
    bool CanPlay3DDemo() const;
    void OnCheckErrors(int id);
    void OnErrorTolerance(int id);
    // Exchange from the controls, back into them, the document's checks, then the run.
    void StartCalculation();
    int GetSelectedElement() const { return m_nSelElement; }
    // The pane's context menu with its checks and greyed items; null while a calculation
    // runs or is suspended (no menu is offered then). The caller owns it.
    class wxMenu* CreateContextMenu() const;
    CToolTipCtrl& GetToolTips() { return m_tip; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The main frame this pane lives in (the frame the pane was made with).
    CMainFrame* MainFrame() const;
    void SetUpControls();
    void ApplyColours();
    void ShowSecondAxisPoints();
    void ShowTimeControls();
    void UpdateTimeLabels();
    void ShowElementControls();
    void ShowStateValidity();
    void RefreshControls();
    void OnTimeTextChanged();
    void OnAxisTypeChanged();
    void OnTimeUnitChanged();
    void OnElementSelected();
    void OnContextMenu(class wxMouseEvent& e);
    void PaintSwatch(class wxPaintEvent& e);
    void Show(int id, bool show);
    bool IsShown(int id) const;

    CMgrCombo* m_comboFrame = nullptr;
    wxTextCtrl* m_editTimeFrom = nullptr;
    wxTextCtrl* m_editTimeTo = nullptr;
    wxTextCtrl* m_editTimeAt = nullptr;
    wxTextCtrl* m_editPoints1 = nullptr;
    wxTextCtrl* m_editPoints2 = nullptr;
    wxTextCtrl* m_editAmplitude = nullptr;
    wxTextCtrl* m_editPhase = nullptr;
    wxWindow* m_staticLevels = nullptr;
    CMgrButton* m_btnLabels = nullptr;
    CMgrButton* m_btnDefault = nullptr;
    CMgrButton* m_btnOutput = nullptr;
    CMgrButton* m_btnCalculate = nullptr;
    CMgrCombo* m_comboAxes = nullptr;
    CElementListBox* m_listElements = nullptr;
    CMgrCombo* m_comboTimeUnit = nullptr;
    int m_nPoints1 = 101;
    int m_nPoints2 = 101;
    int m_nTimeUnit = -1;
    int m_nSelElement = 0;
    CToolTipCtrl m_tip;
    bool m_bSetUp = false;
};
