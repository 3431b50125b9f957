#pragma once
#include "core/numbers/BitFields.h"
#include "platform/dialogs/Dialog.h"

#include <functional>

class CFigure3DWnd;
class CFigureData3D;
class wxCommandEvent;

// Control ids of the 3D Edit Figure dialog.
enum : int {
    IDC_EF3_VALUE_MIN = 1164, // value limits 0 and 1 are edits 1164 + i
    IDC_EF3_VALUE_MAX = 1165,
    IDC_EF3_STEP1 = 1182,
    IDC_EF3_STEP2 = 1183,
    IDC_EF3_PLOT_STYLE = 1185,
    IDC_EF3_TICK_LABEL = 1189,
    IDC_EF3_COMPONENT = 1198,
    IDC_EF3_ALL_FIGURES = 1199,
    IDC_EF3_SCALE = 1200,
    IDC_EF3_LABELS = 1201,
    IDC_EF3_APPLY = 1202,
    IDC_EF3_AXIS_LINE = 1203,
    IDC_EF3_ANGLE_A_TEXT = 1205,
    IDC_EF3_ANGLE_B_TEXT = 1206,
    IDC_EF3_PLOT_SIZE = 1207,
    IDC_EF3_COLOR_SCALE = 1208,
    IDC_EF3_SKETCH = 1210,
    IDC_EF3_MESH_LINE = 1211,
    IDC_EF3_TICK_SIZE = 1229,
    IDC_EF3_SURFACE_STYLE = 1231,
    IDC_EF3_ANGLE_A = 1232,
    IDC_EF3_ANGLE_B = 1233,
    IDC_EF3_PARS0 = 1247,
    IDC_EF3_PARS1 = 1248,
    IDC_EF3_TITLE = 1260,
};

// The dialog template "Edit Figure" (199), 167 x 246 dialog units.
CDialogTemplate EditFig3DTemplate();

// The modal dialog that edits the look of one 3D figure: component, plot style, colour scale,
// surface style, mesh and axis lines, scale numbers and labels, tick and plot size, the two
// view angles, the value limits and the sketch grid. Every saving exchange (OK, Apply and each
// slider movement) writes straight into the figure data; the close box keeps what was stored.
class CEditFig3D : public CDialog {
public:
    // For a figure window.
    explicit CEditFig3D(CFigure3DWnd* figure);
    // For another holder of 3D figure data (the report's active figure object): the limits
    // read "auto" without a value, "All Figures" is hidden, and Apply calls apply.
    CEditFig3D(CFigureData3D* data, wxWindow* parent, std::function<void()> apply);

    CFigureData3D* GetEditedData() const { return m_pData; }

    bool m_bAllFigures = false;
    int m_nAngleA = 0;
    int m_nAngleB = 0;
    DWORD m_Style[2] = {0, 0};

    // The reactions to the controls (what their notifications run).
    void OnSlider(int id);
    void OnAllFiguresClicked();
    void OnApply();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    bool IsReport() const { return m_pFigure == nullptr; }
    void ShowTitle();
    void OnControl(wxCommandEvent& e);

    CFigure3DWnd* m_pFigure = nullptr;
    CFigureData3D* m_pData = nullptr;
    std::function<void()> m_apply;
    bool m_bInitialising = false;
};
