// 2D figures rendered into a 400 x 350 memory picture, as a figure window of the default size
// shows them, and written to PNG files (test-output/figure2d-*.png) for a person to look at.
// The checks are geometric: the plot rectangle, the tick positions, which components were
// drawn (by their colours) and that the curves stay inside the plot.
#include "core/numbers/BitFields.h"
#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/PictureCache.h"
#include "figures/drawing/Renderer2D.h"
#include "platform/drawing/WxDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(ZELKON_TEST_OUTPUT_DIR);
    return std::string(ZELKON_TEST_OUTPUT_DIR) + "/" + name;
}

// The factory figure colours (0x00BBGGRR): curves red, magenta, cyan, green; background dark
// grey, plot black, axes white, grid silver, labels white, numbers yellow, selection olive.
const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
constexpr double kPi = 3.14159265358979323846;

// 400 x 350 pixels at 96 pixels per inch in thousandths of an inch, y up from the top edge.
const CRect kRect{0, 0, 400 * 1000 / 96, -(350 * 1000 / 96)};

// The data of the default document's figure: Pop(1) over 101 time points, 0.012 µs apart.
// Until the calculation runs in this test the values are the population of a resonantly
// driven two-level atom with a Rabi period of 2 µs, cos²(pi t / 1 µs).
void FillPopulation(CFigureData2D& d) {
    d.LoadDefaultStyle();
    d.SetPointCount(101, true);
    for (int k = 0; k <= 100; ++k) {
        const double t = 0.012 * k;
        d.m_Re[k] = std::cos(kPi * t) * std::cos(kPi * t);
        d.m_Im[k] = 0.0;
    }
    d.SetParam(AXP_START | AXP_ARG1, 0.0);
    d.SetParam(AXP_STEP | AXP_ARG1, 0.012);
    d.SetLabel(0, "Pop(1)");
    d.SetLabel(1, "Time, \xB5s");
}

// An amplitude-and-phase pair, as a coherence Coh(1,2) shown by its amplitude and phase: a
// nutation envelope 0.5 sin(pi t) with the phase turning at 2 MHz, over 0 .. 2 µs.
void FillCoherence(CFigureData2D& d) {
    d.LoadDefaultStyle();
    d.SetFlag(FIG2D_COMPONENTS, 0x3, FLAG_NIBBLE);      // amplitude and phase
    d.SetFlag(FIG2D_LINE_STYLE + 4, 1, FLAG_NIBBLE);    // the phase as a line too
    d.SetPointCount(201, true);
    for (int k = 0; k <= 200; ++k) {
        const double t = 0.01 * k;
        const double a = 0.5 * std::sin(kPi * t) * std::exp(-0.2 * t);
        d.m_Re[k] = a * std::cos(2 * kPi * 2 * t);
        d.m_Im[k] = a * std::sin(2 * kPi * 2 * t);
    }
    d.SetParam(AXP_START | AXP_ARG1, 0.0);
    d.SetParam(AXP_STEP | AXP_ARG1, 0.01);
    d.SetLabel(0, "Coh(1,2)");
    d.SetLabel(1, "Time, \xB5s");
}

COLORREF Rgb(COLORREF c) { return c & 0xFFFFFFu; }

struct Rendered {
    CRect plot;        // logical
    CRect plotPixels;  // device pixels, normalised (left/top inclusive, right/bottom on the frame)
};

Rendered Render(CFigureData2D& data, CWxMemoryDC& dc, const std::string& png) {
    dc.SetMapMode(MM_HIENGLISH);
    Rendered out;
    data.Draw(&dc, &kRect, &out.plot, &kColours, 0, false);
    const CRect p = dc.LPtoDP(out.plot);
    out.plotPixels = {p.left, p.top, p.right, p.bottom};
    EXPECT_TRUE(dc.SaveToPng(OutputPath(png)));
    return out;
}

bool InPlot(const Rendered& r, int x, int y) {
    return x >= r.plotPixels.left && x <= r.plotPixels.right && y >= r.plotPixels.top &&
           y <= r.plotPixels.bottom;
}

// Columns of the plot's inside that hold a pixel of the colour, and pixels of that colour
// outside the plot above the legend band.
struct ColourUse {
    int columnsInside = 0;
    int outsideAboveLegend = 0;
};

ColourUse FindColour(CWxMemoryDC& dc, const Rendered& r, COLORREF rgb, int legendTopPixel) {
    ColourUse u;
    const wxImage img = dc.GetImage();
    for (int x = 0; x < img.GetWidth(); ++x) {
        bool column = false;
        for (int y = 0; y < img.GetHeight(); ++y) {
            const COLORREF c = RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
            if (c != rgb) continue;
            if (InPlot(r, x, y))
                column = true;
            else if (y < legendTopPixel)
                ++u.outsideAboveLegend;
        }
        u.columnsInside += column;
    }
    return u;
}

TEST(Figure2DPicture, PopulationCurve) {
    CFigureData2D data;
    FillPopulation(data);
    CWxMemoryDC dc(400, 350);
    const Rendered r = Render(data, dc, "figure2d-population.png");

    // The plot: right of the value numbers, above the argument numbers, label and legend.
    EXPECT_GT(r.plotPixels.left, 20);
    EXPECT_LT(r.plotPixels.right, 400 - 10);
    EXPECT_GT(r.plotPixels.top, 5);
    EXPECT_LT(r.plotPixels.bottom, 350 - 40);
    // Its inside is the plot background (black), the frame white, the rest dark grey.
    EXPECT_EQ(dc.GetPixelRGB(r.plotPixels.left + 3, (r.plotPixels.top + r.plotPixels.bottom) / 2 + 7),
              RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(2, 2), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(dc.GetPixelRGB((r.plotPixels.left + r.plotPixels.right) / 2 + 1, r.plotPixels.top),
              RGB(255, 255, 255));

    // The amplitude curve (red) crosses every column of the plot and nothing outside it but
    // the legend; no other component colour appears in the plot.
    const int legendTop = 350 - 30;
    const ColourUse red = FindColour(dc, r, Rgb(kColours[0]), legendTop);
    EXPECT_GE(red.columnsInside, r.plotPixels.right - r.plotPixels.left - 3);  // the frame covers the ends
    EXPECT_EQ(red.outsideAboveLegend, 0);
    for (int c : {1, 2, 3}) EXPECT_EQ(FindColour(dc, r, Rgb(kColours[c]), 0).columnsInside, 0) << c;

    // Argument tick marks (white, below the frame) at the multiples of 0.2 µs over 0 .. 1.2.
    const int y = r.plotPixels.bottom + 2;
    for (int k = 0; k <= 6; ++k) {
        const int x = dc.LPtoDP(CPoint{MapToPixelSnapped(0.2 * k, 0.0, 1.2, r.plot.left, r.plot.right), 0}).x;
        EXPECT_EQ(dc.GetPixelRGB(x, y), RGB(255, 255, 255)) << "tick " << k;
    }
    // The shown argument range is the whole time window.
    EXPECT_DOUBLE_EQ(data.GetParam(AXP_VIEW_MAX | AXP_ARG1), 1.2);
}

TEST(Figure2DPicture, AmplitudeAndPhasePair) {
    CFigureData2D data;
    FillCoherence(data);
    CWxMemoryDC dc(400, 350);
    const Rendered r = Render(data, dc, "figure2d-amplitude-phase.png");
    const int legendTop = 350 - 30;

    const ColourUse amplitude = FindColour(dc, r, Rgb(kColours[0]), legendTop);
    const ColourUse phase = FindColour(dc, r, Rgb(kColours[1]), legendTop);
    EXPECT_GE(amplitude.columnsInside, (r.plotPixels.right - r.plotPixels.left) * 9 / 10);
    EXPECT_GE(phase.columnsInside, (r.plotPixels.right - r.plotPixels.left) * 9 / 10);
    EXPECT_EQ(amplitude.outsideAboveLegend, 0);
    // Outside the plot the phase colour is used by the phase numbers at the right only.
    const wxImage img = dc.GetImage();
    for (int x = 0; x < r.plotPixels.right; ++x)
        for (int yy = 0; yy < legendTop; ++yy) {
            if (!InPlot(r, x, yy)) {
                ASSERT_NE(RGB(img.GetRed(x, yy), img.GetGreen(x, yy), img.GetBlue(x, yy)), Rgb(kColours[1]))
                    << x << "," << yy;
            }
        }
    for (int c : {2, 3}) EXPECT_EQ(FindColour(dc, r, Rgb(kColours[c]), 0).columnsInside, 0) << c;
    // The phase axis takes room at the right: the plot ends further left than without it.
    CFigureData2D alone;
    FillPopulation(alone);
    CWxMemoryDC dc2(400, 350);
    const Rendered r2 = Render(alone, dc2, "figure2d-population-again.png");
    EXPECT_LT(r.plotPixels.right, r2.plotPixels.right);
}

TEST(Figure2DPicture, RepaintCopiesThePicture) {
    CFigureData2D data;
    FillPopulation(data);
    CWxMemoryDC dc(400, 350);
    const Rendered r = Render(data, dc, "figure2d-population-first.png");
    ASSERT_NE(data.GetScreenCache(), nullptr);
    const CFigBitmap* picture = data.GetScreenCache();
    const COLORREF before = dc.GetPixelRGB(r.plotPixels.left + 3, r.plotPixels.top + 3);
    // Paint over the window, then repaint: the picture comes back unchanged.
    dc.FillSolidRect(kRect, RGB(255, 255, 255));
    CRect plot;
    data.Draw(&dc, &kRect, &plot, &kColours, 0, false);
    EXPECT_EQ(data.GetScreenCache(), picture);
    EXPECT_EQ(dc.GetPixelRGB(r.plotPixels.left + 3, r.plotPixels.top + 3), before);
    EXPECT_EQ(dc.GetPixelRGB(2, 2), RGB(0x40, 0x40, 0x40));
}

// The figure of a calculated document. Its window is never shown here, so it has not loaded its
// colours from the settings yet: the drawing takes the factory colours.
struct Calculated {
    std::unique_ptr<CQRTDoc> doc;
    CFigureData2D* data = nullptr;
    std::vector<COLORREF> colours;
};

Calculated CalculateDocument(const std::string& program) {
    Calculated c;
    c.doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
    EXPECT_TRUE(c.doc->OnNewDocument());
    if (!program.empty()) c.doc->m_strOutputFunctions = program;
    EXPECT_TRUE(c.doc->ValidateCalculation());
    c.doc->Calculate();
    EXPECT_EQ(c.doc->GetFigureCount(), 1);
    if (c.doc->GetFigureCount() < 1) return c;
    CFigure* fig = c.doc->GetFigure(0);
    c.data = dynamic_cast<CFigureData2D*>(fig->GetData());
    c.colours = kColours;
    return c;
}

TEST(Figure2DPicture, CalculatedDefaultDocument) {
    // The new document's default output function Pop(1) over its 101 time points.
    Calculated c = CalculateDocument("");
    ASSERT_NE(c.data, nullptr);
    ASSERT_EQ(c.data->GetPointCount(), 101);
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    CRect plot;
    c.data->Draw(&dc, &kRect, &plot, &c.colours, 0, false);
    ASSERT_TRUE(dc.SaveToPng(OutputPath("figure2d-calculated-default.png")));
    const CRect p = dc.LPtoDP(plot);
    const Rendered r{plot, {p.left, p.top, p.right, p.bottom}};
    const ColourUse curve = FindColour(dc, r, Rgb(c.colours[0]), 350 - 30);
    EXPECT_GE(curve.columnsInside, r.plotPixels.right - r.plotPixels.left - 3);
    EXPECT_EQ(curve.outsideAboveLegend, 0);
    for (int k : {1, 2, 3}) EXPECT_EQ(FindColour(dc, r, Rgb(c.colours[k]), 0).columnsInside, 0) << k;
}

TEST(Figure2DPicture, CalculatedCoherenceAsAmplitudeAndPhase) {
    // The coherence of the driven transition 1-3, shown by its amplitude and phase.
    Calculated c = CalculateDocument("Coh(1,3)");
    ASSERT_NE(c.data, nullptr);
    c.data->SetFlag(FIG2D_COMPONENTS, 0x3, FLAG_NIBBLE);
    c.data->SetFlag(FIG2D_LINE_STYLE + 4, 1, FLAG_NIBBLE);
    c.data->InvalidateCache();
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    CRect plot;
    c.data->Draw(&dc, &kRect, &plot, &c.colours, 0, false);
    ASSERT_TRUE(dc.SaveToPng(OutputPath("figure2d-calculated-coherence.png")));
    const CRect p = dc.LPtoDP(plot);
    const Rendered r{plot, {p.left, p.top, p.right, p.bottom}};
    EXPECT_EQ(FindColour(dc, r, Rgb(c.colours[0]), 350 - 30).outsideAboveLegend, 0);
    EXPECT_GT(FindColour(dc, r, Rgb(c.colours[0]), 350 - 30).columnsInside, 0);
    EXPECT_GT(FindColour(dc, r, Rgb(c.colours[1]), 350 - 30).columnsInside, 0);
    for (int k : {2, 3}) EXPECT_EQ(FindColour(dc, r, Rgb(c.colours[k]), 0).columnsInside, 0) << k;
}

}  // namespace
