// Rendering a 101 x 101 surface: the whole 3D figure (range scan, projection, every cell, the
// axes with their numbers and labels) per iteration, on a screen-like device that counts what
// it is given instead of drawing, so that the renderer's own work is measured.

#include "bench/CountingDC.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/Renderer3D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

class CCountingScreenDC : public CCountingDC {
public:
    int GetDeviceCaps(int index) const override {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            return 1920;
        case VERTRES:
            return 1080;
        case NUMCOLORS:
            return -1; // true colour: interpolated RGB pixels
        default:
            return 0; // no bit-block transfers: no picture
        }
    }
};

// A Gaussian bump with a ripple over 101 x 101 points.
void Fill(CFigureData3D& d) {
    constexpr int n = 101;
    d.LoadDefaultStyle();
    d.SetPointCount(n * n, true);
    d.SetParam(AXP_COUNT | AXP_ARG1, n);
    d.SetParam(AXP_START | AXP_ARG1, -2.0);
    d.SetParam(AXP_STEP | AXP_ARG1, 0.04);
    d.SetParam(AXP_START | AXP_ARG2, -2.0);
    d.SetParam(AXP_STEP | AXP_ARG2, 0.04);
    d.SetLabel(1, "x");
    d.SetLabel(2, "y");
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = -2.0 + 0.04 * i, y = -2.0 + 0.04 * j;
            d.m_Re[static_cast<size_t>(i + n * j)] =
                std::exp(-(x * x + y * y)) * (1 + 0.1 * std::cos(6 * x));
        }
}

// Arguments: surface style (0..4), plot style (0 surface, 1 cross-sections), sketch mode,
// figure width in pixels (height 7/8 of it).
void BM_Render101x101(benchmark::State& state) {
    CFigureData3D data;
    Fill(data);
    data.SetFlag(FIG3D_SURFACE_STYLE, static_cast<unsigned>(state.range(0)), FLAG_NIBBLE);
    data.SetFlag(FIG3D_PLOT_STYLE, static_cast<unsigned>(state.range(1)), FLAG_NIBBLE);
    data.SetSketchMode(state.range(2) != 0);
    const int w = static_cast<int>(state.range(3)), h = w * 7 / 8;
    const CRect rect{0, 0, w * 1000 / 96, -(h * 1000 / 96)};
    CCountingScreenDC dc;
    dc.SetMapMode(MM_HIENGLISH);
    CRenderer3D r(data, kBenchFigureColours);
    for (auto _ : state) {
        r.Draw(dc, rect, 0, false);
        benchmark::DoNotOptimize(dc.pixels);
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(dc.pixels) /
                                                  static_cast<double>(state.iterations()));
    state.counters["cells"] = static_cast<double>(r.CellsDrawn());
}
BENCHMARK(BM_Render101x101)
    ->ArgNames({"style", "plot", "sketch", "width"})
    ->Args({0, 0, 0, 400})
    ->Args({0, 0, 0, 800})
    ->Args({0, 0, 1, 400})
    ->Args({1, 0, 0, 400})
    ->Args({2, 0, 0, 400})
    ->Args({3, 0, 0, 400})
    ->Args({4, 0, 0, 400})
    ->Args({0, 1, 0, 400})
    ->Unit(benchmark::kMillisecond);

} // namespace
