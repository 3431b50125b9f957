// Rendering a long 2D curve: the whole figure (layout, ticks, numbers, curve) per iteration.

#include "core/DC.h"
#include "core/RecordingDC.h"
#include "figures/FigureData2D.h"
#include "figures/Renderer2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A printer-like device that draws nothing, so that only the renderer's own work is measured.
class CNullDC : public CDC {
public:
    int GetDeviceCaps(int index) const override {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return 600;
        case HORZRES: return 5100;
        case VERTRES: return 6600;
        case RASTERCAPS: return RC_BITBLT;
        case NUMCOLORS: return -1;
        default: return 0;
        }
    }
    bool IsPrinting() const override { return true; }
    std::unique_ptr<CBitmap> CreateCompatibleBitmap(int, int) override { return nullptr; }
    std::unique_ptr<CDC> CreateBitmapDC(CBitmap&) override { return nullptr; }
    long long points = 0;

protected:
    void DoPolyline(const CPoint*, int count) override { points += count; }
    void DoPolygon(const CPoint*, int count) override { points += count; }
    void DoRectangle(const CRect&) override {}
    void DoEllipse(const CRect&) override {}
    void DoFillRect(const CRect&, COLORREF) override {}
    void DoSetPixel(int, int, COLORREF) override {}
    void DoText(const CTextRun&) override {}
    CSize DoTextExtent(const std::string& text) const override {
        return {static_cast<int>(text.size()) * 65, 130};
    }
    TEXTMETRIC DoTextMetrics() const override {
        TEXTMETRIC tm;
        tm.tmHeight = 130;
        tm.tmMaxCharWidth = 130;
        tm.tmAveCharWidth = 65;
        return tm;
    }
    bool DoBlit(const CRect&, const CBitmap&, const CRect&) override { return true; }
};

const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};

void Fill(CFigureData2D& data, int n, bool markers) {
    data.LoadDefaultStyle();
    if (!markers) data.SetFlag(FIG2D_MARKER_SIZE, 0, FLAG_NIBBLE);
    data.SetPointCount(n, true);
    for (int k = 0; k < n; ++k) {
        data.m_Re[k] = std::cos(k * 1e-3) * std::exp(-k * 1e-5);
        data.m_Im[k] = std::sin(k * 1e-3);
    }
    data.SetParam(AXP_START | AXP_ARG1, 0.0);
    data.SetParam(AXP_STEP | AXP_ARG1, 1e-3);
}

void BM_Render100kNullDC(benchmark::State& state) {
    CFigureData2D data;
    Fill(data, 100000, state.range(0) != 0);
    CNullDC dc;
    dc.SetMapMode(MM_HIENGLISH);
    CRenderer2D r(data, kColours);
    for (auto _ : state) {
        r.Draw(dc, CRect{0, 0, 4000, -3500}, nullptr, 0);
        benchmark::DoNotOptimize(dc.points);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Render100kNullDC)->Arg(0)->Arg(1)->ArgNames({"markers"})->Unit(benchmark::kMillisecond);

void BM_Render100kRecordingDC(benchmark::State& state) {
    CFigureData2D data;
    Fill(data, 100000, false);
    CRenderer2D r(data, kColours);
    for (auto _ : state) {
        CRecordingDC dc(816, 1056, 96);
        dc.SetMapMode(MM_HIENGLISH);
        dc.SetPrinting(true);
        r.Draw(dc, CRect{0, 0, 4000, -3500}, nullptr, 0);
        benchmark::DoNotOptimize(dc.Calls().size());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Render100kRecordingDC)->Unit(benchmark::kMillisecond);

}  // namespace
