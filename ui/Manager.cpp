#include "ui/Manager.h"

#include "core/ComboFillers.h"
#include "core/Preferences.h"
#include "core/QRTDoc.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouting.h"
#include "ui/DialogHelpers.h"
#include "ui/LabelsDlg.h"
#include "ui/MainFrame.h"
#include "ui/OutputFunctionsDlg.h"
#include "ui/PlaceholderPaint.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>

CManager::CManager(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_MANAGER) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pCalculate = new wxButton(this, ID_CALCULATE, "Calculate");
    Bind(wxEVT_PAINT, &CManager::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        const wxSize best = m_pCalculate->GetBestSize();
        m_pCalculate->SetSize(GetClientSize().x - best.x - 6, 4, best.x, best.y);
        e.Skip();
    });
    m_pCalculate->Bind(wxEVT_BUTTON, &CManager::OnCalculateButton, this);
}

void CManager::OnCalculateButton(wxCommandEvent&) {
    if (CMainFrame* frame = GetFrame())
        frame->SendCommandToFrame(ID_CALCULATE);
}

bool CManager::OnPaneCommand(int id) {
    CQRTDoc* doc = GetDocument();
    CMainFrame* frame = GetFrame();
    if (!doc || !frame)
        return false;
    if (id >= ID_CHECK_ERRORS_FIRST && id <= ID_CHECK_ERRORS_LAST) {
        OnCheckErrors(id);
        return true;
    }
    if (id >= ID_ERROR_TOLERANCE_FIRST && id <= ID_ERROR_TOLERANCE_LAST) {
        OnErrorTolerance(id);
        return true;
    }
    switch (id) {
    case ID_CALCULATE:
        if (!ExchangeData(true))
            return true;
        frame->RunCalculation();
        return true;
    case ID_SWITCH_FIGURES:
        doc->ShowFigures(4, true);
        return true;
    case ID_PLAY_3D_DEMO:
        doc->PlayDemo();
        return true;
    case ID_OUTPUT: {
        COutputFunctionsDlg dlg(doc, this);
        if (dlg.DoModal() == IDOK)
            doc->SetModifiedFlag();
        return true;
    }
    case ID_LABELS: {
        CLabelsDlg dlg(doc, this);
        if (dlg.DoModal() == IDOK)
            doc->UpdateFigureAxes();
        return true;
    }
    case ID_UPDATE_FIGURES:
        if (CPreferences* prefs = GetAppPreferences())
            prefs->SetPrefOption(OPT_UPDATE_FIGURES, !prefs->GetPrefOption(OPT_UPDATE_FIGURES));
        return true;
    default:
        return false;
    }
}

void CManager::OnUpdate(int hint) {
    if (hint == 0 || hint == 1 || hint == 11)
        Refresh();
}

bool CManager::ExchangeData(bool) { return true; }

bool CManager::IsErrorCheckMode(int mode) const {
    const CPreferences* prefs = GetAppPreferences();
    return prefs && prefs->GetPrefNibble(NIB_ERROR_CHECK) == mode;
}

bool CManager::IsErrorTolerance(int index) const {
    const CPreferences* prefs = GetAppPreferences();
    return prefs && prefs->GetPrefNibble(NIB_ERROR_TOLERANCE) == index;
}

bool CManager::IsUpdateFigures() const {
    const CPreferences* prefs = GetAppPreferences();
    return prefs && prefs->GetPrefOption(OPT_UPDATE_FIGURES);
}

bool CManager::CanPlay3DDemo() const {
    const CQRTDoc* doc = GetDocument();
    const CMainFrame* frame = GetFrame();
    return doc && frame && doc->IsAny3DFigureVisible() && frame->AnyDemoFrameUsed();
}

void CManager::OnCheckErrors(int id) {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefNibble(NIB_ERROR_CHECK, id - ID_CHECK_ERRORS_FIRST);
}

void CManager::OnErrorTolerance(int id) {
    if (CPreferences* prefs = GetAppPreferences())
        prefs->SetPrefNibble(NIB_ERROR_TOLERANCE, id - ID_ERROR_TOLERANCE_FIRST);
}

void CManager::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    std::vector<std::string> lines;
    COLORREF back = RGB(192, 192, 192), text = RGB(0, 0, 0);
    if (const CPreferences* prefs = GetAppPreferences()) {
        back = prefs->GetPrefColor(PREFCOL_BACKGROUND);
        text = prefs->GetPrefColor(PREFCOL_TEXT);
    }
    if (const CQRTDoc* doc = GetDocument()) {
        std::string description;
        doc->DescribeInitialState(description, TimeUnitName(doc->GetTimeUnit()));
        lines = SplitLines(description);
    }
    PaintPanePlaceholder(this, dc, back, text, "Calculation", lines);
}
