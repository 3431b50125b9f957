#include "core/calculation/DemoPlayer.h"

#include "core/document/CalcHost.h"
#include "core/settings/DemoFrames.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "figures/data/Figure.h"
#include "figures/data/Figure3D.h"

#include <cmath>
#include <cstdint>

namespace {

// The framework's idle prompt ("For Help, press F1").
constexpr int kIdlePrompt = 0xE001;

void RestoreFigures(const std::vector<CFigure*>& figures) {
    for (CFigure* f : figures)
        if (f)
            f->ApplyDemoFrame(0, 0, 0, 0);
}

} // namespace

int DemoRandomAngle(int r) {
    return static_cast<int>(std::trunc(r * 3.051850947599719e-5 * 360.0 - 180.0));
}

CDemoEnd PlayDemoFrames(ICalcHost& host, const std::vector<CFigure*>& figures,
                        CDemoFrames& frames) {
    if (figures.empty())
        return CDemoEnd::notStarted;
    // The turns come from a generator of the demo's own, seeded with the clock: the shared one
    // belongs to the calculation, and a run suspended meanwhile must go on with its sequence.
    CRandom random(static_cast<std::uint32_t>(host.Seconds()));
    bool enabled[DEMO_FRAME_COUNT + 1] = {};
    bool any = false;
    for (int f = 1; f <= DEMO_FRAME_COUNT; ++f)
        any |= enabled[f] = frames.DemoFrameUsed(f, false, 0);
    if (!any)
        return CDemoEnd::notStarted;
    host.SetCalcState(CALC_DEMO);

    const unsigned flags = (frames.DemoRandomFlags(1, false) ? 1u : 0u) |
                           (frames.DemoRandomFlags(2, false) ? 2u : 0u);
    int angleA = 0, angleB = 0;
    std::int64_t last = host.Seconds();
    bool first = true;
    for (;;) {
        for (int f = 1; f <= DEMO_FRAME_COUNT; ++f) {
            if (enabled[f] && !first) {
                // Wait for the next step, the program staying responsive meanwhile. The events
                // are looked at once even when the step is already due (slow drawings), so
                // that Escape and a quit are never starved.
                do {
                    switch (host.PumpEvents()) {
                    case ICalcHost::PumpResult::escape:
                        host.SetCalcState(kIdlePrompt);
                        RestoreFigures(figures);
                        return CDemoEnd::escape;
                    case ICalcHost::PumpResult::close:
                        // A close or replace of the document ends the demo like Escape; the
                        // request is carried out once the figures are back to their views.
                        host.SetCalcState(kIdlePrompt);
                        RestoreFigures(figures);
                        host.RunDeferredRequest();
                        return CDemoEnd::escape;
                    case ICalcHost::PumpResult::quit:
                        // The host keeps the quit pending for the program's own loop.
                        return CDemoEnd::quit;
                    case ICalcHost::PumpResult::idle:
                        break;
                    }
                    host.IdleWait();
                } while (host.Seconds() - last < 3);
                last = host.Seconds();
            }
            if (flags & 1u)
                angleA = DemoRandomAngle(random.Next());
            if (flags & 2u)
                angleB = DemoRandomAngle(random.Next());
            if (!enabled[f])
                continue;
            first = false;
            for (CFigure* fig : figures) {
                if (fig && !fig->ApplyDemoFrame(f, angleA, angleB, flags)) {
                    RestoreFigures(figures);
                    host.SetCalcState(kIdlePrompt);
                    return CDemoEnd::refused;
                }
            }
        }
    }
}

void CQRTDoc::PlayDemo() {
    if (PurgeFigures() == 0)
        return;
    if (CDemoFrames* frames = GetFigureDemoFrames())
        // The live array: a figure deleted while the demo waits is no longer visited.
        PlayDemoFrames(GetHost(), GetFigureArray(), *frames);
}
