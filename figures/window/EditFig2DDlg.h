#pragma once
#include "core/numbers/BitFields.h"
#include "platform/dialogs/Dialog.h"

#include <functional>

class CCheckList;
class CFigure2DWnd;
class CFigureData2D;
class CLineStyleCombo;
class wxCommandEvent;

// Control ids of the 2D Edit Figure dialog.
enum : int {
    IDC_EF2_VALUE_MIN = 1164,  // limits 0..3 are edits 1164 + i
    IDC_EF2_VALUE_MAX = 1165,
    IDC_EF2_ARG_MIN = 1166,
    IDC_EF2_ARG_MAX = 1167,
    IDC_EF2_MARKER = 1176,
    IDC_EF2_AXES_LINE = 1177,
    IDC_EF2_AXES_ITEM = 1179,
    IDC_EF2_LINE = 1186,
    IDC_EF2_TICK_SIZE = 1187,
    IDC_EF2_MARKER_SIZE = 1188,
    IDC_EF2_ALL_FIGURES = 1190,
    IDC_EF2_OPTION_A = 1191,
    IDC_EF2_OPTION_B = 1192,
    IDC_EF2_LEGEND = 1194,
    IDC_EF2_COMPONENTS = 1249,
    IDC_EF2_TITLE = 1258,
};

// The dialog template "Edit Figure" (171), 126 x 223 dialog units.
CDialogTemplate EditFig2DTemplate();

// The modal dialog that edits the look of one 2D figure: the shown components and each one's
// line, marker and marker size, the axes items with their options and tick sizes, the legend
// and the four limits. Every saving exchange (each change of a list, check box, slider or row,
// and OK) writes straight into the figure data and shows the change at once; closing the
// dialog keeps what was stored. There is no Cancel button.
class CEditFig2D : public CDialog {
public:
    // For a figure window.
    explicit CEditFig2D(CFigure2DWnd* figure);
    // For another holder of 2D figure data (the report's active figure object): the limits
    // read "auto" without a value, "All Figures" is hidden, and apply shows each change.
    CEditFig2D(CFigureData2D* data, wxWindow* parent, std::function<void()> apply);

    CFigureData2D* GetEditedData() const { return m_pData; }
    void ReadStyleWords();
    void WriteStyleWords();
    bool ExchangeChecks(bool save);
    void ShowTitle(bool all);
    void ApplyChanges();

    bool m_bAllFigures = false;
    int m_nComponent = 0;
    int m_nItem = 0;
    DWORD m_Style[4] = {0, 0, 0, 0};

    CCheckList* FunctionList() const { return m_pFunctionList; }
    CLineStyleCombo* LineCombo() const { return m_pLineCombo; }
    CLineStyleCombo* MarkerCombo() const { return m_pMarkerCombo; }
    CLineStyleCombo* AxesLineCombo() const { return m_pAxesLineCombo; }

    // The reactions to the controls (what their notifications run).
    void OnStyleListChanged();
    void OnAxesItemChanged();
    void OnOptionClicked();
    void OnAllFiguresClicked();
    void OnFunctionListChanged();
    void OnSlider(int id);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;

private:
    bool IsReport() const { return m_pFigure == nullptr; }
    void OnControl(wxCommandEvent& e);

    CFigure2DWnd* m_pFigure = nullptr;
    CFigureData2D* m_pData = nullptr;
    std::function<void()> m_apply;
    CCheckList* m_pFunctionList = nullptr;
    CLineStyleCombo* m_pLineCombo = nullptr;
    CLineStyleCombo* m_pMarkerCombo = nullptr;
    CLineStyleCombo* m_pAxesLineCombo = nullptr;
    bool m_bInitialising = false;
};
