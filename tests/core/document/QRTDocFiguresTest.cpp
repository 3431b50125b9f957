/*
 * Follows the figures through the document rather than through the list alone: compiling the
 * output functions, creating figures from the axis settings, resuming, saving, reopening and
 * deleting. Prepare repeats the steps of a run, and the tests then read points, steps and labels
 * back from the figure data. Times are set in microseconds and appear on the axis in the chosen
 * time unit.
 */
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"

#include <gtest/gtest.h>

namespace {

struct NewDocument : testing::Test {
    CQRTDoc doc;
    void SetUp() override { doc.OnNewDocument(); }

    // What the engine does before a run: compile, then one figure per function.
    bool Prepare() {
        // Must come first: CreateFigures makes one figure per compiled function, so a stale
        // program would give the wrong number.
        doc.CompileOutputFunctions();
        const int nt = doc.GetAxisPoints(0), ns = doc.GetAxisPoints(1);
        const bool time = doc.GetAxes() & AXIS_TIME, s = doc.GetAxes() & AXIS_S;
        // An axis that is off counts as one point, so a time axis alone gives 101 * 1. The R axis
        // is not handled here; the test using it calls CreateFigures itself.
        const int total = (time ? nt : 1) * (s ? ns : 1);
        return doc.CreateFigures(true, total, time ? nt : ns);
    }
    // Index 0 is the title, 1 the label of the first axis and 2 that of the second.
    std::string Label(int figure, int i) {
        std::string s;
        doc.GetFigure(figure)->GetData()->GetLabel(i, s);
        return s;
    }
};

}  // namespace

TEST_F(NewDocument, EmptyProgramGivesOneTimeFigure) {
    ASSERT_TRUE(Prepare());
    // Compiling an empty program writes the default function back into the document's own text.
    EXPECT_EQ(doc.m_strOutputFunctions, "\n/* Default output function: */\nPop(1)");
    ASSERT_EQ(doc.GetFigureCount(), 1);
    CFigure* f = doc.GetFigure(0);
    EXPECT_NE(dynamic_cast<CFigure2D*>(f), nullptr);
    EXPECT_EQ(f->GetFigureNumber(), 1000);
    // 101 points enclose 100 steps, so the step below is 1.2 / 100 = 0.012.
    EXPECT_EQ(f->GetData()->GetPointCount(), 101);
    // Window 0..1.2 µs over 101 points.
    EXPECT_DOUBLE_EQ(f->GetData()->GetParam(AXP_STEP | AXP_ARG1), 0.012);
    EXPECT_EQ(Label(0, 1), "Time, \xB5s");
    EXPECT_EQ(Label(0, 0), " Pop(1)");
    EXPECT_EQ(doc.GetOutputFunctionFigure(0), f);
    EXPECT_TRUE(f->HasWindow());
}

TEST_F(NewDocument, TimeAxisInNanoseconds) {
    doc.SetTimeUnit(TIME_UNIT_NS);
    doc.SetTimeWindow(0, 0);
    // The window is set in microseconds: 0.05 is 50 ns, and 51 points make 50 steps of 1 ns. The
    // division may round, hence the tolerance below.
    doc.SetTimeWindow(1, 0.05);
    doc.SetAxisPoints(0, 51);
    ASSERT_TRUE(Prepare());
    CFigureData* d = doc.GetFigure(0)->GetData();
    EXPECT_EQ(d->GetParam(AXP_START | AXP_ARG1), 0);
    EXPECT_NEAR(d->GetParam(AXP_STEP | AXP_ARG1), 1.0, 1e-12);
    EXPECT_EQ(Label(0, 1), "Time, ns");
}

TEST_F(NewDocument, SAxisAutomaticAndFixed) {
    doc.SetAxes(AXIS_S);
    ASSERT_TRUE(Prepare());
    CFigureData* d = doc.GetFigure(0)->GetData();
    // With automatic limits the axis simply counts scan points from 0 in steps of 1 and takes a
    // default label.
    EXPECT_EQ(d->GetParam(AXP_START | AXP_ARG1), 0);
    EXPECT_EQ(d->GetParam(AXP_STEP | AXP_ARG1), 1);
    EXPECT_EQ(Label(0, 1), "S-Axis");

    // Limits and labels use 2 for the S axis, whereas point counts use 1 for S and 2 for R.
    doc.AutoAxisLimits(2, false);
    double lo = -200, hi = 200;
    doc.AxisLimits(2, lo, hi);
    ASSERT_TRUE(Prepare());
    // Fetched again because Prepare is free to replace the figure. The step is (200 + 200) / 100 =
    // 4 for 101 points.
    d = doc.GetFigure(0)->GetData();
    EXPECT_EQ(d->GetParam(AXP_START | AXP_ARG1), -200);
    EXPECT_EQ(d->GetParam(AXP_STEP | AXP_ARG1), 4);
    EXPECT_EQ(Label(0, 1), "");  // fixed limits and no label: no label

    std::string named = "Detuning [MHz]";
    doc.AxisLabel(2, named);
    // Carries the new label to the existing figure without preparing another run.
    doc.UpdateFigureAxes();
    EXPECT_EQ(Label(0, 1), "Detuning [MHz]");
}

TEST_F(NewDocument, TwoAxesMakeSurfaces) {
    doc.m_strOutputFunctions = "Pop(1)\nPop(2)";
    ASSERT_TRUE(Prepare());
    ASSERT_EQ(doc.GetFigureCount(), 2);
    doc.SetAxes(AXIS_TIME | AXIS_R);
    doc.SetAxisPoints(2, 11);
    doc.CompileOutputFunctions();
    // The second argument is the full grid, 101 times by 11 R values; the third is the number of
    // points along time, the first axis.
    ASSERT_TRUE(doc.CreateFigures(true, 101 * 11, 101));
    ASSERT_EQ(doc.GetFigureCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* f3 = dynamic_cast<CFigure3D*>(doc.GetFigure(i));
        ASSERT_NE(f3, nullptr);
        EXPECT_EQ(f3->GetData()->GetParam(AXP_COUNT | AXP_ARG1), 101);
        EXPECT_EQ(Label(i, 2), "R-Axis");
    }
}

TEST_F(NewDocument, ResumedRunKeepsTheAccumulatedValues) {
    ASSERT_TRUE(Prepare());
    doc.GetFigure(0)->GetData()->m_Re[5] = 0.5;
    // The calculation state decides whether CreateFigures resumes: after an interruption the
    // marked value stays, after a completed run it is cleared.
    doc.SetCalcStateValue(CALC_INTERRUPTED);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(doc.GetFigure(0)->GetData()->m_Re[5], 0.5);
    doc.SetCalcStateValue(CALC_COMPLETE);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(doc.GetFigure(0)->GetData()->m_Re[5], 0.0);
}

TEST_F(NewDocument, FiguresAreStoredAndComeBackWithWindows) {
    doc.m_strOutputFunctions = "Pop(1)\nCoh(1,2)";
    ASSERT_TRUE(Prepare());
    doc.GetFigure(1)->GetData()->m_Im[3] = -0.25;
    doc.AddAveragingCount(1);
    std::vector<std::uint8_t> bytes = doc.SaveToBytes();

    CQRTDoc loaded;
    // Opening also creates the windows and shows them, yet must leave the document unmodified.
    ASSERT_TRUE(loaded.OpenFromBytes(bytes, "x.zkn"));
    ASSERT_EQ(loaded.GetFigureCount(), 2);
    EXPECT_TRUE(loaded.GetFigure(0)->HasWindow());
    EXPECT_TRUE(loaded.GetFigure(0)->IsVisible());
    EXPECT_EQ(loaded.GetFigure(1)->GetFigureNumber(), 1001);
    EXPECT_EQ(loaded.GetFigure(1)->GetData()->m_Im[3], -0.25);
    EXPECT_EQ(loaded.GetFigure(1)->GetData()->GetAverages(), 1);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.SaveToBytes(), bytes);
}

TEST_F(NewDocument, ClearingAndDeletingFigures) {
    doc.m_strOutputFunctions = "Pop(1)\nPop(2)";
    ASSERT_TRUE(Prepare());
    // Cleared so that the flag seen below can come only from the deletion.
    doc.SetModifiedFlag(false);
    doc.GetFigure(0)->DestroyFigureWindow();  // the user's Delete
    EXPECT_EQ(doc.GetFigureCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    // Drops the compiled functions along with the figures; they hold pointers to figures that are
    // gone by then.
    doc.DeleteContents();
    EXPECT_FALSE(doc.HasFigures());
    EXPECT_EQ(doc.GetOutputFunctionCount(), 0);
}

TEST_F(NewDocument, ShowAndHide) {
    ASSERT_TRUE(Prepare());
    // Figures made for a run start hidden, unlike those of an opened document.
    EXPECT_FALSE(doc.GetFigure(0)->IsVisible());
    doc.ShowFigures(1, true);
    EXPECT_TRUE(doc.GetFigure(0)->IsVisible());
    EXPECT_FALSE(doc.IsAny3DFigureVisible());
    doc.ShowFigures(4, false);
    EXPECT_FALSE(doc.GetFigure(0)->IsVisible());
}

TEST_F(NewDocument, EvaluateOutsideTheProgramGivesZero) {
    doc.CompileOutputFunctions();
    ElementContext ctx{};
    ctx[0] = CComplex(0.75, 0);
    CComplex r;
    double re = 0, im = 0;
    doc.EvaluateOutputFunction(r, 0, ctx, re, im);
    EXPECT_EQ(r.m_Re, 0.75);
    // r still holds 0.75 from the call before, so the zero shows that an index past the program
    // overwrites it.
    doc.EvaluateOutputFunction(r, 1, ctx, re, im);
    EXPECT_EQ(r.m_Re, 0.0);
    EXPECT_EQ(doc.GetOutputFunctionFigure(3), nullptr);
    doc.ClearOutputFunctions();
    EXPECT_EQ(doc.GetOutputFunctionCount(), 0);
}
