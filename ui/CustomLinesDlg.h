#pragma once
#include "core/editing/LineWidthsRules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <array>
#include <cstdint>

class CLineStyleCombo;
class wxSlider;

constexpr int IDD_CUSTOM_LINES = 285;
constexpr int IDC_LINES_DEFAULT = 1356;
constexpr int IDC_LINES_COMBO = 1357;
constexpr int IDC_LINES_DISPLAY = 1358;
constexpr int IDC_LINES_PRINT = 1359;
constexpr int IDC_LINES_DISPLAY_TEXT = 1360;
constexpr int IDC_LINES_PRINT_TEXT = 1361;

// The Customize Lines dialog: the display thickness (pixels) and the printing thickness
// (thousandths of an inch) of the seven user line styles. The dialog edits a working copy of
// the preference words; only OK writes them back.
class CCustomLinesDlg : public CDialog {
public:
    explicit CCustomLinesDlg(wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    CLineStyleCombo* GetCombo() const { return m_comboLines; }
    wxSlider* GetDisplaySlider() const { return m_sliderDisplay; }
    wxSlider* GetPrintSlider() const { return m_sliderPrint; }
    const std::array<std::uint32_t, kLineStyleCount>& Styles() const { return m_styles; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    void SetSliders();
    void StoreCurrent(bool redrawItem);
    void UpdateTexts();
    void RedrawCombo();
    void OnSlider(class wxCommandEvent& event);
    void OnSelChange();
    void OnPaint(class wxPaintEvent& event);

    wxSlider* m_sliderPrint = nullptr;
    wxSlider* m_sliderDisplay = nullptr;
    CLineStyleCombo* m_comboLines = nullptr;
    bool m_bMetric = false;
    std::array<std::uint32_t, kLineStyleCount> m_styles{};
    int m_nCurrent = 0;
    CToolTipCtrl m_toolTip;
};
