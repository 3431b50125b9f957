/*
 * Paints the rows of a list of line styles, line widths or point markers and keeps the number
 * attached to each row. A wx paint request is turned into a COwnerDrawItem by ComboDrawRequest;
 * DrawLineStyleItem then paints the background and focus rectangle and hands over to the line or
 * the marker drawing according to the mode. In line mode the row's entry in m_data chooses the
 * pen, so that vector has to stay in step with the list's items.
 */
#include "platform/widgets/LineStyleCombo.h"

#include "core/drawing/DC.h"
#include "core/drawing/DeviceColour.h"
#include "core/drawing/DrawingToolkit.h"
#include "platform/drawing/WxDC.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelected = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// The flag bit in data decides how the low 16 bits are read: 0x80000003 is a solid pen 3 pixels
// wide, 0x00000003 is line style 3. Width rows are numbered from index + 1, style rows from index,
// with style row 0 left unnumbered. Each object or setting selected into the context is put back
// before returning, since the caller goes on using it.
void DrawLineItem(CDC& dc, const COwnerDrawItem& item, DWORD data, const LOGFONT& font) {
    const CRect& r = item.rect;
    const CFont oldFont = dc.SelectObject(CFont(font));
    CPen pen;
    unsigned number = 0;
    bool hasNumber = false;
    if (data & LINESTYLE_ITEM_WIDTH) {
        pen = CPen(PS_SOLID, static_cast<int>(data & 0xFFFFu), kBlack);
        number = static_cast<unsigned>(item.index + 1);
        hasNumber = true;
    } else {
        if (!GetLineStyle(static_cast<int>(data & 0xFFFFu), DCK_SCREEN, dc.GetDeviceCaps(LOGPIXELSY),
                          &pen)) {
            // The font is already selected at this point, so the early exit has to restore it too.
            dc.SelectObject(oldFont);
            return;
        }
        pen.colour = kBlack;
        number = static_cast<unsigned>(item.index);
        hasNumber = item.index > 0;
    }
    const CPen oldPen = dc.SelectObject(pen);
    // The number's box: the room "999" takes, at the item's top-left corner.
    CRect label{r.left, r.top, r.left, r.top};
    dc.DrawText("999", label, DT_SINGLELINE | DT_CALCRECT);
    // Without a number the start stays at the right edge, which gives the line no length and
    // leaves the row blank.
    int lineLeft = r.right;
    if (hasNumber) {
        char text[16];
        std::snprintf(text, sizeof text, "%u.", number);
        const COLORREF oldText = dc.SetTextColor(kBlack);
        const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const int labelHeight = label.bottom - label.top;
        // TA_BOTTOM makes y the lower edge of the text. In a row from 0 to 16 with a label 12
        // high, y = 16 - (16 - 12) / 2 = 14, so the text takes 2 to 14 and is centred.
        const int y = r.bottom - (std::abs(r.bottom - r.top) - labelHeight) / 2;
        dc.TextOut((label.left + label.right) / 2, y, text);
        dc.SetBkMode(oldMode);
        dc.SetTextAlign(oldAlign);
        dc.SetTextColor(oldText);
        lineLeft = label.right;
    }
    const int saved = dc.SaveDC();
    // The ends of a wide pen reach beyond the line's end points; the clip keeps them off the
    // number and inside the row. SaveDC comes first so that RestoreDC can lift the clip again.
    dc.IntersectClipRect(CRect{lineLeft, r.top, r.right, r.bottom});
    const int m = (r.top + r.bottom) / 2;
    dc.MoveTo(lineLeft, m);
    dc.LineTo(r.right, m);
    dc.RestoreDC(saved);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

void DrawMarkerItem(CDC& dc, const COwnerDrawItem& item) {
    const CRect& r = item.rect;
    const CPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    CPen pen;
    CBrush brush;
    // Tested before anything is selected, so a marker without tools can return with the context
    // unchanged.
    if (!PrepareMarkerTools(&dc, &pen, &brush, kBlack, item.index, 0))
        return;
    const CPen oldPen = dc.SelectObject(pen);
    const CBrush oldBrush = dc.SelectObject(brush);
    CPoint work[4];
    const COLORREF colour = kBlack;
    DrawMarker(&dc, &centre, 3, static_cast<unsigned>(item.index), work, &colour);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace

void DrawLineStyleItem(CDC& dc, const COwnerDrawItem& item, int mode, DWORD data,
                       const LOGFONT& font) {
    if (!WantsItemPicture(item))
        return;
    dc.FillSolidRect(item.rect, item.selected ? kSelected : kWhite);
    if (item.focused)
        DrawFocusRect(dc, item.rect);
    if (mode == LINESTYLE_COMBO_LINES)
        DrawLineItem(dc, item, data, font);
    else if (mode == LINESTYLE_COMBO_MARKERS)
        DrawMarkerItem(dc, item);
}

COwnerDrawItem ComboDrawRequest(const wxRect& rect, int item, int flags) {
    COwnerDrawItem r;
    r.index = item;
    // wx gives a position and a size, CRect takes edges: x = 2 with width 100 becomes left 2 and
    // right 102.
    r.rect = CRect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    // The popup's highlighted row is both selected and focused, as in a native list; the
    // closed field shows its item without a highlight.
    const bool inPopup = !(flags & wxODCB_PAINTING_CONTROL);
    r.selected = inPopup && (flags & wxODCB_PAINTING_SELECTED);
    r.focused = r.selected;
    return r;
}

CLineStyleCombo::CLineStyleCombo(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : CComboBox(parent, id, pos, size, true) {}

void CLineStyleCombo::ResetContent() {
    CComboBox::ResetContent();
    // Cleared together with the items; otherwise new rows would inherit the data of the old ones.
    m_data.clear();
}

int CLineStyleCombo::AddString(const std::string& text) {
    const int i = CComboBox::AddString(text);
    if (i >= 0) {
        // A new row starts with data 0, which line mode reads as line style 0 until SetItemData is
        // called. A negative index from the base class means no row was added, and the vector is
        // left alone.
        if (static_cast<size_t>(i) >= m_data.size())
            m_data.resize(static_cast<size_t>(i) + 1, 0);
    }
    return i;
}

void CLineStyleCombo::SetItemData(int index, DWORD data) {
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return;
    if (static_cast<size_t>(index) >= m_data.size())
        m_data.resize(static_cast<size_t>(index) + 1, 0);
    m_data[static_cast<size_t>(index)] = data;
}

DWORD CLineStyleCombo::GetItemData(int index) const {
    // OnDrawItem asks for the data before DrawLineStyleItem has looked at the index, so an index
    // of -1 must be answered here with 0 and not reach the vector.
    if (index < 0 || static_cast<size_t>(index) >= m_data.size())
        return 0;
    return m_data[static_cast<size_t>(index)];
}

LOGFONT CLineStyleCombo::ItemFont() const {
    LOGFONT lf;
    const wxFont f = GetFont();
    int px = f.GetPixelSize().y;
    if (px <= 0)
        px = 12;
    // A negative lfHeight asks for a character height, a positive one for a cell height. Only the
    // size comes from the combo's font; weight and face are fixed.
    lf.lfHeight = -px;
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return lf;
}

void CLineStyleCombo::OnDrawBackground(wxDC&, const wxRect&, int, int) const {
    // Every item paints its own background.
}

void CLineStyleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    CWxDC cdc(dc, CWxDeviceInfo::ForSurface(dc));
    DrawLineStyleItem(cdc, ComboDrawRequest(rect, item, flags), m_nMode, GetItemData(item),
                      ItemFont());
    cdc.Flush();
}
