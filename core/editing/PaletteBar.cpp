/*
 * Draws a strip of palette colours and finds the entry under a point in it. Both directions take
 * their entries from the same range table and divide the width in the same way, so a change to the
 * cell arithmetic or the reversal must be made in both.
 */
#include "core/editing/PaletteBar.h"

#include "core/drawing/DC.h"
#include "core/drawing/PaletteTable.h"

bool PaletteBarRange(int mode, int& first, int& last) {
    static constexpr int kFirst[] = {0, 12, 92, 132, 172};
    static constexpr int kLast[] = {11, 91, 131, 171, 211};
    // The mask drops the reversed bit, so a reversed mode has the same range; first and last are
    // left untouched on failure.
    const int range = mode & 0xF;
    if (range > 4)
        return false;
    first = kFirst[range];
    last = kLast[range];
    return true;
}

void DrawPaletteBar(CDC& dc, const CRect& r, int mode) {
    int first = 0, last = 0;
    if (!PaletteBarRange(mode, first, last))
        return;
    const int n = last - first + 1;
    // The fractional width spreads the remainder, and neighbours share an edge, so no gap opens:
    // 100 pixels for 12 cells give 0..8, 8..16, 16..25.
    const double w = static_cast<double>(r.right - r.left) / n;
    for (int i = 0; i < n; ++i) {
        CRect cell{static_cast<int>(i * w + r.left), r.top,
                   static_cast<int>((i + 1) * w + r.left), r.bottom};
        const int entry = (mode & PALETTE_BAR_REVERSED) ? last - i : first + i;
        dc.FillSolidRect(cell, PALETTEINDEX(static_cast<unsigned>(entry)));
    }
}

void HitPaletteBar(const CPaletteTable& palette, const CRect& r, CPoint pt, int mode, int& index,
                   COLORREF& colour) {
    pt.x -= r.left;
    pt.y -= r.top;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    index = -1;
    colour = 0;
    int first = 0, last = 0;
    if (!PaletteBarRange(mode, first, last))
        return;
    const int n = last - first + 1;
    const double w = static_cast<double>(width) / n;
    for (int i = 0; i < n; ++i) {
        const int left = static_cast<int>(i * w);
        const int right = static_cast<int>((i + 1) * w);
        // A cell truncated to zero width can't be hit, as happens when the bar has fewer pixels
        // than entries.
        if (pt.x >= left && pt.x < right && pt.y >= 0 && pt.y < height) {
            index = (mode & PALETTE_BAR_REVERSED) ? last - i : first + i;
            CPaletteTable::Entry e;
            if (palette.GetEntry(index, e))
                colour = RGB(e.red, e.green, e.blue);
            return;
        }
    }
}
