/*
 * Paints a child window through a supplied painter, or plain white without one, and passes left
 * clicks to a handler or to the parent.
 */
#include "ui/ColorField.h"

#include "platform/drawing/WxDC.h"

#include <wx/dcclient.h>

CColorField::CColorField(wxWindow* parent, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorField::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorField::OnLeftDown, this);
}

void CColorField::RedrawNow() {
    Refresh(true);
    // Refresh just marks the window for painting; Update makes it happen before this returns.
    Update();
}

void CColorField::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    const wxSize size = GetClientSize();
    CWxDC dc(paint, CWxDeviceInfo::ForWindow(this));
    const CRect client{0, 0, size.x, size.y};
    if (m_painter)
        m_painter(dc, client);
    else
        dc.FillSolidRect(client, RGB(255, 255, 255));
    dc.Flush();
}

void CColorField::Click(const wxPoint& clientPoint) {
    // A handler takes the whole click and gets no position, so the parent is not told.
    if (m_click) {
        m_click();
        return;
    }
    if (auto* target = dynamic_cast<CColorFieldTarget*>(GetParent()))
        target->OnColorFieldClick(ClientToScreen(clientPoint));
}

void CColorField::OnLeftDown(wxMouseEvent& event) { Click(event.GetPosition()); }
