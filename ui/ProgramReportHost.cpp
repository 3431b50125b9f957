/*
 * Answers the report view's requests by passing fonts to the main frame, running the colour
 * dialogs itself and taking margins and units from the application object. The application is
 * looked up at each call and may be null; the frame pointer is used unchecked and must outlive
 * this host.
 */
#include "ui/ProgramReportHost.h"

#include "ui/ColDlgFig.h"
#include "ui/ColDlgTxt.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

void CProgramReportHost::GetPrefFont(int i, CHARFORMAT* out) const { m_pFrame->GetPrefFont(i, out); }

bool CProgramReportHost::ChooseFigureFont(CHARFORMAT* cf) { return m_pFrame->ChooseFigureFont(cf); }

bool CProgramReportHost::ChooseTextboxFont(CHARFORMAT* cf) { return m_pFrame->ChooseTextboxFont(cf); }

bool CProgramReportHost::ChooseFigureColors(
    CReportPage& page, wxWindow* parent,
    const std::function<void(const std::vector<COLORREF>&)>& apply, std::vector<COLORREF>& colours) {
    CColDlgFig dialog(&page, parent);
    // The callback lets the dialog apply colours while it is still open; colours itself is written
    // only after OK.
    dialog.SetApplyToSelection(apply);
    if (dialog.DoModal() != IDOK)
        return false;
    colours = dialog.GetColors();
    return true;
}

bool CProgramReportHost::ChooseTextBoxColors(CReportPage& page, wxWindow* parent,
                                             std::vector<COLORREF>& colours) {
    CColDlgTxt dialog(&page, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    colours = dialog.GetColors();
    return true;
}

bool CProgramReportHost::IsMetric() const {
    const CQRTApp* app = GetQRTApp();
    return app ? app->IsMetric() : true;
}

bool CProgramReportHost::GetPageMargins(int out[4], bool raw) const {
    // Without an application the result is false and out is left unwritten, so the caller must
    // check it.
    const CQRTApp* app = GetQRTApp();
    if (!app)
        return false;
    app->GetPageMargins(out, raw);
    return true;
}

void CProgramReportHost::SetPageMargins(const int in[4]) {
    if (CQRTApp* app = GetQRTApp())
        app->SetPageMargins(in);
}

void CProgramReportHost::SetPrintArea(const CRect& area) {
    if (CQRTApp* app = GetQRTApp())
        app->m_rcPrintArea = area;
}
