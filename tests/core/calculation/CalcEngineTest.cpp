#include "core/calculation/CalcEngine.h"

#include "core/numbers/NumberText.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "figures/data/Figure2D.h"
#include "figures/data/FigureData.h"
#include "tests/core/ScriptedCalcHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using Pump = ICalcHost::PumpResult;

// The values of every figure of a document, in figure order.
struct Results {
    std::vector<int> numbers;
    std::vector<int> averages;
    std::vector<std::vector<double>> re, im;
};

Results Collect(const CQRTDoc& doc) {
    Results out;
    for (CFigure* fig : doc.GetFigureArray()) {
        out.numbers.push_back(fig->GetFigureNumber());
        out.averages.push_back(fig->GetData()->GetAverages());
        out.re.push_back(fig->GetData()->m_Re);
        out.im.push_back(fig->GetData()->m_Im);
    }
    return out;
}

void ExpectSameResults(const Results& a, const Results& b, double tolerance) {
    ASSERT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.averages, b.averages);
    for (std::size_t f = 0; f < a.re.size(); ++f) {
        ASSERT_EQ(a.re[f].size(), b.re[f].size());
        for (std::size_t k = 0; k < a.re[f].size(); ++k) {
            EXPECT_NEAR(a.re[f][k], b.re[f][k], tolerance) << "figure " << f << " point " << k;
            EXPECT_NEAR(a.im[f][k], b.im[f][k], tolerance) << "figure " << f << " point " << k;
        }
    }
}

// Runs one calculation as the Calculate command does.
void Calculate(CQRTDoc& doc) {
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
}

TEST(CalcEngineRun, DefaultDocument) {
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    Calculate(doc);
    EXPECT_EQ(doc.m_strOutputFunctions, "\n/* Default output function: */\nPop(1)");
    ASSERT_EQ(doc.GetFigureCount(), 1);
    CFigure* fig = doc.GetFigure(0);
    EXPECT_EQ(fig->GetFigureNumber(), 1000);
    const CFigureData* data = fig->GetData();
    ASSERT_EQ(data->GetPointCount(), 101);
    std::string label;
    data->GetLabel(1, label);
    EXPECT_EQ(label, "Time, \xB5s");
    EXPECT_NEAR(data->GetParam(9), 0.012, 1e-15); // step of the first argument, µs
    // Resonant Rabi flopping on 1-3 at 1 MHz for 1 µs, then free evolution; the decay times
    // of 1 s are included, so the ideal cos²(π t) values do not match exactly.
    const struct {
        int k;
        double value;
    } expected[] = {{0, 1.0},           {25, 0.3454913698}, {50, 0.0954917350},
                    {83, 0.9998406030}, {84, 0.9999984840}, {100, 0.9999981000}};
    for (const auto& e : expected) {
        EXPECT_NEAR(data->m_Re[e.k], e.value, 1e-9) << e.k;
        EXPECT_EQ(data->m_Im[e.k], 0.0);
    }
    EXPECT_GT(std::fabs(data->m_Re[25] - std::pow(std::cos(M_PI * 0.3), 2)), 1e-9);
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    EXPECT_EQ(data->GetAverages(), 1);
    EXPECT_EQ(doc.GetOutputFunctionCount(), 0); // the program is cleared after the run
    EXPECT_EQ(host.m_States.front(), CALC_CALCULATING);
    EXPECT_EQ(host.m_States.back(), CALC_COMPLETE);
    for (int pos : host.m_Progress)
        EXPECT_EQ(pos % 20, 0);
    EXPECT_TRUE(doc.m_ResumeState.empty());
    // A new run (not a resumed one) starts the figures afresh.
    Calculate(doc);
    EXPECT_EQ(doc.GetFigure(0)->GetData()->GetAverages(), 1);
    EXPECT_NEAR(doc.GetFigure(0)->GetData()->m_Re[50], 0.0954917350, 1e-9);
}

// A document whose results depend on everything a resume must restore: a 3-level ensemble
// with inhomogeneous widths (random level energies), an S scan of the field amplitude that
// also moves a transition energy, several field intervals and relaxation.
void MakeScanDocument(CQRTDoc& doc, int atoms, int sPoints, int tPoints) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_wAxes = AXIS_TIME | AXIS_S;
    doc.m_AxisPoints = {tPoints, sPoints, 1, atoms};
    doc.m_TimeWindow = {-0.1, 1.3, 0.0};
    CTransition& t12 = doc.m_Atom.m_Transitions[0];
    t12.m_Initial[1] = 0.4; // width, MHz
    t12.m_Final[0] = t12.m_Initial[0] + 0.5;
    t12.m_wScanFlags = SCAN_S; // energy along S
    t12.m_Initial[4] = 2.0;    // coherence decay 2 µs
    t12.m_dwUnits = (t12.m_dwUnits & ~0xF0000u) | (TIME_UNIT_US << 16);
    CTransition& t13 = doc.m_Atom.m_Transitions[1];
    t13.m_Initial[1] = 0.3;
    t13.m_Initial[3] = 1.5; // population decay 3 -> 1, µs
    t13.m_dwUnits = (t13.m_dwUnits & ~0xF000u) | (TIME_UNIT_US << 12);
    doc.m_Atom.UpdateDependentTransitions();
    CInterval& first = doc.m_Intervals[0];
    first.SetGroup(0, 1, 1, 1.0, 0.3, 0.2);
    first.SetGroup(0, 0, 1, 2.0, 0.3, 0.2);
    first.SetVarType(0, 0, SCAN_S);
    doc.m_Intervals[1].SetGroup(0, 1, 0, 0.7, 0.0, -0.1);
    doc.m_Intervals[1].m_dStart = 0.45;
    doc.m_Intervals[2].m_dStart = 0.9;
    doc.m_strOutputFunctions = "Pop(1)\nCoh(1,3)\nT()*S()+Pop(3)";
}

struct SuspendCase {
    const char* name;
    std::vector<int> polls; // polls at which ESC suspends (one per run)
    int counters[4];        // resume counters after the first suspension
};

void PrintTo(const SuspendCase& c, std::ostream* os) { *os << c.name; }

class CalcEngineResume : public ::testing::TestWithParam<SuspendCase> {};

// 2 atoms × 3 S points × 15 time points = 90 points: every point polls (each adds more than
// 0.01 to the done fraction), so poll n follows linear point n - 1.
TEST_P(CalcEngineResume, ResumedRunEqualsUninterruptedRun) {
    const SuspendCase& c = GetParam();
    CScriptedCalcHost refHost;
    CQRTDoc ref(&refHost);
    MakeScanDocument(ref, 2, 3, 15);
    CRandom::Shared().Seed(7);
    Calculate(ref);
    ASSERT_EQ(ref.GetCalcState(), CALC_COMPLETE);
    ASSERT_EQ(refHost.m_nPolls, 90);
    const Results expected = Collect(ref);

    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    MakeScanDocument(doc, 2, 3, 15);
    CRandom::Shared().Seed(7);
    for (int poll : c.polls)
        host.At(poll, Pump::escape);
    Calculate(doc);
    ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.GetResumeCounter(i), c.counters[i]) << i;
    EXPECT_EQ(doc.m_ResumeState.size(), 16u);
    EXPECT_EQ(doc.m_ResumeFrame.size(), 4u);
    EXPECT_EQ(doc.m_ResumeLevels.size(), 4u);
    for (std::size_t run = 1; run <= c.polls.size(); ++run) {
        Calculate(doc);
        if (run < c.polls.size()) {
            ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
        }
    }
    ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    EXPECT_TRUE(doc.m_ResumeState.empty());
    ExpectSameResults(Collect(doc), expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CalcEngineResume,
    ::testing::Values(SuspendCase{"FirstPoint", {1}, {0, 0, 0, 0}},
                      SuspendCase{"MidInterval", {4}, {3, 0, 0, 0}},
                      SuspendCase{"LastPointOfSRow", {15}, {14, 0, 0, 0}},
                      SuspendCase{"MidEnsemble", {53}, {7, 0, 0, 1}},
                      SuspendCase{"Repeatedly", {1, 20, 31, 44}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SuspendCase>& info) { return info.param.name; });

// Three time points over a sequence of many short intervals (a pulse train on 1-3 that
// alternates between 1 and 0.5 MHz, up to 1 µs), the time window from `windowStart` to 1.2 µs.
void MakePulseTrainDocument(CQRTDoc& doc, int intervals, double windowStart) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_AxisPoints = {3, 1, 1, 1};
    doc.m_TimeWindow = {windowStart, 1.2, 0.0};
    const CInterval first = doc.m_Intervals[0];
    doc.m_Intervals.assign(static_cast<std::size_t>(intervals), first);
    for (int i = 0; i < intervals; ++i) {
        CInterval& iv = doc.m_Intervals[static_cast<std::size_t>(i)];
        iv.m_dStart = static_cast<double>(i) / (intervals - 1);
        iv.m_dWidth = i + 1 < intervals ? 1.0 / (intervals - 1) : -1.0;
        iv.SetGroup(0, 1, 1, i % 2 ? 0.5 : 1.0, 0.0, 0.0);
    }
}

// Thousands of intervals between two time points: the crossing polls (at least once per
// thousand intervals), and ESC during it suspends the run so that it resumes exactly: at the
// point before, or, before the first point of a sweep, once that point is done.
TEST(CalcEngineRun, CrossingManyIntervalsPollsAndSuspends) {
    constexpr int kIntervals = 10001;
    const struct {
        const char* name;
        double windowStart; // t of the first point, µs
        int stopPoll;       // the ESC; counted back from the last poll of the run when < 0
        int counter;        // resume counter of the time points after it
    } cases[] = {{"between points 0 and 1", 0.0, 2, 0},
                 {"before point 0", 0.9, 1, 0},
                 {"between points 1 and 2", 0.0, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedCalcHost refHost;
        CQRTDoc ref(&refHost);
        MakePulseTrainDocument(ref, kIntervals, c.windowStart);
        Calculate(ref);
        ASSERT_EQ(ref.GetCalcState(), CALC_COMPLETE);
        // Three polls of the point loop and those of the crossings.
        const int crossed = static_cast<int>((1.0 - c.windowStart) * (kIntervals - 1));
        EXPECT_GE(refHost.m_nPolls, 3 + crossed / 1000 - 2);
        const Results expected = Collect(ref);

        CScriptedCalcHost host;
        CQRTDoc doc(&host);
        MakePulseTrainDocument(doc, kIntervals, c.windowStart);
        host.At(c.stopPoll > 0 ? c.stopPoll : refHost.m_nPolls + c.stopPoll, Pump::escape);
        Calculate(doc);
        ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
        EXPECT_EQ(doc.GetResumeCounter(0), c.counter);
        Calculate(doc);
        ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
        ExpectSameResults(Collect(doc), expected, 1e-12);
    }
}

TEST(CalcEngineRun, QuitAndCloseSuspendAndArePassedOn) {
    for (Pump request : {Pump::quit, Pump::close}) {
        CScriptedCalcHost refHost;
        CQRTDoc ref(&refHost);
        MakeScanDocument(ref, 1, 3, 15);
        CRandom::Shared().Seed(3);
        Calculate(ref);

        CScriptedCalcHost host;
        CQRTDoc doc(&host);
        MakeScanDocument(doc, 1, 3, 15);
        CRandom::Shared().Seed(3);
        host.At(20, request);
        Calculate(doc);
        // The run ended at the poll, the document is resumable, the request carried out.
        EXPECT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
        EXPECT_EQ(host.m_nPolls, 20);
        EXPECT_EQ(host.m_nDeferredRuns, 1);
        EXPECT_EQ(doc.GetResumeCounter(0), 4);
        EXPECT_EQ(doc.GetResumeCounter(1), 1);
        Calculate(doc);
        EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
        ExpectSameResults(Collect(doc), Collect(ref), 1e-12);
    }
}

// An initial population of 1.2 gives a trace error of 0.2 from the first point on.
void MakeInvalidState(CQRTDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetInitialStateValue(0, 0, 1.2);
    doc.m_AxisPoints[0] = 11;
}

TEST(CalcEngineRun, ErrorCheckInterruptStopsAfterThePoint) {
    CScriptedCalcHost host;
    host.m_Nibbles[NIB_ERROR_TOLERANCE] = 0; // 0.1
    host.m_Nibbles[NIB_ERROR_CHECK] = 0;     // interrupt
    CQRTDoc doc(&host);
    MakeInvalidState(doc);
    doc.Calculate();
    ASSERT_EQ(host.m_ErrorDialogs.size(), 1u);
    EXPECT_TRUE(host.m_ErrorDialogs[0].interrupted);
    EXPECT_NEAR(host.m_ErrorDialogs[0].worst, 0.2, 1e-12);
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    EXPECT_NEAR(doc.m_dMaxError, 0.2, 1e-12);
    // The stopping point itself is stored with its own index and count; nothing after it.
    const CFigureData* data = doc.GetFigure(0)->GetData();
    EXPECT_NEAR(data->m_Re[0], 1.2, 1e-12);
    for (int k = 1; k < 11; ++k)
        EXPECT_EQ(data->m_Re[k], 0.0) << k;
    EXPECT_EQ(data->GetAverages(), 1);
}

TEST(CalcEngineRun, ErrorCheckWarnAndNone) {
    for (int mode : {1, 2}) {
        CScriptedCalcHost host;
        host.m_Nibbles[NIB_ERROR_TOLERANCE] = 0;
        host.m_Nibbles[NIB_ERROR_CHECK] = mode;
        CQRTDoc doc(&host);
        MakeInvalidState(doc);
        doc.Calculate();
        EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
        const CFigureData* data = doc.GetFigure(0)->GetData();
        EXPECT_NE(data->m_Re[10], 0.0); // every point was computed
        if (mode == 1) {
            ASSERT_EQ(host.m_ErrorDialogs.size(), 1u);
            EXPECT_FALSE(host.m_ErrorDialogs[0].interrupted);
            EXPECT_GT(doc.m_dMaxError, 0.1);
        } else {
            EXPECT_TRUE(host.m_ErrorDialogs.empty());
            EXPECT_EQ(doc.m_dMaxError, 0.0);
        }
    }
}

TEST(CalcEngineRun, TimeAxisOffComputesTheOutputInstant) {
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints[1] = 3;
    doc.m_TimeWindow[2] = 0.25;
    doc.m_bNoDecay = true;
    // The field amplitude runs from 1 to 2 MHz along S: ρ11 = cos²(π Ω t) at t = 0.25 µs.
    doc.m_Intervals[0].SetGroup(0, 0, 1, 2.0, 0.0, 0.0);
    doc.m_Intervals[0].SetVarType(0, 0, SCAN_S);
    Calculate(doc);
    const CFigureData* data = doc.GetFigure(0)->GetData();
    ASSERT_EQ(data->GetPointCount(), 3);
    for (int s = 0; s < 3; ++s) {
        const double omega = 1.0 + 0.5 * s;
        EXPECT_NEAR(data->m_Re[s], std::pow(std::cos(M_PI * omega * 0.25), 2), 1e-12) << s;
    }
}

TEST(CalcEngineRun, TimesBeyondTheLastIntervalEnd) {
    // The last interval acts for ever: times beyond 1e103 µs must not keep crossing it.
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_bNoDecay = true;
    doc.m_AxisPoints[0] = 3;
    doc.m_TimeWindow = {0.0, 4e103, 0.0};
    doc.Calculate();
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
}

TEST(CalcEngineRun, StepIsSplitAtAnIntervalStart) {
    // Time points 0, 1, 2 µs with a field of 0.25 MHz on 1-3 from 0 to 1.5 µs, then none:
    // ρ11 = cos²(π · 0.25 · 1.5) at 2 µs, reached through the split at 1.5 µs.
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_bNoDecay = true;
    doc.m_AxisPoints[0] = 3;
    doc.m_TimeWindow = {0.0, 2.0, 0.0};
    doc.m_Intervals[0].SetGroup(0, 1, 1, 0.25, 0.0, 0.0);
    doc.m_Intervals[1].m_dStart = 1.5;
    Calculate(doc);
    const CFigureData* data = doc.GetFigure(0)->GetData();
    EXPECT_NEAR(data->m_Re[1], std::pow(std::cos(M_PI * 0.25), 2), 1e-12);
    EXPECT_NEAR(data->m_Re[2], std::pow(std::cos(M_PI * 0.375), 2), 1e-12);
}

} // namespace

namespace {

TEST(CalcEngineRun, TwoScanAxesFillA3DFigure) {
    // Amplitude along S (1..2 MHz), phase-free detuning along R: point q = r·nS + s, and with
    // zero detuning on every R row the rows are equal: ρ11 = cos²(π Ω t) at t = 0.25 µs.
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_bNoDecay = true;
    doc.m_wAxes = AXIS_S | AXIS_R;
    doc.m_AxisPoints = {1, 3, 4, 1};
    doc.m_TimeWindow[2] = 0.25;
    doc.m_Intervals[0].SetGroup(0, 0, 1, 2.0, 0.0, 0.0);
    doc.m_Intervals[0].SetVarType(0, 0, SCAN_S);
    Calculate(doc);
    ASSERT_EQ(doc.GetFigureCount(), 1);
    const CFigureData* data = doc.GetFigure(0)->GetData();
    EXPECT_EQ(data->GetDimension(), 2);
    ASSERT_EQ(data->GetPointCount(), 12);
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(data->m_Re[r * 3 + s], std::pow(std::cos(M_PI * (1.0 + 0.5 * s) * 0.25), 2),
                        1e-12)
                << r << ", " << s;
}

} // namespace

namespace {

TEST(CalcEngineRun, FigureClosedWhileTheRunPolls) {
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_strOutputFunctions = "Pop(1)\nPop(3)";
    host.m_OnPoll = [&](int poll) {
        if (poll == 5)
            doc.GetFigure(0)->DestroyFigureWindow(); // the user closes figure 1000
    };
    Calculate(doc);
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    ASSERT_EQ(doc.GetFigureCount(), 1);
    const CFigureData* data = doc.GetFigure(0)->GetData();
    EXPECT_EQ(data->GetFigureNumber(), 1001);
    // Pop(3) of the default document at 0.3 µs: sin²(0.3 π) less the slow decay.
    EXPECT_NEAR(data->m_Re[25] + 0.3454913698, 1.0, 1e-6);
}

} // namespace

namespace {

TEST(CalcEngineRun, EnsembleProgressAfterAtomsWhileTheRemainderIsLarger) {
    CScriptedCalcHost host;
    host.m_nSecondsStep = 3; // every reading of the clock is 3 s later
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_AxisPoints = {11, 1, 1, 4};
    Calculate(doc);
    // Clock readings: 0 (driver), 3 (run start: next refresh at 5), 6 after atom 0 (refresh at
    // 25% done, next at 9 + 2), 12 after atom 1 (refresh at 50%, next at 15 + 2); after atoms 2
    // and 3 the remainder (25%, 0%) no longer exceeds the 25% of the first refresh.
    EXPECT_EQ(host.m_Progress, (std::vector<int>{250, 500}));
    EXPECT_EQ(doc.m_nCalcSeconds, 18);
    EXPECT_EQ(doc.GetFigure(0)->GetData()->GetAverages(), 4);
}

} // namespace

namespace {

TEST(CalcEngineRun, SuspendedRunResumesAfterSaveAndReopen) {
    // No widths: the reopened document may draw random numbers of its own while it loads.
    auto make = [](CQRTDoc& doc) {
        MakeScanDocument(doc, 2, 3, 15);
        doc.m_Atom.m_Transitions[0].m_Initial[1] = 0.0;
        doc.m_Atom.m_Transitions[1].m_Initial[1] = 0.0;
        doc.m_Atom.UpdateDependentTransitions();
    };
    CScriptedCalcHost refHost;
    CQRTDoc ref(&refHost);
    make(ref);
    Calculate(ref);

    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    make(doc);
    host.At(60, Pump::escape);
    Calculate(doc);
    ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
    const std::vector<std::uint8_t> bytes = doc.SaveToBytes();

    CScriptedCalcHost host2;
    CQRTDoc reopened(&host2);
    ASSERT_TRUE(reopened.OpenFromBytes(bytes, "suspended.zkn"));
    ASSERT_EQ(reopened.GetCalcState(), CALC_INTERRUPTED);
    reopened.Calculate();
    ASSERT_EQ(reopened.GetCalcState(), CALC_COMPLETE);
    ExpectSameResults(Collect(reopened), Collect(ref), 1e-12);
}

} // namespace

namespace {

TEST(CalcEngineRun, CountersOutsideTheLoopsStartAFreshRun) {
    CScriptedCalcHost refHost;
    CQRTDoc ref(&refHost);
    MakeScanDocument(ref, 1, 2, 15);
    CRandom::Shared().Seed(5);
    Calculate(ref);

    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    MakeScanDocument(doc, 1, 3, 15);
    host.At(40, Pump::escape); // suspended at S point 2
    Calculate(doc);
    ASSERT_EQ(doc.GetResumeCounter(1), 2);
    doc.m_AxisPoints[1] = 2; // the suspended point no longer exists
    CRandom::Shared().Seed(5);
    doc.Calculate();
    ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    ExpectSameResults(Collect(doc), Collect(ref), 1e-12);
}

} // namespace

namespace {

TEST(CalcEngineRun, ElementFigureFromAFileIsFilledWhenNoFunctionReadsItsElement) {
    // The reference: Pop(3) as an output function.
    CScriptedCalcHost refHost;
    CQRTDoc ref(&refHost);
    ASSERT_TRUE(ref.OnNewDocument());
    ref.m_strOutputFunctions = "Pop(3)";
    Calculate(ref);

    // A figure of element 3 (level 3, population) as a file can hold it, beside a program that
    // reads only Pop(1).
    CScriptedCalcHost host;
    CQRTDoc doc(&host);
    ASSERT_TRUE(doc.OnNewDocument());
    auto* element = new CFigure2D;
    element->GetData()->SetFigureNumber(3);
    element->CreateFigureWindow();
    doc.m_Figures.Append(element);
    doc.m_strOutputFunctions = "Pop(1)";
    Calculate(doc);
    ASSERT_EQ(doc.GetFigureCount(), 2);
    const CFigureData* data = doc.GetFigure(0)->GetData();
    ASSERT_EQ(data->GetFigureNumber(), 3);
    const CFigureData* expected = ref.GetFigure(0)->GetData();
    ASSERT_EQ(data->GetPointCount(), expected->GetPointCount());
    for (int k = 0; k < data->GetPointCount(); ++k)
        EXPECT_EQ(data->m_Re[k], expected->m_Re[k]) << k;
    EXPECT_GT(data->m_Re[50], 0.9);
}

} // namespace
