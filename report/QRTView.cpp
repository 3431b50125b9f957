/*
 * Shows a blank report page on a grey ground and repaints it when the document or the styles
 * change. The page size comes from the document, with a fixed size when there is none.
 */
#include "report/QRTView.h"

#include "core/QRTDoc.h"
#include "ui/CommandRouting.h"

#include <wx/dcbuffer.h>

CQRTView::CQRTView(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_REPORT) {
    // The buffered paint context needs this style; the system then erases nothing, so OnPaint must
    // cover the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CQRTView::OnPaint, this);
}

bool CQRTView::OnPaneCommand(int) { return false; }

void CQRTView::OnUpdate(int hint) {
    // Hint 1 and hints outside 0 to 5 cause no repaint.
    if (hint >= 0 && hint <= 5 && hint != 1)
        Refresh();
}

bool CQRTView::CanSelectAll() const {
    const CQRTDoc* doc = GetDocument();
    return doc && doc->HasDrawObjects();
}

void CQRTView::SetSelectionBorder(int) {}
void CQRTView::RedrawSelection() { Refresh(); }
void CQRTView::ApplyFigureFont(const LOGFONT&) { Refresh(); }
void CQRTView::ApplyTextBoxFont(const CHARFORMAT&) { Refresh(); }

void CQRTView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    // A page of the report's width (0.001 inch) at 96 pixels per inch, 10 pixels in.
    const CQRTDoc* doc = GetDocument();
    // A width of 8000 gives 8000 * 96 / 1000 = 768 pixels; the fallback of 864 equals 9 inches.
    const int width = doc ? doc->GetReportWidth() * 96 / 1000 : 864;
    const int height = doc ? doc->GetReportHeight() * 96 / 1000 : 1152;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(10, 10, width, height);
    dc.SetTextForeground(*wxLIGHT_GREY);
    dc.DrawText("Report", 16, 14);
}
