// Random 3D figures (style words, angles, limits, grid shapes, values that are not numbers or
// huge, screen and printer, failing pictures, Escape at random polls) must draw without fault,
// and every cell and section must stay inside the plot. Bounded and with a fixed seed.
#include "core/drawing/RecordingDC.h"
#include "figures/drawing/DrawingPoll.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/Renderer3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

const std::vector<COLORREF> kColours = {0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0x000000,
                                        0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};

class CRandomPoll : public IDrawingPoll {
public:
    explicit CRandomPoll(std::mt19937& rng) : m_rng(rng) {}
    bool DiscardKeysUntilEscape() override { return m_rng() % 40 == 0; }

private:
    std::mt19937& m_rng;
};

double RandomValue(std::mt19937& rng) {
    switch (rng() % 20) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return 1e300;
    case 4:
        return -1e-310;
    default:
        return std::uniform_real_distribution<double>(-3, 3)(rng);
    }
}

TEST(Renderer3DRobust, RandomFiguresDrawInsideThePlot) {
    std::mt19937 rng(20261218);
    CRandomPoll poll(rng);
    IDrawingPoll* old = SetDrawingPoll(&poll);
    for (int round = 0; round < 600; ++round) {
        CFigureData3D d;
        const int n1 = 1 + static_cast<int>(rng() % 9), n2 = 1 + static_cast<int>(rng() % 9);
        d.SetPointCount(n1 * n2, true);
        d.SetParam(AXP_COUNT | AXP_ARG1, rng() % 10 == 0 ? RandomValue(rng) : n1);
        d.SetParam(AXP_START | AXP_ARG1, RandomValue(rng));
        d.SetParam(AXP_STEP | AXP_ARG1, RandomValue(rng));
        d.SetParam(AXP_START | AXP_ARG2, RandomValue(rng));
        d.SetParam(AXP_STEP | AXP_ARG2, rng() % 5 == 0 ? 0.0 : RandomValue(rng));
        for (int k = 0; k < n1 * n2; ++k) {
            d.m_Re[static_cast<size_t>(k)] = RandomValue(rng);
            d.m_Im[static_cast<size_t>(k)] = RandomValue(rng);
        }
        d.SetStyleWord(0, static_cast<DWORD>(rng()));
        d.SetStyleWord(1, static_cast<DWORD>(rng()));
        // Keep the sizes of the pictures small; the rest of the words stays random.
        d.SetFlag(FIG3D_PLOT_SIZE, 6 + rng() % 5, FLAG_NIBBLE);
        d.ViewAngle(static_cast<int>(rng() % 361) - 180, VIEW_ANGLE_A);
        d.ViewAngle(static_cast<int>(rng() % 361) - 180, VIEW_ANGLE_B);
        d.SetAutoBits(static_cast<WORD>(rng()));
        d.SetValueLimit(AXP_VALUE_MIN, RandomValue(rng));
        d.SetValueLimit(AXP_VALUE_MAX, RandomValue(rng));
        d.SetLabel(1, rng() % 2 ? "Time, \xB5s" : "");
        d.SetLabel(2, "S");

        const int w = 40 + static_cast<int>(rng() % 200), h = 40 + static_cast<int>(rng() % 160);
        CRecordingDC dc(w + 20, h + 20, rng() % 4 == 0 ? 300 : 96);
        if (rng() % 3 == 0)
            dc.SetPrinting(true, rng() % 2 == 0);
        dc.SetFailBitmaps(rng() % 4 == 0);
        dc.SetDeviceCaps(RASTERCAPS, 0); // straight into the context, so the calls are seen
        dc.SetMapMode(MM_HIENGLISH);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
        const CRect rect{0, 0, w * 1000 / dpi, -(h * 1000 / dpi)};
        const int result = d.Draw(&dc, &rect, &kColours, static_cast<int>(rng() % 3), false);
        EXPECT_TRUE(result == 0 || result == 1);
        if (result == 1) {
            EXPECT_TRUE(d.IsSketchMode());
        }

        const CRect p = dc.LPtoDP(CFigureData::PlotRectForSize(
            rect, static_cast<int>(d.GetFlag(FIG3D_PLOT_SIZE, FLAG_NIBBLE))));
        const int left = std::min(p.left, p.right), right = std::max(p.left, p.right);
        const int top = std::min(p.top, p.bottom), bottom = std::max(p.top, p.bottom);
        for (const CRecordedCall& c : dc.Calls()) {
            // Cells are drawn in pixels (MM_TEXT); the pixel and polygon points of cells and
            // the points of the coloured edges lie in the plot.
            if (c.mapMode != MM_TEXT || c.op == CRecordedCall::Op::Text)
                continue;
            for (const CPoint& q : c.devicePoints) {
                ASSERT_GE(q.x, left) << round;
                ASSERT_LE(q.x, right) << round;
                ASSERT_GE(q.y, top) << round;
                ASSERT_LE(q.y, bottom) << round;
            }
        }
    }
    SetDrawingPoll(old);
}

} // namespace
