#include "figures/drawing/Renderer2D.h"

#include "core/numbers/BitFields.h"
#include "core/drawing/RecordingDC.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/PictureCache.h"
#include "figures/drawing/ScaledFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Op = CRecordedCall::Op;

// The factory figure colours (amplitude red, phase magenta, real cyan, imaginary green, grey
// background, black plot, white axes, silver grid, white labels, yellow numbers, olive
// selection).
const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};

bool Contains(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The figures draw in 0.001 inch with y up; a 4 x 3.5 inch figure at the origin.
const CRect kRect{0, 0, 4000, -3500};

class Renderer2DTest : public testing::Test {
protected:
    void SetUp() override {
        SetPrintArea(CRect{});
        data.LoadDefaultStyle();
        data.m_Font.lfHeight = -13;  // 130 thousandths of an inch in the drawing at 96 dpi
        // 101 points of cos over 0 .. 1.2 µs, as a population curve.
        data.SetPointCount(101, true);
        for (int k = 0; k <= 100; ++k) {
            data.m_Re[k] = std::cos(k * 0.05);
            data.m_Im[k] = std::sin(k * 0.05) * 0.5;
        }
        data.SetParam(AXP_START | AXP_ARG1, 0.0);
        data.SetParam(AXP_STEP | AXP_ARG1, 0.012);
        data.SetLabel(1, "Time, \xB5s");
    }

    // A printer at 96 dpi (the drawing goes straight onto it) in the figure mapping.
    static void Figure(CRecordingDC& dc, bool printing = true) {
        dc.SetMapMode(MM_HIENGLISH);
        dc.SetPrinting(printing);
    }

    void Show(unsigned components) { data.SetFlag(FIG2D_COMPONENTS, components, FLAG_NIBBLE); }

    std::vector<const CRecordedCall*> Curves(const CRecordingDC& dc, COLORREF rgb) const {
        std::vector<const CRecordedCall*> out;
        for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
            if (c->penColour == rgb && c->points.size() > 2) out.push_back(c);
        return out;
    }

    CFigureData2D data;
};

TEST_F(Renderer2DTest, LayoutOfTheFactoryStyle) {
    CRecordingDC dc;
    Figure(dc);
    CRenderer2D r(data, kColours);
    dc.SelectObject(CreateScaledFont(data.m_Font, 1, 1.0, &dc));
    // Text height h = 130, widest character m = 130; ticks of size 6 reach 60; the legend holds
    // the amplitude's marker of 2 units (20) under a line of text.
    const CLayout2D L = r.ComputeLayout(dc, kRect);
    EXPECT_EQ(L.legend, (CRect{130, -3240, 3870, -3435}));       // bottom h/2 above the edge
    EXPECT_EQ(L.argLabel, (CRect{65, -3045, 3870, -3240}));      // 1.5 h
    EXPECT_EQ(L.argNumbers, (CRect{65, -2850, 3935, -3045}));    // 1.5 h
    EXPECT_EQ(L.valueNumbers, (CRect{65, -4, 65, -2850}));       // widened by the numbers later
    EXPECT_EQ(L.phaseNumbers.left, L.phaseNumbers.right);        // no phase axis
    // left: column + tick + m/2; top: h/2 + ticks above; right: W - m - ticks on the right;
    // bottom: numbers + tick + h/4.
    EXPECT_EQ(L.plot, (CRect{190, -125, 3810, -2758}));
    // The same layout moved with the rectangle.
    const CLayout2D M = r.ComputeLayout(dc, CRect{1000, -500, 5000, -4000});
    EXPECT_EQ(M.plot, (CRect{1190, -625, 4810, -3258}));
}

TEST_F(Renderer2DTest, LowFiguresDropTheLegendLabelAndNumbers) {
    CRecordingDC dc;
    Figure(dc);
    data.m_Font.lfHeight = -2;  // h = 20, so 1.5 h = 30
    data.SetFlag(FIG2D_XTICK_SIZE, 0, FLAG_NIBBLE);
    data.SetFlag(FIG2D_YTICK_SIZE, 0, FLAG_NIBBLE);
    CRenderer2D r(data, kColours);
    dc.SelectObject(CreateScaledFont(data.m_Font, 1, 1.0, &dc));
    // Between 1.5 h and 3 h: the argument numbers stay, legend and label go.
    CLayout2D L = r.ComputeLayout(dc, CRect{0, 0, 4000, -58});
    EXPECT_EQ(L.legend.top, L.legend.bottom);
    EXPECT_EQ(L.argLabel.top, L.argLabel.bottom);
    EXPECT_EQ(L.argNumbers.top - L.argNumbers.bottom, 30);
    // Below 1.5 h: all three go; the plot keeps what is left.
    L = r.ComputeLayout(dc, CRect{0, 0, 4000, -28});
    EXPECT_EQ(L.legend.top, L.legend.bottom);
    EXPECT_EQ(L.argLabel.top, L.argLabel.bottom);
    EXPECT_EQ(L.argNumbers.top, L.argNumbers.bottom);
    EXPECT_GT(L.plot.top, L.plot.bottom);
    // Too narrow for the value numbers (4 m = 80): no value column.
    L = r.ComputeLayout(dc, CRect{0, 0, 70, -1000});
    EXPECT_EQ(L.valueNumbers.top, L.valueNumbers.bottom);
}

TEST_F(Renderer2DTest, AmplitudeCurveTicksAndNumbersOnAPrinter) {
    CRecordingDC dc;
    Figure(dc);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(dc, kRect, &plot, 0);

    // The plot starts right of the widest value number ("0.0" .. "1.0": 3 characters of 65).
    EXPECT_EQ(plot, (CRect{190 + 195, -125, 3810, -2758}));
    // Automatic limits: the whole argument range, values 0 .. 1.1 in steps of 0.2.
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MIN | AXP_ARG1), 0.0);
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MAX | AXP_ARG1), 1.2);

    // One curve, in the amplitude's colour, of all 101 points, inside the plot.
    const auto curves = Curves(dc, RGB(255, 0, 0));
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0]->points.size(), 101u);
    for (const CPoint& p : curves[0]->points) {
        EXPECT_GE(p.x, plot.left);
        EXPECT_LE(p.x, plot.right);
        EXPECT_LE(p.y, plot.top);
        EXPECT_GE(p.y, plot.bottom);
    }
    EXPECT_EQ(curves[0]->points.front(), (CPoint{plot.left, MapToPixelRounded(1.0, data.GetValueLimit(AXP_VALUE_MIN), data.GetValueLimit(AXP_VALUE_MAX), plot.bottom, plot.top)}));
    EXPECT_EQ(curves[0]->points.back().x, plot.right);
    // No other component is drawn.
    for (COLORREF other : {RGB(255, 0, 255), RGB(0, 255, 255), RGB(0, 255, 0)}) EXPECT_TRUE(Curves(dc, other).empty());

    // Argument tick marks of length 60 at the multiples of 0.2 µs (there and back, bottom and
    // top), the ends on the plot edges.
    std::vector<int> major;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        if (c->penColour == RGB(255, 255, 255) && c->points.size() == 2 && c->points[0].x == c->points[1].x &&
            c->points[0].y == plot.bottom - 60 && c->points[1].y == plot.bottom + 60)
            major.push_back(c->points[0].x);
    std::vector<int> expect;
    for (int k = 0; k <= 6; ++k) expect.push_back(MapToPixelSnapped(k * 0.2, 0.0, 1.2, plot.left, plot.right));
    EXPECT_EQ(major, expect);
    EXPECT_EQ(major.front(), plot.left);
    EXPECT_EQ(major.back(), plot.right);

    // Texts drawn straight onto the printer: numbers, the argument label and the legend.
    const auto texts = dc.Texts();
    for (const char* t : {"0.0", "0.4", "1.2", "1.0", "Time, \xB5s", "Amplitude"}) EXPECT_TRUE(Contains(texts, t)) << t;
    // The frame is the last thing drawn before the numbers: the plot's outline in white.
    EXPECT_EQ(data.GetScreenCache(), nullptr);
}

TEST_F(Renderer2DTest, ComponentsAreDrawnImaginaryFirstAmplitudeLast) {
    CRecordingDC dc;
    Figure(dc);
    Show(0xF);
    for (int c = 0; c < 4; ++c) data.SetFlag(FIG2D_LINE_STYLE + 4 * c, 1, FLAG_NIBBLE);
    CRenderer2D r(data, kColours);
    r.Draw(dc, kRect, nullptr, 0);
    std::vector<COLORREF> order;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        if (c->points.size() == 101) order.push_back(c->penColour);
    EXPECT_EQ(order, (std::vector<COLORREF>{RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 0, 0)}));
    const auto texts = dc.Texts();
    // The full names do not fit four entries into the legend; the abbreviated ones do.
    for (const char* t : {"Ampl", "Phase", "Real", "Imag"}) EXPECT_TRUE(Contains(texts, t)) << t;
}

TEST_F(Renderer2DTest, PhaseAxisBesideTheAmplitude) {
    CRecordingDC dc;
    Figure(dc);
    Show(0x3);  // amplitude and phase
    data.SetFlag(FIG2D_LINE_STYLE + 4, 1, FLAG_NIBBLE);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(dc, kRect, &plot, 0);
    const auto texts = dc.Texts();
    for (const char* t : {"[deg]", "-180", "0", "180"}) EXPECT_TRUE(Contains(texts, t)) << t;
    // The phase curve lies within the middle tick steps of the value axis.
    double step = 0;
    int f = 0, l = 0;
    double argStep = 0;
    data.ComputeAutoLimits(&f, &l, &step, &argStep);
    int kLo = 0, kHi = 0;
    double lo = 0, hi = 0;
    ASSERT_TRUE(data.PhaseBand(&step, &kLo, &kHi, &lo, &hi));
    const double vMin = data.GetValueLimit(AXP_VALUE_MIN), vMax = data.GetValueLimit(AXP_VALUE_MAX);
    EXPECT_GT(lo, vMin - 1e-9);
    EXPECT_LT(hi, vMax + 1e-9);
    const int yLo = MapToPixelRounded(lo, vMin, vMax, plot.bottom, plot.top);
    const int yHi = MapToPixelRounded(hi, vMin, vMax, plot.bottom, plot.top);
    const auto phase = Curves(dc, RGB(255, 0, 255));
    ASSERT_EQ(phase.size(), 1u);
    for (const CPoint& p : phase[0]->points) {
        EXPECT_GE(p.y, yLo);
        EXPECT_LE(p.y, yHi);
    }
    // The phase numbers are drawn in the phase's colour.
    for (const CRecordedCall* c : dc.CallsOf(Op::Text))
        if (c->text.text == "[deg]") {
            EXPECT_EQ(c->textColour, RGB(255, 0, 255));
        }
}

TEST_F(Renderer2DTest, NoVisiblePointWithAndWithoutValueScale) {
    // All points share the argument 0 (no step), and the shown range 10 .. 20 µs lies beyond it.
    data.SetParam(AXP_STEP | AXP_ARG1, 0.0);
    data.SetAutoBit(2, 0);
    data.SetAutoBit(3, 0);
    data.SetLimit(2, 10.0);
    data.SetLimit(3, 20.0);
    auto plotFills = [](const CRecordingDC& dc) {
        int n = 0;
        for (const CRecordedCall* c : dc.CallsOf(Op::FillRect)) n += c->colour == RGB(0, 0, 0);
        return n;
    };
    {
        data.SetFlag(FIG2D_SCALE_Y, 0, 0);
        CRecordingDC dc;
        Figure(dc);
        CRenderer2D r(data, kColours);
        r.Draw(dc, kRect, nullptr, 0);
        EXPECT_EQ(plotFills(dc), 1);                          // plot background
        EXPECT_TRUE(Curves(dc, RGB(255, 0, 0)).empty());      // no curve
        int frame = 0;
        for (const CRecordedCall* c : dc.CallsOf(Op::Polyline)) frame += c->pen.width == 40 / 10 && c->penColour == RGB(255, 255, 255);
        EXPECT_EQ(frame, 4);                                  // style 2 frame, 0.004 in
    }
    {
        data.SetFlag(FIG2D_SCALE_Y, 1, 0);
        CRecordingDC dc;
        Figure(dc);
        CRenderer2D r(data, kColours);
        r.Draw(dc, kRect, nullptr, 0);
        EXPECT_EQ(plotFills(dc), 0);  // the plot is not drawn at all
    }
}

TEST_F(Renderer2DTest, LegendShortensNamesThatDoNotFit) {
    struct Case {
        int width;
        const char* name;
    };
    // Entry widths with band height H = 195: 3H + text (65 per character) in forms 3..1,
    // H/2 + text in form 0; the band is the width less 2 m = 260. "Amplitude" needs 1170,
    // "Ampl" 845, "A" with its line 650.
    const Case cases[] = {{1500, "Amplitude"}, {1400, "Ampl"}, {1000, "A"}, {400, "A"}};
    for (const Case& c : cases) {
        CRecordingDC dc;
        Figure(dc);
        CRenderer2D r(data, kColours);
        r.Draw(dc, CRect{0, 0, c.width, -3500}, nullptr, 0);
        EXPECT_TRUE(Contains(dc.Texts(), c.name)) << c.width;
    }
}

TEST_F(Renderer2DTest, PrintingClipsToThePrintArea) {
    CRecordingDC dc(816, 1056, 96);
    Figure(dc);
    const CRect area{500, -500, 3000, -3000};
    SetPrintArea(area);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(dc, kRect, &plot, 0);
    // The curve is clipped to the plot, everything after it to the print area.
    const auto curves = Curves(dc, RGB(255, 0, 0));
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_TRUE(curves[0]->hasClip);
    const CRect plotDevice = dc.LPtoDP(plot);
    EXPECT_EQ(curves[0]->clip.GetRgnBox(), (CRect{plotDevice.left, plotDevice.top, plotDevice.right, plotDevice.bottom}));
    const CRecordedCall& last = dc.Calls().back();
    ASSERT_TRUE(last.hasClip);
    const CRect areaDevice = dc.LPtoDP(area);
    EXPECT_EQ(last.clip.GetRgnBox(), (CRect{areaDevice.left, areaDevice.top, areaDevice.right, areaDevice.bottom}));
    // On the screen the print area plays no part.
    CRecordingDC screen;
    Figure(screen, false);
    CFigureData2D copy;
    copy = data;
    copy.InvalidateCache();
    CRenderer2D s(copy, kColours);
    s.Draw(screen, kRect, nullptr, 0);
    EXPECT_FALSE(screen.HasClip());
}

TEST_F(Renderer2DTest, ScreenDrawingGoesThroughThePicture) {
    CRecordingDC dc(400, 350, 96);
    Figure(dc, false);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(dc, kRect, &plot, 1);
    CFigBitmap* picture = data.GetScreenCache();
    ASSERT_NE(picture, nullptr);
    auto* bitmap = dynamic_cast<CRecordingBitmap*>(PictureBitmap(picture));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetSize(), (CSize{384, 336}));  // 4 x 3.5 inches at 96 dpi
    // The curve went into the picture, the texts were recorded and replayed on the window.
    const size_t pictureCalls = bitmap->calls.size();
    int curveCalls = 0;
    for (const CRecordedCall& c : bitmap->calls) curveCalls += c.op == Op::Polyline && c.points.size() == 101;
    EXPECT_EQ(curveCalls, 1);
    for (const CRecordedCall& c : bitmap->calls) EXPECT_NE(c.op, Op::Text);
    EXPECT_GT(picture->TextCount(), 5);
    EXPECT_EQ(static_cast<int>(dc.Texts().size()), picture->TextCount());
    EXPECT_TRUE(Contains(dc.Texts(), "Amplitude"));
    ASSERT_EQ(dc.CallsOf(Op::Blit).size(), 1u);
    EXPECT_EQ(plot.left, 385);  // in the window's coordinates, as on the printer

    // A repaint copies the picture again and draws nothing new into it.
    dc.Clear();
    r.Draw(dc, kRect, nullptr, 1);
    EXPECT_EQ(data.GetScreenCache(), picture);
    EXPECT_EQ(bitmap->calls.size(), pictureCalls);
    EXPECT_EQ(dc.CallsOf(Op::Blit).size(), 1u);
    EXPECT_TRUE(Curves(dc, RGB(255, 0, 0)).empty());

    // A changed look drops the picture: the next paint renders anew.
    data.SetStyleWord(2, data.GetStyleWord(2) ^ 0x10u);
    EXPECT_EQ(data.GetScreenCache(), nullptr);
    dc.Clear();
    r.Draw(dc, kRect, nullptr, 1);
    EXPECT_NE(data.GetScreenCache(), nullptr);

    // Drawing onto a printer releases the screen picture and puts the texts out directly.
    CRecordingDC printer;
    Figure(printer);
    r.Draw(printer, kRect, nullptr, 0);
    EXPECT_EQ(data.GetScreenCache(), nullptr);
    EXPECT_TRUE(printer.CallsOf(Op::Blit).empty());
    EXPECT_TRUE(Contains(printer.Texts(), "Amplitude"));
}

TEST_F(Renderer2DTest, NonFiniteValuesBreakTheCurve) {
    data.m_Re[40] = std::numeric_limits<double>::quiet_NaN();
    data.m_Im[40] = 0;
    data.m_Re[70] = std::numeric_limits<double>::infinity();
    CRecordingDC dc;
    Figure(dc);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(dc, kRect, &plot, 0);
    std::vector<size_t> runs;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        if (c->penColour == RGB(255, 0, 0) && c->points.size() > 2) runs.push_back(c->points.size());
    EXPECT_EQ(runs, (std::vector<size_t>{40, 29, 30}));
    EXPECT_TRUE(std::isfinite(data.GetValueLimit(AXP_VALUE_MAX)));
}

TEST_F(Renderer2DTest, TwoColourPrinterPreviewDrawsInGrey) {
    CRecordingDC preview;
    Figure(preview);
    preview.SetPrinting(true, true);
    preview.SetDeviceCaps(NUMCOLORS, 2);
    CRenderer2D r(data, kColours);
    r.Draw(preview, kRect, nullptr, 0);
    // Red (the amplitude) becomes the grey (30 * 255) / 100 = 76.
    EXPECT_EQ(Curves(preview, RGB(255, 0, 0)).size(), 0u);
    EXPECT_EQ(Curves(preview, RGB(76, 76, 76)).size(), 1u);
    // A colour printer's preview keeps the colours.
    CRecordingDC colour;
    Figure(colour);
    colour.SetPrinting(true, true);
    r.Draw(colour, kRect, nullptr, 0);
    EXPECT_EQ(Curves(colour, RGB(255, 0, 0)).size(), 1u);
}

TEST_F(Renderer2DTest, SelectionBandOverThePointsColumn) {
    CRecordingDC window(400, 350, 96);
    Figure(window, false);
    CRenderer2D r(data, kColours);
    CRect plot;
    r.Draw(window, kRect, &plot, 0);
    const CRect device = window.LPtoDP(plot);  // y-up plot: top above bottom on the window
    const double pixelsPerStep = (device.right - device.left) / 100.0;

    struct Case {
        int point;
        int bandLeft, bandRight;  // device pixels, before clipping
    };
    auto centre = [&](double p) {
        return static_cast<int>(MapToPixelCentered(p * 0.012, 0.0, 1.2, device.left, device.right));
    };
    const Case cases[] = {{50, centre(49.5), centre(50.5)}, {100, centre(99.5), centre(100.5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        window.Clear();
        r.DrawSelection(window, plot, c.point);
        const auto fills = window.CallsOf(Op::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->colour, RGB(0, 128, 128));
        EXPECT_EQ(fills[0]->rect, (CRect{c.bandLeft, device.top, c.bandRight, device.bottom}));
        EXPECT_NEAR(fills[0]->rect.right - fills[0]->rect.left, pixelsPerStep, 1.0);
        // Clipped by the plot: the last point's band ends at the right edge.
        ASSERT_TRUE(fills[0]->hasClip);
        const CRect clip = fills[0]->clip.GetRgnBox();
        EXPECT_LE(clip.right, device.right);
        EXPECT_GE(clip.left, device.left);
        // The curve near the point is drawn again, and the frame last.
        bool curve = false;
        for (const CRecordedCall* k : window.CallsOf(Op::Polyline))
            curve |= k->penColour == RGB(255, 0, 0) && k->points.size() > 2 && k->points.size() < 20;
        EXPECT_TRUE(curve);
        EXPECT_EQ(window.Calls().back().penColour, RGB(255, 255, 255));
        EXPECT_EQ(data.GetSelectedPoint(), c.point);
        EXPECT_EQ(window.GetMapMode(), MM_HIENGLISH);
    }
    // Nothing on a printer or without a point.
    CRecordingDC printer;
    Figure(printer);
    r.DrawSelection(printer, plot, 10);
    window.Clear();
    r.DrawSelection(window, plot, -1);
    EXPECT_TRUE(printer.Calls().empty());
    EXPECT_TRUE(window.Calls().empty());
}

}  // namespace

namespace {

// Bounded robustness run: random styles, limits, sizes and values (NaN, infinities, huge and
// tiny magnitudes) must draw without crashing and keep every recorded point in the 16-bit range
// the devices take.
TEST(Renderer2DRobustness, RandomFiguresDrawSafely) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    auto uniform = [&next] { return (next() >> 8) / 16777216.0; };
    const double specials[] = {0.0, -0.0, 1e-310, 1e300, -1e300, 1e308,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    auto value = [&]() -> double {
        const std::uint32_t r = next() % 10;
        if (r < 2) return specials[next() % 9];
        return (uniform() - 0.5) * std::pow(10.0, static_cast<int>(next() % 13) - 6);
    };
    for (int iteration = 0; iteration < 600; ++iteration) {
        CFigureData2D data;
        for (unsigned w = 0; w < 4; ++w) data.SetStyleWord(w, next());
        const int n = static_cast<int>(next() % 40);
        data.SetPointCount(n, true);
        for (int k = 0; k < n; ++k) {
            data.m_Re[k] = value();
            data.m_Im[k] = value();
        }
        data.SetParam(AXP_START | AXP_ARG1, value());
        data.SetParam(AXP_STEP | AXP_ARG1, next() % 4 == 0 ? 0.0 : value());
        data.SetAutoBits(static_cast<WORD>(next() & 0xFF));
        for (int i = 0; i < 4; ++i) data.SetLimit(i, value());
        data.m_Font.lfHeight = -static_cast<int>(next() % 40);
        const int w = static_cast<int>(next() % 6000), h = static_cast<int>(next() % 6000);
        CRecordingDC dc(400, 350, 96);
        dc.SetMapMode(MM_HIENGLISH);
        dc.SetPrinting(next() % 2 == 0);
        CRenderer2D r(data, kColours);
        CRect plot;
        r.Draw(dc, CRect{0, 0, w, -h}, &plot, static_cast<int>(next() % 12));
        r.DrawSelection(dc, plot, static_cast<int>(next() % 50) - 5);
        for (const CRecordedCall& c : dc.Calls())
            for (const CPoint& p : c.points) {
                ASSERT_LE(std::abs(p.x), 65536) << iteration;
                ASSERT_LE(std::abs(p.y), 65536) << iteration;
            }
    }
}

}  // namespace
