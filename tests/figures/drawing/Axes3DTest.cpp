// The axes of 3D pictures on the recording device context: the axis lines on the cube's edges
// through the near corner, tick positions, numbers and labels placed off the cube and off each
// other.
#include "figures/drawing/Axes3D.h"

#include "core/drawing/RecordingDC.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/Projection3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Op = CRecordedCall::Op;

const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
const CRect kRect{0, 0, 4166, -3645}; // 400 x 350 pixels, 0.001 inch, y up

class Axes3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.LoadDefaultStyle();
        data.SetAutoBit(0, 0);
        data.SetAutoBit(1, 0);
        data.SetValueLimit(AXP_VALUE_MIN, 0.0);
        data.SetValueLimit(AXP_VALUE_MAX, 1.0);
        data.SetParam(AXP_VIEW_MIN | AXP_ARG1, 0.0);
        data.SetParam(AXP_VIEW_MAX | AXP_ARG1, 2.0);
        data.SetParam(AXP_VIEW_MIN | AXP_ARG2, -10.0);
        data.SetParam(AXP_VIEW_MAX | AXP_ARG2, 10.0);
        data.SetLabel(1, "Time");
        data.SetLabel(2, "Detuning");
        dc.SetMapMode(MM_HIENGLISH);
    }

    // Draws the axes for the figure's angles and returns the view used.
    CView3D Draw(CAxes3D& axes) {
        plot = CFigureData::PlotRectForSize(kRect, 4);
        const CView3D v = CView3D::FromDegrees(data.m_nAngleA, data.m_nAngleB, plot);
        axes.Draw(dc, kRect, plot, v.nearCorner, v.xmin, v.xmax, v.ymin, v.ymax);
        return v;
    }

    CFigureData3D data;
    CRecordingDC dc{400, 350};
    CRect plot;
};

TEST_F(Axes3DTest, AxisLinesOnTheEdgesThroughTheNearCorner) {
    struct Case {
        int a, b;
    };
    for (const Case& c : {Case{30, 60}, Case{-120, 25}, Case{75, -40}, Case{160, 120}}) {
        data.ViewAngle(c.a, VIEW_ANGLE_A);
        data.ViewAngle(c.b, VIEW_ANGLE_B);
        dc.Clear();
        CAxes3D axes(data, kColours);
        const CView3D v = Draw(axes);
        const bool below = std::abs(c.b) > 90;
        for (int a = 0; a < 3; ++a) {
            double x = 0, y = 0, z = 0;
            AxisEnd(v.nearCorner, a, 1, below, &x, &y, &z);
            EXPECT_EQ(axes.Axis(a).start, v.ProjectPoint(x, y, z)) << c.a << " " << c.b << " " << a;
            AxisEnd(v.nearCorner, a, 0, below, &x, &y, &z);
            EXPECT_EQ(axes.Axis(a).end, v.ProjectPoint(x, y, z)) << c.a << " " << c.b << " " << a;
            // The argument axes lie on the bottom edges, or the top edges seen from below.
            if (a > 0) {
                EXPECT_EQ(y, below ? 1.0 : 0.0);
            }
        }
        // The three lines were drawn in the axis colour.
        int lines = 0;
        for (const CRecordedCall* l : dc.CallsOf(Op::Polyline))
            for (int a = 0; a < 3; ++a)
                lines += l->points.size() == 2 && l->points[0] == axes.Axis(a).start &&
                         l->points[1] == axes.Axis(a).end && l->penColour == 0xFFFFFF;
        EXPECT_EQ(lines, 3);
    }
}

TEST_F(Axes3DTest, TicksAtTheMultiplesOfTheStepAlongEachAxis) {
    CAxes3D axes(data, kColours);
    Draw(axes);
    struct Expected {
        int axis;
        std::vector<double> values; // sorted
    };
    // Steps from the automatic axis range: 0.2 on 0..1 and on 0..2, 5 on -10..10.
    const Expected expected[] = {{0, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
                                 {1, {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0}},
                                 {2, {-10, -5, 0, 5, 10}}};
    for (const Expected& e : expected) {
        std::vector<double> got = axes.Axis(e.axis).tickValues;
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), e.values.size()) << e.axis;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], e.values[k], 1e-12) << e.axis;
        // Every tick point lies on the axis line (within the truncation of the projection).
        const CAxisDrawn& ax = axes.Axis(e.axis);
        const double dx = ax.end.x - ax.start.x, dy = ax.end.y - ax.start.y;
        const double len = std::hypot(dx, dy);
        for (const CPoint& p : ax.tickPoints) {
            const double cross = (p.x - ax.start.x) * dy - (p.y - ax.start.y) * dx;
            EXPECT_LE(std::fabs(cross) / len, 1.5) << e.axis;
        }
    }
    // The ends: the lowest value of the value axis at the axis start (end 1, the bottom).
    const CAxisDrawn& value = axes.Axis(0);
    ASSERT_FALSE(value.tickPoints.empty());
    EXPECT_EQ(value.tickValues[0], 0.0); // labelling order: lowest first
    EXPECT_LE(std::abs(value.tickPoints[0].x - value.start.x), 1);
    EXPECT_LE(std::abs(value.tickPoints[0].y - value.start.y), 1);
}

TEST_F(Axes3DTest, NumbersAndLabelsOffTheCubeAndOffEachOther) {
    CAxes3D axes(data, kColours);
    Draw(axes);
    const std::vector<std::string> texts = dc.Texts();
    ASSERT_FALSE(texts.empty());
    // Numbers are padded with a blank each side, labels with three.
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 0.0 "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   Time   "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   Detuning   "), texts.end());
    // The value axis has no label: no title text appears.
    for (const std::string& t : texts)
        EXPECT_EQ(t.find("Title"), std::string::npos);
    // Every placed rectangle is in the figure, and no two overlap.
    const auto& used = axes.Regions().used;
    EXPECT_EQ(used.size(), texts.size());
    for (size_t i = 0; i < used.size(); ++i) {
        EXPECT_TRUE(RectInsideRegion(used[i], axes.Regions().figure));
        for (size_t j = i + 1; j < used.size(); ++j) {
            CAxisRegions one;
            one.used = {used[i]};
            EXPECT_FALSE(one.Touches(used[j])) << i << " " << j;
        }
    }
    // Numbers in colour 9, labels in colour 8.
    for (const CRecordedCall* t : dc.CallsOf(Op::Text))
        EXPECT_EQ(t->textColour, t->text.text.rfind("   ", 0) == 0 ? 0xFFFFFFu : 0x00FFFFu);
}

TEST_F(Axes3DTest, SwitchesAndEmptyLabels) {
    data.SetLabel(2, "");
    {
        CAxes3D axes(data, kColours);
        Draw(axes);
        const auto texts = dc.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "   Time   "), texts.end());
        for (const std::string& t : texts)
            EXPECT_NE(t, "      ");
    }
    data.SetFlag(FIG3D_SCALE, 0, 0);
    dc.Clear();
    {
        CAxes3D axes(data, kColours);
        Draw(axes);
        EXPECT_EQ(dc.Texts(), std::vector<std::string>{"   Time   "});
        EXPECT_FALSE(axes.Axis(0).tickPoints.empty()); // the ticks stay
    }
    data.SetFlag(FIG3D_LABELS, 0, 0);
    dc.Clear();
    {
        CAxes3D axes(data, kColours);
        Draw(axes);
        EXPECT_TRUE(dc.Texts().empty());
    }
}

TEST_F(Axes3DTest, LineStyleZeroDrawsNothingAtAll) {
    data.SetFlag(FIG3D_AXES_STYLE, 0, FLAG_NIBBLE);
    CAxes3D axes(data, kColours);
    Draw(axes);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(Axes3DTest, AnAxisWithoutTicksEndsTheTicksOfTheFollowingOnes) {
    // The first argument's range is not finite: it has no tick step.
    data.SetParam(AXP_VIEW_MAX | AXP_ARG1, HUGE_VAL);
    CAxes3D axes(data, kColours);
    Draw(axes);
    EXPECT_FALSE(axes.Axis(0).tickPoints.empty());
    EXPECT_TRUE(axes.Axis(1).tickPoints.empty());
    EXPECT_TRUE(axes.Axis(2).tickPoints.empty());
}

TEST_F(Axes3DTest, LimitsThatAreNotNumbersDrawNoTicks) {
    data.SetValueLimit(AXP_VALUE_MAX, std::nan(""));
    CAxes3D axes(data, kColours);
    Draw(axes);
    EXPECT_TRUE(axes.Axis(0).tickPoints.empty());
    // The axis lines are still there.
    EXPECT_GE(dc.CallsOf(Op::Polyline).size(), 3u);
}

TEST(DrawTick3D, AcrossTheAxisAwayFromTheCubeUnlessOnAText) {
    // Edge-on view into a 100 x 100 pixel rectangle: x' = x, y' = y. A tick on the first
    // argument's axis at z = 1 points along +z, which projects to nothing on the screen; on
    // the value axis at x = 0 along -x, i.e. to the left.
    CRecordingDC dc(200, 200);
    const CView3D v = CView3D::FromDegrees(0, 0, CRect{0, 0, 100, 100});
    CAxisRegions regions;
    const double model[3] = {0.0, 0.5, 0.0};
    double ux = 0, uy = 0;
    const CPoint outer = DrawTick3D(dc, regions, v, model, 1, 0.2, &ux, &uy);
    // Half a tick of 0.2 model units is 10 pixels; x = 0 < 0.5 gives the direction -x.
    EXPECT_EQ(outer, (CPoint{-10, 50}));
    EXPECT_DOUBLE_EQ(ux, -1.0);
    EXPECT_DOUBLE_EQ(uy, 0.0);
    auto lines = dc.CallsOf(CRecordedCall::Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points[0], (CPoint{10, 50}));
    EXPECT_EQ(lines[0]->points[1], (CPoint{-10, 50}));
    // With a text over its inner end the tick is left out; the outer end is still given.
    regions.used.push_back(CRect{5, 45, 15, 55});
    dc.Clear();
    EXPECT_EQ(DrawTick3D(dc, regions, v, model, 1, 0.2, &ux, &uy), (CPoint{-10, 50}));
    EXPECT_TRUE(dc.CallsOf(CRecordedCall::Op::Polyline).empty());
}

TEST(RectInsideRegion, CentreAndCorners) {
    CRgn region;
    region.CreateRectRgn(0, 0, 100, 100);
    CRgn hole;
    hole.CreateRectRgn(40, 40, 60, 60);
    CRgn ring;
    ring.CombineRgn(region, hole, RGN_DIFF);
    struct Case {
        CRect r;
        bool inside;
    };
    const Case cases[] = {
        {{10, 10, 30, 30}, true},   {{10, 30, 30, 10}, true}, // y-up edges
        {{10, 10, 120, 30}, false},                           // a corner outside
        {{30, 30, 70, 70}, false},                            // the centre in the hole
        {{35, 35, 65, 38}, true}, // hole between the test points: five points suffice
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectInsideRegion(c.r, ring), c.inside) << c.r.left << "," << c.r.top;
}

TEST(PlaceAxisLabel, StaysOffTheCubeAndEarlierTexts) {
    CRecordingDC dc(400, 350);
    CFigureData3D data;
    CAxisRegions regions;
    regions.figure.CreateRectRgn(0, 0, 400, 350);
    CRgn cube, all;
    cube.CreateRectRgn(100, 100, 300, 250);
    all.CreateRectRgn(0, 0, 400, 350);
    regions.outside.CombineRgn(all, cube, RGN_DIFF);
    // An axis along the bottom edge of the "cube", ticks pointing down (y grows downwards).
    const CPoint mid{200, 250};
    CRect first, second;
    EXPECT_TRUE(PlaceAxisLabel(dc, data, regions, CPoint{150, 255}, mid, 0, 1, 1, 0, " 1.5 ",
                               AXIS_TEXT_TICK, &first));
    EXPECT_TRUE(RectInsideRegion(first, regions.outside));
    EXPECT_GE(std::min(first.top, first.bottom), 250); // below the cube
    ASSERT_EQ(regions.used.size(), 1u);
    // The same text at the same tick again finds no free place: refused, nothing written.
    EXPECT_FALSE(PlaceAxisLabel(dc, data, regions, CPoint{150, 255}, mid, 0, 1, 1, 0, " 1.5 ",
                                AXIS_TEXT_TICK, &second));
    EXPECT_EQ(regions.used.size(), 1u);
    EXPECT_EQ(dc.Texts().size(), 1u);
    // An end number moves along the axis until it is clear of earlier texts.
    EXPECT_TRUE(PlaceAxisLabel(dc, data, regions, CPoint{150, 255}, mid, 0, 1, 1, 0, " 1.5 ",
                               AXIS_TEXT_END, &second));
    CAxisRegions one;
    one.used = {first};
    EXPECT_FALSE(one.Touches(second));
    // A figure too small for the text: refused.
    CAxisRegions tiny;
    tiny.figure.CreateRectRgn(195, 250, 205, 260);
    tiny.outside = tiny.figure;
    EXPECT_FALSE(PlaceAxisLabel(dc, data, tiny, CPoint{200, 255}, mid, 0, 1, 1, 0, "Label",
                                AXIS_TEXT_LABEL));
    EXPECT_TRUE(tiny.used.empty());
}

} // namespace
