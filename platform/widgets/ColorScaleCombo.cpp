/*
 * Draws a drop-down list whose rows are pictures of palette bars. A paint request from wx goes
 * through ComboDrawRequest, shared with the line-style list, into DrawColorScaleItem, which paints
 * the background, the focus rectangle and the bar in that order. The background hook stays empty
 * because the item drawing fills the rectangle itself.
 */
#include "platform/widgets/ColorScaleCombo.h"

#include "core/drawing/DC.h"
#include "platform/drawing/WxDC.h"
#include "platform/widgets/LineStyleCombo.h"
#include "core/editing/PaletteBar.h"

int ColourScaleBarMode(int k) {
    if (k < 0 || k > 7)
        return -1;
    // Scales come in pairs: k = 4 gives bar 3 forward, and k = 5 gives the same bar 3 with the
    // reversed flag.
    return (k / 2 + 1) | ((k & 1) ? PALETTE_BAR_REVERSED : 0);
}

void DrawColorScaleItem(CDC& dc, const COwnerDrawItem& item) {
    if (!WantsItemPicture(item))
        return;
    dc.FillSolidRect(item.rect, item.selected ? RGB(0xC0, 0xC0, 0xC0) : RGB(0xFF, 0xFF, 0xFF));
    if (item.focused)
        DrawFocusRect(dc, item.rect);
    const int mode = ColourScaleBarMode(item.index);
    if (mode < 0)
        return;
    const CRect bar{item.rect.left + 2, item.rect.top + 2, item.rect.right - 2,
                    item.rect.bottom - 2};
    DrawPaletteBar(dc, bar, mode);
}

CColorScaleCombo::CColorScaleCombo(wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size)
    : CComboBox(parent, id, pos, size, true) {}

void CColorScaleCombo::OnDrawBackground(wxDC&, const wxRect&, int, int) const {}

void CColorScaleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    CWxDC cdc(dc, CWxDeviceInfo::ForSurface(dc));
    DrawColorScaleItem(cdc, ComboDrawRequest(rect, item, flags));
    cdc.Flush();
}
