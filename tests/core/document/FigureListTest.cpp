/*
 * Tests the list that holds the result figures of a run and matches them to the functions of an
 * output program. CreateFigures pairs function i with figure number 1000 + i, reuses a figure of
 * the right kind that has a window, makes missing ones and destroys the surplus; one axis calls
 * for 2D figures, two for 3D. Figures without a window count as dead, except just after loading,
 * when CreateLoadedFigures has to give them one first. The remaining tests cover visibility,
 * removal, storage, window failures and the compiling and evaluating of output functions.
 */
#include "core/base/Archive.h"
#include "core/document/FigureList.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"

#include <gtest/gtest.h>

namespace {

// Each label goes straight into a function object rather than through CompileOutputFunctions,
// since the list needs only titles and the link back to the figure.
OutputProgram Program(std::vector<std::string> labels) {
    OutputProgram p;
    for (auto& l : labels)
        p.push_back(std::make_unique<COutputFunction>(nullptr, l));
    return p;
}

// An axis is given as start, step and label, here 0, 1 and the title text.
CFigureAxes TimeAxis() {
    CFigureAxes a;
    a.hasFirst = true;
    a.first = {0.0, 1.0, "Time, ns"};
    return a;
}

CFigureAxes TwoAxes() {
    CFigureAxes a = TimeAxis();
    a.hasSecond = true;
    a.second = {-200.0, 4.0, "S-Axis"};
    return a;
}

// Keeps list order and reports a null entry as -1, so one comparison checks numbers, order and
// gaps together.
std::vector<int> Numbers(const CFigureList& list) {
    std::vector<int> n;
    for (CFigure* f : list.GetFigureArray())
        n.push_back(f ? f->GetFigureNumber() : -1);
    return n;
}

// A figure with a (headless) window and a number, as a run or a loaded file leaves them.
template <class T>
CFigure* Live(int number) {
    // The number is set before the window exists. The caller gets a bare pointer and hands it to
    // the list with Append.
    auto* f = new T;
    f->GetData()->SetFigureNumber(number);
    f->CreateFigureWindow();
    return f;
}

// Counts the list's change notifications. Creating figures may notify too, so tests reset the
// counter right before the step they measure.
struct ListFixture : testing::Test {
    CFigureList list;
    int modified = 0;
    void SetUp() override {
        list.m_onModified = [this] { ++modified; };
    }
};

}  // namespace

TEST_F(ListFixture, OneFigurePerFunction) {
    OutputProgram p = Program({"Pop(1)", " Pop(2) ", "Coh(1,2)"});
    // After the create flag come the total number of points, the points along the first axis,
    // whether there are two axes, the axes themselves, whether a run is resumed, and the program.
    ASSERT_EQ(list.CreateFigures(true, 101, 101, false, TimeAxis(), false, p), FigureSetResult::ok);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1000, 1001, 1002}));
    for (int i = 0; i < 3; ++i) {
        CFigure* f = list.GetFigure(i);
        EXPECT_TRUE(f->HasWindow());
        EXPECT_NE(dynamic_cast<CFigure2D*>(f), nullptr);
        // The link runs both ways: the function also points to the figure that shows its values.
        EXPECT_EQ(p[static_cast<size_t>(i)]->m_pFigure, f);
        EXPECT_EQ(f->GetData()->GetPointCount(), 101);
    }
    std::string label;
    list.GetFigure(1)->GetData()->GetLabel(0, label);
    // The title is trimmed at both ends and then gets one leading space, so " Pop(2) " becomes "
    // Pop(2)".
    EXPECT_EQ(label, " Pop(2)");
    list.GetFigure(0)->GetData()->GetLabel(1, label);
    EXPECT_EQ(label, "Time, ns");
    EXPECT_EQ(list.GetFigure(0)->GetData()->GetStyleWord(0), 0x16611992u);
}

TEST_F(ListFixture, ReusesExistingFiguresAndDestroysSurplus) {
    OutputProgram two = Program({"a", "b"});
    list.CreateFigures(true, 5, 5, false, TimeAxis(), false, two);
    // The pointers are kept to prove reuse: equal numbers alone would also pass if the figures had
    // been destroyed and rebuilt.
    CFigure* first = list.GetFigure(0);
    CFigure* second = list.GetFigure(1);
    OutputProgram three = Program({"a", "b", "c"});
    list.CreateFigures(true, 5, 5, false, TimeAxis(), false, three);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1000, 1001, 1002}));
    EXPECT_EQ(list.GetFigure(0), first);
    EXPECT_EQ(list.GetFigure(1), second);

    OutputProgram one = Program({"a"});
    modified = 0;
    list.CreateFigures(true, 5, 5, false, TimeAxis(), false, one);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1000}));
    EXPECT_EQ(list.GetFigure(0), first);
    // Figures 1001 and 1002 are destroyed, with one notification each.
    EXPECT_EQ(modified, 2);  // two figures and their results are gone
}

TEST_F(ListFixture, SwitchingToTwoAxesMakesSurfaces) {
    OutputProgram p = Program({"a", "b"});
    list.CreateFigures(true, 5, 5, false, TimeAxis(), false, p);
    // A total of 12 points with 3 along the first axis leaves 4 along the second. The 2D figures
    // are of the wrong kind now, so 3D ones replace them and the count stays 2.
    list.CreateFigures(true, 12, 3, true, TwoAxes(), false, p);
    ASSERT_EQ(list.GetCount(), 2);
    for (CFigure* f : list.GetFigureArray()) {
        auto* f3 = dynamic_cast<CFigure3D*>(f);
        ASSERT_NE(f3, nullptr);
        EXPECT_EQ(f3->GetData()->GetPointCount(), 12);
        EXPECT_EQ(f3->GetData()->GetParam(AXP_COUNT | AXP_ARG1), 3);
        EXPECT_EQ(f3->GetData()->GetParam(AXP_START | AXP_ARG2), -200);
        std::string label;
        f3->GetData()->GetLabel(2, label);
        EXPECT_EQ(label, "S-Axis");
    }
}

TEST_F(ListFixture, ResumedRunKeepsTheValues) {
    OutputProgram p = Program({"a"});
    list.CreateFigures(true, 3, 3, false, TimeAxis(), false, p);
    CFigure* f = list.GetFigure(0);
    f->GetData()->m_Re = {1, 2, 3};
    f->AddAveragingCount(4);
    // The resume flag keeps both values and averages. The pointer f stays valid through these
    // calls only because figure 1000 is reused each time.
    list.CreateFigures(true, 3, 3, false, TimeAxis(), true, p);
    EXPECT_EQ(f->GetData()->m_Re, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(f->GetData()->GetAverages(), 4);
    // Without the flag the same figure starts again from zeros, and its averaging count falls back
    // to 0.
    list.CreateFigures(true, 3, 3, false, TimeAxis(), false, p);
    EXPECT_EQ(f->GetData()->m_Re, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(f->GetData()->GetAverages(), 0);
}

TEST_F(ListFixture, KeptFiguresKeepTheirDataAndTakeNewAxes) {
    OutputProgram p = Program({"a"});
    list.CreateFigures(true, 3, 3, false, TimeAxis(), false, p);
    // A style changed after creation has to survive the next run, while start, step and label
    // follow the new axis.
    list.GetFigure(0)->GetData()->SetStyleWord(1, 0x2);
    CFigureAxes s;
    s.hasFirst = true;
    s.first = {-200, 4, "S-Axis"};
    list.CreateFigures(true, 3, 3, false, s, false, p);
    EXPECT_EQ(list.GetFigure(0)->GetData()->GetStyleWord(1), 0x2u);
    EXPECT_EQ(list.GetFigure(0)->GetData()->GetParam(AXP_START), -200);
}

// A closed middle figure, element figures and duplicates from a file: every function still
// ends up with exactly one figure of its own number.
TEST_F(ListFixture, MissingNumbersAreCreatedAndDuplicatesGo) {
    list.Append(Live<CFigure2D>(1001));
    list.Append(Live<CFigure2D>(3));       // element figure: stays for the engine
    list.Append(Live<CFigure2D>(1001));    // duplicate
    list.Append(Live<CFigure3D>(1000));    // wrong kind
    list.Append(Live<CFigure2D>(1007));    // beyond the functions
    list.Append(new CFigure2D);            // no window
    list.Append(nullptr);
    OutputProgram p = Program({"a", "b", "c"});
    ASSERT_EQ(list.CreateFigures(true, 4, 4, false, TimeAxis(), false, p), FigureSetResult::ok);
    // The survivors keep their order, 1001 then 3, and the figures made for 1000 and 1002 are
    // appended. The second 1001, the 3D figure 1000, the 1007, the windowless figure and the null
    // entry are gone.
    EXPECT_EQ(Numbers(list), (std::vector<int>{1001, 3, 1000, 1002}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(p[static_cast<size_t>(i)]->m_pFigure, nullptr);
        EXPECT_EQ(p[static_cast<size_t>(i)]->m_pFigure->GetFigureNumber(), 1000 + i);
    }
    // Filled in advance so that the empty result shows GetLabel really wrote to it.
    std::string label = "unchanged";
    list.GetFigure(1)->GetData()->GetLabel(0, label);
    EXPECT_EQ(label, "");  // element figures keep their (empty) title
    // An element figure is still sized for the run, although no function belongs to it.
    EXPECT_EQ(list.GetFigure(1)->GetData()->GetPointCount(), 4);
}

TEST_F(ListFixture, WithoutCreateOnlyExistingFiguresArePrepared) {
    list.Append(Live<CFigure2D>(1000));
    OutputProgram p = Program({"a", "b"});
    list.CreateFigures(false, 4, 4, false, TimeAxis(), false, p);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1000}));
    // No figure is made for the second function, so its pointer has to stay null.
    EXPECT_EQ(p[1]->m_pFigure, nullptr);
}

TEST_F(ListFixture, ClearingDestroysEverything) {
    OutputProgram p = Program({"a", "b"});
    list.CreateFigures(true, 4, 4, false, TimeAxis(), false, p);
    list.Append(new CFigure2D);
    list.Append(nullptr);
    // Zero points is what clears the list: the same call with 4 points keeps usable figures, as
    // the test above shows. Windowless and null entries go as well.
    EXPECT_EQ(list.CreateFigures(false, 0, 0, false, TimeAxis(), false, p), FigureSetResult::ok);
    EXPECT_FALSE(list.HasFigures());
}

namespace {

// Hands out as many windows as allowed and then returns null, which stands for a window that could
// not be created.
struct FailingFactory : IFigureWindowFactory {
    int allowed = 1;
    std::unique_ptr<IFigureWindow> CreateFigureWindow(CFigure&) override;
};

// Keeps just the visible state and two counters; the other calls do nothing, so no real window
// system is needed.
struct NullWindow : IFigureWindow {
    bool visible = false;
    int redrawsNow = 0, refreshes = 0;
    void Show(bool s) override { visible = s; }
    bool IsVisible() const override { return visible; }
    void Redraw(bool now) override { redrawsNow += now; }
    void UpdateControls() override {}
    void SetTitle(const std::string&) override {}
    void EnableToolTips(bool) override {}
    void SetDefaultPlacement() override { visible = true; }
    void SetDataListSuspended(bool) override {}
    void RefreshDataList(bool) override { ++refreshes; }
    void SetDataListArgumentTitle(const std::string&) override {}
};

// Defined after NullWindow because make_unique needs the complete type. With allowed at 1 the
// first call passes the test and leaves 0, and the second returns null.
std::unique_ptr<IFigureWindow> FailingFactory::CreateFigureWindow(CFigure&) {
    if (allowed-- <= 0)
        return nullptr;
    return std::make_unique<NullWindow>();
}

}  // namespace

TEST_F(ListFixture, WindowFailureStopsWithTheFiguresMadeSoFar) {
    FailingFactory factory;
    // The factory is global and this one lives on the stack, so the old one must be put back
    // before the test ends. The checks in between are EXPECT, since a failing ASSERT would return
    // before that.
    IFigureWindowFactory* old = SetFigureWindowFactory(&factory);
    OutputProgram p = Program({"a", "b", "c"});
    EXPECT_EQ(list.CreateFigures(true, 4, 4, false, TimeAxis(), false, p),
              FigureSetResult::windowFailed);
    // The figure whose window failed is not left in the list; the one made before it stays.
    EXPECT_EQ(Numbers(list), (std::vector<int>{1000}));
    SetFigureWindowFactory(old);
}

TEST_F(ListFixture, ShowHideToggle) {
    list.Append(Live<CFigure2D>(1000));
    list.Append(Live<CFigure3D>(1001));
    list.Append(new CFigure2D);  // no window: untouched
    list.GetFigure(0)->Show(true);
    // Mode 4 flips visibility: figure 0, shown on the line above, goes hidden, and figure 1, not
    // shown so far, appears.
    list.ShowFigures(4, false);
    EXPECT_FALSE(list.GetFigure(0)->IsVisible());
    EXPECT_TRUE(list.GetFigure(1)->IsVisible());
    EXPECT_TRUE(list.IsAny3DFigureVisible());
    // Mode 2 hides, which also leaves no visible 3D figure.
    list.ShowFigures(2, true);
    EXPECT_FALSE(list.GetFigure(1)->IsVisible());
    EXPECT_FALSE(list.IsAny3DFigureVisible());
    list.ShowFigures(3, true);  // any other mode shows
    EXPECT_TRUE(list.GetFigure(0)->IsVisible());
    EXPECT_TRUE(list.GetFigure(1)->IsVisible());
    EXPECT_FALSE(list.GetFigure(2)->IsVisible());
    EXPECT_TRUE(list.ShowFigures(1, false));
}

TEST_F(ListFixture, PurgeAndRemove) {
    CFigure* a = Live<CFigure2D>(1000);
    list.Append(a);
    list.Append(new CFigure2D);
    list.Append(nullptr);
    // The result is the number of figures left: of three entries, the windowless and the null one
    // are dropped.
    EXPECT_EQ(list.PurgeFigures(), 1);
    EXPECT_EQ(list.RemoveFigure(a), 0);
    // A second removal finds nothing and reports -1.
    EXPECT_EQ(list.RemoveFigure(a), -1);
    // RemoveFigure only takes the figure out of the list; from then on the caller owns it and has
    // to delete it.
    delete a;
    EXPECT_EQ(list.GetFigure(0), nullptr);
    EXPECT_EQ(list.GetFigure(-1), nullptr);
}

TEST_F(ListFixture, DeletingAFigureWindowRemovesIt) {
    OutputProgram p = Program({"a", "b"});
    list.CreateFigures(true, 4, 4, false, TimeAxis(), false, p);
    modified = 0;
    // Destroying the window reaches back into the list, which drops the figure and notifies once.
    // Indexes after it move down, so 1001 is now at 0.
    list.GetFigure(0)->DestroyFigureWindow();
    EXPECT_EQ(Numbers(list), (std::vector<int>{1001}));
    EXPECT_EQ(modified, 1);
}

TEST_F(ListFixture, SettingsAveragesAndAxesReachLiveFigures) {
    list.Append(Live<CFigure2D>(1000));
    list.Append(Live<CFigure3D>(1001));
    list.Append(new CFigure2D);
    // A number alone does not make a figure live: without a window it gets neither averages nor
    // settings.
    list.GetFigure(2)->GetData()->SetFigureNumber(1002);
    list.AddAveragingCount(3);
    EXPECT_EQ(list.GetFigure(0)->GetData()->GetAverages(), 3);
    EXPECT_EQ(list.GetFigure(1)->GetData()->GetAverages(), 3);
    EXPECT_EQ(list.GetFigure(2)->GetData()->GetAverages(), 0);
    // The limits are -5 to 5, and GetLimit(1) reads the upper one. The windowless figure keeps its
    // initial 1.1.
    list.ApplyFigureSettings(false, true, 0, -5, 5, 0, 1, true, 10, 10, false, nullptr);
    EXPECT_EQ(list.GetFigure(0)->GetData()->GetLimit(1), 5);
    EXPECT_EQ(list.GetFigure(1)->GetData()->GetLimit(1), 5);
    EXPECT_EQ(list.GetFigure(2)->GetData()->GetLimit(1), 1.1);

    list.UpdateFigureAxes(TwoAxes(), false);
    EXPECT_EQ(list.GetCount(), 2);  // the figure without a window is dropped
    std::string label;
    list.GetFigure(0)->GetData()->GetLabel(1, label);
    EXPECT_EQ(label, "Time, ns");
}

TEST_F(ListFixture, StoredAndLoadedWithoutWindowsThenCreated) {
    OutputProgram p = Program({"a", "b"});
    list.CreateFigures(true, 4, 4, false, TimeAxis(), false, p);
    // A nonzero mark in the second figure shows that its own data is read back, not the first
    // one's.
    list.GetFigure(1)->GetData()->m_Re[2] = 0.75;
    std::vector<std::uint8_t> bytes;
    CArchive out(&bytes);
    list.Serialize(out);
    // Count, then the first figure with its class, the second by class index.
    ASSERT_GE(bytes.size(), 4u);
    // The count is stored low byte first, so 2 reads as 02 00; FF FF then announces a class not
    // met before in the archive.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);

    CFigureList loaded;
    CArchive in(bytes);
    loaded.Serialize(in);
    // Reading has to use up exactly what was written; a leftover byte would mean the two
    // directions disagree.
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_FALSE(loaded.GetFigure(0)->HasWindow());
    EXPECT_EQ(loaded.GetFigure(1)->GetData()->m_Re[2], 0.75);
    // Loaded figures have data but no window. This step has to come before other list calls that
    // drop windowless figures.
    loaded.CreateLoadedFigures();
    EXPECT_TRUE(loaded.GetFigure(0)->HasWindow());
    EXPECT_TRUE(loaded.GetFigure(1)->IsVisible());

    std::vector<std::uint8_t> again;
    CArchive out2(&again);
    loaded.Serialize(out2);
    // Giving the figures windows must not alter what is stored, so a second save yields the same
    // bytes.
    EXPECT_EQ(again, bytes);
}

TEST_F(ListFixture, LoadedFigureWhoseWindowFailsIsDropped) {
    list.Append(new CFigure2D);
    list.Append(new CFigure2D);
    list.GetFigure(1)->GetData()->SetFigureNumber(1001);
    FailingFactory factory;
    // One window for two figures: the first, still numbered 0 by default, survives, and 1001 is
    // dropped.
    factory.allowed = 1;
    IFigureWindowFactory* old = SetFigureWindowFactory(&factory);
    list.CreateLoadedFigures();
    SetFigureWindowFactory(old);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetFigure(0)->GetFigureNumber(), 0);
}

TEST(FigureList, PrepareFigureData) {
    CFigureData2D d2;
    CFigureList::PrepareFigureData(&d2, TwoAxes());
    EXPECT_EQ(d2.GetParam(AXP_STEP), 1);
    std::string label;
    d2.GetLabel(2, label);
    EXPECT_EQ(label, "");  // 2D data takes the first argument only
    CFigureData3D d3;
    // An arbitrary start value that would be overwritten if empty axes were applied.
    d3.SetParam(AXP_START, 9);
    CFigureList::PrepareFigureData(&d3, CFigureAxes{});  // no axis: nothing changes
    EXPECT_EQ(d3.GetParam(AXP_START), 9);
}

TEST(OutputFunctions, EmptyProgramGetsTheDefaultFunction) {
    std::string text;
    OutputProgram p;
    // The text is both input and output: the default function is appended to it, so the caller's
    // program shows what is run.
    const std::uint32_t mask = CompileOutputFunctions(text, p);
    EXPECT_EQ(text, "\n/* Default output function: */\nPop(1)");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->GetTitle(), "Pop(1)");
    EXPECT_NE(mask, 0u);
    // One figure for it.
    CFigureList list;
    CFigureAxes axes;
    axes.hasFirst = true;
    list.CreateFigures(true, 101, 101, false, axes, false, p);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(GetOutputFunctionFigure(p, 0), list.GetFigure(0));
    EXPECT_EQ(GetOutputFunctionFigure(p, 1), nullptr);
    EXPECT_EQ(GetOutputFunctionFigure(p, -1), nullptr);
}

TEST(OutputFunctions, MaskOfAllFunctionsAndEvaluation) {
    std::string text = "Pop(1)\nCoh(1,2)";
    OutputProgram p;
    const std::uint32_t mask = CompileOutputFunctions(text, p);
    EXPECT_EQ(text, "Pop(1)\nCoh(1,2)");
    ASSERT_EQ(p.size(), 2u);
    std::uint32_t one = 0, two = 0;
    p[0]->GetUsedVariables(one);
    p[1]->GetUsedVariables(two);
    // The combined mask is the bitwise OR of the variables each function uses.
    EXPECT_EQ(mask, one | two);
    ElementContext ctx{};
    ctx[0] = CComplex(0.25, 0);
    // Both start at 9 so that a value written by the call can be told from one left alone.
    double re = 9, im = 9;
    CComplex v = EvaluateOutputFunction(p, 0, ctx, re, im);
    EXPECT_EQ(v.m_Re, 0.25);
    EXPECT_EQ(re, 0.25);
    re = im = 9;
    // Index 2 lies past the two functions: the result is zero, and re keeps its 9.
    v = EvaluateOutputFunction(p, 2, ctx, re, im);
    EXPECT_EQ(v.m_Re, 0.0);
    EXPECT_EQ(v.m_Im, 0.0);
    EXPECT_EQ(re, 9);
}
