/*
 * Keeps the tab captions and the selected index, and draws and hit-tests the row by hand.
 * GetItemRect is the one source of geometry: Click and OnPaint both ask it, so the area that
 * reacts to the mouse is the area that is drawn. A mouse press goes through Click to SetCurSel and
 * then to the handler, while SetCurSel called from code stays silent.
 */
#include "ui/FieldTabCtrl.h"

#include "core/editing/FieldEditorDrawing.h"
#include "core/settings/Preferences.h"
#include "platform/services/Text1252.h"
#include "platform/drawing/WxDC.h"
#include "platform/widgets/DialogHelpers.h"

#include <algorithm>
#include <cstring>

#include <wx/dcbuffer.h>

CFieldTabCtrl::CFieldTabCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE) {
    // wxAutoBufferedPaintDC in OnPaint requires this style, which also stops the system from
    // erasing the background before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFieldTabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CFieldTabCtrl::OnLeftDown, this);
}

int CFieldTabCtrl::InsertItem(int index, const std::string& text) {
    // A position outside the row is pulled to its nearer end: with three tabs, 10 becomes 3 and
    // appends, -1 becomes 0. The caller gets back the index really used.
    index = std::clamp(index, 0, GetItemCount());
    m_tabs.insert(m_tabs.begin() + index, text);
    Refresh();
    return index;
}

std::string CFieldTabCtrl::GetItemText(int i) const {
    return i >= 0 && i < GetItemCount() ? m_tabs[static_cast<size_t>(i)] : std::string();
}

int CFieldTabCtrl::SetCurSel(int i) {
    const int old = m_nSel;
    if (i >= 0 && i < GetItemCount()) {
        m_nSel = i;
        Refresh();
    }
    return old;
}

wxRect CFieldTabCtrl::GetItemRect(int i) const {
    if (i < 0 || i >= GetItemCount())
        return wxRect();
    // Measuring changes nothing in the control, but wxClientDC wants a non-const window.
    wxClientDC dc(const_cast<CFieldTabCtrl*>(this));
    dc.SetFont(GetFont());
    const int height = dc.GetCharHeight() + 8;
    // Tabs have no stored positions, so the widths of those before tab i are added up. Captions 50
    // and 30 pixels wide give the first tab x 2 and width 66, the second x 68 and width 46.
    int x = 2;
    for (int k = 0; k <= i; ++k) {
        const int w = dc.GetTextExtent(FromCp1252(m_tabs[static_cast<size_t>(k)])).x + 16;
        if (k == i)
            return wxRect(x, 2, w, height);
        x += w;
    }
    return wxRect();
}

void CFieldTabCtrl::Click(const wxPoint& p) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).Contains(p)) {
            // A click on the tab already selected ends here without telling the handler. Otherwise
            // the selection is changed first, so that the handler reads the new one from
            // GetCurSel.
            if (i != m_nSel) {
                SetCurSel(i);
                if (m_onChange)
                    m_onChange();
            }
            return;
        }
}

void CFieldTabCtrl::OnLeftDown(wxMouseEvent& event) { Click(event.GetPosition()); }

void CFieldTabCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    CFieldColours colours;
    if (const CPreferences* prefs = GetAppPreferences()) {
        colours.background = prefs->GetPrefColor(PREFCOL_BACKGROUND);
        colours.text = prefs->GetPrefColor(PREFCOL_TEXT);
    }
    const wxSize size = GetClientSize();
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    LOGFONT lf;
    lf.lfHeight = -std::max(GetFont().GetPixelSize().y, 8);
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    // Everything right of the last tab and above the row in the form's colour.
    cdc.FillSolidRect(CRect{0, 0, size.x, size.y}, colours.background);
    for (int i = 0; i < GetItemCount(); ++i) {
        const wxRect r = GetItemRect(i);
        const CRect cr{r.x, r.y, r.x + r.width, r.y + r.height};
        DrawFieldTab(cdc, cr, m_tabs[static_cast<size_t>(i)], i == m_nSel, lf, colours);
    }
    cdc.Flush();
    // The tab frames: light top and left edges, dark right edge; the selected tab open below.
    for (int i = 0; i < GetItemCount(); ++i) {
        const wxRect r = GetItemRect(i);
        // Unselected tabs begin two pixels lower, at y 4 instead of 2, which makes the selected
        // one look raised.
        const int top = i == m_nSel ? r.y : r.y + 2;
        dc.SetPen(wxPen(wxColour(255, 255, 255)));
        dc.DrawLine(r.x, r.y + r.height - 1, r.x, top);
        dc.DrawLine(r.x, top, r.x + r.width - 1, top);
        dc.SetPen(wxPen(wxColour(64, 64, 64)));
        // DrawLine leaves out its end point, so the line is aimed one pixel below the tab to reach
        // its last row.
        dc.DrawLine(r.x + r.width - 1, top, r.x + r.width - 1, r.y + r.height);
        if (i != m_nSel) {
            dc.SetPen(wxPen(wxColour(255, 255, 255)));
            dc.DrawLine(r.x, r.y + r.height - 1, r.x + r.width, r.y + r.height - 1);
        }
    }
}
