// The shapes of the 3D renderers on the recording device context (MM_TEXT: logical units are
// pixels).
#include "figures/drawing/CellDrawing3D.h"

#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

using Op = CRecordedCall::Op;

const CPaletteTable& Palette() {
    return CPaletteTable::Program();
}

// The recorded pixels by position (the last colour set wins).
std::map<std::pair<int, int>, COLORREF> Pixels(const CRecordingDC& dc) {
    std::map<std::pair<int, int>, COLORREF> out;
    for (const CRecordedCall* c : dc.CallsOf(Op::Pixel))
        out[{c->points[0].x, c->points[0].y}] = c->colour;
    return out;
}

// Palette entry whose colour is c (first match), or -1.
int EntryOf(COLORREF c, int lo, int hi) {
    for (int i = lo; i <= hi; ++i)
        if (Palette().GetColour(i) == c)
            return i;
    return -1;
}

TEST(EdgeY, TruncatedInterpolation) {
    const CPoint a{0, 0}, b{10, 5};
    EXPECT_EQ(EdgeY(&a, &b, 0), 0);
    EXPECT_EQ(EdgeY(&a, &b, 3), 1); // 1.5 truncated
    EXPECT_EQ(EdgeY(&a, &b, 10), 5);
    const CPoint c{0, 0}, d{10, -5};
    EXPECT_EQ(EdgeY(&c, &d, 3), -1); // -1.5 truncated towards zero
    EXPECT_DOUBLE_EQ(PointDistance(&a, &b), std::hypot(10.0, 5.0));
    EXPECT_DOUBLE_EQ(PointDistance(&a, 3, 4), 5.0);
}

TEST(PaletteColorAt, InterpolatesNeighbouringEntries) {
    CPaletteRGB out[2];
    CPaletteTable::Entry e0, e1;
    ASSERT_TRUE(Palette().GetEntry(50, e0));
    ASSERT_TRUE(Palette().GetEntry(51, e1));
    PaletteColorAt(Palette(), 50.25, out);
    EXPECT_EQ(out[0].r, static_cast<unsigned>(std::trunc(e0.red + 0.25 * (e1.red - e0.red))));
    EXPECT_EQ(out[0].g, static_cast<unsigned>(std::trunc(e0.green + 0.25 * (e1.green - e0.green))));
    EXPECT_EQ(out[0].b, static_cast<unsigned>(std::trunc(e0.blue + 0.25 * (e1.blue - e0.blue))));
    EXPECT_EQ(out[1].r, e1.red);
    // The last entry has no right neighbour.
    PaletteColorAt(Palette(), 211.0, out);
    EXPECT_EQ(RGB(out[0].r, out[0].g, out[0].b), Palette().GetColour(211));
}

// The shaded pixels of a triangle cover it and carry the plane through the corner values.
TEST(FillShadedTriangle, PlaneThroughTheCornerValues) {
    CRecordingDC dc(200, 200);
    CPoint p[3] = {{10, 10}, {50, 20}, {30, 60}};
    COLORREF a[3] = {PALETTEINDEX(20), PALETTEINDEX(60), PALETTEINDEX(90)};
    FillShadedTriangle(&dc, Palette(), p, a, 12, 91, false);
    const auto px = Pixels(dc);
    ASSERT_FALSE(px.empty());
    // The corners are drawn in their own colour.
    EXPECT_EQ(EntryOf(px.at({10, 10}), 12, 91), 20);
    EXPECT_EQ(EntryOf(px.at({50, 20}), 12, 91), 60);
    EXPECT_EQ(EntryOf(px.at({30, 60}), 12, 91), 90);
    // Every pixel lies in the triangle's bounding box, and a pixel well inside is set.
    for (const auto& [pos, c] : px) {
        EXPECT_GE(pos.first, 10);
        EXPECT_LE(pos.first, 50);
        EXPECT_GE(pos.second, 10);
        EXPECT_LE(pos.second, 60);
    }
    EXPECT_TRUE(px.count({30, 30}));
    EXPECT_FALSE(px.count({12, 50}));
    // The plane value at the centroid is the mean of the corners (56.67 -> entry 56).
    EXPECT_EQ(EntryOf(px.at({30, 30}), 12, 91), 56);
    // The routine sorted the points by x.
    EXPECT_EQ(p[0].x, 10);
    EXPECT_EQ(p[1].x, 30);
    EXPECT_EQ(p[2].x, 50);
}

TEST(FillShadedTriangle, ValuesClampedToTheScale) {
    CRecordingDC dc(100, 100);
    CPoint p[3] = {{0, 0}, {20, 0}, {0, 20}};
    COLORREF a[3] = {PALETTEINDEX(0), PALETTEINDEX(200), PALETTEINDEX(100)};
    // lo and hi in either order.
    FillShadedTriangle(&dc, Palette(), p, a, 91, 12, false);
    const auto px = Pixels(dc);
    for (const auto& [pos, c] : px)
        EXPECT_NE(EntryOf(c, 12, 91), -1);
    // 10 x + 5 y through the corners: 0 at (0, 0) is raised to 12, 200 at (20, 0) cut to 91.
    EXPECT_EQ(px.at({0, 0}), Palette().GetColour(12));
    EXPECT_EQ(px.at({20, 0}), Palette().GetColour(91));
    EXPECT_EQ(px.at({5, 0}), Palette().GetColour(50));
}

TEST(FillShadedTriangle, OneColumnIsAVerticalRun) {
    CRecordingDC dc(100, 100);
    CPoint p[3] = {{5, 30}, {5, 10}, {5, 20}};
    COLORREF a[3] = {PALETTEINDEX(20), PALETTEINDEX(40), PALETTEINDEX(30)};
    FillShadedTriangle(&dc, Palette(), p, a, 12, 91, false);
    const auto px = Pixels(dc);
    EXPECT_EQ(px.size(), 21u);
    for (int y = 10; y <= 30; ++y)
        EXPECT_TRUE(px.count({5, y})) << y;
    // By distance from the first point (5, 30) towards the third (5, 20): 20 at y = 30.
    EXPECT_EQ(EntryOf(px.at({5, 30}), 12, 91), 20);
    EXPECT_EQ(EntryOf(px.at({5, 25}), 12, 91), 25);

    // All three points in one pixel: the average colour.
    CRecordingDC one(10, 10);
    CPoint q[3] = {{3, 3}, {3, 3}, {3, 3}};
    COLORREF b[3] = {PALETTEINDEX(20), PALETTEINDEX(30), PALETTEINDEX(43)};
    FillShadedTriangle(&one, Palette(), q, b, 12, 91, true);
    const auto single = Pixels(one);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.begin()->second, Palette().GetColour(31));
}

TEST(FillShadedTriangle, DegenerateLineColouredByDistance) {
    // Three points on one sloping line: no plane (det 0), the value runs along the edges.
    CRecordingDC dc(100, 100);
    CPoint p[3] = {{0, 0}, {10, 10}, {20, 20}};
    COLORREF a[3] = {PALETTEINDEX(20), PALETTEINDEX(30), PALETTEINDEX(40)};
    FillShadedTriangle(&dc, Palette(), p, a, 12, 91, false);
    const auto px = Pixels(dc);
    EXPECT_EQ(px.size(), 21u);
    EXPECT_EQ(EntryOf(px.at({0, 0}), 12, 91), 20);
    EXPECT_EQ(EntryOf(px.at({5, 5}), 12, 91), 25);
    EXPECT_EQ(EntryOf(px.at({15, 15}), 12, 91), 35);
    EXPECT_EQ(EntryOf(px.at({20, 20}), 12, 91), 40);
}

TEST(FillShadedTriangle, TrueColourInterpolatesBetweenEntries) {
    CRecordingDC dc(100, 100);
    // Values 20 and 21 at the ends of a two-column triangle: the middle gets a mixed colour
    // that no palette entry need have, at the entries themselves their own colours.
    CPoint p[3] = {{0, 0}, {40, 0}, {0, 1}};
    COLORREF a[3] = {PALETTEINDEX(92), PALETTEINDEX(131), PALETTEINDEX(92)};
    FillShadedTriangle(&dc, Palette(), p, a, 92, 131, true);
    const auto px = Pixels(dc);
    EXPECT_EQ(px.at({0, 0}), Palette().GetColour(92));
    EXPECT_EQ(px.at({40, 0}), Palette().GetColour(131));
    CPaletteRGB mixed[2];
    PaletteColorAt(Palette(), 92 + 39 * 0.5, mixed);
    EXPECT_EQ(px.at({20, 0}), RGB(mixed[0].r, mixed[0].g, mixed[0].b));
}

TEST(DrawColoredEdge, PiecesRunAlongTheScale) {
    CRecordingDC dc(100, 100);
    const CPen before(PS_DOT, 0, RGB(1, 2, 3));
    dc.SelectObject(before);
    const CPoint p0{0, 0}, p1{30, 0};
    const COLORREF c0 = PALETTEINDEX(20), c1 = PALETTEINDEX(23);
    DrawColoredEdge(&dc, &p0, &p1, &c0, &c1, 2);
    const auto lines = dc.CallsOf(Op::Polyline);
    ASSERT_EQ(lines.size(), 4u); // |23 - 20| + 1 pieces
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(lines[s]->penColour, Palette().GetColour(20 + s));
        EXPECT_EQ(lines[s]->pen.width, 2);
        // p0 + (s + 1)/4 (p1 - p0) + 0.5, truncated.
        EXPECT_EQ(lines[s]->points[1].x, static_cast<int>((s + 1) * 30 / 4.0 + 0.5));
    }
    EXPECT_EQ(lines[3]->points[1], p1);
    EXPECT_EQ(dc.GetCurrentPen(), before);
}

struct CellCase {
    int style;
    int meshStyle;
    int polygons;  // flat fills
    int outlines;  // closed outlines with the selected pen (5 points)
    int edgeLines; // coloured edge pieces
    bool pixels;
};

TEST(DrawCell, FiveSurfaceStyles) {
    const CPoint p[4] = {{10, 10}, {30, 12}, {32, 30}, {8, 28}};
    const COLORREF c[4] = {PALETTEINDEX(20), PALETTEINDEX(22), PALETTEINDEX(22), PALETTEINDEX(20)};
    // Edges: 3 + 1 + 3 + 1 pieces.
    const CellCase cases[] = {
        {0, 0, 0, 0, 0, true},  {0, 1, 0, 1, 0, true},  {1, 1, 1, 0, 8, false},
        {2, 1, 0, 0, 8, false}, {3, 1, 1, 1, 0, false}, {4, 1, 0, 1, 0, false},
    };
    for (const CellCase& k : cases) {
        CRecordingDC dc(100, 100);
        dc.SelectObject(CPen(PS_SOLID, 0, RGB(255, 0, 0)));
        CPoint work[3];
        DrawCell(&dc, Palette(), p, work, c, RGB(255, 0, 0), RGB(64, 64, 64), k.style, k.meshStyle,
                 12, 91, false, 96);
        int outlines = 0, edges = 0;
        for (const CRecordedCall* l : dc.CallsOf(Op::Polyline)) {
            if (l->points.size() == 5) {
                ++outlines;
                EXPECT_EQ(l->penColour, RGB(255, 0, 0));
                EXPECT_EQ(l->points.front(), l->points.back());
            } else {
                ++edges;
            }
        }
        const auto polygons = dc.CallsOf(Op::Polygon);
        EXPECT_EQ(static_cast<int>(polygons.size()), k.polygons) << k.style;
        for (const CRecordedCall* f : polygons) {
            EXPECT_EQ(f->brushColour, RGB(64, 64, 64));
            EXPECT_EQ(f->penColour, RGB(64, 64, 64));
        }
        EXPECT_EQ(outlines, k.outlines) << k.style;
        EXPECT_EQ(edges, k.edgeLines) << k.style;
        EXPECT_EQ(!dc.CallsOf(Op::Pixel).empty(), k.pixels) << k.style;
        // The mesh pen is still selected.
        EXPECT_EQ(dc.GetCurrentPen().colour, RGB(255, 0, 0));
    }
}

TEST(DrawCell, ShadedCellCoversBothTriangles) {
    CRecordingDC dc(100, 100);
    const CPoint p[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const COLORREF c[4] = {PALETTEINDEX(30), PALETTEINDEX(30), PALETTEINDEX(30), PALETTEINDEX(30)};
    CPoint work[3];
    DrawCell(&dc, Palette(), p, work, c, 0, 0, SURFACE_SHADED, 0, 12, 91, false, 96);
    const auto px = Pixels(dc);
    // The whole square 10..20 x 10..20 is covered.
    EXPECT_EQ(px.size(), 121u);
    for (const auto& [pos, colour] : px)
        EXPECT_EQ(colour, Palette().GetColour(30));
}

TEST(FillSection, FillAndOutline) {
    const CPoint p[4] = {{0, 0}, {10, 5}, {10, 0}, {0, -5}};
    {
        CRecordingDC dc(100, 100);
        FillSection(&dc, p, 4, RGB(1, 2, 3), RGB(4, 5, 6), 3, false);
        const auto fills = dc.CallsOf(Op::Polygon);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->polyFillMode, WINDING);
        EXPECT_EQ(fills[0]->pen.style, PS_NULL);
        EXPECT_EQ(fills[0]->brushColour, RGB(1, 2, 3));
        const auto lines = dc.CallsOf(Op::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->points.size(), 5u);
        EXPECT_EQ(lines[0]->pen.width, 3);
        EXPECT_EQ(lines[0]->penColour, RGB(4, 5, 6));
    }
    {
        // Outline only, and width 0 draws no outline.
        CRecordingDC dc(100, 100);
        FillSection(&dc, p, 4, 0, 0, 1, true);
        EXPECT_TRUE(dc.CallsOf(Op::Polygon).empty());
        EXPECT_EQ(dc.CallsOf(Op::Polyline).size(), 1u);
        CRecordingDC none(100, 100);
        FillSection(&none, p, 4, 0, 0, 0, false);
        EXPECT_EQ(none.CallsOf(Op::Polygon).size(), 1u);
        EXPECT_TRUE(none.CallsOf(Op::Polyline).empty());
    }
}

} // namespace
