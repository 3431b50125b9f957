#pragma once
#include "ui/ColDlgBase.h"

#include <functional>

class CFigure;
class CReportPage;

constexpr int IDD_FIGURE_COLORS = 220;

// Figure Colors: the 11 colours of one figure window, or of the report's active figure object
// (and, through Apply, of the selected report figures).
class CColDlgFig : public CColDlgBase {
public:
    // For a figure window.
    explicit CColDlgFig(CFigure* figure, wxWindow* pParent = nullptr);
    // For the report view: its page's active object is coloured.
    explicit CColDlgFig(CReportPage* page, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    // The report's Apply to every selected figure (the view's colour-table operation).
    void SetApplyToSelection(std::function<void(const std::vector<COLORREF>&)> apply) {
        m_applyToSelection = std::move(apply);
    }

    bool m_bAllFigures = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void LoadColours() override;
    void OnDefault() override;
    void OnApply() override;
    void OnOKButton() override;

private:
    void ShowName();
    void GiveColoursToTarget();

    CFigure* m_pFigure = nullptr;
    CReportPage* m_pPage = nullptr;
    std::function<void(const std::vector<COLORREF>&)> m_applyToSelection;
};
