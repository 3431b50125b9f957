// The pictures of the surface-style list: two overlapping cells, hatched, hidden-line or
// see-through, red and blue for the coloured-edge styles.
#include "platform/widgets/SurfaceStyleCombo.h"

#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

using Op = CRecordedCall::Op;

// Item 0..40 x 0..20: the picture 2..38 x 2..18 (36 x 16), cells 36 - 8 = 28 wide and
// 16 - 4 = 12 high, one pixel in from opposite corners.
const CRect kItem{0, 0, 40, 20};

std::vector<const CRecordedCall*> Lines(const CRecordingDC& dc, COLORREF colour) {
    std::vector<const CRecordedCall*> out;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        if (c->penColour == colour)
            out.push_back(c);
    return out;
}

COwnerDrawItem ItemOf(int index, bool selected) {
    COwnerDrawItem it;
    it.index = index;
    it.rect = kItem;
    it.selected = selected;
    return it;
}

TEST(SurfaceStyleCombo, CellsSitInOppositeCorners) {
    CRect a, b;
    SurfaceStyleCells(kItem, &a, &b);
    EXPECT_EQ(a, (CRect{3, 3, 31, 15}));
    EXPECT_EQ(b, (CRect{9, 5, 37, 17}));
}

TEST(SurfaceStyleCombo, EachStyleDrawsItsPicture) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), black = RGB(0, 0, 0);
    for (int style = 0; style <= 4; ++style) {
        CRecordingDC dc(100, 100);
        DrawSurfaceStyleItem(dc, ItemOf(style, style == 2));
        const auto fills = dc.CallsOf(Op::FillRect);
        ASSERT_FALSE(fills.empty()) << style;
        EXPECT_EQ(fills[0]->rect, kItem);
        EXPECT_EQ(fills[0]->colour, style == 2 ? RGB(192, 192, 192) : RGB(255, 255, 255));
        const bool coloured = style == 1 || style == 2;
        if (style == 0) {
            // Hatch lines clipped to the area of both cells, then its outline.
            EXPECT_GT(Lines(dc, black).size(), 4u);
            EXPECT_TRUE(Lines(dc, red).empty());
            continue;
        }
        const auto first = Lines(dc, coloured ? red : black);
        ASSERT_FALSE(first.empty()) << style;
        EXPECT_EQ(first[0]->points.front(), (CPoint{3, 3})) << style;
        if (coloured) {
            const auto second = Lines(dc, blue);
            ASSERT_EQ(second.size(), 1u) << style;
            // Hidden line: the second cell starts at the first's right edge on its top.
            if (style == 1)
                EXPECT_EQ(second[0]->points.front(), (CPoint{31, 5}));
            else
                EXPECT_EQ(second[0]->points.front(), (CPoint{9, 5}));
        }
    }
}

TEST(SurfaceStyleCombo, NothingForAnEmptyListOrAFocusOnlyChange) {
    CRecordingDC dc(100, 100);
    DrawSurfaceStyleItem(dc, ItemOf(-1, false));
    COwnerDrawItem focus = ItemOf(1, false);
    focus.drawEntire = false;
    focus.focusChanged = true;
    DrawSurfaceStyleItem(dc, focus);
    DrawSurfaceStyleItem(dc, ItemOf(5, false));
    EXPECT_TRUE(dc.Calls().empty());
}

} // namespace
