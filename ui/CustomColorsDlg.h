#pragma once
#include "core/editing/ColourDialogRules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <array>

class CColorField;
class CPaletteTable;
class wxSlider;

constexpr int IDD_CUSTOM_COLORS = 202;
constexpr int IDC_CUSTOM_GROUP = 1200;
constexpr int IDC_PREDEFINED_GROUP = 1201;
constexpr int IDC_CUSTOM_BAR_SCALE = 1206;
constexpr int IDC_CUSTOM_BAR_DARK = 1207;
constexpr int IDC_CUSTOM_BAR_GREY = 1208;
constexpr int IDC_CUSTOM_BAR_GRADIENT = 1209;

// The Customize Colors dialog: the 12 user colours of the program's palette, changed through
// red, green and blue sliders. It edits the live palette: every movement changes the entry at
// once (and the gradient with user colours 10 and 11), and the change stays however the
// dialog is closed.
class CCustomColorsDlg : public CDialog {
public:
    explicit CCustomColorsDlg(wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    int GetCurrent() const { return m_nCurrent; }
    wxSlider* GetSlider(int id) const;
    CColorField* GetColorButton(int k) const;
    CColorField* GetBar(int id) const;
    // The bars' rectangles in client pixels, as taken at initialisation.
    const std::array<CRect, 4>& BarRects() const { return m_barRects; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    void UpdateSliders();
    void OnSlider(class wxCommandEvent& event);

    CPaletteTable& m_palette;
    int m_nCurrent = 0;
    std::array<CRect, 4> m_barRects{}; // 1206..1209
    CToolTipCtrl m_toolTip;
};
