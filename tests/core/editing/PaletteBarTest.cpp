/*
 * Checks the colour bar made from a stretch of palette entries: which entries a mode selects, how
 * the bar's width is divided into cells, and which entry lies under a point. Drawing goes to a
 * recorder, whose fills are compared with the palette. The last test joins the two halves by
 * hitting each pixel column of a drawn bar, so drawing and hit testing have to share their
 * rounding.
 */
#include "core/editing/PaletteBar.h"

#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

// Returns the fills in the order they were drawn, which is the order from left to right that the
// tests index by.
std::vector<const CRecordedCall*> Cells(const CRecordingDC& dc) {
    return dc.CallsOf(CRecordedCall::Op::FillRect);
}

TEST(PaletteBar, RangesOfTheModes) {
    struct Case {
        int mode;
        bool bar;
        int first, last;
    };
    // 0x1003 has the same entries as 3, so the reversing bit doesn't affect the range; 0x100F
    // shows that it doesn't make an unknown mode valid either.
    const Case cases[] = {{0, true, 0, 11},        {1, true, 12, 91},
                          {2, true, 92, 131},      {3, true, 132, 171},
                          {4, true, 172, 211},     {0x1003, true, 132, 171},
                          {5, false, 0, 0},        {0x100F, false, 0, 0}};
    for (const Case& c : cases) {
        int first = -7, last = -7;
        EXPECT_EQ(PaletteBarRange(c.mode, first, last), c.bar) << c.mode;
        if (c.bar) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

// 80 pixels over the 80 entries of the colour scale: one pixel per cell.
TEST(PaletteBar, EightyPixelScaleHasOnePixelCells) {
    CRecordingDC dc;
    DrawPaletteBar(dc, CRect{10, 5, 90, 25}, PALETTE_BAR_SCALE);
    const auto cells = Cells(dc);
    ASSERT_EQ(cells.size(), 80u);
    const CPaletteTable& pal = CPaletteTable::Program();
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(cells[i]->rect, (CRect{10 + i, 5, 11 + i, 25}));
        EXPECT_EQ(cells[i]->colour, pal.GetColour(12 + i));
    }
}

// The grey ramp reversed: white (entry 171) at the left, black (entry 132) at the right.
TEST(PaletteBar, ReversedGreyRampStartsWhite) {
    CRecordingDC dc;
    DrawPaletteBar(dc, CRect{0, 0, 40, 10}, PALETTE_BAR_GREY | PALETTE_BAR_REVERSED);
    const auto cells = Cells(dc);
    ASSERT_EQ(cells.size(), 40u);
    EXPECT_EQ(cells.front()->rect, (CRect{0, 0, 1, 10}));
    EXPECT_EQ(cells.front()->colour, RGB(255, 255, 255));
    EXPECT_EQ(cells.back()->colour, RGB(0, 0, 0));
}

// 100 pixels over 12 user colours: cell i runs trunc(i * 8.33) .. trunc((i + 1) * 8.33).
TEST(PaletteBar, CellEdgesAreTruncated) {
    CRecordingDC dc;
    DrawPaletteBar(dc, CRect{3, 0, 103, 10}, PALETTE_BAR_USER);
    const auto cells = Cells(dc);
    ASSERT_EQ(cells.size(), 12u);
    const double w = 100.0 / 12;
    for (int i = 0; i < 12; ++i) {
        // The right edge of a cell and the left edge of the next come from the same expression, so
        // no gap or overlap can arise. Cell 0 runs from 3 to 11, as 8.33 + 3 is cut to 11.
        EXPECT_EQ(cells[i]->rect.left, static_cast<int>(i * w + 3));
        EXPECT_EQ(cells[i]->rect.right, static_cast<int>((i + 1) * w + 3));
    }
    EXPECT_EQ(cells.back()->rect.right, 103);
}

TEST(PaletteBar, NoBarDrawsNothing) {
    CRecordingDC dc;
    DrawPaletteBar(dc, CRect{0, 0, 40, 10}, 7);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(PaletteBar, HitFindsTheCellUnderThePoint) {
    const CPaletteTable& pal = CPaletteTable::Program();
    const CRect bar{100, 50, 140, 60}; // 40 px, one per grey entry
    struct Case {
        CPoint pt;
        int mode;
        int index;
    };
    const Case cases[] = {
        {{100, 50}, 3, 132},                      // left edge, top edge inside
        {{139, 59}, 3, 171},                      // last pixel
        {{100, 55}, 0x1003, 171},                 // reversed: white at the left
        {{139, 55}, 0x1003, 132},                 // black at the right
        {{140, 55}, 3, -1},                       // right edge outside
        {{120, 60}, 3, -1},                       // bottom edge outside
        {{99, 55}, 3, -1},                        // left of the bar
        {{120, 55}, 9, -1},                       // no bar
    };
    for (const Case& c : cases) {
        int index = 0;
        // Preset to a colour that no row expects for a miss: outside the bar the colour has to be
        // overwritten with 0, not left alone.
        COLORREF colour = 0x123456;
        HitPaletteBar(pal, bar, c.pt, c.mode, index, colour);
        EXPECT_EQ(index, c.index) << c.pt.x << "," << c.pt.y << " mode " << c.mode;
        EXPECT_EQ(colour, c.index < 0 ? 0u : pal.GetColour(c.index));
    }
}

// Hit and drawing agree on every pixel of an uneven bar.
TEST(PaletteBar, HitMatchesTheDrawnCells) {
    const CPaletteTable& pal = CPaletteTable::Program();
    // 131 pixels over 40 entries are 3.275 each, so cells are 3 or 4 pixels wide and any
    // difference in rounding would show.
    const CRect bar{7, 0, 7 + 131, 12};
    CRecordingDC dc;
    DrawPaletteBar(dc, bar, PALETTE_BAR_DARK | PALETTE_BAR_REVERSED);
    const auto cells = Cells(dc);
    for (int x = bar.left; x < bar.right; ++x) {
        int index = 0;
        COLORREF colour = 0;
        HitPaletteBar(pal, bar, CPoint{x, 3}, PALETTE_BAR_DARK | PALETTE_BAR_REVERSED, index,
                      colour);
        // Stops before an index of -1 could be used to pick a cell below.
        ASSERT_GE(index, 92);
        // The reversed bar starts with the last entry, 131, in cell 0, so entry 92 is found in
        // cell 131 - 92 = 39.
        const CRecordedCall* cell = cells[131 - index];
        EXPECT_TRUE(x >= cell->rect.left && x < cell->rect.right) << x;
        EXPECT_EQ(colour, cell->colour);
    }
}

} // namespace
