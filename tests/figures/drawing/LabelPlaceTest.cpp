#include "figures/drawing/Renderer2D.h"

#include "core/drawing/Rgn.h"

#include <gtest/gtest.h>

namespace {

CRgn Area(const CRect& r) {
    CRgn g;
    g.CreateRectRgnIndirect(r);
    return g;
}

void Take(CRgn& region, const CRect& r) {
    CRgn rest;
    rest.CombineRgn(region, Area(r), RGN_DIFF);
    region = rest;
}

// Labels are y-up rectangles in 0.001 inch, as the figures draw them.
TEST(FindLabelPlace, TakesTheFirstPlaceAndBlocksItsWidenedRectangle) {
    CRgn region = Area({0, 1000, 1000, 0});
    CRect a{100, 600, 300, 400};  // 200 wide, 200 high
    ASSERT_TRUE(FindLabelPlace(region, a, 0));
    EXPECT_EQ(a, (CRect{100, 600, 300, 400}));  // free where it was: not moved
    // The blocked area reaches 50 beyond the label on each side.
    EXPECT_FALSE(region.PtInRegion(349, 500));
    EXPECT_TRUE(region.PtInRegion(350, 500));
    EXPECT_FALSE(region.PtInRegion(200, 649));
    EXPECT_TRUE(region.PtInRegion(200, 651));
}

TEST(FindLabelPlace, SearchesSidewaysWithinAQuarterOfTheWidth) {
    CRgn region = Area({0, 1000, 2000, 0});
    Take(region, {0, 1000, 330, 0});  // the left 330 units are taken
    // Width 200: reach 50 in steps of 3; the point just inside its left edge must reach 330,
    // so the label moves right by 10 steps.
    CRect label{300, 600, 500, 400};
    ASSERT_TRUE(FindLabelPlace(region, label, 0));
    EXPECT_EQ(label.left, 330);
    EXPECT_EQ(label.right, 530);
    // Too far for the ordinary reach, within the doubled reach (100).
    CRgn r2 = Area({0, 1000, 2000, 0});
    Take(r2, {0, 1000, 380, 0});
    CRect b{300, 600, 500, 400};
    EXPECT_FALSE(FindLabelPlace(r2, b, 0));
    EXPECT_EQ(b, (CRect{300, 600, 500, 400}));
    ASSERT_TRUE(FindLabelPlace(r2, b, LABEL_FAR));
    EXPECT_GE(b.left, 379);
}

TEST(FindLabelPlace, VerticalSearchAndOverlappingLabels) {
    CRgn region = Area({0, 1000, 500, 0});
    CRect first{0, 540, 500, 460};  // a value label centred on y = 500, 80 high
    ASSERT_TRUE(FindLabelPlace(region, first, LABEL_VERTICAL | LABEL_FAR));
    // A second label 30 units higher overlaps the first's blocked band (up to 560) and cannot
    // move 60 with a reach of 20: it is left out.
    CRect second{0, 570, 500, 490};
    EXPECT_FALSE(FindLabelPlace(region, second, LABEL_VERTICAL));
    // Far enough above, it fits.
    CRect third{0, 660, 500, 580};
    EXPECT_TRUE(FindLabelPlace(region, third, LABEL_VERTICAL));
}

TEST(FindLabelPlace, AnEmptyAreaHoldsNothing) {
    CRgn region = Area({10, 10, 10, 0});
    CRect label{0, 5, 20, 0};
    EXPECT_FALSE(FindLabelPlace(region, label, 0));
}

}  // namespace
