/*
 * Strokes a dotted black outline with a hollow brush, so the picture beneath stays visible, then
 * restores both drawing objects.
 */
#include "platform/widgets/OwnerDrawItem.h"

#include "core/drawing/DC.h"

void DrawFocusRect(CDC& dc, const CRect& r) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    const CPen old = dc.SelectObject(CPen(PS_DOT, 0, RGB(0, 0, 0)));
    const CBrush oldBrush = dc.SelectObject(CBrush::Hollow());
    dc.Rectangle(r);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}
