/*
 * Paints two stored colours with a black line between them; SetColours replaces both and asks for
 * a repaint.
 */
#include "ui/ColourSwatch.h"

#include <wx/dcbuffer.h>

namespace {
wxColour Wx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

CColourSwatch::CColourSwatch(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColourSwatch::OnPaint, this);
}

void CColourSwatch::SetColours(COLORREF left, COLORREF right) {
    m_left = left;
    m_right = right;
    Refresh(false);
}

void CColourSwatch::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize s = GetClientSize();
    const int mid = s.x / 2;
    // Without this the default pen would outline the rectangles.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Wx(m_left)));
    dc.DrawRectangle(0, 0, mid, s.y);
    dc.SetBrush(wxBrush(Wx(m_right)));
    dc.DrawRectangle(mid + 1, 0, s.x - mid - 1, s.y);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(mid, 0, 1, s.y);
}
