// 3D figures rendered into 400 x 350 memory pictures (the default size of a figure window) in
// every surface style and as cross-sections, and written to PNG files
// (test-output/figure3d-*.png) for a person to look at. The checks are geometric: what is
// drawn lies in the plot rectangle, the background shows at the figure's corners, and the
// surface covers a good part of the plot.
#include "core/document/CalcHost.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/PictureCache.h"
#include "platform/drawing/WxDC.h"
#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The factory figure colours (0x00BBGGRR): components red, magenta, cyan, green; background
// dark grey, axes white, labels white, numbers yellow.
const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
constexpr COLORREF kBackground = RGB(0x40, 0x40, 0x40);

// 400 x 350 pixels at 96 pixels per inch in thousandths of an inch, y up from the top edge.
const CRect kRect{0, 0, 400 * 1000 / 96, -(350 * 1000 / 96)};

void FillGrid(CFigureData3D& d, int n1, int n2, double x0, double dx, double y0, double dy,
              const std::function<double(double, double)>& f) {
    d.LoadDefaultStyle();
    d.SetPointCount(n1 * n2, true);
    d.SetParam(AXP_COUNT | AXP_ARG1, n1);
    d.SetParam(AXP_START | AXP_ARG1, x0);
    d.SetParam(AXP_STEP | AXP_ARG1, dx);
    d.SetParam(AXP_START | AXP_ARG2, y0);
    d.SetParam(AXP_STEP | AXP_ARG2, dy);
    for (int j = 0; j < n2; ++j)
        for (int i = 0; i < n1; ++i)
            d.m_Re[static_cast<size_t>(i + n1 * j)] = f(x0 + i * dx, y0 + j * dy);
}

// A Gaussian bump exp(-(x² + y²)) over -2..2 in both arguments, 41 x 41 points.
void FillBump(CFigureData3D& d) {
    FillGrid(d, 41, 41, -2.0, 0.1, -2.0, 0.1,
             [](double x, double y) { return std::exp(-(x * x + y * y)); });
    d.SetLabel(0, "Bump");
    d.SetLabel(1, "x, \xB5m");
    d.SetLabel(2, "y, \xB5m");
}

// A saddle x² - y² over -1..1, 31 x 31 points.
void FillSaddle(CFigureData3D& d) {
    FillGrid(d, 31, 31, -1.0, 1.0 / 15, -1.0, 1.0 / 15,
             [](double x, double y) { return x * x - y * y; });
    d.SetFlag(FIG3D_COMPONENT, 2, FLAG_NIBBLE); // the real part (the amplitude would fold it)
    d.SetLabel(0, "Saddle");
    d.SetLabel(1, "x");
    d.SetLabel(2, "y");
}

struct Picture {
    int result = -1;
    CRect plotPixels;      // normalised device rectangle of the plot
    long long inPlot = 0;  // pixels in the plot that are not the background
    long long outside = 0; // pixels outside the plot in a colour no text or axis uses
};

bool IsTextOrAxisColour(COLORREF c) {
    // Axes and labels white, numbers yellow; anti-aliased text edges mix them with the
    // background, so greys and dark yellows count too.
    const unsigned r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const bool grey = r == g && g == b;
    const bool yellowish = r == g && b <= r;
    return grey || yellowish;
}

Picture Render(CFigureData3D& data, const std::string& png) {
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    Picture out;
    out.result = data.Draw(&dc, &kRect, &kColours, 0, false);
    EXPECT_TRUE(dc.SaveToPng(TestOutputPath(png)));
    const CRect p = dc.LPtoDP(CFigureData::PlotRectForSize(
        kRect, static_cast<int>(data.GetFlag(FIG3D_PLOT_SIZE, FLAG_NIBBLE))));
    out.plotPixels = {std::min(p.left, p.right), std::min(p.top, p.bottom),
                      std::max(p.left, p.right), std::max(p.top, p.bottom)};
    const wxImage img = dc.GetImage();
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const COLORREF c = RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
            if (c == kBackground)
                continue;
            const bool inside = x >= out.plotPixels.left && x <= out.plotPixels.right &&
                                y >= out.plotPixels.top && y <= out.plotPixels.bottom;
            if (inside)
                ++out.inPlot;
            else if (!IsTextOrAxisColour(c))
                ++out.outside;
        }
    EXPECT_EQ(dc.GetPixelRGB(1, 1), kBackground);
    EXPECT_EQ(dc.GetPixelRGB(398, 348), kBackground);
    return out;
}

long long PlotArea(const Picture& p) {
    return static_cast<long long>(p.plotPixels.right - p.plotPixels.left) *
           (p.plotPixels.bottom - p.plotPixels.top);
}

struct StyleCase {
    int surfaceStyle;
    const char* name;
    int minCoverPercent; // of the plot; the filled styles fill with the background colour
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << c.surfaceStyle << " " << c.name; }

class Figure3DStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(Figure3DStyles, BumpAndSaddle) {
    const StyleCase& c = GetParam();
    CFigureData3D bump;
    FillBump(bump);
    bump.SetFlag(FIG3D_SURFACE_STYLE, static_cast<unsigned>(c.surfaceStyle), FLAG_NIBBLE);
    const Picture a = Render(bump, std::string("figure3d-bump-") + c.name + ".png");
    EXPECT_EQ(a.result, 0);
    EXPECT_FALSE(bump.IsSketchMode());
    EXPECT_EQ(a.outside, 0);
    EXPECT_GE(a.inPlot * 100, PlotArea(a) * c.minCoverPercent) << a.inPlot;

    // The saddle from another side, in the gradient scale, with a dotted mesh.
    CFigureData3D saddle;
    FillSaddle(saddle);
    saddle.SetFlag(FIG3D_SURFACE_STYLE, static_cast<unsigned>(c.surfaceStyle), FLAG_NIBBLE);
    saddle.SetFlag(FIG3D_COLOR_SCALE, 6, FLAG_NIBBLE);
    saddle.SetFlag(FIG3D_MESH_STYLE, c.surfaceStyle == 0 ? 9 : 1, FLAG_NIBBLE);
    saddle.ViewAngle(-50, VIEW_ANGLE_A);
    saddle.ViewAngle(35, VIEW_ANGLE_B);
    const Picture b = Render(saddle, std::string("figure3d-saddle-") + c.name + ".png");
    EXPECT_EQ(b.result, 0);
    EXPECT_EQ(b.outside, 0);
    EXPECT_GE(b.inPlot * 100, PlotArea(b) * c.minCoverPercent) << b.inPlot;
}

INSTANTIATE_TEST_SUITE_P(Styles, Figure3DStyles,
                         ::testing::Values(StyleCase{0, "shaded", 30},
                                           StyleCase{1, "filled-coloured-edges", 5},
                                           StyleCase{2, "coloured-edges", 10},
                                           StyleCase{3, "filled", 5}, StyleCase{4, "outlines", 10}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

TEST(Figure3DPicture, CrossSectionsAlongBothArguments) {
    for (int plotStyle : {1, 2}) {
        CFigureData3D bump;
        FillBump(bump);
        bump.SetFlag(FIG3D_PLOT_STYLE, static_cast<unsigned>(plotStyle), FLAG_NIBBLE);
        bump.SetFlag(FIG3D_MESH_STYLE, 1, FLAG_NIBBLE);
        // Every fourth line, so that the sections can be told apart.
        bump.SetFlag(FIG3D_SKETCH_STEP1, 3, FLAG_NIBBLE);
        bump.SetFlag(FIG3D_SKETCH_STEP2, 3, FLAG_NIBBLE);
        bump.SetSketchMode(true);
        const Picture p =
            Render(bump, "figure3d-bump-sections-" + std::to_string(plotStyle) + ".png");
        EXPECT_EQ(p.result, 0);
        EXPECT_EQ(p.outside, 0);
        EXPECT_GE(p.inPlot * 100, PlotArea(p) * 10);
    }
}

TEST(Figure3DPicture, SketchOfTheBump) {
    CFigureData3D bump;
    FillBump(bump);
    bump.SetSketchMode(true);
    const Picture p = Render(bump, "figure3d-bump-sketch.png");
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.outside, 0);
}

TEST(Figure3DPicture, RepaintCopiesThePicture) {
    CFigureData3D bump;
    FillBump(bump);
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    bump.Draw(&dc, &kRect, &kColours, 0, false);
    ASSERT_NE(bump.GetScreenCache(), nullptr);
    const CFigBitmap* picture = bump.GetScreenCache();
    const COLORREF centre = dc.GetPixelRGB(200, 175);
    dc.FillSolidRect(kRect, RGB(255, 255, 255));
    EXPECT_EQ(bump.Draw(&dc, &kRect, &kColours, 0, false), 0);
    EXPECT_EQ(bump.GetScreenCache(), picture);
    EXPECT_EQ(dc.GetPixelRGB(200, 175), centre);
    EXPECT_EQ(dc.GetPixelRGB(1, 1), kBackground);
}

// A calculated figure: Rabi flopping on the 1-3 transition of the default atom, with the
// detuning of the driving field scanned along S from -3 to 3 MHz (the "chevron").
TEST(Figure3DPicture, CalculatedRabiChevron) {
    CQRTDoc doc(&CNullCalcHost::Shared());
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_wAxes = AXIS_TIME | AXIS_S;
    doc.m_AxisPoints = {61, 41, 1, 1};
    doc.m_TimeWindow = {0.0, 3.0, 0.0};
    CInterval& first = doc.m_Intervals[0];
    int transition = 0;
    double amplitude = 0, phase = 0, detuning = 0;
    first.GetGroup(0, 1, transition, amplitude, phase, detuning);
    first.SetGroup(0, 1, transition, amplitude, phase, -3.0);
    first.SetGroup(0, 0, transition, amplitude, phase, 3.0);
    first.SetVarType(0, 2, SCAN_S);
    doc.m_strOutputFunctions = "Pop(3)";
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetFigureCount(), 1);
    auto* data = dynamic_cast<CFigureData3D*>(doc.GetFigure(0)->GetData());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetPointCount(), 61 * 41);
    // On resonance (middle of S) the population of level 3 reaches 1.
    double peak = 0;
    for (int i = 0; i < 61; ++i)
        peak = std::max(peak, data->m_Re[static_cast<size_t>(i + 61 * 20)]);
    EXPECT_GT(peak, 0.95);
    const Picture p = Render(*data, "figure3d-calculated-chevron.png");
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.outside, 0);
    EXPECT_GE(p.inPlot * 100, PlotArea(p) * 30);
}

} // namespace
