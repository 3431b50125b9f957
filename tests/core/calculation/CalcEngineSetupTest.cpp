#include "core/calculation/CalcEngine.h"

#include "core/document/CalcHost.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"

#include <gtest/gtest.h>

namespace {

class CalcEngineSetupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // Interval i with group g on transition t.
    void SetGroup(int i, int g, int t, double amplitude, double phase = 0.0,
                  double detuning = 0.0) {
        doc.m_Intervals[i].SetGroup(g, 1, t, amplitude, phase, detuning);
    }

    CNullCalcHost host;
    CQRTDoc doc{&host};
};

TEST_F(CalcEngineSetupTest, NewDocumentLoopSizesAndWindow) {
    CCalcEngine engine(&doc);
    EXPECT_EQ(engine.m_nLevels, 3);
    EXPECT_EQ(engine.m_nTransitions, 3);
    EXPECT_EQ(engine.m_nIntervals, 3);
    EXPECT_EQ(engine.m_nAtoms, 1);
    EXPECT_EQ(engine.m_nTimePoints, 101);
    EXPECT_EQ(engine.m_nSPoints, 1);
    EXPECT_EQ(engine.m_nRPoints, 1);
    EXPECT_EQ(engine.m_dStart, 0.0);
    EXPECT_EQ(engine.m_dEnd, 1.2);
    EXPECT_EQ(engine.m_wDefined, 0x3); // 1-2 and 1-3 defined, 2-3 derived
    // Decay times of 1 s stay in their display unit until a scan point converts them.
    EXPECT_EQ(engine.m_UpTimeInitial[0], 1.0);
    const double zero = 0.0;
    engine.UpdateTransitionTimes(&zero, &zero);
    EXPECT_EQ(engine.m_UpTime[0], 1e6);
    EXPECT_EQ(engine.m_DownTime[2], 1e6);
    EXPECT_EQ(engine.m_CohTime[1], 1e6);
}

TEST_F(CalcEngineSetupTest, TimeAxisOffUsesTheOutputInstant) {
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints[1] = 11;
    doc.m_TimeWindow[2] = 0.7;
    CCalcEngine engine(&doc);
    EXPECT_EQ(engine.m_nTimePoints, 1);
    EXPECT_EQ(engine.m_nSPoints, 11);
    EXPECT_EQ(engine.m_dStart, 0.7);
    EXPECT_EQ(engine.m_dEnd, 0.7);
}

TEST_F(CalcEngineSetupTest, AtMostTwoAxesAreSwept) {
    doc.m_wAxes = AXIS_TIME | AXIS_S | AXIS_R;
    doc.m_AxisPoints = {5, 7, 9, 3};
    CCalcEngine engine(&doc);
    EXPECT_EQ(engine.m_nTimePoints, 5);
    EXPECT_EQ(engine.m_nSPoints, 7);
    EXPECT_EQ(engine.m_nRPoints, 1);
    EXPECT_EQ(engine.m_nAtoms, 3);
    EXPECT_EQ(engine.TotalPoints(), 3 * 5 * 7);
}

TEST_F(CalcEngineSetupTest, DependencyFlags) {
    struct Case {
        int param;    // transition parameter scanned on transition 0 (1-2, defined)
        int kind;     // SCAN_S or SCAN_R
        bool noDecay; // the document's no-decay switch
        int levelsS, levelsR, timesS, timesR;
    };
    const Case cases[] = {
        {0, SCAN_S, false, 1, 0, 0, 0}, {0, SCAN_R, false, 0, 1, 0, 0},
        {1, SCAN_S, false, 1, 0, 0, 0}, {3, SCAN_S, false, 0, 0, 1, 0},
        {4, SCAN_R, false, 0, 0, 0, 1}, {2, SCAN_S, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.param << " kind " << c.kind);
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_wAxes = AXIS_S | AXIS_R;
        doc.m_AxisPoints = {1, 3, 3, 1};
        doc.m_bNoDecay = c.noDecay;
        doc.m_Atom.m_Transitions[0].m_wScanFlags = static_cast<std::uint16_t>(c.kind << (2 * c.param));
        CCalcEngine engine(&doc);
        EXPECT_EQ(engine.m_bLevelsDependOnS, c.levelsS);
        EXPECT_EQ(engine.m_bLevelsDependOnR, c.levelsR);
        EXPECT_EQ(engine.m_bTimesDependOnS, c.timesS);
        EXPECT_EQ(engine.m_bTimesDependOnR, c.timesR);
    }
}

TEST_F(CalcEngineSetupTest, ScannedDecayTimeInterpolatesInItsUnit) {
    CTransition& tr = doc.m_Atom.m_Transitions[1];
    tr.m_wScanFlags = SCAN_S << 8;       // coherence decay time along S
    tr.m_dwUnits = (tr.m_dwUnits & ~0xF0000u) | (TIME_UNIT_NS << 16);
    tr.m_Initial[4] = 10.0;              // ns
    tr.m_Final[4] = 30.0;
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints[1] = 3;
    CCalcEngine engine(&doc);
    const double s = 0.5, r = 0.0;
    engine.UpdateTransitionTimes(&s, &r);
    EXPECT_DOUBLE_EQ(engine.m_CohTime[1], 0.02); // 20 ns in µs
}

TEST_F(CalcEngineSetupTest, IntervalBoundaries) {
    CCalcEngine engine(&doc);
    EXPECT_EQ(engine.IntervalEnd(-1), 0.0);
    EXPECT_EQ(engine.IntervalEnd(0), 1.0);
    EXPECT_EQ(engine.IntervalEnd(1), 5.0);
    EXPECT_EQ(engine.IntervalEnd(2), 1e103);
    EXPECT_EQ(engine.IntervalAt(-3.0), 0);
    EXPECT_EQ(engine.IntervalAt(1.0), 0); // a boundary belongs to the interval it ends
    EXPECT_EQ(engine.IntervalAt(1.5), 1);
    EXPECT_EQ(engine.IntervalAt(1e200), 2);
    doc.m_Intervals.clear();
    CCalcEngine empty(&doc);
    EXPECT_EQ(empty.IntervalAt(0.5), -1);
}

TEST_F(CalcEngineSetupTest, FieldWithFillerOnTheLargestGap) {
    // New document: one field on 1-3 (index 1) in interval 0. Levels 0, 1000 1/cm, 600 nm:
    // the gap 2-3 (~4.7e8 MHz) is larger than 1-2 (~3e7 MHz), so the filler takes 2-3.
    CCalcEngine engine(&doc);
    const double zero = 0.0;
    engine.UpdateLevelValues(&zero, &zero);
    int i = 0;
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldA.m_nTransition, 1);
    EXPECT_EQ(engine.m_FieldA.m_dAmplitude, 1.0);
    EXPECT_EQ(engine.m_FieldB.m_nTransition, 2);
    EXPECT_EQ(engine.m_FieldB.m_dAmplitude, 0.0);
    // Levels made distinct: A (0, 2); B starts as (1, 2), its first level 1 is not A's.
    EXPECT_EQ(engine.m_FieldA.m_nLevel1, 0);
    EXPECT_EQ(engine.m_FieldA.m_nLevel2, 2);
    EXPECT_EQ(engine.m_FieldB.m_nLevel1, 1);
    EXPECT_EQ(engine.m_FieldB.m_nLevel2, 2);

    // Interval 1 has no field: two fillers, the largest gap (1-3) into B, then 2-3 into A.
    i = 1;
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldB.m_nTransition, 1);
    EXPECT_EQ(engine.m_FieldA.m_nTransition, 2);
    // A (1, 2): its first level 1 is not one of B's (0, 2); B's first level 0 is not A's.
    EXPECT_EQ(engine.m_FieldA.m_nLevel1, 1);
    EXPECT_EQ(engine.m_FieldB.m_nLevel1, 0);
}

TEST_F(CalcEngineSetupTest, FrameLevelsAreMadeDistinct) {
    // Fields on 1-2 and 1-3 share level 1 (0-based 0): A's levels are exchanged to (1, 0);
    // then B's first level 0 is one of A's, so B's are exchanged too: (2, 0).
    SetGroup(0, 0, 0, 2.0);
    SetGroup(0, 1, 1, 3.0);
    CCalcEngine engine(&doc);
    int i = 0;
    const double zero = 0.0;
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldA.m_nTransition, 0);
    EXPECT_EQ(engine.m_FieldB.m_nTransition, 1);
    EXPECT_EQ(engine.m_FieldA.m_nLevel1, 1);
    EXPECT_EQ(engine.m_FieldA.m_nLevel2, 0);
    EXPECT_EQ(engine.m_FieldB.m_nLevel1, 2);
    EXPECT_EQ(engine.m_FieldB.m_nLevel2, 0);
}

TEST_F(CalcEngineSetupTest, GroupRules) {
    CCalcEngine engine(&doc);
    const double zero = 0.0;
    engine.UpdateLevelValues(&zero, &zero);
    int i = 0;
    // Two groups on the same transition: only group 0 acts (plus one filler).
    SetGroup(0, 1, 1, 5.0);
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldA.m_nTransition, 1);
    EXPECT_EQ(engine.m_FieldA.m_dAmplitude, 1.0);
    EXPECT_EQ(engine.m_FieldB.m_dAmplitude, 0.0);
    // Group 0 of zero amplitude, group 1 on 2-3: the field of group 1 becomes A.
    SetGroup(0, 0, 1, 0.0);
    SetGroup(0, 1, 2, 4.0, 0.25, 0.0);
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldA.m_nTransition, 2);
    EXPECT_EQ(engine.m_FieldA.m_dAmplitude, 4.0);
    EXPECT_EQ(engine.m_FieldA.m_dPhase, 0.25);
    EXPECT_EQ(engine.m_FieldB.m_nTransition, 1); // filler
    // A transition outside the atom gives no field.
    SetGroup(0, 1, 5, 4.0);
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_EQ(engine.m_FieldA.m_dAmplitude, 0.0);
    EXPECT_EQ(engine.m_FieldB.m_dAmplitude, 0.0);
    // Outside the interval list: no field at all.
    i = 7;
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_FALSE(engine.m_FieldA.IsActive());
    EXPECT_FALSE(engine.m_FieldB.IsActive());
}

TEST_F(CalcEngineSetupTest, ScannedAmplitudeAndDetuningUnit) {
    CInterval& iv = doc.m_Intervals[0];
    iv.SetGroup(0, 1, 1, 1.0, 0.0, 2.0);
    iv.SetGroup(0, 0, 1, 3.0, 0.0, 2.0);
    iv.SetVarType(0, 0, SCAN_S);
    iv.m_dwUnits = (iv.m_dwUnits & ~0xF00u) | (ENERGY_UNIT_GHZ << 8);
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints[1] = 5;
    CCalcEngine engine(&doc);
    const double s = 0.25, r = 0.0;
    int i = 0;
    engine.SetupIntervalFields(&i, &s, &r);
    EXPECT_DOUBLE_EQ(engine.m_FieldA.m_dAmplitude, 1.5);
    // 2 GHz as a width around the transition energy is 2000 MHz (up to rounding).
    EXPECT_NEAR(engine.m_FieldA.m_dDetuning, 2000.0, 1e-6);
}

TEST_F(CalcEngineSetupTest, TwoLevelAtomFillerGoesIntoA) {
    doc.m_Atom.SetLevelCount(2);
    doc.m_Intervals[0].SetGroup(0, 1, 0, 0.0, 0.0, 0.0);
    CCalcEngine engine(&doc);
    EXPECT_EQ(engine.m_nTransitions, 1);
    int i = 0;
    const double zero = 0.0;
    engine.SetupIntervalFields(&i, &zero, &zero);
    EXPECT_TRUE(engine.m_FieldA.IsActive());
    EXPECT_EQ(engine.m_FieldA.m_dAmplitude, 0.0);
    EXPECT_FALSE(engine.m_FieldB.IsActive());
}

TEST(CalcEngineTables, ToleranceAndCheckMode) {
    const double tolerances[] = {0.1, 0.01, 0.001, 1e-6, 1e-9, 1e-12};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ErrorTolerance(i), tolerances[i]);
    EXPECT_EQ(ErrorTolerance(-1), 1e-6);
    EXPECT_EQ(ErrorTolerance(6), 1e-6);
    EXPECT_EQ(ErrorCheckMode(0), 0);
    EXPECT_EQ(ErrorCheckMode(1), 1);
    EXPECT_EQ(ErrorCheckMode(2), 2);
    EXPECT_EQ(ErrorCheckMode(3), 0);
    EXPECT_EQ(ErrorCheckMode(-1), 0);
}

} // namespace
