/*
 * Checks the drawing helpers by their results. The geometry helpers are compared through their
 * return values; the routines that draw get a CRecordingDC, and the tests then read the recorded
 * calls back as points, pens and colours. The plot tests share kPlot, a y-up square of 1000 units,
 * so a value at a fraction f of its range is expected at 1000 * f. Since the calls keep their
 * drawing order, many checks depend on the position of a line in the list. Several tests also
 * require the default pen to be selected again afterwards.
 */
#include "core/drawing/DrawingToolkit.h"

#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The two ends may come in either order and belong to the interval: 3 counts as between 1 and 3,
// while 4 does not.
TEST(DrawingToolkit, IsBetween) {
    double a = 1, b = 3, in = 2, end = 3, out = 4;
    EXPECT_TRUE(IsBetween(&a, &b, &in));
    EXPECT_TRUE(IsBetween(&b, &a, &in));
    EXPECT_TRUE(IsBetween(&a, &b, &end));
    EXPECT_FALSE(IsBetween(&a, &b, &out));
}

// Tick k lies at k * step, and the index range is widened outward until it encloses both ends:
// with step 1, -9.5 gives -10 and 3.5 gives 4, but 3 stays 3. A step of zero, a step so small that
// the indices leave the int range, and a NaN end are refused by returning false.
TEST(DrawingToolkit, TickIndexRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, step;
        bool ok;
        int kMin, kMax;
    } cases[] = {
        {-9.5, 3, 1, true, -10, 3},  // 3 lies on the axis: no tick beyond it is needed
        {-9.5, 3.5, 1, true, -10, 4},
        {3.5, -9.5, 1, true, -10, 4},  // either order
        {0, 1, 0.25, true, 0, 4},
        {0, 1, 0, false, 0, 0},
        {0, 1, 1e-301, false, 0, 0},
        {0, 1e12, 1, false, 0, 0},  // indices beyond the int range
        {nan, 1, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        int kMin = 0, kMax = 0;
        EXPECT_EQ(TickIndexRange(&c.a, &c.b, &c.step, &kMin, &kMax), c.ok) << c.a << " " << c.b;
        // After a refusal the two indices carry no promise, so they are compared only for accepted
        // input.
        if (c.ok) {
            EXPECT_EQ(kMin, c.kMin) << c.a << " " << c.b;
            EXPECT_EQ(kMax, c.kMax) << c.a << " " << c.b;
        }
    }
}

namespace {

// The area is width times height with top above bottom. A rectangle that is y-down or has no width
// counts as 0, not as a negative area, so it can never win a comparison of sizes.
TEST(RectAreaYUp, OnlyProperYUpRectanglesHaveArea) {
    EXPECT_EQ(RectAreaYUp({0, 1000, 1000, 0}), 1000000);
    EXPECT_EQ(RectAreaYUp({0, 0, 1000, 1000}), 0);  // y-down
    EXPECT_EQ(RectAreaYUp({10, 1000, 10, 0}), 0);
    // 200000 * 200000 is 40000000000, more than 32 bits can hold, so the product has to be formed
    // in a 64-bit type.
    EXPECT_EQ(RectAreaYUp({-100000, 100000, 100000, -100000}), 40000000000LL);
}

// The obstacle leaves four candidates, each spanning the full height or the full width of the
// area: left, right, above and below. A later candidate must be strictly larger to replace an
// earlier one. For the centred square each candidate is 250 * 1000 = 250000, so the first one, the
// left, stays.
TEST(LargestFreeRect, PicksTheLargestSideTiesKeepTheEarlier) {
    // Corners are given as left, top, right, bottom with top greater than bottom. The expected
    // rectangles below stand in parentheses because the preprocessor would otherwise split the
    // macro arguments at the commas inside the braces.
    const CRect area{0, 1000, 1000, 0};
    // A full-width band across the bottom 200 units leaves the area above it.
    EXPECT_EQ(LargestFreeRect(area, {0, 200, 1000, 0}), (CRect{0, 1000, 1000, 200}));
    // A full-height strip at the right leaves the part to its left.
    EXPECT_EQ(LargestFreeRect(area, {700, 1000, 1000, 0}), (CRect{0, 1000, 700, 0}));
    // A centred square: all four sides are equal, so the left one is kept.
    EXPECT_EQ(LargestFreeRect(area, {250, 750, 750, 250}), (CRect{0, 1000, 250, 0}));
    // Obstacle at the top: the part below it.
    EXPECT_EQ(LargestFreeRect(area, {0, 1000, 1000, 300}), (CRect{0, 300, 1000, 0}));
}

}  // namespace

// ---- routines that draw (recording device context) ----

namespace {

using Op = CRecordedCall::Op;

// Collects the point lists of the Polyline calls in the order they were drawn, so an index into
// the result is also the drawing position. Other kinds of call are left out.
std::vector<std::vector<CPoint>> Lines(const CRecordingDC& dc) {
    std::vector<std::vector<CPoint>> out;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline)) out.push_back(c->points);
    return out;
}

// One call of GetLineStyle with its expected pen. A scale of 0 asks for widths in thousandths of
// an inch; a positive scale is the number of device units per inch.
struct LineStyleCase {
    int style, dcKind, scale;
    bool ok;
    int penStyle, width;
};

// On the screen the pixel width is converted at 96 dpi and truncated; printer and preview take the
// width in inches, so 0.040 in becomes 40. With a scale the result is rounded up instead, which
// keeps thin lines from vanishing: 4.8 becomes 5. Styles 8 to 11 are the broken lines and have
// width 0. Styles outside 1 to 11 return false but still leave a solid pen of width 0.
TEST(GetLineStyle, WidthsFromTheFactoryLineWidths) {
    // Factory widths: style 3 is 3 px / 0.008 in, style 7 is 7 px / 0.040 in, style 1 1 px.
    const LineStyleCase cases[] = {
        {0, DCK_SCREEN, 0, false, PS_SOLID, 0},
        {12, DCK_PRINTER, 0, false, PS_SOLID, 0},
        {-1, DCK_SCREEN, 0, false, PS_SOLID, 0},
        {1, DCK_SCREEN, 0, true, PS_SOLID, 10},     // 1 px * 1000 / 96 = 10.4, truncated
        {3, DCK_SCREEN, 0, true, PS_SOLID, 31},     // 3 * 1000 / 96 = 31.25
        {7, DCK_PRINTER, 0, true, PS_SOLID, 40},
        {7, DCK_PREVIEW, 0, true, PS_SOLID, 40},
        {3, DCK_PRINTER, 600, true, PS_SOLID, 5},   // ceil(600 * 8 * 0.001) = ceil(4.8)
        {7, DCK_PRINTER, 500, true, PS_SOLID, 20},  // ceil(500 * 40 * 0.001)
        {8, DCK_SCREEN, 0, true, PS_DASH, 0},
        {9, DCK_PRINTER, 300, true, PS_DOT, 0},
        {10, DCK_SCREEN, 0, true, PS_DASHDOT, 0},
        {11, DCK_SCREEN, 0, true, PS_DASHDOTDOT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " kind " << c.dcKind << " scale " << c.scale);
        // The pen starts with a style and width that no case expects together, so a field the
        // function forgets to set shows up as a mismatch.
        CPen pen(PS_DOT, 99, RGB(1, 2, 3));
        EXPECT_EQ(GetLineStyle(c.style, c.dcKind, c.scale, &pen), c.ok);
        EXPECT_EQ(pen.style, c.penStyle);
        EXPECT_EQ(pen.width, c.width);
        EXPECT_EQ(pen.colour, RGB(1, 2, 3));  // the colour is the caller's
    }
}

// The plot (0, 1000, 1000, 0), y-up, as the figures use it.
const CRect kPlot{0, 1000, 1000, 0};

// With step 0.25 the major marks fall at 0, 250, 500, 750 and 1000. Each is centred on the left
// edge and reaches the given length to both sides, here from x = -60 to 60; minor marks reach half
// as far.
TEST(DrawAxisTicks, MajorAndMinorMarksOfTheValueAxis) {
    CRecordingDC dc;
    const CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    const double lo = 0, hi = 1, step = 0.25;
    const int length = 60;
    DrawAxisTicks(&dc, &kPlot, &pen, lo, hi, step, TICK_Y | TICK_MINOR, false, &length);
    std::vector<int> major, minor;
    for (const auto& l : Lines(dc)) {
        ASSERT_EQ(l.size(), 2u);
        ASSERT_EQ(l[0].y, l[1].y);  // horizontal marks across the left edge
        // Half the span of the mark: (60 - -60) / 2 = 60 for a major one and 30 for a minor one.
        // Adding it to the left end must give 0, the plot's left edge.
        const int half = (l[1].x - l[0].x) / 2;
        EXPECT_EQ(l[0].x + half, 0);
        (half == 60 ? major : minor).push_back(l[0].y);
        EXPECT_TRUE(half == 60 || half == 30);
    }
    EXPECT_EQ(major, (std::vector<int>{0, 250, 500, 750, 1000}));
    // Each step is divided into five parts, so minor marks are 250 / 5 = 50 units apart. Multiples
    // of 250 are skipped because a major mark already stands there.
    std::vector<int> expectMinor;
    for (int y = 50; y < 1000; y += 50)
        if (y % 250 != 0) expectMinor.push_back(y);
    EXPECT_EQ(minor, expectMinor);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());  // the previous pen is back
}

// For grid lines the direction flags work the other way round than for marks: TICK_ALONG_Y with
// TICK_GRID gives horizontal lines at the tick heights, and TICK_Y with TICK_GRID gives vertical
// ones.
TEST(DrawAxisTicks, GridLinesStayOffTheFrameWhenAsked) {
    const CPen pen(PS_DOT, 0, 0);
    const double lo = 0, hi = 1, step = 0.25;
    // Grid lines span the whole plot, so a mark length of 0 does not shorten them.
    const int none = 0;
    // With the flag set, the ticks at 0 and 1000 are dropped because their lines would coincide
    // with the frame; without it all five are drawn.
    for (bool inside : {true, false}) {
        CRecordingDC dc;
        DrawAxisTicks(&dc, &kPlot, &pen, lo, hi, step, TICK_ALONG_Y | TICK_GRID, inside, &none);
        std::vector<int> ys;
        for (const auto& l : Lines(dc)) {
            EXPECT_EQ(l[0].x, 0);
            EXPECT_EQ(l[1].x, 1000);
            ys.push_back(l[0].y);
        }
        EXPECT_EQ(ys, inside ? (std::vector<int>{250, 500, 750})
                             : (std::vector<int>{0, 250, 500, 750, 1000}));
    }
    // Vertical grid lines run from the bottom edge to the top.
    CRecordingDC dc;
    DrawAxisTicks(&dc, &kPlot, &pen, lo, hi, step, TICK_Y | TICK_GRID, true, &none);
    const auto lines = Lines(dc);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::vector<CPoint>{{250, 0}, {250, 1000}}));
}

// The range -1 to 1 with step 1 has three ticks, and each produces four lines: two strokes at the
// bottom edge and two at the top, 3 * 4 = 12. The second tick therefore begins at index 4, with x
// = 500. The marks reach 40 units to both sides of y = 0 and of y = 1000.
TEST(DrawAxisTicks, ArgumentMarksRepeatedAbove) {
    CRecordingDC dc;
    const CPen pen;
    const double lo = -1, hi = 1, step = 1;
    const int length = 40;
    DrawAxisTicks(&dc, &kPlot, &pen, lo, hi, step, TICK_ALONG_Y | TICK_MIRROR, false, &length);
    const auto lines = Lines(dc);
    // Marks at x = 0, 500, 1000, each there and back at the bottom and again at the top.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (std::vector<CPoint>{{0, -40}, {0, 40}}));
    EXPECT_EQ(lines[1], (std::vector<CPoint>{{0, 40}, {0, -40}}));
    EXPECT_EQ(lines[2], (std::vector<CPoint>{{0, 960}, {0, 1040}}));
    EXPECT_EQ(lines[4][0].x, 500);
}

// A zero step has no tick indices and an empty range cannot be mapped onto the plot, so both calls
// must leave without recording anything.
TEST(DrawAxisTicks, NothingForAZeroStepOrRange) {
    CRecordingDC dc;
    const CPen pen;
    const int length = 40;
    DrawAxisTicks(&dc, &kPlot, &pen, 0.0, 1.0, 0.0, 0, false, &length);
    DrawAxisTicks(&dc, &kPlot, &pen, 1.0, 1.0, 0.1, 0, false, &length);
    EXPECT_TRUE(dc.Calls().empty());
}

// The marker shapes in device pixels (MM_TEXT, y downwards) with half size s = 2 at (100, 100).
struct MarkerCase {
    // Passed unchanged to DrawMarker; the table runs from 1 to 14.
    unsigned style;
    Op op;  // Polyline: outline or strokes; Polygon: filled; Ellipse
    // One point list per expected call. For an ellipse the list holds just two points, the
    // left-top and right-bottom corners of its bounding box.
    std::vector<std::vector<CPoint>> shapes;
};

// Outlines are drawn as separate two-point lines, so a hollow square gives four calls where the
// filled one gives a single polygon. Some ends reach one pixel beyond the half size: the tip of
// style 7 lies at y = 100 - 2 - 1 = 97 while its base is at 102. Styles 5 and 6 share one ellipse,
// as this table compares geometry and not the brush.
TEST(DrawMarker, TheFourteenShapes) {
    const int x = 100, y = 100, s = 2;
    const std::vector<MarkerCase> cases = {
        {1, Op::Polyline, {{{x - s, y + s}, {x + s, y + s}}, {{x + s, y + s}, {x + s, y - s}},
                           {{x + s, y - s}, {x - s, y - s}}, {{x - s, y - s}, {x - s, y + s}}}},
        {2, Op::Polygon, {{{x - s, y + s}, {x + s, y + s}, {x + s, y - s}, {x - s, y - s}}}},
        {3, Op::Polyline, {{{x - s, y}, {x, y + s}}, {{x, y + s}, {x + s, y}}, {{x + s, y}, {x, y - s}},
                           {{x, y - s}, {x - s, y}}}},
        {4, Op::Polygon, {{{x - s, y}, {x, y + s}, {x + s, y}, {x, y - s}}}},
        {5, Op::Ellipse, {{{x - s, y - s - 1}, {x + s + 1, y + s}}}},
        {6, Op::Ellipse, {{{x - s, y - s - 1}, {x + s + 1, y + s}}}},
        {7, Op::Polyline, {{{x - s, y + s}, {x + s, y + s}}, {{x + s, y + s}, {x, y - s - 1}},
                           {{x, y - s - 1}, {x - s, y + s}}}},
        {8, Op::Polygon, {{{x - s, y + s}, {x + s, y + s}, {x, y - s - 1}}}},
        {9, Op::Polyline, {{{x - s, y - s}, {x, y + s + 1}}, {{x, y + s + 1}, {x + s, y - s}},
                           {{x + s, y - s}, {x - s, y - s}}}},
        {10, Op::Polygon, {{{x - s, y - s}, {x, y + s + 1}, {x + s, y - s}}}},
        {11, Op::Polyline, {{{x, y + s}, {x, y - s - 1}}, {{x - s, y}, {x + s + 1, y}}}},
        {12, Op::Polyline, {{{x - s, y - s}, {x + s + 1, y + s + 1}}, {{x - s, y + s}, {x + s + 1, y - s - 1}}}},
        {13, Op::Polyline, {{{x, y - s}, {x, y + s}}}},
        {14, Op::Polyline, {{{x - s, y}, {x + s, y}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        CRecordingDC dc;
        // Scratch space lent by the caller. No call in the table uses more than four points.
        CPoint work[4];
        const CPoint at{x, y};
        const COLORREF colour = RGB(255, 0, 0);
        DrawMarker(&dc, &at, 2, c.style, work, &colour);
        // Also proves that nothing beyond the listed shapes is recorded, and has to stop the test
        // because the loop below indexes both lists together.
        ASSERT_EQ(dc.Calls().size(), c.shapes.size());
        for (size_t i = 0; i < c.shapes.size(); ++i) {
            const CRecordedCall& call = dc.Calls()[i];
            EXPECT_EQ(call.op, c.op);
            // Style 5 should give the box (98, 97, 103, 102).
            if (c.op == Op::Ellipse)
                EXPECT_EQ(call.rect, (CRect{c.shapes[i][0].x, c.shapes[i][0].y, c.shapes[i][1].x, c.shapes[i][1].y}));
            else
                EXPECT_EQ(call.points, c.shapes[i]);
        }
    }
}

TEST(DrawMarker, PixelSizeKeptInTheFigureMapping) {
    // 0.001 inch, y up, 96 dpi: size 2 is 20 thousandths, 1.92 px, rounded to a half size of 2.
    CRecordingDC dc(1000, 1000, 96);
    dc.SetMapMode(MM_HIENGLISH);
    CPoint work[4];
    const CPoint at{1000, -1000};
    const COLORREF colour = 0;
    DrawMarker(&dc, &at, 2, MARKER_SQUARE_FILLED, work, &colour);
    const auto polys = dc.CallsOf(Op::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // The comparison is made in device pixels, where the square must measure exactly 2 pixels to
    // each side of the converted centre whatever the logical units are.
    const CPoint d = dc.LPtoDP(at);
    EXPECT_EQ(polys[0]->devicePoints,
              (std::vector<CPoint>{{d.x - 2, d.y + 2}, {d.x + 2, d.y + 2}, {d.x + 2, d.y - 2}, {d.x - 2, d.y - 2}}));
}

// Size 1 shortcuts to a single pixel in the marker's colour even for a circle. Size 0, MARKER_NONE
// and style 15, one past the last shape, record nothing.
TEST(DrawMarker, SizeOneIsAPixelSizeZeroAndUnknownStylesNothing) {
    CRecordingDC dc;
    CPoint work[4];
    const CPoint at{5, 6};
    const COLORREF colour = RGB(0, 128, 255);
    DrawMarker(&dc, &at, 1, MARKER_CIRCLE, work, &colour);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].op, Op::Pixel);
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<CPoint>{{5, 6}}));
    EXPECT_EQ(dc.Calls()[0].colour, colour);
    // Without emptying the record, the pixel drawn above would make the final check fail.
    dc.Clear();
    DrawMarker(&dc, &at, 0, MARKER_SQUARE, work, &colour);
    DrawMarker(&dc, &at, 3, 15, work, &colour);
    DrawMarker(&dc, &at, 3, MARKER_NONE, work, &colour);
    EXPECT_TRUE(dc.Calls().empty());
}

// Converts a size in screen pixels to logical units: a factor of 10 in MM_HIENGLISH and 30 in
// MM_HIMETRIC. MM_TWIPS yields 0, a size for which DrawMarker draws nothing.
TEST(MarkerSizeForMapMode, ByMappingMode) {
    CRecordingDC dc;
    EXPECT_EQ(MarkerSizeForMapMode(&dc, 1, 100), 1);
    EXPECT_EQ(MarkerSizeForMapMode(&dc, 3, 100), 3);  // MM_TEXT: pixels
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(MarkerSizeForMapMode(&dc, 3, 100), 30);
    dc.SetMapMode(MM_HIMETRIC);
    EXPECT_EQ(MarkerSizeForMapMode(&dc, 3, 100), 90);
    dc.SetMapMode(MM_TWIPS);
    EXPECT_EQ(MarkerSizeForMapMode(&dc, 3, 100), 0);
}

// The return value tells the caller whether there is a marker to draw. For MARKER_NONE it is false
// and the fill mode stays as it was; otherwise the mode becomes ALTERNATE. Starting from WINDING
// makes both outcomes visible. Hollow shapes get a null brush so that the background shows
// through, filled ones a solid brush in the pen's colour.
TEST(PrepareMarkerTools, PenBrushAndFillMode) {
    CRecordingDC dc;
    dc.SetPolyFillMode(WINDING);
    CPen pen;
    CBrush brush;
    EXPECT_FALSE(PrepareMarkerTools(&dc, &pen, &brush, RGB(1, 2, 3), MARKER_NONE, 5));
    EXPECT_EQ(dc.GetPolyFillMode(), WINDING);
    ASSERT_TRUE(PrepareMarkerTools(&dc, &pen, &brush, RGB(1, 2, 3), MARKER_CIRCLE, 5));
    EXPECT_EQ(pen, CPen(PS_SOLID, 5, RGB(1, 2, 3)));
    EXPECT_EQ(brush.style, BS_NULL);
    EXPECT_EQ(dc.GetPolyFillMode(), ALTERNATE);
    ASSERT_TRUE(PrepareMarkerTools(&dc, &pen, &brush, RGB(1, 2, 3), MARKER_SQUARE_FILLED, 0));
    EXPECT_EQ(brush, CBrush(BS_SOLID, RGB(1, 2, 3)));
}

TEST(DrawDataPolyline, MapsValuesOntoThePlot) {
    CRecordingDC dc;
    const double v[] = {0.0, 0.5, 1.0};
    // x = 0, 1, 2 over 0..2; values over 0..1.
    DrawDataPolyline(&dc, &kPlot, v, 3, 0.0, 1.0, 0.0, 2.0, 0.0, 1.0, RGB(0, 0, 255), 1, 0, 0);
    const auto lines = Lines(dc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<CPoint>{{0, 0}, {500, 500}, {1000, 1000}}));
    const auto polys = dc.CallsOf(Op::Polyline);
    EXPECT_EQ(polys[0]->penColour, RGB(0, 0, 255));
    EXPECT_EQ(polys[0]->pen.width, 10);  // style 1 on a 96-dpi screen
}

// A line needs two points, so a single value leaves only its marker, and both the pen and the
// brush used for it must be deselected again.
TEST(DrawDataPolyline, OneValueDrawsOnlyItsMarker) {
    CRecordingDC dc;
    const double v[] = {0.5};
    DrawDataPolyline(&dc, &kPlot, v, 1, 0.0, 1.0, 0.0, 2.0, 1.0, 1.0, RGB(0, 0, 255), 1,
                     MARKER_SQUARE_FILLED, 2);
    EXPECT_TRUE(dc.CallsOf(Op::Polyline).empty());
    ASSERT_EQ(dc.CallsOf(Op::Polygon).size(), 1u);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush());
}

// A NaN or infinity ends the current run, and the next finite value starts a new one. The eight
// values form the runs {0, 1} and {1, 0} and the lone 0.5.
TEST(DrawDataPolyline, NonFiniteValuesBreakTheCurve) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CRecordingDC dc;
    const double v[] = {0.0, 1.0, nan, 1.0, 0.0, inf, 0.5, -inf};
    DrawDataPolyline(&dc, &kPlot, v, 8, 0.0, 1.0, 0.0, 7.0, 0.0, 1.0, 0, 1, MARKER_PLUS, 2);
    // Curve runs of two points each (the lone 0.5 makes no line); markers for the 5 finite points
    // (two strokes each) follow the lines.
    const auto all = Lines(dc);
    // Two curve lines plus two strokes for each of the five plus markers make 12.
    ASSERT_EQ(all.size(), 2u + 5u * 2u);
    EXPECT_EQ(all[0].size(), 2u);
    EXPECT_EQ(all[1].size(), 2u);
    EXPECT_EQ(all[1][0].x, 429);  // x = 3 of 0..7 over 0..1000, rounded
    // A finite value that maps far outside the 16-bit range is limited, not converted blindly.
    CRecordingDC dc2;
    // Converting a double that does not fit into an int is undefined in C++, so the mapped value
    // has to be limited before the conversion; it ends at 32767.
    const double huge[] = {0.0, 1e200};
    DrawDataPolyline(&dc2, &kPlot, huge, 2, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0, 1, 0, 0);
    const auto lines = Lines(dc2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][1].y, 32767);
}

TEST(DrawRectOutline, CornersInOrderAndDiagonals) {
    CRecordingDC dc;
    const CRect r{0, 10, 20, 0};
    DrawRectOutline(&dc, &r, true);
    const auto lines = Lines(dc);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], (std::vector<CPoint>{{0, 10}, {20, 10}}));
    EXPECT_EQ(lines[3], (std::vector<CPoint>{{0, 0}, {0, 10}}));
    EXPECT_EQ(lines[4], (std::vector<CPoint>{{0, 10}, {20, 0}}));
    EXPECT_EQ(lines[5], (std::vector<CPoint>{{0, 0}, {20, 10}}));
    dc.Clear();
    DrawFrameRect(&dc, &r, PS_SOLID, 7, RGB(9, 9, 9));
    ASSERT_EQ(Lines(dc).size(), 4u);
    EXPECT_EQ(dc.Calls()[0].pen.width, 7);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
}

}  // namespace
