/*
 * Paints the entries of the surface style list as two overlapping cells. The combo wraps the wx
 * context in a CDC, turns the wx arguments into an item request and hands both to
 * DrawSurfaceStyleItem, which takes its geometry from SurfaceStyleCells. Pens and the palette are
 * put back before the drawing ends.
 */
#include "platform/widgets/SurfaceStyleCombo.h"

#include "core/drawing/DC.h"
#include "platform/drawing/WxDC.h"
#include "platform/widgets/LineStyleCombo.h"

#include <algorithm>

// An item of 0,0..60,20 has the picture 2,2..58,18 and cells of 48 by 12: the first is 3,3..51,15,
// the second 9,5..57,17. Tiny items give cells of size 0, not negative ones.
void SurfaceStyleCells(const CRect& item, CRect* first, CRect* second) {
    const CRect picture{item.left + 2, item.top + 2, item.right - 2, item.bottom - 2};
    const int w = std::max(picture.right - picture.left - 8, 0);
    const int h = std::max(picture.bottom - picture.top - 4, 0);
    *first = {picture.left + 1, picture.top + 1, picture.left + 1 + w, picture.top + 1 + h};
    *second = {picture.right - 1 - w, picture.bottom - 1 - h, picture.right - 1,
               picture.bottom - 1};
}

namespace {

void Outline(CDC& dc, const CRect& r) {
    const CPoint p[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                         {r.left, r.bottom}, {r.left, r.top}};
    dc.Polyline(p, 5);
}

// A diagonal-cross hatch in black over r (lines 6 pixels apart in both directions).
void CrossHatch(CDC& dc, const CRect& r) {
    // The saved state brings the old clip region back, so the caller can then outline the edges of
    // r unclipped.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(r);
    const CPen old = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Each line runs h across while it goes h down, hence 45 degrees. Starting at -h covers the
    // corners that lines from the top edge alone would miss; the clip cuts off what overshoots.
    for (int k = -h; k < w; k += 6) {
        dc.MoveTo(r.left + k, r.top);
        dc.LineTo(r.left + k + h, r.bottom);
        dc.MoveTo(r.right - k, r.top);
        dc.LineTo(r.right - k - h, r.bottom);
    }
    dc.SelectObject(old);
    dc.RestoreDC(saved);
}

} // namespace

void DrawSurfaceStyleItem(CDC& dc, const COwnerDrawItem& item) {
    // A change of focus alone paints nothing here; the focus rectangle comes only with a full or
    // selection redraw.
    if (!WantsItemPicture(item) || item.index > 4)
        return;
    const int style = item.index;
    // The palette is the program's (the combo's context takes it from the main window).
    const CPaletteTable* oldPalette = dc.SelectPalette(nullptr);
    dc.FillSolidRect(item.rect, item.selected ? RGB(192, 192, 192) : RGB(255, 255, 255));
    if (item.focused)
        DrawFocusRect(dc, item.rect);
    CRect a, b;
    SurfaceStyleCells(item.rect, &a, &b);
    const bool coloured = style == 1 || style == 2;
    const CPen pen1(PS_SOLID, 1, coloured ? RGB(255, 0, 0) : RGB(0, 0, 0));
    const CPen pen2(PS_SOLID, 1, coloured ? RGB(0, 0, 255) : RGB(0, 0, 0));
    const CPen oldPen = dc.SelectObject(pen1);
    switch (style) {
    case 0: {
        const CRect area{a.left, a.top, b.right, b.bottom};
        CrossHatch(dc, area);
        dc.SelectObject(pen1);
        Outline(dc, area);
        break;
    }
    case 1:
    case 3: {
        Outline(dc, a);
        // Of the second cell only what the first does not hide.
        dc.SelectObject(pen2);
        // An open line from the first cell's right edge round to its bottom edge. With the cells
        // above it runs 51,5 to 57,5 to 57,17 to 9,17 to 9,15.
        const CPoint p[5] = {{a.right, b.top}, {b.right, b.top}, {b.right, b.bottom},
                             {b.left, b.bottom}, {b.left, a.bottom}};
        dc.Polyline(p, 5);
        break;
    }
    default:
        Outline(dc, a);
        dc.SelectObject(pen2);
        Outline(dc, b);
        break;
    }
    dc.SelectObject(oldPen);
    dc.SelectPalette(oldPalette);
}

CSurfaceStyleCombo::CSurfaceStyleCombo(wxWindow* parent, int id, const wxPoint& pos,
                                       const wxSize& size)
    : CComboBox(parent, id, pos, size, true) {}

// Left empty because DrawSurfaceStyleItem fills the item's rectangle itself.
void CSurfaceStyleCombo::OnDrawBackground(wxDC&, const wxRect&, int, int) const {}

void CSurfaceStyleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    CWxDC cdc(dc, CWxDeviceInfo::ForSurface(dc));
    DrawSurfaceStyleItem(cdc, ComboDrawRequest(rect, item, flags));
    cdc.Flush();
}
