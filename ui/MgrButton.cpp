/*
 * Paints a push button and turns mouse and key input into wxEVT_BUTTON. A press sets the pushed
 * state and captures the mouse; a release inside the client area, Space or Return ends in Click.
 * OnPaint draws from the current state and colours, so every change of them asks for a repaint.
 */
#include "ui/MgrButton.h"

#include "platform/services/Text1252.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

namespace {
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

CMgrButton::CMgrButton(wxWindow* parent, int id, const std::string& text, const wxPoint& pos,
                       const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
    SetLabel(FromCp1252(text));
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMgrButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CMgrButton::OnLeftDown, this);
    // The second press of a fast pair arrives as a double click; unbound, it would not push the
    // button.
    Bind(wxEVT_LEFT_DCLICK, &CMgrButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CMgrButton::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CMgrButton::OnKey, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    // Once the capture is lost no release may arrive here, so the pushed state must end now.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pushed = false;
        Refresh();
    });
}

void CMgrButton::SetColours(COLORREF background, COLORREF text) {
    m_hasColours = true;
    m_background = background;
    m_text = text;
    Refresh();
}

wxSize CMgrButton::DoGetBestSize() const {
    wxClientDC dc(const_cast<CMgrButton*>(this));
    dc.SetFont(GetFont());
    const wxSize t = dc.GetTextExtent(GetLabel());
    // Text of 40 by 13 pixels asks for 56 by 23.
    return wxSize(t.x + 16, t.y + 10);
}

void CMgrButton::Click() {
    if (!IsEnabled())
        return;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void CMgrButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxRect r(GetClientSize());
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawPushButton(this, dc, r, m_pushed ? int(wxCONTROL_PRESSED) : 0);
    const COLORREF back = IsEnabled() ? m_background : RGB(0xC0, 0xC0, 0xC0);
    const COLORREF text = IsEnabled() ? m_text : RGB(0x80, 0x80, 0x80);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(back)));
    dc.DrawRectangle(wxRect(r).Deflate(2));
    dc.SetFont(GetFont());
    dc.SetTextForeground(ToColour(text));
    const wxSize t = dc.GetTextExtent(GetLabel());
    // A 60 pixel wide button with 30 pixels of text gives x = 15, or 14 while not pushed.
    int x = (r.width - t.x) / 2;
    int y = std::max(0, (r.height - t.y) / 2);
    if (!m_pushed) {
        --x;
        --y;
    }
    dc.DrawText(GetLabel(), x, y);
    if (HasFocus()) {
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(r).Deflate(4));
    }
}

void CMgrButton::OnLeftDown(wxMouseEvent&) {
    if (!IsEnabled())
        return;
    SetFocus();
    m_pushed = true;
    if (!HasCapture())
        CaptureMouse();
    Refresh();
}

void CMgrButton::OnLeftUp(wxMouseEvent& e) {
    // Kept before the reset, because a release counts only if the press began on this button. The
    // capture is given up before Click, so the click's handler can open a window without the mouse
    // still being held here.
    const bool wasPushed = m_pushed;
    m_pushed = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh();
    if (wasPushed && wxRect(GetClientSize()).Contains(e.GetPosition()))
        Click();
}

void CMgrButton::OnKey(wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_RETURN)
        Click();
    else
        e.Skip();
}
