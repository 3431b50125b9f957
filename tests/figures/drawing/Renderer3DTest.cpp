// The 3D renderers on the recording device context: which cells and sections are drawn, that
// they stay inside the plot, sketch mode and the Escape restart.
#include "figures/drawing/Renderer3D.h"

#include "core/drawing/ColourScale.h"
#include "core/drawing/DeviceColour.h"
#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"
#include "figures/drawing/CellDrawing3D.h"
#include "figures/drawing/DrawingPoll.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/PictureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Op = CRecordedCall::Op;

const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
constexpr COLORREF kComponent = 0x0000FF;  // colour 0, amplitude
constexpr COLORREF kBackground = 0x404040; // colour 4

// 400 x 350 pixels at 96 pixels per inch, in thousandths of an inch with y up.
const CRect kRect{0, 0, 4166, -3645};

// The keyboard of a drawing: Escape at the given poll (counting from 1), never when 0.
class CFakePoll : public IDrawingPoll {
public:
    int calls = 0;
    int escapeAt = 0;
    int cursor = 0;
    int cursorShown = 0;
    bool DiscardKeysUntilEscape() override { return ++calls == escapeAt; }
    void ShowWaitCursor(bool on) override {
        cursor += on ? 1 : -1;
        cursorShown += on ? 1 : 0;
    }
};

class Renderer3DTest : public ::testing::Test {
protected:
    void SetUp() override { m_pOld = SetDrawingPoll(&poll); }
    void TearDown() override { SetDrawingPoll(m_pOld); }

    // n1 x n2 points with values f(i, j); the factory style with the given surface style.
    void Fill(int n1, int n2, const std::function<double(int, int)>& f, int surfaceStyle = 4) {
        data.LoadDefaultStyle();
        data.SetPointCount(n1 * n2, true);
        data.SetParam(AXP_COUNT | AXP_ARG1, n1);
        data.SetParam(AXP_START | AXP_ARG1, 0.0);
        data.SetParam(AXP_STEP | AXP_ARG1, 0.1);
        data.SetParam(AXP_START | AXP_ARG2, -1.0);
        data.SetParam(AXP_STEP | AXP_ARG2, 0.5);
        for (int j = 0; j < n2; ++j)
            for (int i = 0; i < n1; ++i)
                data.m_Re[static_cast<size_t>(i + n1 * j)] = f(i, j);
        data.SetFlag(FIG3D_SURFACE_STYLE, static_cast<unsigned>(surfaceStyle), FLAG_NIBBLE);
    }
    void FixLimits(double lo, double hi) {
        data.SetAutoBit(0, 0);
        data.SetAutoBit(1, 0);
        data.SetValueLimit(AXP_VALUE_MIN, lo);
        data.SetValueLimit(AXP_VALUE_MAX, hi);
    }

    // Draws straight into the recording context (no picture).
    int Draw(CRecordingDC& dc, CRenderer3D* renderer = nullptr) {
        dc.SetDeviceCaps(RASTERCAPS, 0);
        dc.SetMapMode(MM_HIENGLISH);
        CRenderer3D own(data, kColours);
        CRenderer3D& r = renderer ? *renderer : own;
        return r.Draw(dc, kRect, 0, false);
    }

    // The plot rectangle in device pixels (normalised).
    static CRect PlotPixels(const CFigureData3D& d, const CRecordingDC& dc) {
        const CRect p = dc.LPtoDP(CFigureData::PlotRectForSize(
            kRect, static_cast<int>(d.GetFlag(FIG3D_PLOT_SIZE, FLAG_NIBBLE))));
        return {std::min(p.left, p.right), std::min(p.top, p.bottom), std::max(p.left, p.right),
                std::max(p.top, p.bottom)};
    }

    // Closed cell outlines (five points, first = last) drawn in the component colour.
    static std::vector<const CRecordedCall*> CellOutlines(const std::vector<CRecordedCall>& calls) {
        std::vector<const CRecordedCall*> out;
        for (const CRecordedCall& c : calls)
            if (c.op == Op::Polyline && c.points.size() == 5 && c.points[0] == c.points[4] &&
                c.penColour == kComponent)
                out.push_back(&c);
        return out;
    }

    CFigureData3D data;
    CFakePoll poll;

private:
    IDrawingPoll* m_pOld = nullptr;
};

double Bump(int i, int j) {
    const double x = (i - 4) / 3.0, y = (j - 3) / 2.0;
    return std::exp(-(x * x + y * y));
}

TEST_F(Renderer3DTest, EveryCellOnceInsideThePlot) {
    Fill(9, 7, Bump);
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    EXPECT_EQ(Draw(dc, &r), 0);
    EXPECT_EQ(r.CellsDrawn(), 8 * 6);
    const auto cells = CellOutlines(dc.Calls());
    ASSERT_EQ(cells.size(), 48u);
    const CRect plot = PlotPixels(data, dc);
    for (const CRecordedCall* c : cells)
        for (const CPoint& p : c->devicePoints) {
            EXPECT_GE(p.x, plot.left);
            EXPECT_LE(p.x, plot.right);
            EXPECT_GE(p.y, plot.top);
            EXPECT_LE(p.y, plot.bottom);
        }
    // Cells are drawn in pixels and polled once each.
    EXPECT_EQ(cells[0]->mapMode, MM_TEXT);
    EXPECT_EQ(poll.calls, 48);
    EXPECT_EQ(poll.cursor, 0);
    EXPECT_EQ(poll.cursorShown, 1);
    // The view limits follow the data: 0 .. 0.8 and -1 .. 2.
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MAX | AXP_ARG1), 0.8);
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MIN | AXP_ARG2), -1.0);
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MAX | AXP_ARG2), 2.0);
}

TEST_F(Renderer3DTest, AllStylesStayInsideThePlot) {
    for (int style = 0; style <= 4; ++style) {
        for (int angles : {0, 1, 2, 3}) {
            Fill(9, 7, Bump, style);
            const int a[4][2] = {{30, 60}, {-120, 20}, {75, -40}, {180, 135}};
            data.ViewAngle(a[angles][0], VIEW_ANGLE_A);
            data.ViewAngle(a[angles][1], VIEW_ANGLE_B);
            CRecordingDC dc(400, 350);
            CRenderer3D r(data, kColours);
            Draw(dc, &r);
            EXPECT_EQ(r.CellsDrawn(), 48) << style;
            const CRect plot = PlotPixels(data, dc);
            // Pixels and cell shapes (drawn in MM_TEXT) lie in the plot, allowing for the
            // width of coloured edges.
            for (const CRecordedCall& c : dc.Calls()) {
                if (c.mapMode != MM_TEXT)
                    continue;
                for (const CPoint& p : c.devicePoints) {
                    EXPECT_GE(p.x, plot.left) << style << " " << angles;
                    EXPECT_LE(p.x, plot.right) << style << " " << angles;
                    EXPECT_GE(p.y, plot.top) << style << " " << angles;
                    EXPECT_LE(p.y, plot.bottom) << style << " " << angles;
                }
            }
            EXPECT_EQ(!dc.CallsOf(Op::Pixel).empty(), style == 0) << style;
        }
    }
}

TEST_F(Renderer3DTest, ShadedPixelsComeFromTheColourScale) {
    Fill(5, 4, Bump, 0);
    data.SetFlag(FIG3D_COLOR_SCALE, 2, FLAG_NIBBLE); // dark scale 92..131
    CRecordingDC dc(400, 350);
    dc.SetDeviceCaps(NUMCOLORS, 256); // a palette device: indices, no mixed colours
    Draw(dc);
    const auto pixels = dc.CallsOf(Op::Pixel);
    ASSERT_FALSE(pixels.empty());
    for (const CRecordedCall* p : pixels) {
        bool found = false;
        for (int i = 92; i <= 131 && !found; ++i)
            found = CPaletteTable::Program().GetColour(i) == p->colour;
        EXPECT_TRUE(found);
    }
}

TEST_F(Renderer3DTest, TwoColourPreviewShadesInGrey) {
    // The preview of a two-colour printer: the colour scale becomes the grey ramp 132..171 and
    // every other colour its grey.
    Fill(5, 4, Bump, 0);
    data.SetFlag(FIG3D_MESH_STYLE, 1, FLAG_NIBBLE);
    CRecordingDC dc(400, 350);
    dc.SetPrinting(true, true);
    dc.SetDeviceCaps(NUMCOLORS, 2);
    Draw(dc);
    SetGreyOutput(false);
    const auto pixels = dc.CallsOf(Op::Pixel);
    ASSERT_FALSE(pixels.empty());
    for (const CRecordedCall* p : pixels) {
        bool found = false;
        for (int i = 132; i <= 171 && !found; ++i)
            found = CPaletteTable::Program().GetColour(i) == p->colour;
        EXPECT_TRUE(found);
    }
    for (const CRecordedCall& c : dc.Calls()) {
        const COLORREF pen = c.penColour;
        EXPECT_TRUE(GetRValue(pen) == GetGValue(pen) && GetGValue(pen) == GetBValue(pen));
    }
}

TEST_F(Renderer3DTest, CellsWhollyOutsideTheLimitsAreLeftOut) {
    // Rows 2 and 3 lie outside 0..1 (one below, one above): the cells between them are not
    // drawn, those with one corner inside are.
    Fill(4, 4, [](int, int j) { return j == 2 ? -5.0 : (j == 3 ? 5.0 : 0.5); });
    FixLimits(0, 1);
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    Draw(dc, &r);
    EXPECT_EQ(r.CellsDrawn(), 6);
    EXPECT_EQ(CellOutlines(dc.Calls()).size(), 6u);
}

TEST_F(Renderer3DTest, CornersThatAreNotNumbersLeaveTheirCellsOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Fill(3, 3, [&](int i, int j) { return i == 0 && j == 0 ? nan : 0.1 * (i + j); });
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    Draw(dc, &r);
    EXPECT_EQ(r.CellsDrawn(), 3);
    Fill(3, 3, [&](int i, int j) { return i == 1 && j == 1 ? nan : 0.1 * (i + j); });
    CRecordingDC dc2(400, 350);
    CRenderer3D r2(data, kColours);
    Draw(dc2, &r2);
    EXPECT_EQ(r2.CellsDrawn(), 0);
    // Infinite values are clamped like any value outside the limits.
    Fill(3, 3, [](int i, int) { return i == 2 ? std::numeric_limits<double>::infinity() : 0.5; });
    FixLimits(0, 1);
    CRecordingDC dc3(400, 350);
    CRenderer3D r3(data, kColours);
    Draw(dc3, &r3);
    EXPECT_EQ(r3.CellsDrawn(), 4);
}

TEST_F(Renderer3DTest, SketchModeUsesTheCoarseGridWithoutPolling) {
    Fill(11, 9, Bump);
    data.SetFlag(FIG3D_SKETCH_STEP1, 3, FLAG_NIBBLE); // every 4th point
    data.SetFlag(FIG3D_SKETCH_STEP2, 2, FLAG_NIBBLE); // every 3rd point
    data.SetSketchMode(true);
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    EXPECT_EQ(Draw(dc, &r), 0);
    EXPECT_EQ(r.CellsDrawn(), 3 * 3); // (10 / 4 up) x (8 / 3 up)
    EXPECT_EQ(poll.calls, 0);
}

TEST_F(Renderer3DTest, EscapeRestartsInSketchMode) {
    Fill(11, 9, Bump);
    data.SetFlag(FIG3D_SKETCH_STEP1, 3, FLAG_NIBBLE);
    data.SetFlag(FIG3D_SKETCH_STEP2, 2, FLAG_NIBBLE);
    poll.escapeAt = 5;
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    EXPECT_EQ(Draw(dc, &r), 1);
    EXPECT_TRUE(data.IsSketchMode());
    EXPECT_EQ(poll.calls, 5);
    // Five full cells, then the whole sketch over them.
    EXPECT_EQ(r.CellsDrawn(), 5 + 9);
    EXPECT_EQ(CellOutlines(dc.Calls()).size(), 14u);
    EXPECT_EQ(poll.cursor, 0);
}

TEST_F(Renderer3DTest, EscapeKeepsThePictureItDrawsInto) {
    Fill(11, 9, Bump);
    poll.escapeAt = 3;
    CRecordingDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(data.Draw(&dc, &kRect, &kColours, 0, false), 1);
    ASSERT_TRUE(data.IsScreenCacheValid());
    const auto* picture =
        dynamic_cast<const CRecordingBitmap*>(PictureBitmap(data.GetScreenCache()));
    ASSERT_NE(picture, nullptr);
    // 3 cells of the full pass and 9 of the sketch (default sketch steps 4 and 4: 3 x 2).
    EXPECT_EQ(CellOutlines(picture->calls).size(), 3u + 3 * 2);
    // The picture was copied to the context.
    EXPECT_EQ(dc.CallsOf(Op::Blit).size(), 1u);
    // A second paint only copies the picture.
    dc.Clear();
    EXPECT_EQ(data.Draw(&dc, &kRect, &kColours, 0, false), 0);
    EXPECT_EQ(dc.CallsOf(Op::Blit).size(), 1u);
    EXPECT_EQ(poll.calls, 3);
}

TEST_F(Renderer3DTest, SinglePointAlongAnArgumentDrawsOnlyTheAxes) {
    for (const auto& size : {std::pair{1, 5}, std::pair{5, 1}}) {
        Fill(size.first, size.second, [](int i, int j) { return 0.1 * (i + j); });
        CRecordingDC dc(400, 350);
        CRenderer3D r(data, kColours);
        Draw(dc, &r);
        EXPECT_EQ(r.CellsDrawn(), 0);
        EXPECT_TRUE(dc.CallsOf(Op::Pixel).empty());
        // The three axis lines in the axis colour.
        int axisLines = 0;
        for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
            axisLines += c->penColour == 0xFFFFFF && c->mapMode == MM_HIENGLISH;
        EXPECT_GE(axisLines, 3);
    }
}

TEST_F(Renderer3DTest, MeshStyleZeroDrawsAsOneInEdgeStyles) {
    Fill(
        3, 3, [](int i, int j) { return 0.2 * i + 0.1 * j; }, 2);
    data.SetFlag(FIG3D_MESH_STYLE, 0, FLAG_NIBBLE);
    CRecordingDC dc(400, 350);
    Draw(dc);
    int edgePieces = 0;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        if (c->mapMode == MM_TEXT) {
            ++edgePieces;
            EXPECT_EQ(c->pen.width, 1);
        }
    EXPECT_GT(edgePieces, 4 * 4);
}

TEST_F(Renderer3DTest, OddPlotStyleNibbleDrawsTheSurface) {
    Fill(4, 3, Bump);
    data.SetFlag(FIG3D_PLOT_STYLE, 12, FLAG_NIBBLE);
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    Draw(dc, &r);
    EXPECT_EQ(r.CellsDrawn(), 6);
    EXPECT_EQ(r.SectionsDrawn(), 0);
}

TEST_F(Renderer3DTest, TooSmallAPlotDrawsOnlyTheBackground) {
    Fill(4, 3, Bump);
    CRecordingDC dc(400, 350);
    dc.SetDeviceCaps(RASTERCAPS, 0);
    dc.SetMapMode(MM_HIENGLISH);
    CRenderer3D r(data, kColours);
    EXPECT_EQ(r.Draw(dc, CRect{0, 0, 500, -500}, 0, false), 0); // plot size 4 shrinks by 600
    EXPECT_EQ(r.CellsDrawn(), 0);
    EXPECT_TRUE(dc.CallsOf(Op::Polyline).empty());
}

// ---------------------------------------------------------------------------------------------
// Cross-sections

struct SectionCase {
    int style;
    bool filled;
    bool outlined;
    bool scaleFill; // fill from the colour scale
    bool scaleLine; // outline from the colour scale
};

TEST_F(Renderer3DTest, CrossSectionsInEveryStyle) {
    const SectionCase cases[] = {{0, true, true, true, false},
                                 {1, true, true, false, true},
                                 {2, false, true, false, true},
                                 {3, true, true, false, false},
                                 {4, false, true, false, false}};
    for (const SectionCase& k : cases) {
        Fill(6, 4, Bump, k.style);
        data.SetFlag(FIG3D_PLOT_STYLE, 1, FLAG_NIBBLE); // along the first argument
        data.SetFlag(FIG3D_MESH_STYLE, 1, FLAG_NIBBLE);
        CRecordingDC dc(400, 350);
        CRenderer3D r(data, kColours);
        Draw(dc, &r);
        EXPECT_EQ(r.SectionsDrawn(), 4) << k.style;
        EXPECT_EQ(poll.calls, 4);
        poll.calls = 0;
        const CRect plot =
            CFigureData::PlotRectForSize(kRect, static_cast<int>(data.GetFlag(24, FLAG_NIBBLE)));
        std::vector<const CRecordedCall*> fills, outlines;
        for (const CRecordedCall* c : dc.CallsOf(Op::Polygon))
            if (c->points.size() == 8)
                fills.push_back(c);
        for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
            if (c->points.size() == 9)
                outlines.push_back(c);
        EXPECT_EQ(fills.size(), k.filled ? 4u : 0u) << k.style;
        EXPECT_EQ(outlines.size(), k.outlined ? 4u : 0u) << k.style;
        // Points in the plot; the section closes down to the floor under both ends.
        for (const CRecordedCall* c : fills) {
            for (const CPoint& p : c->points) {
                EXPECT_GE(p.x, plot.left);
                EXPECT_LE(p.x, plot.right);
                EXPECT_LE(p.y, plot.top);
                EXPECT_GE(p.y, plot.bottom);
            }
            EXPECT_EQ(c->polyFillMode, WINDING);
        }
        for (size_t s = 0; s < fills.size(); ++s) {
            const COLORREF fill = fills[s]->brushColour;
            if (k.scaleFill)
                EXPECT_NE(fill, CPaletteTable::Program().GetColour(0));
            else
                EXPECT_EQ(fill, kBackground);
        }
        for (const CRecordedCall* c : outlines) {
            if (k.scaleLine)
                EXPECT_NE(c->penColour, kComponent);
            else
                EXPECT_EQ(c->penColour, kComponent);
        }
    }
}

TEST_F(Renderer3DTest, SectionColoursRunFromBackToFront) {
    // Default view: the near corner is 6 (x = 0, z = 1), order 1, so sections along the first
    // argument run from the last line of the second argument (far) to the first (near).
    Fill(5, 4, Bump, 0);
    data.SetFlag(FIG3D_PLOT_STYLE, 1, FLAG_NIBBLE);
    CRecordingDC dc(400, 350);
    Draw(dc);
    std::vector<COLORREF> fills;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polygon))
        if (c->points.size() == 7)
            fills.push_back(c->brushColour);
    ASSERT_EQ(fills.size(), 4u);
    const CPaletteTable& pal = CPaletteTable::Program();
    for (int s = 0; s < 4; ++s) {
        const double t = (3 - s) / 3.0;
        EXPECT_EQ(fills[static_cast<size_t>(s)], pal.GetColour(ColourScaleIndex(t, 0) & 0xFFFF))
            << s;
    }
}

TEST_F(Renderer3DTest, SectionsWithSketchStepsEndAtTheLastPoint) {
    // 10 points, step 4: sections at points 0, 1, 5, 9 of the second argument; 6 points of the
    // first argument with step 3 (0, 2, 5): three points per section plus two floor points.
    Fill(6, 10, Bump, 4);
    data.SetFlag(FIG3D_PLOT_STYLE, 1, FLAG_NIBBLE);
    data.SetFlag(FIG3D_SKETCH_STEP1, 2, FLAG_NIBBLE);
    data.SetFlag(FIG3D_SKETCH_STEP2, 3, FLAG_NIBBLE);
    data.SetSketchMode(true);
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    Draw(dc, &r);
    EXPECT_EQ(r.SectionsDrawn(), 4);
    int outlines = 0;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        outlines += c->points.size() == 3 + 2 + 1;
    EXPECT_EQ(outlines, 4);
    EXPECT_EQ(poll.calls, 0);
}

TEST_F(Renderer3DTest, EscapeDuringCrossSections) {
    Fill(6, 8, Bump, 0);
    data.SetFlag(FIG3D_PLOT_STYLE, 2, FLAG_NIBBLE);
    poll.escapeAt = 2;
    CRecordingDC dc(400, 350);
    CRenderer3D r(data, kColours);
    EXPECT_EQ(Draw(dc, &r), 1);
    EXPECT_TRUE(data.IsSketchMode());
    // 2 full sections, then GridLineCount(6, 4) = 3 sketch sections along the second argument.
    EXPECT_EQ(r.SectionsDrawn(), 2 + 3);
}

} // namespace

// A damaged file can hold a figure rectangle of about 1e9 thousandths of an inch (some 1e8
// pixels a side): the shading must visit only the pixels the context shows, and no picture of
// that size is made.
TEST_F(Renderer3DTest, HugeFigureShadesOnlyInsideTheClipBox) {
    const CRect huge{-500000000, 400000000, 500000000, -400000000};
    for (bool picture : {false, true}) {
        Fill(5, 4, Bump, 0);
        CRecordingDC dc(400, 350);
        if (!picture)
            dc.SetDeviceCaps(RASTERCAPS, 0);
        dc.SetMapMode(MM_HIENGLISH);
        // Device pixels 50..249 x 40..199.
        const CRect clipDevice{50, 40, 250, 200};
        dc.IntersectClipRect(dc.DPtoLP(clipDevice));
        EXPECT_EQ(data.Draw(&dc, &huge, &kColours, 0, false), 0);
        EXPECT_FALSE(data.IsScreenCacheValid()) << picture;
        const auto pixels = dc.CallsOf(Op::Pixel);
        EXPECT_FALSE(pixels.empty()) << picture;
        EXPECT_LE(pixels.size(), 200u * 160u) << picture;
        for (const CRecordedCall* p : pixels) {
            const CPoint d = p->devicePoints[0];
            ASSERT_TRUE(d.x >= clipDevice.left && d.x < clipDevice.right && d.y >= clipDevice.top &&
                        d.y < clipDevice.bottom)
                << d.x << "," << d.y;
        }
    }
}
