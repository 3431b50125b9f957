#include "ui/Field.h"

#include "core/ComboFillers.h"
#include "core/Preferences.h"
#include "core/QRTDoc.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouting.h"
#include "ui/DialogHelpers.h"
#include "ui/PlaceholderPaint.h"
#include "ui/RepeatIntervalsDlg.h"

#include <wx/dcbuffer.h>

CField::CField(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_FIELD) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CField::OnPaint, this);
}

bool CField::OnPaneCommand(int id) {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return false;
    switch (id) {
    case ID_UNDO_INTERVALS:
        doc->SwapIntervalsUndo();
        doc->SetModifiedFlag();
        doc->UpdateAllViews(HINT_INTERVALS);
        return true;
    case ID_REPEAT_INTERVALS: {
        CRepeatIntervalsDlg dlg(doc, this);
        if (dlg.DoModal() == IDOK) {
            doc->RecomputeStartTimes();
            doc->MakeTimesRelative();
            doc->UpdateAllViews(HINT_INTERVALS);
        }
        return true;
    }
    case ID_TIME_ZOOM:
        m_bTimeZoom = !m_bTimeZoom;
        Refresh();
        return true;
    default:
        return false;
    }
}

void CField::OnUpdate(int hint) {
    if (hint == 0 || hint == 1 || (hint >= 7 && hint <= 10))
        Refresh();
}

void CField::GetScanState(int& nothing, int& final) const {
    nothing = 1;
    final = 0;
}

void CField::ApplySettingsWord(std::uint32_t word) {
    m_dwSettings = word;
    Refresh();
}

void CField::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    std::vector<std::string> lines;
    COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
    if (const CPreferences* prefs = GetAppPreferences()) {
        back = prefs->GetPrefColor(PREFCOL_FIELD_BACKGROUND);
        text = prefs->GetPrefColor(PREFCOL_FIELD_AXES);
    }
    if (const CQRTDoc* doc = GetDocument()) {
        std::string description;
        doc->DescribeIntervals(-1, 1, description, TimeUnitName(doc->GetTimeUnit()));
        lines = SplitLines(description);
    }
    PaintPanePlaceholder(this, dc, back, text, "Field Editor", lines);
}
