#pragma once
#include "core/records/Interval.h"
#include "core/editing/ShownRanges.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <cstdint>
#include <memory>

class CComboBox;
class CColourSwatch;
class CField;
class CQRTDoc;
class CStepSpin;
class wxMenu;

constexpr int IDD_EDIT_INTERVAL = 134;
constexpr int IDC_INT_MODE = 1038;
constexpr int IDC_INT_START_LABEL = 1034;
constexpr int IDC_INT_START = 1025;
constexpr int IDC_INT_WIDTH_LABEL = 1035;
constexpr int IDC_INT_WIDTH = 1018;
constexpr int IDC_INT_VALUE = 1019;        // edits 1019..1024: value field k = id - 1019
constexpr int IDC_INT_TRANSITION = 1036;   // combos 1036, 1037: transition of group id - 1036
constexpr int IDC_INT_SWATCH = 1150;       // 1150, 1151: levels of group id - 1150
constexpr int IDC_INT_UNIT_COMBO = 1180;   // 1180, 1181: detuning unit of group id - 1180
constexpr int IDC_INT_UNIT_LABEL = 1432;   // 1432, 1433: "[unit]" of group id - 1432
constexpr int IDC_INT_SPIN = 1155;
constexpr int IDC_INT_DELETE = 1156;
constexpr int IDC_INT_CANCEL = 32782;      // the Cancel button undoes the whole run
constexpr int IDS_INFINITY = 1178;
constexpr int ID_TAB_AMPLITUDE = 32840;    // .. 32842: the pane's tab from the dialog's menu

// The Edit Interval dialog over the interval selected in the Field Editor's list. In mode
// Edit/Delete it shows and changes that interval; in mode Insert it builds a new interval from
// the shown values and inserts it at its start, splitting the interval it falls into. Per
// coupling group: transition, Rabi amplitude (MHz), phase (degrees, stored in radians) and
// detuning (in its own unit), each a value or a range scanned along S or R. Steps with the
// spin, Delete and OK write into the document at once; the Cancel button takes the whole run
// back through the undo copy the pane made before the dialog opened (Escape does not).
class CEditInt : public CDialog {
public:
    explicit CEditInt(CField* pane);
    ~CEditInt() override;

    static CDialogTemplate MakeTemplate();
    // The dialog's context menu ("CEditIntMenu").
    static std::unique_ptr<wxMenu> MakeDialogMenu();

    // What a click would do, for tests and the controls.
    void OnStepInterval(int d);
    void OnDeleteInterval();
    void OnCancelButton();
    void OnModeChange();
    void OnTransitionChange(int g);
    void OnDetuningUnitChange(int g);
    void OnDetuningEdited(int g);

    int GetShownInterval() const { return m_nInterval; }
    int GetMode() const { return m_nMode; }
    bool IsLast() const { return m_bLast; }
    const CInterval& GetWorkingInterval() const { return m_interval; }
    CComboBox* Combo(int id) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    CQRTDoc* Doc() const;
    void ApplyStartWidthState();
    void ApplyGroupStates();
    void ApplyDetuningState(int g);
    void UpdateSwatch(int g);
    void UpdateUnitLabel(int g);
    void SetReadOnly(int id, bool readOnly);
    void ShowContextMenu(const wxPoint& screen);

    double m_dStartShown = 0.0;
    double m_dWidthShown = 0.0;
    int m_nMode = 0;
    bool m_bLast = false;
    bool m_bConverted = false;
    // The range texts the loads showed and the values behind them: an unchanged text saves
    // its values, not its rounded numbers.
    CShownRanges m_shown;
    CInterval m_interval;
    CInterval m_loaded;
    int m_nInterval = 0;
    int m_nTimeUnit = 3;
    CField* m_pFieldPane;
    double m_dStartLoaded = 0.0;
    CToolTipCtrl m_toolTip;
    std::uint16_t m_wChanged = 0xFFFF;
    double m_dWidthLoaded = 0.0;
    CStepSpin* m_pSpin = nullptr;
    CColourSwatch* m_pSwatch[2] = {nullptr, nullptr};
    bool m_bInUnitChange = false;
};
