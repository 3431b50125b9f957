// Rendering a long 2D curve: the whole figure (layout, ticks, numbers, curve) per iteration.

#include "bench/CountingDC.h"
#include "core/drawing/RecordingDC.h"
#include "figures/data/FigureData2D.h"
#include "figures/drawing/Renderer2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A printer-like device that draws nothing, so that only the renderer's own work is measured.
class CNullDC : public CCountingDC {
public:
    // 5100 x 6600 pixels at 600 per inch make a Letter page of 8.5 x 11 inches.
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
};

// Makes a damped cosine as the real part and a plain sine as the imaginary part. At the last of
// 100,000 points k * 1e-5 is close to 1, so the amplitude has fallen to about 0.37.
void Fill(CFigureData2D& data, int n, bool markers) {
    data.LoadDefaultStyle();
    if (!markers) data.SetFlag(FIG2D_MARKER_SIZE, 0, FLAG_NIBBLE);
    data.SetPointCount(n, true);
    for (int k = 0; k < n; ++k) {
        data.m_Re[k] = std::cos(k * 1e-3) * std::exp(-k * 1e-5);
        data.m_Im[k] = std::sin(k * 1e-3);
    }
    // Start 0 and step 1e-3 give the axis the same values as the k * 1e-3 in the loop above.
    data.SetParam(AXP_START | AXP_ARG1, 0.0);
    data.SetParam(AXP_STEP | AXP_ARG1, 1e-3);
}

void BM_Render100kNullDC(benchmark::State& state) {
    CFigureData2D data;
    Fill(data, 100000, state.range(0) != 0);
    CNullDC dc;
    dc.SetMapMode(MM_HIENGLISH);
    CRenderer2D r(data, kBenchFigureColours);
    for (auto _ : state) {
        // MM_HIENGLISH counts thousandths of an inch with y upwards, hence the negative bottom:
        // the figure is 4 x 3.5 inches.
        r.Draw(dc, CRect{0, 0, 4000, -3500}, nullptr, 0);
        benchmark::DoNotOptimize(dc.points);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Render100kNullDC)->Arg(0)->Arg(1)->ArgNames({"markers"})->Unit(benchmark::kMillisecond);

void BM_Render100kRecordingDC(benchmark::State& state) {
    CFigureData2D data;
    Fill(data, 100000, false);
    CRenderer2D r(data, kBenchFigureColours);
    for (auto _ : state) {
        // The device is made anew in each iteration so that its recorded calls do not pile up;
        // making it is part of the time measured.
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
