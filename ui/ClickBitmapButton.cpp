/*
 * Turns bitmap resources into wxBitmaps and shows one of two of them in a borderless window that
 * acts as a button. LoadBitmaps fills both pictures, SetPushed chooses which one OnPaint draws,
 * and a mouse press goes through Press to the parent. Pressing leaves the pushed state as it was,
 * so the pushed picture appears only through SetPushed.
 */
#include "ui/ClickBitmapButton.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>

wxBitmap ResourceBitmap(const CBitmapResources& resources, unsigned id) {
    const CDibImage* dib = resources.Find(id);
    if (!dib || dib->IsEmpty())
        return wxBitmap();
    wxImage image(dib->width, dib->height);
    unsigned char* rgb = image.GetData();
    // wxImage keeps its pixels as R, G, B bytes, row by row from the top without padding, so one
    // advancing pointer stays in step with x and y.
    for (int y = 0; y < dib->height; ++y)
        for (int x = 0; x < dib->width; ++x) {
            // A COLORREF holds red in its lowest byte: 0x00FF8040 is written as 0x40, 0x80, 0xFF.
            const COLORREF c = dib->ColourAt(x, y);
            *rgb++ = static_cast<unsigned char>(c & 0xFF);
            *rgb++ = static_cast<unsigned char>((c >> 8) & 0xFF);
            *rgb++ = static_cast<unsigned char>((c >> 16) & 0xFF);
        }
    return wxBitmap(image);
}

CClickBitmapButton::CClickBitmapButton(wxWindow* parent, int id, const wxPoint& pos,
                                       const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CClickBitmapButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CClickBitmapButton::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CClickBitmapButton::OnMouseDown, this);
}

bool CClickBitmapButton::LoadBitmaps(const CBitmapResources& resources, unsigned normalId,
                                     unsigned pushedId) {
    m_normal = ResourceBitmap(resources, normalId);
    m_pushed = ResourceBitmap(resources, pushedId);
    Refresh(false);
    return m_normal.IsOk() && m_pushed.IsOk();
}

void CClickBitmapButton::SetPushed(bool pushed) {
    if (m_bPushed == pushed)
        return;
    m_bPushed = pushed;
    Refresh(false);
}

void CClickBitmapButton::Press() {
    wxCommandEvent command(wxEVT_BUTTON, GetId());
    command.SetEventObject(this);
    // ProcessEvent runs the parent's handlers before it returns, so the command is finished when
    // Press returns.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(command);
}

void CClickBitmapButton::OnMouseDown(wxMouseEvent& event) {
    Press();
    event.Skip();
}

// The picture at the top-left corner at its natural size, cut by the button; what it does not
// cover is the dialog's white.
void CClickBitmapButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The normal picture stands in when the pushed one is invalid, even while m_bPushed is set.
    const wxBitmap& picture = m_bPushed && m_pushed.IsOk() ? m_pushed : m_normal;
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0);
}
