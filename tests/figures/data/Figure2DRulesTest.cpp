#include "figures/data/Figure2DRules.h"

#include "figures/data/FigureData2D.h"

#include <gtest/gtest.h>

namespace {

// A figure of 10 points at 0, 1, ..., 9 shown over -0.5 .. 9.5 in a plot 1000 units wide.
struct ClickFixture : testing::Test {
    void SetUp() override {
        d.SetPointCount(10, true);
        d.SetParam(AXP_START | AXP_ARG1, 0.0);
        d.SetParam(AXP_STEP | AXP_ARG1, 1.0);
        d.SetParam(AXP_VIEW_MIN | AXP_ARG1, -0.5);
        d.SetParam(AXP_VIEW_MAX | AXP_ARG1, 9.5);
    }
    int XOf(double arg) const { return static_cast<int>((arg + 0.5) / 10.0 * 1000.0); }
    CFigureData2D d;
    const CRect plot{0, 0, 1000, -500};  // y up: top 0, bottom -500
};

TEST_F(ClickFixture, NearestPointIsSelected) {
    int p = -9;
    ASSERT_TRUE(PointAtClick(d, plot, CPoint{XOf(3.6), -250}, p));
    EXPECT_EQ(p, 4);  // between 3 and 4, nearer to 4
    ASSERT_TRUE(PointAtClick(d, plot, CPoint{XOf(3.4), -250}, p));
    EXPECT_EQ(p, 3);
}

TEST_F(ClickFixture, LeftOfTheFirstPointGivesANegativeIndex) {
    d.SetParam(AXP_VIEW_MIN | AXP_ARG1, -3.5);  // the shown range begins before point 0
    int p = 0;
    ASSERT_TRUE(PointAtClick(d, plot, CPoint{1, -250}, p));
    // x = -3.5 + 13 * 1 / 1000 -> (x + 0.5) truncated toward zero: -2
    EXPECT_EQ(p, -2);
}

TEST_F(ClickFixture, ClicksOutsideOnEmptyPlotOrZeroStepDoNothing) {
    int p = 77;
    EXPECT_FALSE(PointAtClick(d, plot, CPoint{500, 10}, p));   // above the plot
    EXPECT_FALSE(PointAtClick(d, plot, CPoint{1000, -250}, p)); // on the right edge
    EXPECT_FALSE(PointAtClick(d, CRect{5, 0, 5, -500}, CPoint{5, -250}, p));
    d.SetParam(AXP_STEP | AXP_ARG1, 0.0);
    EXPECT_FALSE(PointAtClick(d, plot, CPoint{500, -250}, p));
    EXPECT_EQ(p, 77);
}

TEST(DataListLayout, BandIsFiveRowsAndTwoPixels) {
    const CRect r = DataListBand(CRect{0, 0, 400, 350}, 17);
    EXPECT_EQ(r.top, 350 - 87);
    EXPECT_EQ(r.bottom, 350);
    EXPECT_EQ(r.right, 400);
}

TEST(DataListLayout, KeepsItsDistanceFromTheBottom) {
    int offset = -1;
    // A table 200 x 80 whose bottom is 30 above the client's bottom of 350.
    const CRect table{10, 240, 210, 320};
    CRect r = LayoutDataListRect(table, CRect{0, 0, 400, 350}, 30, false, offset);
    EXPECT_EQ(offset, 30);
    // The window grows by 100: the table moves down with the bottom.
    r = LayoutDataListRect(table, CRect{0, 0, 400, 450}, offset, true, offset);
    EXPECT_EQ(r.bottom, 420);
    EXPECT_EQ(r.top, 340);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(offset, 30);
}

TEST(DataListLayout, NeverSmallerThan60By40) {
    int offset = 0;
    // The window shrinks to 50 x 30: the table fills it from the left and top.
    CRect r = LayoutDataListRect(CRect{20, 100, 220, 180}, CRect{0, 0, 50, 30}, 0, true, offset);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 30);
    // A narrow table in a large window is widened to 60 and heightened to 40.
    r = LayoutDataListRect(CRect{100, 300, 130, 320}, CRect{0, 0, 400, 350}, 30, true, offset);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 40);
    // The height grows downwards from the kept top (300), so the offset shrinks to 10.
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(offset, 10);
}

TEST(DataListRows, RefillPlans) {
    // 5 rows refilled with 3 points remove two from the end; 1000 with 500 remove all first.
    CDataListRowPlan p = DataListRowPlan(5, 3);
    EXPECT_FALSE(p.removeAll);
    EXPECT_EQ(p.removeFromEnd, 2);
    p = DataListRowPlan(1000, 500);
    EXPECT_TRUE(p.removeAll);
    p = DataListRowPlan(300, 100);
    EXPECT_FALSE(p.removeAll);  // exactly 200 to go: one by one
    EXPECT_EQ(p.removeFromEnd, 200);
    p = DataListRowPlan(3, 5);
    EXPECT_FALSE(p.removeAll);
    EXPECT_EQ(p.removeFromEnd, 0);
}

TEST(DataListRows, ColumnWidths) {
    EXPECT_EQ(DataListColumnWidth(400, 80, 5), 80);
    EXPECT_EQ(DataListColumnWidth(50, 80, 5), 0);
    EXPECT_EQ(DataListColumnWidth(400, 80, 1), 320);
}

} // namespace
