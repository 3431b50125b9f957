/*
 * Draws the items of a list-only combo. The background hook is left empty because OnDrawItem fills
 * the whole rectangle itself, choosing colours by the enabled state first and the selection
 * second.
 */
#include "ui/MgrCombo.h"

#include <wx/dc.h>

namespace {
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

CMgrCombo::CMgrCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : CComboBox(parent, id, pos, size, true) {}

void CMgrCombo::OnDrawBackground(wxDC&, const wxRect&, int, int) const {
    // OnDrawItem paints the whole item.
}

void CMgrCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
    if (!IsEnabled()) {
        back = RGB(0xC0, 0xC0, 0xC0);
        text = RGB(0x80, 0x80, 0x80);
    } else if ((flags & wxODCB_PAINTING_SELECTED) != 0 &&
               (flags & wxODCB_PAINTING_CONTROL) == 0) {
        // Only a selected row of the open list is highlighted; the closed field, painted with
        // wxODCB_PAINTING_CONTROL, stays black on white.
        back = m_highlight;
        text = RGB(255, 255, 255);
    }
    wxRect inner = rect;
    inner.Deflate(1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(back)));
    dc.DrawRectangle(rect);
    // Without a current item the field is filled but has no text to fetch.
    if (item == wxNOT_FOUND)
        return;
    const wxString s = GetString(static_cast<unsigned>(item));
    dc.SetTextForeground(ToColour(text));
    const wxSize t = dc.GetTextExtent(s);
    dc.SetClippingRegion(inner);
    dc.DrawText(s, inner.x + (inner.width - t.x) / 2, inner.y + (inner.height - t.y) / 2);
    dc.DestroyClippingRegion();
}
