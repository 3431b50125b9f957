/*
 * Wraps a painter callback with a bitmap that outlives each paint. Redraw draws into it at once,
 * while Invalidate and a resize only clear m_valid, so that OnPaint rebuilds the picture with the
 * stored mode before copying it to the screen.
 */
#include "ui/FieldSchematic.h"

#include "platform/drawing/WxDC.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

CFieldSchematic::CFieldSchematic(wxWindow* parent, int id, const wxPoint& pos,
                                 const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFieldSchematic::OnPaint, this);
    Bind(wxEVT_SIZE, &CFieldSchematic::OnSize, this);
    Bind(wxEVT_RIGHT_DOWN, &CFieldSchematic::OnRightDown, this);
}

void CFieldSchematic::DrawInto(unsigned mode) {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!m_picture.IsOk() || m_picture.GetWidth() != size.x || m_picture.GetHeight() != size.y) {
        m_picture = wxBitmap(size.x, size.y, 24);
        m_valid = false;
        mode = 0xFFFF; // a new picture has nothing to keep
    }
    wxMemoryDC mdc(m_picture);
    CWxDeviceInfo info = CWxDeviceInfo::ForWindow(this);
    info.width = size.x;
    info.height = size.y;
    CWxDC cdc(mdc, info);
    if (m_painter)
        m_painter(cdc, mode);
    // The drawing is flushed while the bitmap is still selected, and the bitmap is released from
    // the memory DC before OnPaint draws it.
    cdc.Flush();
    mdc.SelectObject(wxNullBitmap);
    m_valid = true;
}

void CFieldSchematic::Redraw(unsigned mode) {
    DrawInto(mode);
    Refresh(false);
}

void CFieldSchematic::Invalidate() {
    m_valid = false;
    Refresh(false);
}

void CFieldSchematic::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The painter may resize this window while it draws, after the bitmap was made; DrawInto then
    // still sets m_valid, and the size comparison catches the mismatch.
    if (!m_valid || !m_picture.IsOk() || m_picture.GetSize() != GetClientSize())
        DrawInto(m_nMode);
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, 0, 0);
}

void CFieldSchematic::OnSize(wxSizeEvent& event) {
    m_valid = false;
    Refresh(false);
    event.Skip();
}

void CFieldSchematic::OnRightDown(wxMouseEvent& event) {
    if (m_rightClick)
        m_rightClick(ClientToScreen(event.GetPosition()));
}
