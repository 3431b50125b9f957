#pragma once
#include "ui/ColDlgBase.h"

class CReportPage;

constexpr int IDD_TEXTBOX_COLORS = 405;

// Textbox Colors: the text and background colours of the report's active text box. OK only
// closes; the report view applies the result.
class CColDlgTxt : public CColDlgBase {
public:
    explicit CColDlgTxt(CReportPage* page, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

protected:
    void LoadColours() override;
    void OnPresent() override {}
    void OnDefault() override;
    void OnApply() override;
    void OnOKButton() override {}

private:
    CReportPage* m_pPage;
};
