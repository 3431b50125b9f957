/*
 * Draws two native push buttons side by side and turns a left press on either half into a signed
 * step, which goes through Step to the handler.
 */
#include "ui/StepSpin.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>

CStepSpin::CStepSpin(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC needs this style, and OnPaint fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CStepSpin::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CStepSpin::OnLeftDown, this);
    // The second of two quick clicks arrives as a double-click, so without this binding it would
    // give no step.
    Bind(wxEVT_LEFT_DCLICK, &CStepSpin::OnLeftDown, this);
}

void CStepSpin::Step(int delta) {
    if (m_handler && IsEnabled())
        m_handler(delta);
}

void CStepSpin::OnLeftDown(wxMouseEvent& e) {
    Step(e.GetPosition().x < GetClientSize().x / 2 ? -1 : 1);
}

void CStepSpin::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize s = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const int half = s.x / 2;
    for (int side = 0; side < 2; ++side) {
        // The right button takes the spare pixel of an odd width: 41 gives 20 and 21, the same
        // border at x = 20 that OnLeftDown uses.
        const wxRect r(side * half, 0, side ? s.x - half : half, s.y);
        wxRendererNative::Get().DrawPushButton(this, dc, r, IsEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED));
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const int a = std::max(2, std::min(r.width, r.height) / 4);
        wxPoint tri[3];
        if (side == 0) {
            tri[0] = {cx - a / 2 - 1, cy};
            tri[1] = {cx + a / 2, cy - a};
            tri[2] = {cx + a / 2, cy + a};
        } else {
            tri[0] = {cx + a / 2 + 1, cy};
            tri[1] = {cx - a / 2, cy - a};
            tri[2] = {cx - a / 2, cy + a};
        }
        dc.SetBrush(IsEnabled() ? *wxBLACK_BRUSH : *wxGREY_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawPolygon(3, tri);
    }
}
