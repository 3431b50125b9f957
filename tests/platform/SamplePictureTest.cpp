// Figures of the built-in samples, as the program carries them (calculated), drawn into
// 400 x 350 memory pictures and written to test-output/sample-*.png for a person to look at.
// 3D figures are drawn as one cross-section. The checks: each curve colour that the figure
// shows crosses most of the plot.
#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/Renderer2D.h"
#include "platform/drawing/WxDC.h"
#include "report/data/Draw_Objct.h"
#include "res/Samples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(ZELKON_TEST_OUTPUT_DIR);
    return std::string(ZELKON_TEST_OUTPUT_DIR) + "/" + name;
}

// The factory figure colours (0x00BBGGRR): amplitude red, phase magenta, real part cyan,
// imaginary part green; background dark grey, plot black, axes white, grid silver, labels
// white, numbers yellow, selection olive.
const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};

const CRect kRect{0, 0, 400 * 1000 / 96, -(350 * 1000 / 96)};

std::unique_ptr<CQRTDoc> OpenSample(int i) {
    auto doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
    EXPECT_TRUE(doc->OpenFromBytes(LoadSampleFile(i), "sample.zkn"));
    return doc;
}

CFigure* FunctionFigure(const CQRTDoc& doc, int f) {
    for (CFigure* figure : doc.GetFigureArray())
        if (figure->GetFigureNumber() == 1000 + f)
            return figure;
    return nullptr;
}

// Draws the data and checks that every shown component's colour covers at least `share` of
// the plot's columns.
void Draw(CFigureData2D& data, const std::string& png, double share = 0.8) {
    CWxMemoryDC dc(400, 350);
    dc.SetMapMode(MM_HIENGLISH);
    CRect plot;
    data.InvalidateCache();
    data.Draw(&dc, &kRect, &plot, &kColours, 0, false);
    ASSERT_TRUE(dc.SaveToPng(OutputPath(png)));
    const CRect p = dc.LPtoDP(plot);
    const int left = std::min(p.left, p.right), right = std::max(p.left, p.right);
    const int top = std::min(p.top, p.bottom), bottom = std::max(p.top, p.bottom);
    const wxImage img = dc.GetImage();
    for (int c = 0; c < 4; ++c) {
        if (!data.GetFlag(FIG2D_COMPONENTS + c, 0))
            continue;
        const COLORREF rgb = kColours[c];
        int columns = 0;
        for (int x = left + 1; x < right; ++x) {
            bool hit = false;
            for (int y = top + 1; y < bottom && !hit; ++y)
                hit = RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) == rgb;
            columns += hit;
        }
        EXPECT_GE(columns, share * (right - left - 1)) << png << " component " << c;
    }
}

// One line of a 3D figure: the values along the first argument at index `second` (along =
// true), or along the second argument at first-argument index `first`.
std::unique_ptr<CFigureData2D> Section(const CFigureData& d, bool along, int index,
                                       const std::string& title) {
    auto out = std::make_unique<CFigureData2D>();
    out->LoadDefaultStyle();
    const int n1 = static_cast<int>(d.GetParam(AXP_COUNT | AXP_ARG1));
    const int n2 = d.GetPointCount() / n1;
    const int n = along ? n1 : n2;
    out->SetPointCount(n, true);
    for (int k = 0; k < n; ++k) {
        const int at = along ? index * n1 + k : k * n1 + index;
        out->m_Re[k] = d.m_Re[at];
        out->m_Im[k] = d.m_Im[at];
    }
    const int arg = along ? AXP_ARG1 : AXP_ARG2;
    out->SetParam(AXP_START | AXP_ARG1, d.GetParam(AXP_START | arg));
    out->SetParam(AXP_STEP | AXP_ARG1, d.GetParam(AXP_STEP | arg));
    std::string label;
    d.GetLabel(along ? 1 : 2, label);
    out->SetLabel(1, label);
    out->SetLabel(0, title);
    out->SetFlag(FIG2D_COMPONENTS, 1u << COMP_REAL, FLAG_NIBBLE);
    out->SetFlag(FIG2D_LINE_STYLE + 4 * COMP_REAL, 1, FLAG_NIBBLE);  // joined by a line
    return out;
}

struct Curve {
    int sample;
    int function;
    const char* png;
    unsigned components;  // 0: as stored
};

TEST(SamplePicture, CurvesOfTheSamples) {
    const Curve curves[] = {
        {0, 0, "sample-00-spectral-line.png", 0},
        {3, 0, "sample-03-two-photon-hole.png", 0},
        {6, 0, "sample-06-nutation.png", 0},
        {7, 0, "sample-07-quantum-beats.png", 0},
        {8, 0, "sample-08-inversion.png", 0},
        {9, 0, "sample-09-ramsey.png", 0},
        {10, 2, "sample-10-sum-frequency.png", 1u << COMP_REAL},
        {12, 0, "sample-12-raman.png", 0},
        {13, 0, "sample-13-dark-resonance.png", 0},
        {14, 0, "sample-14-eit.png", 0},
        {16, 0, "sample-16-stokes.png", 0},
        {18, 0, "sample-18-two-pulse-echo.png", 0},
        {19, 0, "sample-19-three-pulse-echo.png", 0},
        {20, 0, "sample-20-raman-echo.png", 0},
        {21, 0, "sample-21-echo-memory.png", 0},
        {22, 0, "sample-22-carr-purcell.png", 0},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.png);
        auto doc = OpenSample(c.sample);
        CFigure* figure = FunctionFigure(*doc, c.function);
        ASSERT_NE(figure, nullptr);
        auto* data = dynamic_cast<CFigureData2D*>(figure->GetData());
        ASSERT_NE(data, nullptr);
        if (c.components)
            data->SetFlag(FIG2D_COMPONENTS, c.components, FLAG_NIBBLE);
        Draw(*data, c.png);
    }
}

TEST(SamplePicture, ElementFigureOfTheFreeInductionDecay) {
    auto doc = OpenSample(6);
    CFigure* coherence = nullptr;
    for (CFigure* figure : doc->GetFigureArray())
        if (figure->GetFigureNumber() == 2)
            coherence = figure;
    ASSERT_NE(coherence, nullptr);
    Draw(*dynamic_cast<CFigureData2D*>(coherence->GetData()), "sample-06-coherence.png");
}

TEST(SamplePicture, SectionsOfSurfaces) {
    struct Cut {
        int sample, function;
        bool along;  // along the first argument
        int index;
        const char* title;
        const char* png;
    } cuts[] = {
        // Time first, S second: the π pulse (S = 1 MHz) and the 2π pulse (S = 2 MHz) in time.
        {4, 1, true, 25, " Pop(2), 1 MHz", "sample-04-pi-pulse.png"},
        {4, 1, true, 50, " Pop(2), 2 MHz", "sample-04-two-pi-pulse.png"},
        // Over the atom detuning at the end of the burning: three holes.
        {2, 0, false, 50, " Pop(1)-Pop(3), 3 µs", "sample-02-holes.png"},
        // Over the Rabi frequency at resonance and over the detuning: saturation.
        {1, 0, true, 50, " Pop(1)-Pop(2), 10 MHz", "sample-01-saturation.png"},
        // Rabi oscillation at resonance and 1.5 MHz off it.
        {5, 0, true, 50, " Pop(2), resonant", "sample-05-rabi.png"},
        {5, 0, true, 75, " Pop(2), 1.5 MHz off", "sample-05-rabi-detuned.png"},
        {15, 0, true, 25, " Pop(3)-Pop(1)+1", "sample-15-two-photon.png"},
        // The grating over the atom detuning just after the second pulse.
        {23, 0, false, 12, " Pop(1)-Pop(2), 0.72 µs", "sample-23-grating.png"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.png);
        auto doc = OpenSample(c.sample);
        CFigure* figure = FunctionFigure(*doc, c.function);
        ASSERT_NE(figure, nullptr);
        ASSERT_EQ(figure->GetDimension(), 2);
        auto section = Section(*figure->GetData(), c.along, c.index, c.title);
        Draw(*section, c.png);
    }
}

}  // namespace

namespace {

// The report a sample carries, drawn as the report view shows its first page: 8.5 x 11 inches
// at 96 pixels per inch, objects from the bottom of the list to the top.
TEST(SamplePicture, ReportPagesOfTheSamples) {
    for (int i : {0, 9, 18}) {
        auto doc = OpenSample(i);
        ASSERT_TRUE(doc->HasDrawObjects()) << i;
        CWxMemoryDC dc(816, 1056);
        dc.SetMapMode(MM_HIENGLISH);
        dc.FillSolidRect(CRect{0, 0, 8500, -11000}, RGB(255, 255, 255));
        const auto& objects = doc->GetDrawObjects();
        int figures = 0, texts = 0;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            (*it)->Draw(&dc, false);
            const std::string name((*it)->GetClassName());
            figures += name.rfind("CDrawFig", 0) == 0;
            texts += name == "CDrawText";
        }
        EXPECT_EQ(figures, doc->GetFigureCount()) << i;
        EXPECT_GE(texts, 2) << i;  // the title and the description at least
        char name[40];
        std::snprintf(name, sizeof name, "sample-%02d-report.png", i);
        EXPECT_TRUE(dc.SaveToPng(OutputPath(name)));
    }
}

}  // namespace
