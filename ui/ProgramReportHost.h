#pragma once
#include "report/window/ReportViewHost.h"

class CMainFrame;

// The program's side of the report view: fonts and font dialogs of the main frame, the
// report's colour dialogs, and the measurement system and page margins of the application.
class CProgramReportHost : public IReportViewHost {
public:
    explicit CProgramReportHost(CMainFrame* frame) : m_pFrame(frame) {}

    void GetPrefFont(int i, CHARFORMAT* out) const override;
    bool ChooseFigureFont(CHARFORMAT* cf) override;
    bool ChooseTextboxFont(CHARFORMAT* cf) override;
    bool ChooseFigureColors(CReportPage& page, wxWindow* parent,
                            const std::function<void(const std::vector<COLORREF>&)>& apply,
                            std::vector<COLORREF>& colours) override;
    bool ChooseTextBoxColors(CReportPage& page, wxWindow* parent,
                             std::vector<COLORREF>& colours) override;
    bool IsMetric() const override;
    bool GetPageMargins(int out[4], bool raw) const override;
    void SetPageMargins(const int in[4]) override;
    void SetPrintArea(const CRect& area) override;

private:
    CMainFrame* m_pFrame;
};
