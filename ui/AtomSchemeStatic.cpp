/*
 * Passes paint and right-click events of a bordered child window on to the parent CAtom, which
 * does the drawing and shows the menu; the window keeps no state of its own.
 */
#include "ui/AtomSchemeStatic.h"

#include "platform/drawing/WxDC.h"
#include "ui/Atom.h"

#include <wx/dcbuffer.h>

CAtomSchemeStatic::CAtomSchemeStatic(wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CAtomSchemeStatic::OnPaint, this);
    Bind(wxEVT_RIGHT_DOWN, &CAtomSchemeStatic::OnRightDown, this);
}

void CAtomSchemeStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (auto* pane = dynamic_cast<CAtom*>(GetParent())) {
        CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
        pane->DrawSchematic(cdc);
        cdc.Flush();
    } else {
        // With another kind of parent the area must still be filled, since nothing erases it
        // before OnPaint.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
}

void CAtomSchemeStatic::OnRightDown(wxMouseEvent& e) {
    if (auto* pane = dynamic_cast<CAtom*>(GetParent()))
        pane->ShowContextMenu(ClientToScreen(e.GetPosition()));
}
