/*
 * Drives a CQRTDoc against a CFakeCalcHost and checks its defaults, accessors, undo copies, report
 * layout, file format, resuming and imports. The fixture starts each test from a new document, and
 * the host records the states, messages, hints and progress values it is sent, which the tests
 * read back. SaveToBytes serves as a snapshot: equal bytes before and after a refused call show
 * that nothing stored has changed. The loading tests hand such bytes to a second document, or back
 * to the open one after cutting or altering them. Tests that need real files keep them in the
 * folder from TestDir.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/core/FakeCalcHost.h"
#include "core/base/Archive.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "report/data/DrawPageBrk.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
// Creates the folder on the way, so callers can write into it at once. Subfolders are not created,
// which the save test uses to get a target that cannot be written.
std::filesystem::path TestDir() {
    auto dir = std::filesystem::path(ZELKON_TEST_OUTPUT_DIR) / "qrtdoc";
    std::filesystem::create_directories(dir);
    return dir;
}

// Takes ints so that character literals and numbers can stand in one list; each is cut down to its
// low byte.
Bytes Hex(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

// Compares at one fixed offset and does not search. The length test comes first, so a needle that
// would run past the end gives false before the iterators are formed.
bool Contains(const Bytes& hay, const Bytes& needle, std::size_t at) {
    return at + needle.size() <= hay.size() &&
           std::equal(needle.begin(), needle.end(), hay.begin() + static_cast<std::ptrdiff_t>(at));
}

// Offsets in a new document's file: version 4, atom 4 + 2 + 3 × 87 + 4, intervals 2 + 3 × 91
// (two arrays of 4 doubles, reserved byte, variable types, start, width, units).
constexpr std::size_t kSettingsOffset = 4 + 271 + 275;

class Document : public ::testing::Test {
protected:
    void SetUp() override { doc.OnNewDocument(); }
    // Declared before doc, which is built with its address: members are destroyed in reverse
    // order, so the host outlives the document.
    CFakeCalcHost host;
    CQRTDoc doc{&host};
};

// A document with something in every item of the file.
void FillDocument(CQRTDoc& d) {
    // Four levels give 4 × 3 / 2 = 6 transitions, so index 5 on the next line is the last one. The
    // level count must be set first.
    d.m_Atom.SetLevelCount(4);
    d.m_Atom.m_Transitions[5].m_Initial[4] = 0.125;
    d.InsertInterval(CInterval(0.5, 0.25));
    d.m_bNoDecay = true;
    d.m_bAutoLimitsS = false;
    d.SetAxes(AXIS_TIME | AXIS_S);
    d.SetTimeUnit(2);
    d.SetFrame(7);
    d.SetAxisPoints(1, 11);
    d.SetAxisPoints(3, 20);
    d.m_dMaxError = 1e-7;
    d.SetInitialVarTypes(0, 0x5);
    d.SetInitialStateValue(3, 2, 0.75);
    d.SetTimeWindow(2, 0.6);
    // A lone 0xB5 byte is not valid UTF-8, so this label shows whether text is stored byte for
    // byte. The hex escape ends before the s, which is not a hex digit.
    std::string label = "Detuning \xB5s";
    d.AxisLabel(2, label);
    // 300 characters are more than a one-byte length can express, so this label needs the longer
    // form of a stored string.
    std::string rlabel(300, 'r');
    d.AxisLabel(3, rlabel);
    double lo = -200, hi = 200;
    d.AxisLimits(2, lo, hi);
    d.m_strOutputFunctions = "Pop(1)\r\n/* \xB5 */ Coh(1,2)";
    std::string caption = "Caption \xE9";
    d.Caption(caption, true);
    // The document takes ownership of the page break. Its position of -5000 turns into a band from
    // -5010 to -5015, which the reload test looks for.
    d.AddDrawObject(std::make_unique<CDrawPageBrk>(-5000), true);
}
}  // namespace

TEST_F(Document, NewDocumentDefaults) {
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 3);
    // EXPECT_EQ compares doubles exactly, so a default computed another way that differs in the
    // last bit fails here.
    EXPECT_EQ(doc.m_Atom.m_Transitions[0].m_Initial[0], 29979245.799999997);
    // An ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(doc.m_Intervals.size(), 3u);
    EXPECT_EQ(doc.m_Intervals[0].GetTransition(0), 1);
    EXPECT_EQ(doc.m_Intervals[0].m_Initial[1], 1.0);
    EXPECT_EQ(doc.m_Intervals[0].m_Initial.size(), 4u);
    EXPECT_EQ(doc.m_Intervals[1].m_Initial[1], 0.0);
    EXPECT_EQ(doc.m_Intervals[2].m_dWidth, -1.0);
    EXPECT_EQ(doc.m_Intervals[2].GetDetuningUnit(0), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.GetAxisPoints(i), 101);
    EXPECT_EQ(doc.GetAxisPoints(3), 1);
    EXPECT_EQ(doc.GetTimeWindow(0), 0.0);
    EXPECT_EQ(doc.GetTimeWindow(1), 1.2);
    EXPECT_EQ(doc.GetAxes(), AXIS_TIME);
    EXPECT_EQ(doc.GetTimeMode(), 1);
    EXPECT_FALSE(doc.HasTwoAxes());
    EXPECT_EQ(doc.GetTimeUnit(), 3);
    EXPECT_EQ(doc.GetInitialStateValue(0, 0), 1.0);
    // Ten rows of four columns in one flat array; the value at (row, column) has index row × 4 +
    // column.
    EXPECT_EQ(doc.m_InitialState.size(), 40u);
    EXPECT_EQ(doc.m_ResumeLevels, std::vector<double>(4, 0.0));
    EXPECT_TRUE(doc.m_ResumeState.empty());
    EXPECT_TRUE(doc.m_strOutputFunctions.empty());
    EXPECT_TRUE(doc.AutoAxisLimits(0));
    EXPECT_TRUE(doc.AutoAxisLimits(1));
    // The document's own state and the one sent to the host differ here: a new document counts as
    // complete, while the host is told to reset.
    EXPECT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    ASSERT_FALSE(host.m_States.empty());
    EXPECT_EQ(host.m_States.back(), CALC_RESET);
    // A new document's undo copies equal the live data, so neither editor has anything to take
    // back yet.
    EXPECT_FALSE(doc.IntervalsChanged());
    EXPECT_FALSE(doc.AtomChanged());
}

TEST_F(Document, StartingIntervals) {
    // 0-1 µs with 1 MHz on transition 1 (levels 1-3), then 1-5 µs and an open interval from
    // 5 µs on the same transition without field; only group 0, initial and end values.
    struct Case {
        // A width of -1 marks the interval that has no end.
        double start, width, amplitude;
    } cases[] = {{0.0, 1.0, 1.0}, {1.0, 4.0, 0.0}, {5.0, -1.0, 0.0}};
    ASSERT_EQ(doc.m_Intervals.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CInterval& iv = doc.m_Intervals[i];
        EXPECT_EQ(iv.m_dStart, cases[i].start) << i;
        EXPECT_EQ(iv.m_dWidth, cases[i].width) << i;
        // Element 0 is the transition number kept as a double and element 1 the amplitude. For the
        // second interval the whole array is {1, 0, 0, 0}: the transition stays set although the
        // field is zero.
        EXPECT_EQ(iv.m_Initial, (std::vector<double>{1.0, cases[i].amplitude, 0.0, 0.0})) << i;
        EXPECT_EQ(iv.m_Final, std::vector<double>(4, 0.0)) << i;
        EXPECT_EQ(iv.m_wVarTypes, 0) << i;
        EXPECT_EQ(iv.GetDetuningUnit(0), ENERGY_UNIT_MHZ) << i;
        EXPECT_EQ(iv.GetDetuningUnit(1), ENERGY_UNIT_MHZ) << i;
        EXPECT_TRUE(doc.m_IntervalsUndo[i] == iv) << i;
    }
}

// Bad indices must be harmless in the getters, but they do not all treat the output alike:
// GetInterval leaves its argument untouched, while GetIntervalGroup and GetIntervalVarTypes write
// zeros. The outputs start with values other than zero so that both behaviours can be seen.
TEST_F(Document, AccessorsOutsideTheirArrays) {
    CInterval iv(7.0, 7.0);
    EXPECT_FALSE(doc.GetInterval(3, iv));
    EXPECT_EQ(iv.m_dStart, 7.0);
    int t = 5;
    double a = 5, p = 5, d = 5;
    EXPECT_FALSE(doc.GetIntervalGroup(9, 0, 1, t, a, p, d));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(a, 0.0);
    int out = 4;
    EXPECT_FALSE(doc.GetIntervalVarTypes(-1, out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(doc.GetIntervalStart(3), 0.0);
    EXPECT_FALSE(doc.SetIntervalStart(3, 1.0));
    EXPECT_EQ(doc.GetAxisPoints(4), 0);
    // Nothing is read back after these setters; here they only have to return. The next test
    // proves by the file bytes that such calls store nothing.
    doc.SetAxisPoints(-1, 5);
    doc.SetAxisPoints(4, 5);
    EXPECT_EQ(doc.GetInitialVarTypes(2), 0u);
    doc.SetInitialVarTypes(2, 9);
    EXPECT_EQ(doc.GetTimeWindow(3), 0.0);
    doc.SetTimeWindow(-1, 9.0);
    EXPECT_EQ(doc.GetResumeCounter(4), 0);
    // The resume state of a new document is empty, so even index 0 lies outside it.
    EXPECT_EQ(doc.GetResumeState(0), 0.0);
    EXPECT_EQ(doc.GetResumeFrame(-1), 0.0);
    EXPECT_EQ(doc.GetInitialStateValue(10, 0), 0.0);
    EXPECT_EQ(doc.IsTransitionDefined(3), 0);
    EXPECT_EQ(doc.GetFigure(0), nullptr);
}

// Runs the setters with indices far outside and just past the end, then compares the complete file
// image. A stray write into any stored neighbour would show there, even where no getter is called.
TEST_F(Document, SettersOutsideTheirArraysChangeNothing) {
    const Bytes before = doc.SaveToBytes();
    // The extremes test the index arithmetic as well as the comparison. In 32 bits, the smallest
    // int times 4 would wrap to 0, so a check made after multiplying could accept that row as row
    // 0.
    const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    for (int i : {-1, kMin, kMax}) {
        EXPECT_FALSE(doc.SetIntervalStart(i, 9.0));
        doc.SetInitialVarTypes(i, 0xFF);
        doc.SetAxisPoints(i, 7);
        doc.SetTimeWindow(i, 9.0);
        doc.SetInitialStateValue(i, 0, 9.0);
        doc.SetInitialStateValue(0, i, 9.0);
        doc.SetInitialStateValue(i, i, 9.0);
        EXPECT_EQ(doc.GetInitialStateValue(i, i), 0.0);
        EXPECT_EQ(doc.GetInitialAmplitude(i, 3), 0.0);
        EXPECT_EQ(doc.GetIntervalWidth(i), 0.0);
        EXPECT_EQ(doc.GetResumeLevelEnergy(i), 0.0);
    }
    // One past the end of each array.
    EXPECT_FALSE(doc.SetIntervalStart(3, 9.0));
    doc.SetInitialVarTypes(2, 0xFF);
    doc.SetAxisPoints(4, 7);
    doc.SetTimeWindow(3, 9.0);
    // Both pairs come to index 40, one past the 40 values: 10 × 4 + 0 and 9 × 4 + 4.
    doc.SetInitialStateValue(10, 0, 9.0);
    doc.SetInitialStateValue(9, 4, 9.0);
    EXPECT_EQ(doc.GetResumeLevelEnergy(4), 0.0);
    EXPECT_EQ(doc.GetResumeCounter(-1), 0);
    EXPECT_EQ(doc.SaveToBytes(), before);
    // Rows and columns are not tested on their own: column 4 of row 0 is column 0 of row 1.
    doc.SetInitialStateValue(0, 4, 0.5);
    // 0 × 4 + 4 and 1 × 4 + 0 are both index 4. This write does change the document, so it has to
    // follow the byte comparison above.
    EXPECT_EQ(doc.GetInitialStateValue(1, 0), 0.5);
}

TEST_F(Document, SmallAccessors) {
    // A unit outside the known range does not get through; the document still reports 3.
    doc.SetTimeUnit(7);
    EXPECT_EQ(doc.GetTimeUnit(), 3);
    doc.SetTimeUnit(2);
    EXPECT_DOUBLE_EQ(doc.GetTimeUnitInMicroseconds(), 0.001);
    // The time mode depends on the axes: 2 for S and R without time, 0 for no axes, and 1 for time
    // alone as in a new document.
    doc.SetAxes(AXIS_S | AXIS_R);
    EXPECT_TRUE(doc.HasTwoAxes());
    EXPECT_EQ(doc.GetTimeMode(), 2);
    doc.SetAxes(0);
    EXPECT_EQ(doc.GetTimeMode(), 0);
    // With a second argument the call sets the flag and returns the new value; with the index
    // alone it reads. Index 3 reaches the R flag, and the S flag read through index 0 stays on.
    EXPECT_FALSE(doc.AutoAxisLimits(3, false));
    EXPECT_FALSE(doc.m_bAutoLimitsR);
    EXPECT_TRUE(doc.AutoAxisLimits(0));
    std::string s = "R label";
    // The string is passed by reference in both directions and the index picks the direction: 3
    // stores the R label and 1 fetches it.
    doc.AxisLabel(3, s);
    std::string back;
    doc.AxisLabel(1, back);
    EXPECT_EQ(back, "R label");
    double lo = 1, hi = 2;
    // The same indexing as for the labels. The R pair follows the S pair in the flat array, so its
    // lower limit lands at index 2.
    doc.AxisLimits(3, lo, hi);
    double l2 = 0, h2 = 0;
    doc.AxisLimits(1, l2, h2);
    EXPECT_EQ(l2, 1);
    EXPECT_EQ(h2, 2);
    EXPECT_EQ(doc.m_AxisLimits[2], 1);

    // Amplitude variable type S of element 1 (bits 2-3 of word 0).
    doc.SetInitialVarTypes(0, 0x4);
    doc.SetInitialStateValue(1, 0, 0.25);
    doc.SetInitialStateValue(1, 2, 0.75);
    // Column 0 holds the value at the start and column 2 the one at the end. For type S the low
    // bit of the second argument chooses between them, so 0 and 2 give 0.25 while 1 and 3 give
    // 0.75.
    EXPECT_EQ(doc.GetInitialAmplitude(1, 0), 0.25);
    EXPECT_EQ(doc.GetInitialAmplitude(1, 1), 0.75);
    EXPECT_EQ(doc.GetInitialAmplitude(1, 2), 0.25);
    EXPECT_EQ(doc.GetInitialAmplitude(1, 3), 0.75);
}

// While no caption is stored, reading gives the title without its extension. Passing true stores
// the text, which then takes the place of the title.
TEST_F(Document, Caption) {
    std::string text;
    doc.SetTitle("Rabi.zkn");
    doc.Caption(text, false);
    EXPECT_EQ(text, "Rabi");
    text = "Report";
    doc.Caption(text, true);
    // Cleared so that the result must come from the document and not from what the variable still
    // held.
    text.clear();
    doc.Caption(text, false);
    EXPECT_EQ(text, "Report");
}

// Follows one change through the undo copy. Swapping exchanges the live data with the copy, so the
// change is kept on the other side, while saving overwrites the copy with the live data and makes
// the two equal.
TEST_F(Document, UndoCopies) {
    EXPECT_FALSE(doc.IntervalsChanged());
    doc.SetIntervalStart(1, 1.5);
    EXPECT_TRUE(doc.IntervalsChanged());
    doc.SwapIntervalsUndo();
    EXPECT_EQ(doc.GetIntervalStart(1), 1.0);
    doc.SaveIntervalsUndo();
    EXPECT_FALSE(doc.IntervalsChanged());
    // Lists of different length count as changed, and two empty lists as equal.
    doc.m_Intervals.pop_back();
    EXPECT_TRUE(doc.IntervalsChanged());
    doc.m_Intervals.clear();
    doc.m_IntervalsUndo.clear();
    EXPECT_FALSE(doc.IntervalsChanged());

    doc.m_Atom.SetLevelCount(2);
    EXPECT_TRUE(doc.AtomChanged());
    doc.SwapAtomUndo();
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 3);
    // The two-level atom is now the undo copy, so another swap would bring it back.
    EXPECT_EQ(doc.m_AtomUndo.GetLevelCount(), 2);
}

// The width stays as it is while the content fits it well. Otherwise it becomes the content's
// width plus 3000, held between 9000 and 30000.
TEST_F(Document, ReportExtentRules) {
    struct Case {
        int width;       // current extent
        int content;     // width of one object at x = 0
        // When set, a width that would shrink is left alone: content of 5000 keeps 12000 instead
        // of falling to 9000.
        bool keep;
        int expected;
    } cases[] = {
        {9000, 8000, false, 9000},    // 8000 <= 8100 and >= 6000
        {12000, 5000, false, 9000},   // 5000 + 3000 raised to the minimum
        {12000, 5000, true, 12000},
        {9000, 29000, false, 30000},  // 32000 cut to the maximum
    };
    for (const auto& c : cases) {
        // The objects of the previous case have to go, or the widest one so far would decide the
        // result.
        doc.m_DrawObjects.clear();
        doc.m_nReportWidth = c.width;
        doc.AddDrawObject(std::make_unique<CDraw_Objct>(CRect{0, 0, c.content, -100}), true);
        CRect none{};
        doc.UpdateReportExtent(none, c.keep);
        EXPECT_EQ(doc.GetReportWidth(), c.expected) << c.width << " " << c.content;
    }
}

// Page breaks do not count as content, so a report holding nothing else falls back to a height of
// 12000. The break at -30000 then lies below the end and is removed, while the one at -11000
// stays.
TEST_F(Document, ShrinkingTheReportDropsPageBreaksBelowIt) {
    doc.m_nReportHeight = 40000;
    doc.AddDrawObject(std::make_unique<CDrawPageBrk>(-11000), true);
    doc.AddDrawObject(std::make_unique<CDrawPageBrk>(-30000), true);
    CRect none{};
    EXPECT_TRUE(doc.UpdateReportExtent(none, false));
    EXPECT_EQ(doc.GetReportHeight(), 12000);
    ASSERT_EQ(doc.m_DrawObjects.size(), 1u);
    // The band of a page break begins 10 units below the position given, hence -11010.
    EXPECT_EQ(doc.m_DrawObjects.front()->m_rect.top, -11010);
    // The return value tells whether the extent changed; a second call finds it settled.
    EXPECT_FALSE(doc.UpdateReportExtent(none, false));
    // Report content extends towards negative y, so this rectangle covers no part of it. The call
    // empties it through the reference and reports no change.
    CRect positive{0, 0, 10, 10};
    EXPECT_FALSE(doc.UpdateReportExtent(positive, false));
    EXPECT_EQ(positive, CRect{});
}

TEST_F(Document, DrawObjectList) {
    auto a = std::make_unique<CDraw_Objct>();
    auto b = std::make_unique<CDrawPageBrk>(-100);
    // The raw pointers are taken before the moves below, which leave a and b null.
    CDraw_Objct* pa = a.get();
    CDraw_Objct* pb = b.get();
    // Cleared first, so that the flag tested below can come only from adding objects.
    doc.SetModifiedFlag(false);
    doc.AddDrawObject(std::move(a), true);
    // Passing false puts the object at the head, so b comes before a although it was added later.
    doc.AddDrawObject(std::move(b), false);
    EXPECT_TRUE(doc.IsModified());
    auto pos = doc.GetFirstDrawObjectPosition();
    // The position is taken by reference: the call returns the current object and steps on, and
    // after the last object the position tests false. Walking backwards works the same way.
    EXPECT_EQ(doc.GetNextDrawObject(pos), pb);
    EXPECT_EQ(doc.GetNextDrawObject(pos), pa);
    EXPECT_FALSE(pos);
    pos = doc.GetLastDrawObjectPosition();
    EXPECT_EQ(doc.GetPrevDrawObject(pos), pa);
    EXPECT_EQ(doc.GetPrevDrawObject(pos), pb);
    EXPECT_FALSE(pos);
    doc.MoveDrawObjectToHead(pa);
    EXPECT_EQ(doc.m_DrawObjects.front().get(), pa);
    EXPECT_FALSE(doc.IsAnyDrawObjectSelected());
    pa->Select(true);
    EXPECT_TRUE(doc.IsAnyDrawObjectSelected());
    // The extent ignores page breaks: {0, 0, 1, 1} united with pa's (0..200, -100..0).
    EXPECT_EQ(doc.GetDrawObjectsExtent(), (CRect{0, -100, 200, 1}));
    // Ownership passes back to the caller, so pa stays valid while back holds it. The second
    // removal no longer finds the object and returns null.
    auto back = doc.RemoveDrawObject(pa);
    EXPECT_EQ(back.get(), pa);
    EXPECT_EQ(doc.RemoveDrawObject(pa), nullptr);
    doc.DeleteAllDrawObjects();
    EXPECT_FALSE(doc.HasDrawObjects());
}

TEST_F(Document, NewDocumentFileBytes) {
    const Bytes b = doc.SaveToBytes();
    // The version is stored low byte first: 0x0898 is 2200. The atom follows, beginning with its
    // three levels, and its transition count takes the last two bytes shown.
    EXPECT_TRUE(Contains(b, Hex({0x98, 0x08, 0, 0, 3, 0, 0, 0, 3, 0}), 0));
    EXPECT_TRUE(Contains(b,
                         Hex({5, 0, 0x18, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}),
                         kSettingsOffset));
    // A two-byte count of 4, then the axis points as four-byte numbers: 0x65 is 101 for the first
    // three and 1 for the last. The 22 bytes checked before it give the offset.
    EXPECT_TRUE(Contains(b, Hex({4, 0, 0x65, 0, 0, 0, 0x65, 0, 0, 0, 0x65, 0, 0, 0, 1, 0, 0, 0}),
                         kSettingsOffset + 22));
    // The file ends with two empty lists and the figure font record.
    const std::size_t fontBytes = 1 + 5 + 22;  // "Arial" from the host's preference font
    // The sizes are unsigned, so with a shorter file the subtraction below would wrap to a huge
    // offset. The assertion stops the test first.
    ASSERT_GT(b.size(), fontBytes + 4);
    EXPECT_TRUE(Contains(b, Hex({0, 0, 0, 0, 5, 'A', 'r', 'i', 'a', 'l'}), b.size() - fontBytes - 4));
}

TEST_F(Document, StoreAndLoadKeepEverything) {
    FillDocument(doc);
    const Bytes b = doc.SaveToBytes();
    CFakeCalcHost h2;
    // The copy has a host of its own, so the messages and states checked below come from loading
    // alone.
    CQRTDoc other(&h2);
    other.OnNewDocument();
    ASSERT_TRUE(other.OpenFromBytes(b, "Copy.zkn"));
    EXPECT_TRUE(h2.m_Messages.empty());
    EXPECT_FALSE(other.m_Atom != doc.m_Atom);
    ASSERT_EQ(other.m_Intervals.size(), doc.m_Intervals.size());
    for (std::size_t i = 0; i < doc.m_Intervals.size(); ++i)
        EXPECT_TRUE(other.m_Intervals[i] == doc.m_Intervals[i]);
    EXPECT_EQ(other.m_strOutputFunctions, doc.m_strOutputFunctions);
    EXPECT_EQ(other.m_strCaption, doc.m_strCaption);
    EXPECT_EQ(other.m_AxisLabels, doc.m_AxisLabels);
    EXPECT_EQ(other.m_AxisLimits, doc.m_AxisLimits);
    EXPECT_EQ(other.m_InitialState, doc.m_InitialState);
    EXPECT_EQ(other.m_InitVarTypes, doc.m_InitVarTypes);
    EXPECT_EQ(other.m_AxisPoints, doc.m_AxisPoints);
    EXPECT_EQ(other.m_TimeWindow, doc.m_TimeWindow);
    EXPECT_EQ(other.m_dMaxError, doc.m_dMaxError);
    EXPECT_EQ(other.GetAxes(), doc.GetAxes());
    EXPECT_EQ(other.GetTimeUnit(), 2);
    EXPECT_EQ(other.GetFrame(), 7);
    EXPECT_TRUE(other.m_bNoDecay);
    EXPECT_FALSE(other.m_bAutoLimitsS);
    EXPECT_TRUE(other.m_bAutoLimitsR);
    ASSERT_EQ(other.m_DrawObjects.size(), 1u);
    EXPECT_TRUE(other.m_DrawObjects.front()->IsPageBreak());
    // A loaded page break keeps its band and moves to x = -2000.
    EXPECT_EQ(other.m_DrawObjects.front()->m_rect, (CRect{-2000, -5010, 8000, -5015}));
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.GetTitle(), "Copy.zkn");
    EXPECT_EQ(h2.m_States.back(), CALC_RESET);
    // Stored and loaded again, the bytes stay the same.
    const Bytes again = other.SaveToBytes();
    CQRTDoc third(&h2);
    ASSERT_TRUE(third.OpenFromBytes(again, "Copy.zkn"));
    // Compares the store after one load with the store after two. A change made by loading, such
    // as the move of the page break, has to settle the first time.
    EXPECT_EQ(third.SaveToBytes(), again);
}

TEST_F(Document, InterruptedDocumentReopensSuspended) {
    doc.SetAxes(AXIS_TIME | AXIS_S);
    doc.SetAxisPoints(1, 11);
    // The time loop stands at point 50 of 101 and the S loop at point 3 of 11; the two unused
    // loops stay at 0.
    doc.m_ResumeCounters = {50, 3, 0, 0};
    doc.m_ResumeState.assign(16, 0.5);
    doc.m_ResumeFrame.assign(4, 2.0);
    doc.SetCalcStateValue(CALC_INTERRUPTED);
    const Bytes b = doc.SaveToBytes();
    // The byte is 0x18 in a new document; bit 0 is added for an interrupted calculation, which
    // gives 0x19.
    EXPECT_EQ(b[kSettingsOffset + 2], 0x19);

    CFakeCalcHost h2;
    CQRTDoc other(&h2);
    ASSERT_TRUE(other.OpenFromBytes(b, "x"));
    EXPECT_EQ(other.GetCalcState(), CALC_INTERRUPTED);
    ASSERT_FALSE(h2.m_States.empty());
    EXPECT_EQ(h2.m_States.back(), CALC_INTERRUPTED);
    // The host is told the progress once while loading: 353 of the 1111 points are done, or 317
    // thousandths.
    ASSERT_EQ(h2.m_Progress.size(), 1u);
    // 1000 × (3 × 101 + 50) / (101 × 11), rounded down.
    EXPECT_EQ(h2.m_Progress[0], 317);
    EXPECT_EQ(other.m_ResumeState, doc.m_ResumeState);
}

// With 101 points the valid counters run from 0 to 100, so 101 cannot be resumed. The file still
// loads, but as a finished document with its counters back at zero.
TEST_F(Document, ResumeCountersOutsideTheLoopsAreNotResumable) {
    doc.m_ResumeCounters = {101, 0, 0, 0};  // time point beyond 101 points
    doc.SetCalcStateValue(CALC_INTERRUPTED);
    CFakeCalcHost h2;
    CQRTDoc other(&h2);
    ASSERT_TRUE(other.OpenFromBytes(doc.SaveToBytes(), "x"));
    EXPECT_EQ(other.GetCalcState(), CALC_COMPLETE);
    EXPECT_EQ(h2.m_States.back(), CALC_RESET);
    EXPECT_EQ(other.GetResumeCounter(0), 0);
}

// The number of points here is near 2 to the power of 124, far beyond 64-bit integers. The
// progress must still come out near 1000 without wrapping; the range from 999 leaves room for
// rounding.
TEST_F(Document, ResumeProgressStaysInRange) {
    doc.SetAxes(AXIS_TIME | AXIS_S | AXIS_R);
    for (int i = 0; i < 4; ++i)
        doc.SetAxisPoints(i, 2147483647);
    doc.m_ResumeCounters = {2147483646, 2147483646, 2147483646, 2147483646};
    const int p = doc.ResumeProgress();
    EXPECT_GE(p, 999);
    EXPECT_LE(p, 1000);
    doc.m_ResumeCounters = {0, 0, 0, 0};
    EXPECT_EQ(doc.ResumeProgress(), 0);
}

TEST_F(Document, LoadPadsShortArraysAndFixesTheTimeUnit) {
    // Set directly on the members, past the setters, so that the file really contains short arrays
    // and a unit out of range.
    doc.m_AxisPoints = {7};
    doc.m_InitialState = {0.5};
    doc.m_AxisLabels.clear();
    doc.m_TimeWindow.clear();
    doc.m_nTimeUnit = 9;
    Bytes b = doc.SaveToBytes();
    CQRTDoc other(&host);
    ASSERT_TRUE(other.OpenFromBytes(b, "x"));
    // Padded with zeros; the ensemble-atom count then goes into the dialog's range 1..1000000.
    EXPECT_EQ(other.m_AxisPoints, (std::vector<std::int32_t>{7, 0, 0, 1}));
    EXPECT_EQ(other.m_InitialState.size(), 40u);
    EXPECT_EQ(other.m_AxisLabels.size(), 2u);
    EXPECT_EQ(other.m_TimeWindow.size(), 3u);
    EXPECT_EQ(other.GetTimeUnit(), 3);
}

// The first two bytes are overwritten with 0x04B0, low byte first. The rest of the file keeps its
// layout and must still be accepted.
TEST_F(Document, OlderVersionWordLoadsTheSame) {
    Bytes b = doc.SaveToBytes();
    b[0] = 0xB0;
    b[1] = 0x04;  // 1200
    CQRTDoc other(&host);
    EXPECT_TRUE(other.OpenFromBytes(b, "x"));
}

TEST_F(Document, FailedLoadLeavesTheDocumentAsItWas) {
    // The source uses another host, so the messages counted below belong to the open document.
    CFakeCalcHost h0;
    CQRTDoc source(&h0);
    source.OnNewDocument();
    FillDocument(source);
    const Bytes good = source.SaveToBytes();

    // The open document: a new one with a changed interval and program.
    doc.SetIntervalStart(1, 1.5);
    doc.m_strOutputFunctions = "Pop(2)";
    Bytes before = doc.SaveToBytes();

    // One attempt: a refused load must give exactly one message and leave the stored bytes equal
    // to before. That variable is captured by reference, so the new value it gets after a
    // successful trial is the one compared next.
    auto tryLoad = [&](const Bytes& b) {
        host.m_Messages.clear();
        const bool ok = doc.OpenFromBytes(b, "x");
        if (!ok) {
            EXPECT_EQ(host.m_Messages.size(), 1u);
            EXPECT_EQ(doc.SaveToBytes(), before);
        }
        return ok;
    };
    // Stops one byte short of the complete file. Each shorter beginning must be refused, so no
    // part at the end is optional.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_FALSE(tryLoad(b)) << "cut at " << cut;
        EXPECT_EQ(host.m_Messages[0], CQRTDoc::kUnreadableFileMessage);
    }
    // A fixed seed makes a failing trial repeatable.
    CRandom rng(4242);
    int loaded = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        // Each trial alters one to four bytes of a fresh copy. The XOR value lies between 1 and
        // 255 and is not 0, so a single flip does change its byte.
        Bytes b = good;
        const int flips = 1 + rng.Next() % 4;
        for (int f = 0; f < flips; ++f)
            b[static_cast<std::size_t>(rng.Next()) % b.size()] ^=
                static_cast<std::uint8_t>(1 + rng.Next() % 255);
        if (tryLoad(b)) {
            ++loaded;
            // A successful load has replaced the document, so the starting state is built again
            // for the next trial.
            doc.OnNewDocument();
            doc.SetIntervalStart(1, 1.5);
            doc.m_strOutputFunctions = "Pop(2)";
            // What a load brought may outlive File New (the atom's reserved word does).
            before = doc.SaveToBytes();
        }
    }
    EXPECT_GT(loaded, 0);  // flips in values still load
}

TEST_F(Document, SaveWritesTheFileOnlyWhenComplete) {
    const auto path = (TestDir() / "save.zkn").string();
    // Removes what an earlier run may have left, so the file found below was written by this save.
    std::filesystem::remove(path);
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(host.m_nCommentCleared, 1);
    // The set-up pane is asked once to hand over its values before the document is written.
    EXPECT_EQ(host.m_Exchanges, std::vector<bool>{true});
    EXPECT_EQ(std::filesystem::file_size(path), doc.SaveToBytes().size());

    // The set-up pane refuses a value: nothing is written, the document stays modified.
    const auto sizeBefore = std::filesystem::file_size(path);
    // The program was empty until now, so writing it would make the file longer; the unchanged
    // size below therefore shows that no save took place.
    doc.m_strOutputFunctions = "Pop(3)";
    doc.SetModifiedFlag();
    host.m_bPaneAccepts = false;
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);

    // A target in a missing folder: reported, nothing left behind.
    host.m_bPaneAccepts = true;
    const auto bad = (TestDir() / "missing" / "x.zkn").string();
    EXPECT_FALSE(doc.OnSaveDocument(bad));
    EXPECT_EQ(host.m_Messages.back(), CQRTDoc::kSaveFailedMessage);

    // No temporary files remain beside the target.
    for (const auto& e : std::filesystem::directory_iterator(TestDir()))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();

    CFakeCalcHost h2;
    CQRTDoc other(&h2);
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(other.GetTitle(), "save.zkn");
    EXPECT_EQ(other.GetPathName(), path);
    EXPECT_FALSE(other.OnOpenDocument((TestDir() / "nothing.zkn").string()));
    EXPECT_EQ(h2.m_Messages.back(), CQRTDoc::kOpenFailedMessage);
}

// An atom import brings over the atom, the decay setting and the fourth point count, which is the
// number of ensemble atoms. The other point counts, the intervals and the output program stay as
// they were.
TEST_F(Document, ImportAtoms) {
    CQRTDoc source(&host);
    source.OnNewDocument();
    source.m_Atom.SetLevelCount(4);
    source.m_bNoDecay = true;
    source.SetAxisPoints(3, 50);
    // Must not arrive: the open document keeps its 101 points on this axis.
    source.SetAxisPoints(0, 7);
    source.m_strOutputFunctions = "Coh(1,2)";
    const Bytes b = source.SaveToBytes();

    doc.InsertInterval(CInterval(0.5, 0.25));
    const auto intervals = doc.m_Intervals;
    const CAtomData atom = doc.m_Atom;
    // The source document shares this host, so hints from building it are dropped before the
    // import is observed.
    host.m_Hints.clear();
    ASSERT_TRUE(doc.ImportFromBytes(b, IMPORT_ATOMS));
    EXPECT_EQ(host.GetImportMode(), IMPORT_NONE);
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 4);
    EXPECT_TRUE(doc.m_bNoDecay);
    EXPECT_EQ(doc.GetAxisPoints(3), 50);
    EXPECT_EQ(doc.GetAxisPoints(0), 101);
    EXPECT_TRUE(doc.m_strOutputFunctions.empty());
    EXPECT_EQ(doc.m_Intervals.size(), intervals.size());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.m_Hints, std::vector<int>{0});
    // Undo in the Atom Editor brings the previous atom back.
    EXPECT_TRUE(doc.AtomChanged());
    doc.SwapAtomUndo();
    EXPECT_FALSE(doc.m_Atom != atom);
}

// The counterpart for intervals: the repeated list of five arrives, the two-level atom does not,
// and swapping with the undo copy brings back the three intervals from before.
TEST_F(Document, ImportFields) {
    CQRTDoc source(&host);
    source.OnNewDocument();
    source.RepeatIntervals(0, 1, 0, 1);
    source.m_Atom.SetLevelCount(2);
    const Bytes b = source.SaveToBytes();
    ASSERT_TRUE(doc.ImportFromBytes(b, IMPORT_FIELDS));
    EXPECT_EQ(doc.m_Intervals.size(), 5u);
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 3);
    EXPECT_TRUE(doc.IntervalsChanged());
    doc.SwapIntervalsUndo();
    EXPECT_EQ(doc.m_Intervals.size(), 3u);
}

// In the second cut the atom is complete: it ends at 4 + 532 = 536, and the file stops 30 bytes
// into the intervals. An atom import must fail there too, so nothing may be taken over until the
// whole file has been read.
TEST_F(Document, FailedImportChangesNothingAndResetsTheMode) {
    CQRTDoc source(&host);
    source.OnNewDocument();
    source.m_Atom.SetLevelCount(4);
    const Bytes good = source.SaveToBytes();
    const Bytes before = doc.SaveToBytes();
    for (int mode : {IMPORT_ATOMS, IMPORT_FIELDS}) {
        // Cut inside the settings record / inside the intervals.
        for (std::size_t cut : {std::size_t(100), std::size_t(4 + 4 + 2 + 6 * 87 + 4 + 30)}) {
            // Cleared in each round, so that a failed import that marks the document as modified
            // is noticed.
            doc.SetModifiedFlag(false);
            EXPECT_FALSE(doc.ImportFromBytes(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), mode));
            EXPECT_EQ(host.GetImportMode(), IMPORT_NONE);
            EXPECT_EQ(doc.SaveToBytes(), before);
            EXPECT_FALSE(doc.IsModified());
        }
    }
    EXPECT_FALSE(doc.ImportFile((TestDir() / "none.zkn").string(), IMPORT_ATOMS));
    EXPECT_EQ(host.GetImportMode(), IMPORT_NONE);
}

// The import mode limits what is deleted: the atom or the intervals alone, with the atom's undo
// copy kept so that an import can be undone. Without an import the defaults come back, so the atom
// and the list do not stay empty.
TEST_F(Document, DeleteContentsInImportModes) {
    host.SetImportMode(IMPORT_ATOMS);
    doc.DeleteContents();
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 0);
    EXPECT_EQ(doc.m_Intervals.size(), 3u);
    EXPECT_EQ(doc.m_AtomUndo.GetLevelCount(), 3);
    host.SetImportMode(IMPORT_FIELDS);
    doc.DeleteContents();
    EXPECT_TRUE(doc.m_Intervals.empty());
    host.SetImportMode(IMPORT_NONE);
    doc.DeleteContents();
    EXPECT_EQ(doc.m_Atom.GetLevelCount(), 3);
    EXPECT_EQ(doc.m_Intervals.size(), 3u);
}

// File › New after a document whose atom carries a reserved word: the new document is the same
// as the program's first new document, in memory and in its file.
TEST_F(Document, NewDocumentForgetsTheReservedWordOfTheAtomBefore) {
    const Bytes fresh = doc.SaveToBytes();
    CQRTDoc source{&host};
    ASSERT_TRUE(source.OnNewDocument());
    source.m_Atom.m_nReserved = 0x1234;
    ASSERT_TRUE(doc.OpenFromBytes(source.SaveToBytes(), "Reserved.zkn"));
    // Makes sure the word came through the file; otherwise the zero expected after File New would
    // prove nothing.
    ASSERT_EQ(doc.m_Atom.m_nReserved, 0x1234);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_Atom.m_nReserved, 0);
    EXPECT_EQ(doc.m_AtomUndo.m_nReserved, 0);
    EXPECT_FALSE(doc.AtomChanged());
    EXPECT_EQ(doc.SaveToBytes(), fresh);
}
