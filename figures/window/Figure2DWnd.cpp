/*
 * Runs the window of a curve figure: painting, picking points, the optional data table and the
 * menu commands. PaintFigure hands the figure's m_rcPlot to the renderer, and ClickAt and
 * PlotPixels read it later, so they depend on the last paint. The selected point is kept both in
 * the figure's m_nSelPoint and in the data object, and the code here changes the two together. The
 * plot comes from a cached picture, which InvalidatePlot drops when the area changes, while a new
 * selection needs only a repaint.
 */
#include "figures/window/Figure2DWnd.h"

#include "core/drawing/DC.h"
#include "core/document/QRTDoc.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/window/EditFig2DDlg.h"
#include "figures/window/FigDataListWnd.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure2DRules.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureDefaults.h"
#include "figures/window/ResultsFileDlg.h"
#include "platform/services/HelpService.h"
#include "platform/drawing/WxDC.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

// Help topic of the figure window (0x20000 + its template 167).
constexpr unsigned kFigureHelpTopic = 0x200A7;

} // namespace

CFigure2DWnd::CFigure2DWnd(CFigure2D& figure, wxWindow* owner) : CFigureWnd(figure, owner) {
    Bind(wxEVT_PAINT, &CFigure2DWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CFigure2DWnd::OnLeftDown, this);
    Bind(wxEVT_SIZE, &CFigure2DWnd::OnSizeEvent, this);
    Bind(wxEVT_HELP, &CFigure2DWnd::OnHelp, this);
    Bind(wxEVT_CHAR_HOOK, &CFigure2DWnd::OnKey, this);
}

CFigure2DWnd::~CFigure2DWnd() {
    // The table goes first, while this window is still whole.
    if (m_pDataList) {
        // The member is cleared before Destroy, so a call that arrives while the table goes finds
        // no table.
        CFigDataList* table = m_pDataList;
        m_pDataList = nullptr;
        table->Destroy();
    }
}

// The constructor accepts only a CFigure2D, which is what makes the static_cast valid; a detached
// figure stays null through it.
CFigure2D* CFigure2DWnd::GetFigure2D() const { return static_cast<CFigure2D*>(m_pFigure); }

CFigureData2D* CFigure2DWnd::GetFigureData() const {
    CFigure2D* f = GetFigure2D();
    return f ? f->GetData2D() : nullptr;
}

void CFigure2DWnd::UpdateControls() {
    // The window has no controls of its own but the table, whose cells follow the data.
    if (m_pDataList)
        m_pDataList->List()->Refresh(false);
}

// The value goes straight into the table's filled flag: true makes further refills return at once,
// false lets the next one run.
void CFigure2DWnd::SetDataListSuspended(bool filled) {
    if (m_pDataList)
        m_pDataList->m_bFilled = filled;
}

void CFigure2DWnd::RefreshDataList(bool invalidate) {
    CFigureData2D* d = GetFigureData();
    // The data object's point is the one selected after the refill; -1 selects nothing.
    if (m_pDataList && d)
        m_pDataList->Refresh(d->GetSelectedPoint(), invalidate);
}

void CFigure2DWnd::SetDataListArgumentTitle(const std::string& title) {
    if (m_pDataList)
        m_pDataList->RenameFirstColumn(title);
}

bool CFigure2DWnd::ToggleDataList(int point) {
    CFigure2D* f = GetFigure2D();
    if (!f)
        return false;
    if (m_pDataList) {
        m_pDataList->Destroy();
        m_pDataList = nullptr;
        // Closing the table also drops the selection, in the data and in the figure, so no band is
        // drawn afterwards.
        f->GetData2D()->SelectPoint(-1);
        f->m_nSelPoint = -1;
        return true;
    }
    const CRect r = GetDataListRect();
    auto* table = new CFigDataList(this);
    // The size is set before the refill because the column widths are derived from the list's
    // client width. m_pDataList is still null here, so a size event arriving now makes
    // LayoutDataList return at once.
    table->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    m_pDataList = table;
    table->Refresh(point, false);
    table->Show();
    // Records the table's distance from the bottom without moving it.
    LayoutDataList(false);
    return true;
}

// With move false only the offset in the figure is renewed, as after a drag of the table's edge.
// With move true the computed rectangle is applied as well, as after a resize of the window.
void CFigure2DWnd::LayoutDataList(bool move) {
    CFigure2D* f = GetFigure2D();
    if (!m_pDataList || !f)
        return;
    const wxSize c = GetClientSize();
    const wxRect t = m_pDataList->GetRect();
    int offset = 0;
    const CRect r = LayoutDataListRect(CRect{t.x, t.y, t.x + t.width, t.y + t.height},
                                       CRect{0, 0, c.x, c.y}, f->m_nListOffset, move, offset);
    f->m_nListOffset = offset;
    // An unchanged rectangle is not set again. The size event of a real change comes back here
    // with move false, so the two handlers do not chase each other.
    if (move && (r.left != t.x || r.top != t.y || r.right - r.left != t.width ||
                 r.bottom - r.top != t.height)) {
        m_pDataList->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // This is the one-argument Refresh of wxPanel, a repaint; the refill is the overload with
        // two arguments.
        m_pDataList->Refresh(true);
    }
}

void CFigure2DWnd::InvalidatePlot() {
    // The cache goes first, since a repaint alone could show the old picture again.
    if (CFigureData2D* d = GetFigureData())
        d->InvalidateCache();
    Refresh(true);
}

void CFigure2DWnd::PaintFigure(CDC& dc, CSize client) {
    CFigure2D* f = GetFigure2D();
    if (!f)
        return;
    CFigureData2D* d = f->GetData2D();
    // One unit is 0.001 inch and y grows upward in this mode, so the lower edge of the client area
    // has a negative y.
    dc.SetMapMode(MM_HIENGLISH);
    const CRect clientRect = dc.DPtoLP(CRect{0, 0, client.cx, client.cy});
    CRect plot = clientRect;
    if (m_pDataList) {
        const wxRect t = m_pDataList->GetRect();
        const CRect table = dc.DPtoLP(CRect{t.x, t.y, t.x + t.width, t.y + t.height});
        plot = LargestFreeRect(clientRect, table);
        // The plot now covers only the free part, so the whole client area is filled first with
        // the figure's background.
        dc.FillSolidRect(clientRect, f->GetColor(FIGCOL_BACKGROUND));
    }
    d->Draw(&dc, &plot, &f->m_rcPlot, &f->m_Colors, 0, false);
    // The band is drawn over the plot in a separate step, which is why a new selection does not
    // need InvalidatePlot.
    d->DrawSelection(&dc, &f->m_rcPlot, f->m_nSelPoint, &f->m_Colors);
    f->UpdateTitle();
}

void CFigure2DWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize c = GetClientSize();
    if (!m_pFigure) {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        return;
    }
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    PaintFigure(cdc, CSize{c.x, c.y});
    cdc.Flush();
}

wxRect CFigure2DWnd::PlotPixels() const {
    CFigure2D* f = GetFigure2D();
    if (!f)
        return {};
    wxClientDC dc(const_cast<CFigure2DWnd*>(this));
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    cdc.SetMapMode(MM_HIENGLISH);
    const CRect p = cdc.LPtoDP(f->m_rcPlot);
    // The y axis is turned over between the two systems, so the corners are sorted first. wxRect
    // counts both corner points: (10, 20) and (110, 80) give 101 by 61 pixels.
    return wxRect(wxPoint(std::min(p.left, p.right), std::min(p.top, p.bottom)),
                  wxPoint(std::max(p.left, p.right), std::max(p.top, p.bottom)));
}

void CFigure2DWnd::ClickAt(wxPoint p) {
    CFigure2D* f = GetFigure2D();
    if (!f || GetFigureWindowHost()->IsSampleDialogOpen())
        return;
    CFigureData2D* d = f->GetData2D();
    CPoint logical;
    {
        // The block ends the device context before the table is made and the window repainted.
        wxClientDC dc(this);
        CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
        cdc.SetMapMode(MM_HIENGLISH);
        logical = cdc.DPtoLP(CPoint{p.x, p.y});
    }
    int point = -1;
    // A click that gives no point leaves the table and the selection as they are.
    if (!PointAtClick(*d, f->m_rcPlot, logical, point))
        return;
    if (!m_pDataList) {
        // The plot shrinks to leave room for the table: its picture is drawn again, so that
        // the plot rectangle of the next click is the one on the screen.
        ToggleDataList(point);
        InvalidatePlot();
    }
    // SelectRow ignores a row outside the table, and for a valid row its events may already set
    // the point through OnDataListItemChanged. The assignments below therefore set it in either
    // case.
    if (m_pDataList)
        m_pDataList->SelectRow(point);
    // A point outside the rows (left of the first one, say) is selected too and shows no band.
    f->m_nSelPoint = point;
    d->SelectPoint(point);
    Refresh(false);
}

void CFigure2DWnd::OnDataListItemChanged(int item) {
    CFigure2D* f = GetFigure2D();
    // Stops the echo when the point was set first and the table reports the same row again.
    if (!f || f->m_nSelPoint == item)
        return;
    f->m_nSelPoint = item;
    f->GetData2D()->SelectPoint(item);
    // Only the plot and 4 pixels around it are repainted, and the cached picture is kept.
    RefreshRect(PlotPixels().Inflate(4), false);
}

void CFigure2DWnd::OnLeftDown(wxMouseEvent& e) { ClickAt(e.GetPosition()); }

std::unique_ptr<wxMenu> CFigure2DWnd::BuildContextMenu() const {
    std::unique_ptr<wxMenu> menu = CFigureWnd::BuildContextMenu();
    if (menu->FindItem(FigureMenuId(FIGCMD_DATA)))
        menu->Check(FigureMenuId(FIGCMD_DATA), m_pDataList != nullptr);
    return menu;
}

bool CFigure2DWnd::ProcessFigureCommand(unsigned id) {
    if (!m_pFigure)
        return false;
    switch (id) {
    case FIGCMD_EDIT_2D:
        OnEdit();
        return true;
    case FIGCMD_DATA: {
        wxBusyCursor wait;
        // A table opened from the menu starts without a selected row. The plot area changes on
        // opening and on closing, so the picture is dropped either way.
        ToggleDataList(-1);
        InvalidatePlot();
        return true;
    }
    case FIGCMD_WRITE:
        // A greyed command still counts as handled, so it is not passed on.
        if (!IsFigureCommandGreyed(id, CalcState()))
            OnWrite();
        return true;
    default:
        return CFigureWnd::ProcessFigureCommand(id);
    }
}

void CFigure2DWnd::OnEdit() {
    CFigure2D* f = GetFigure2D();
    if (!f)
        return;
    CEditFig2D dlg(this);
    // The modal dialog runs its own event loop, in which the figure can be detached, so it is
    // looked up again.
    if (dlg.DoModal() != IDOK || !GetFigure2D())
        return;
    CFigureData2D* d = f->GetData2D();
    // The figure's style becomes the default of new 2D figures.
    DWORD words[4];
    for (unsigned i = 0; i < 4; ++i)
        words[i] = d->GetStyleWord(i);
    SetUserFigureStyle2D(words);
    RedrawFigure(true);
    // The false and the two zeros stand where the 3D window passes true and its view angles.
    if (dlg.m_bAllFigures)
        if (CQRTDoc* doc = GetFigureWindowHost()->GetActiveDoc())
            doc->ApplyFigureSettings(true, true, d->GetAutoBits(), d->GetLimit(0), d->GetLimit(1),
                                     d->GetLimit(2), d->GetLimit(3), false, 0, 0, false, nullptr);
}

void CFigure2DWnd::OnWrite() {
    if (CFigureData2D* d = GetFigureData())
        WriteDataFile2D(d, this);
}

void CFigure2DWnd::OnSizeEvent(wxSizeEvent&) {
    // Not skipped: the frame's own handling would stretch the table over the whole client area.
    LayoutDataList(true);
    InvalidatePlot();
}

void CFigure2DWnd::OnHelp(wxHelpEvent&) { CHelpService::ShowTopic(kFigureHelpTopic); }

// The hook sees the key before the focused child does, so F1 also works from within the table.
void CFigure2DWnd::OnKey(wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_F1) {
        CHelpService::ShowTopic(kFigureHelpTopic);
        return;
    }
    e.Skip();
}
