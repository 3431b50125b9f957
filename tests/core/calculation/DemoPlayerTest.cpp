// The 3D demo player over a scripted host: which frames each figure is shown, the random
// turns, the 3-second steps, and how Escape, a refused frame and a quit end it.
#include "core/calculation/DemoPlayer.h"

#include "core/settings/DemoFrames.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData3D.h"
#include "tests/core/ScriptedCalcHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Shown {
    int frame, a, b;
    unsigned flags;
};

class CDemoFigure : public CFigure {
public:
    CDemoFigure() : CFigure(std::make_unique<CFigureData3D>()) {}
    std::string_view GetClassName() const override { return "CDemoFigure"; }
    bool ApplyDemoFrame(int frame, int a, int b, unsigned flags) override {
        shown.push_back({frame, a, b, flags});
        return refuseAt == 0 || static_cast<int>(shown.size()) != refuseAt;
    }
    std::vector<Shown> shown;
    int refuseAt = 0; // the call (from 1) that reports an interrupted drawing
};

struct DemoPlayerTest : testing::Test {
    CScriptedCalcHost host;
    CDemoFrames frames;
    CDemoFigure one, two;
    std::vector<CFigure*> figures{&one, &two};

    void Use(std::initializer_list<int> used) {
        for (int f : used)
            frames.DemoFrameUsed(f, true, 1);
    }
    static std::vector<int> Frames(const CDemoFigure& f) {
        std::vector<int> out;
        for (const Shown& s : f.shown)
            out.push_back(s.frame);
        return out;
    }
};

TEST_F(DemoPlayerTest, NothingWithoutFiguresOrFrames) {
    Use({1});
    EXPECT_EQ(PlayDemoFrames(host, {}, frames), CDemoEnd::notStarted);
    EXPECT_TRUE(host.m_States.empty());
    CDemoFrames none;
    EXPECT_EQ(PlayDemoFrames(host, figures, none), CDemoEnd::notStarted);
    EXPECT_TRUE(host.m_States.empty());
    EXPECT_TRUE(one.shown.empty());
}

TEST_F(DemoPlayerTest, OnlyFrameFourEveryThreeSecondsUntilEscape) {
    Use({4});
    host.m_nSecondsStep = 1; // every reading of the clock is one second later
    host.At(20, ICalcHost::PumpResult::escape);
    EXPECT_EQ(PlayDemoFrames(host, figures, frames), CDemoEnd::escape);
    // Shown at once, then after each wait; Escape restores both figures with frame 0.
    const std::vector<int> f = Frames(one);
    ASSERT_GE(f.size(), 3u);
    for (size_t i = 0; i + 1 < f.size(); ++i)
        EXPECT_EQ(f[i], 4);
    EXPECT_EQ(f.back(), 0);
    EXPECT_EQ(Frames(two), f);
    EXPECT_EQ(host.m_States.front(), CALC_DEMO);
    EXPECT_EQ(host.m_States.back(), 0xE001);
    // No random turn: both angles stay 0 and no angle replaces the frame's.
    for (const Shown& s : one.shown) {
        EXPECT_EQ(s.a, 0);
        EXPECT_EQ(s.b, 0);
        EXPECT_EQ(s.flags, 0u);
    }
}

TEST_F(DemoPlayerTest, StepsWaitForThreeWholeSeconds) {
    Use({2, 5});
    // The clock stands still: the demo shows frame 2 and then only polls.
    host.At(50, ICalcHost::PumpResult::escape);
    PlayDemoFrames(host, figures, frames);
    EXPECT_EQ(Frames(one), (std::vector<int>{2, 0}));
    EXPECT_EQ(host.m_nPolls, 50);
}

TEST_F(DemoPlayerTest, FramesInUseInOrderAndOverAgain) {
    Use({2, 5, 9});
    host.m_nSecondsStep = 3;
    host.At(5, ICalcHost::PumpResult::escape);
    PlayDemoFrames(host, figures, frames);
    EXPECT_EQ(Frames(one), (std::vector<int>{2, 5, 9, 2, 5, 0}));
}

TEST_F(DemoPlayerTest, RandomTurnAboutTheVerticalAxisOnly) {
    Use({1, 3});
    frames.DemoRandomFlags(4 | 1, true);
    host.m_nSecondsStep = 3;
    host.m_nSeconds = 1000;
    host.At(6, ICalcHost::PumpResult::escape);
    PlayDemoFrames(host, figures, frames);
    // The generator seeded with the clock's first reading (1000) draws one value per frame
    // number, used or not.
    CRandom r(1000);
    std::vector<int> expectA;
    for (int f = 1; f <= 10 * 2; ++f)
        expectA.push_back(DemoRandomAngle(r.Next()));
    ASSERT_GE(one.shown.size(), 4u);
    EXPECT_EQ(one.shown[0].a, expectA[0]);  // frame 1
    EXPECT_EQ(one.shown[1].a, expectA[2]);  // frame 3
    EXPECT_EQ(one.shown[2].a, expectA[10]); // frame 1 of the second round
    for (size_t i = 0; i + 1 < one.shown.size(); ++i) {
        EXPECT_EQ(one.shown[i].b, 0);
        EXPECT_EQ(one.shown[i].flags, 1u);
        EXPECT_GE(one.shown[i].a, -180);
        EXPECT_LE(one.shown[i].a, 180);
    }
}

TEST_F(DemoPlayerTest, RandomAngleRange) {
    EXPECT_EQ(DemoRandomAngle(0), -180);
    EXPECT_EQ(DemoRandomAngle(32767), 180);
    EXPECT_EQ(DemoRandomAngle(16384), 0); // 16384/32767*360 - 180 = 0.005
}

TEST_F(DemoPlayerTest, ARefusedFrameRestoresEveryFigure) {
    Use({1, 2});
    host.m_nSecondsStep = 3;
    two.refuseAt = 2; // the second frame's drawing was interrupted
    EXPECT_EQ(PlayDemoFrames(host, figures, frames), CDemoEnd::refused);
    EXPECT_EQ(Frames(one), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Frames(two), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(host.m_States.back(), 0xE001);
}

TEST_F(DemoPlayerTest, QuitEndsAtOnceWithoutRestoring) {
    Use({1, 2});
    host.At(1, ICalcHost::PumpResult::quit);
    EXPECT_EQ(PlayDemoFrames(host, figures, frames), CDemoEnd::quit);
    EXPECT_EQ(Frames(one), (std::vector<int>{1}));
    EXPECT_EQ(host.m_States, (std::vector<int>{CALC_DEMO}));
}

TEST_F(DemoPlayerTest, CloseRequestRestoresThenRunsIt) {
    Use({1, 2});
    host.At(1, ICalcHost::PumpResult::close);
    EXPECT_EQ(PlayDemoFrames(host, figures, frames), CDemoEnd::escape);
    EXPECT_EQ(Frames(one), (std::vector<int>{1, 0}));
    EXPECT_EQ(host.m_nDeferredRuns, 1);
}

TEST_F(DemoPlayerTest, FigureDeletedWhileWaitingIsNotVisited) {
    Use({1, 2});
    host.m_nSecondsStep = 3;
    host.m_OnPoll = [&](int poll) {
        if (poll == 1)
            figures.pop_back();
    };
    host.At(2, ICalcHost::PumpResult::escape);
    PlayDemoFrames(host, figures, frames);
    EXPECT_EQ(Frames(one), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Frames(two), (std::vector<int>{1}));
}

// An ensemble of 3 atoms with an inhomogeneous width: every atom draws its level energies
// from the shared random sequence.
void MakeEnsembleDocument(CQRTDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_AxisPoints = {15, 1, 1, 3};
    doc.m_Atom.m_Transitions[1].m_Initial[1] = 0.4; // width of 1-3, MHz
    doc.m_Atom.UpdateDependentTransitions();
}

std::vector<double> Values(const CQRTDoc& doc) {
    std::vector<double> out;
    for (CFigure* fig : doc.GetFigureArray()) {
        out.insert(out.end(), fig->GetData()->m_Re.begin(), fig->GetData()->m_Re.end());
        out.insert(out.end(), fig->GetData()->m_Im.begin(), fig->GetData()->m_Im.end());
    }
    return out;
}

// Playing the demo with random turns while a calculation is suspended: the resumed run gives
// what an uninterrupted run gives.
TEST_F(DemoPlayerTest, ADemoDuringASuspendedRunLeavesItsRandomSequence) {
    CScriptedCalcHost refHost;
    CQRTDoc ref(&refHost);
    MakeEnsembleDocument(ref);
    CRandom::Shared().Seed(7);
    ASSERT_TRUE(ref.ValidateCalculation());
    ref.Calculate();
    ASSERT_EQ(ref.GetCalcState(), CALC_COMPLETE);
    const std::vector<double> expected = Values(ref);

    CScriptedCalcHost calcHost;
    CQRTDoc doc(&calcHost);
    MakeEnsembleDocument(doc);
    CRandom::Shared().Seed(7);
    calcHost.At(20, ICalcHost::PumpResult::escape); // during the second atom
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
    ASSERT_EQ(doc.GetResumeCounter(3), 1);

    Use({1, 3});
    frames.DemoRandomFlags(4 | 1 | 2, true);
    host.m_nSecondsStep = 3;
    host.m_nSeconds = 1000;
    host.At(6, ICalcHost::PumpResult::escape);
    ASSERT_EQ(PlayDemoFrames(host, figures, frames), CDemoEnd::escape);
    ASSERT_GE(one.shown.size(), 3u);

    doc.Calculate();
    ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    const std::vector<double> resumed = Values(doc);
    ASSERT_EQ(resumed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(resumed[i], expected[i], 1e-12) << i;
}

} // namespace
