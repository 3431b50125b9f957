/*
 * Checks the rules behind the list of an atom's transitions, the pictures drawn from it and the
 * editing of a single transition. Transitions 0 to 5 stand for the level pairs 1-2, 1-3, 2-3, 1-4,
 * 2-4 and 3-4. The defined ones must connect all levels without a loop; the rest are derived from
 * them. The rule tests start from MakeAtom and pass rows of check marks, where 0 is unchecked, 1
 * checked and 2 blocked. The drawing tests paint into a CRecordingDC and examine the recorded
 * calls.
 */
#include "core/records/AtomData.h"
#include "core/editing/AtomEditorDrawing.h"
#include "core/editing/AtomEditorRules.h"
#include "core/numbers/BitFields.h"
#include "core/editing/EditTransitionRules.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Random.h"
#include "core/drawing/RecordingDC.h"
#include "core/numbers/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// An atom of n levels with the starting values of new records: 1-2 and 1-3 defined (and 3-4
// for 4 levels), widths 0.
CAtomData MakeAtom(int n) {
    // The transitions are emptied first so that SetLevelCount creates every record anew with its
    // starting values instead of keeping existing ones.
    CAtomData a;
    a.m_Transitions.clear();
    a.SetLevelCount(n);
    return a;
}

// Each parameter k has its own two-bit field in the flags word, so setting one leaves the others
// alone. Parameter 0 is the energy, 1 the width and 2 to 4 are decay times.
void SetScan(CAtomData& a, int t, int k, int kind) {
    Set2Bits16(&a.m_Transitions[static_cast<std::size_t>(t)].m_wScanFlags, k, kind);
}

} // namespace

// The marker sums up the scan kinds found in the parameters that count: S or R alone gives that
// letter, both give B, none gives 0. Energy and width count only for a defined transition, decay
// times only while decay is in use. Cases with a single scanned parameter simply name it twice.
TEST(AtomEditorRules, ScanMarkerLooksAtTheParametersThatCount) {
    struct Case {
        bool defined;
        bool noDecay;
        int k1, kind1, k2, kind2;
        char marker;
    };
    const Case cases[] = {
        {true, false, 0, SCAN_S, 0, SCAN_S, 'S'},   // energy along S
        {true, false, 1, SCAN_R, 1, SCAN_R, 'R'},   // width along R
        {true, false, 0, SCAN_S, 3, SCAN_R, 'B'},   // both axes
        {false, false, 0, SCAN_S, 1, SCAN_R, 0},    // a derived transition's energy is not its own
        {false, false, 4, SCAN_R, 4, SCAN_R, 'R'},  // ... but its decay times are
        {true, true, 2, SCAN_S, 4, SCAN_R, 0},      // no decay: decay times do not count
        {true, true, 1, SCAN_R, 2, SCAN_S, 'R'},
        {false, true, 2, SCAN_S, 3, SCAN_S, 0},     // nothing left to look at
        {true, false, 2, SCAN_FIXED, 2, SCAN_FIXED, 0},
    };
    for (const Case& c : cases) {
        CAtomData a = MakeAtom(3);
        a.SetDefinedFlag(0, c.defined);
        SetScan(a, 0, c.k1, c.kind1);
        SetScan(a, 0, c.k2, c.kind2);
        EXPECT_EQ(ScanMarkerOf(a, 0, 3, c.noDecay), c.marker)
            << c.defined << c.noDecay << c.k1 << c.k2;
    }
    CAtomData a = MakeAtom(3);
    // The flag sits on the last transition, so lowering the transition count from 3 to 2 hides it
    // although the atom still holds it.
    SetScan(a, 2, 4, SCAN_S);
    EXPECT_EQ(ScanMarkerOf(a, 2, 3, false), 'S');
    EXPECT_EQ(ScanMarkerOf(a, 2, 2, false), 0); // beyond the document's transitions
    EXPECT_EQ(ScanMarkerOf(a, -1, 3, false), 0);
}

// The pairs are ordered by the upper level and then by the lower, so an atom with fewer levels
// uses the front part of the same order and an index keeps its meaning when the level count
// changes.
TEST(AtomEditorRules, RowTextsNameTheLevelPairsInTransitionOrder) {
    const char* expected[] = {" Levels 1 - 2", " Levels 1 - 3", " Levels 2 - 3",
                              " Levels 1 - 4", " Levels 2 - 4", " Levels 3 - 4"};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(TransitionRowText(t), expected[t]);
}

// The result is 1 for a complete set, 0 for one with too few transitions and -1 for one with a
// loop or a wrong number of rows. Counting marks is not enough: with four levels, 1-2, 1-3 and 2-3
// are three marks, the right number, yet they form a loop.
TEST(AtomEditorRules, CheckedSetIsClassifiedLikeTheAtomsDefinedSet) {
    const CAtomData a3 = MakeAtom(3);
    EXPECT_EQ(CheckListSet({1, 1, 0}, a3), 1);
    EXPECT_EQ(CheckListSet({0, 1, 0}, a3), 0);
    EXPECT_EQ(CheckListSet({1, 1, 1}, a3), -1);
    EXPECT_EQ(CheckListSet({1, 1}, a3), -1);            // rows and transitions differ
    EXPECT_EQ(CheckListSet({1, 2, 0}, a3), 0);          // indeterminate is not checked
    // Row t sets bit t of the mask, so rows 0 and 2 give 1 + 4 = 5. A row count that does not
    // match the atom gives -1.
    EXPECT_EQ(DefinedMaskFromList({1, 0, 1}, a3), 5);
    EXPECT_EQ(DefinedMaskFromList({1, 0, 1, 0}, a3), -1);
    const CAtomData a4 = MakeAtom(4);
    EXPECT_EQ(CheckListSet({1, 1, 1, 0, 0, 0}, a4), -1); // the triangle 1-2-3 leaves level 4 out
    EXPECT_EQ(CheckListSet({1, 1, 0, 1, 0, 0}, a4), 1);  // a star from level 1
    EXPECT_EQ(CheckListSet({1, 0, 1, 0, 0, 1}, a4), 1);  // a chain 1-2-3-4
}

// A row is blocked when its two levels are already connected through checked rows. The marks are
// recomputed from the checked rows alone, so an old 2 goes back to 0 once the connection is gone,
// as in {1, 0, 2}. When three rows connect all four levels, every remaining row is blocked.
TEST(AtomEditorRules, RowsThatWouldCloseALoopAreBlocked) {
    const CAtomData a3 = MakeAtom(3);
    std::vector<int> checks = LoadChecksFromAtom(a3);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 0}));
    MarkBlockedRows(checks, a3);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 2}));
    checks = {1, 0, 2};
    MarkBlockedRows(checks, a3);
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 0}));
    // 4 levels with 1-2 and 1-3: adding 2-3 closes the triangle, the others are free.
    const CAtomData a4 = MakeAtom(4);
    checks = {1, 1, 0, 0, 0, 0};
    MarkBlockedRows(checks, a4);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 2, 0, 0, 0}));
    checks = {1, 1, 0, 1, 0, 0};
    MarkBlockedRows(checks, a4);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 2, 1, 2, 2}));
}

// The steps build on each other: the same atom goes from an incomplete set to a complete one and
// then has to keep it when a looping set is offered. The check marks are passed by reference
// because a refusal rewrites them.
TEST(AtomEditorRules, CheckMarkClicksChangeTheDefinedSet) {
    // Unchecking 1-3 leaves an incomplete set in the atom.
    CAtomData a = MakeAtom(3);
    std::vector<int> checks = {1, 0, 0};
    ApplyCheckMarks(checks, a);
    EXPECT_EQ(a.ValidateDefinedSet(), 0);
    EXPECT_TRUE(a.IsTransitionDefined(0));
    EXPECT_FALSE(a.IsTransitionDefined(1));
    // Checking 2-3 completes it again as the chain 1-2-3, whose 1-3 is then derived.
    checks = {1, 0, 1};
    ApplyCheckMarks(checks, a);
    EXPECT_EQ(a.ValidateDefinedSet(), 1);
    EXPECT_TRUE(a.IsTransitionDefined(2));
    // Level 3 lies above level 2, which lies above level 1, so the derived energy of 1-3 is the
    // sum of 1-2 and 2-3.
    EXPECT_NEAR(a.GetNominalEnergy(1), a.GetNominalEnergy(0) + a.GetNominalEnergy(2), 1e-3);
    // An over-determined set is refused: the rows show the atom's own set again.
    checks = {1, 1, 1};
    ApplyCheckMarks(checks, a);
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(a.ValidateDefinedSet(), 1);
    // A 2-level atom keeps its only row checked.
    CAtomData two = MakeAtom(2);
    // With two levels the single transition cannot be derived from anything, so unchecking it has
    // no effect.
    checks = {0};
    ApplyCheckMarks(checks, two);
    EXPECT_TRUE(two.IsTransitionDefined(0));
}

// The scans pile up on one atom. The first two leave the box disabled, as neither counts; the
// scanned width of the defined transition 1-3 then enables it. The third argument is the user's
// wish and decides the check mark only while the box is enabled. With 0 as the second argument the
// box is disabled and unchecked despite that scan.
TEST(AtomEditorRules, ShowScanIsEnabledOnlyForScannedEnergiesAndWidths) {
    CAtomData a = MakeAtom(3);
    int disabled = 0, checked = 0;
    ShowScanState(a, 1, true, disabled, checked);
    EXPECT_EQ(disabled, 1);
    SetScan(a, 0, 2, SCAN_S); // a decay time does not move the levels
    ShowScanState(a, 1, true, disabled, checked);
    EXPECT_EQ(disabled, 1);
    SetScan(a, 2, 0, SCAN_S); // nor does the energy of a derived transition
    ShowScanState(a, 1, true, disabled, checked);
    EXPECT_EQ(disabled, 1);
    SetScan(a, 1, 1, SCAN_R);
    ShowScanState(a, 1, true, disabled, checked);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(checked, 1);
    ShowScanState(a, 1, false, disabled, checked);
    EXPECT_EQ(checked, 0);
    ShowScanState(a, 0, true, disabled, checked);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(checked, 0);
}

// Connecting n levels without a loop takes n - 1 transitions, hence 2 for three levels and 3 for
// four.
TEST(AtomEditorRules, TransitionErrorNamesTheNumberOfTransitionsToCheck) {
    EXPECT_EQ(TransitionErrorText(3), "Please check 2 transitions in the list of Atom Editor.\n");
    EXPECT_EQ(TransitionErrorText(4), "Please check 3 transitions in the list of Atom Editor.\n");
}

// An over-determined set is cleared rather than trimmed, since nothing tells which transition is
// the surplus one. A level count of 7 falls back to 2. Two-level atoms always end with their only
// transition defined.
TEST(AtomEditorRules, NormalizeAndLevelCount) {
    CAtomData a = MakeAtom(3);
    a.SetDefinedFlag(2, 1); // over-determined
    NormalizeAtom(a);
    EXPECT_EQ(a.ValidateDefinedSet(), 0);
    EXPECT_FALSE(a.IsTransitionDefined(0));
    CAtomData bad = MakeAtom(4);
    bad.m_nLevels = 7;
    NormalizeAtom(bad);
    EXPECT_EQ(bad.GetLevelCount(), 2);
    EXPECT_TRUE(bad.IsTransitionDefined(0));
    CAtomData two = MakeAtom(2);
    two.SetDefinedFlag(0, 0);
    NormalizeAtom(two);
    EXPECT_TRUE(two.IsTransitionDefined(0));

    CAtomData b = MakeAtom(3);
    // The second argument is a list position, and the level count is that position plus 2: 0 gives
    // 2 levels and 2 gives 4. Position -1 gives 3 levels.
    ApplyLevelCount(b, 2);
    EXPECT_EQ(b.GetLevelCount(), 4);
    EXPECT_EQ(b.ValidateDefinedSet(), 1); // 1-2, 1-3 and 3-4 start defined
    ApplyLevelCount(b, -1);
    EXPECT_EQ(b.GetLevelCount(), 3);
    b.SetDefinedFlag(0, 0);
    ApplyLevelCount(b, 0);
    EXPECT_EQ(b.GetLevelCount(), 2);
    EXPECT_TRUE(b.IsTransitionDefined(0));
}

// The picture keeps 9 units from the sides and 12 from top and bottom: 400 - 9 = 391 and 300 - 12
// = 288. Beside the list it starts 9 units after the list's right edge, 129 + 9 = 138; with the
// list hidden it starts at 9.
TEST(AtomEditorRules, PictureAndListLayout) {
    const CRect list{9, 65, 9 + 120, 107};
    EXPECT_EQ(SchematicRect(list, {0, 0, 400, 300}, true), (CRect{138, 12, 391, 288}));
    EXPECT_EQ(SchematicRect(list, {0, 0, 400, 300}, false), (CRect{9, 12, 391, 288}));
    // 10 - 12 would put the bottom above the top, so it is held at 12 and the picture has no
    // height.
    EXPECT_EQ(SchematicRect(list, {0, 0, 400, 10}, true).bottom, 12);
    // As many rows as fit with 4 units to spare, but never more than exist and at least one, even
    // in a height of 0.
    EXPECT_EQ(VisibleListRows(6, 15, 200), 6);
    EXPECT_EQ(VisibleListRows(6, 15, 64), 4);   // 4 * 15 + 4 = 64 fits
    EXPECT_EQ(VisibleListRows(6, 15, 63), 3);
    EXPECT_EQ(VisibleListRows(3, 15, 0), 1);
    // The order starts at the middle of 0 to 10 and moves outward, taking the lower neighbour
    // before the upper one.
    const int expected[] = {5, 4, 6, 3, 7, 2, 8};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CenterOut(i, 0, 10), expected[i]);
}

// ---- drawing ----

namespace {

// These are pointers to the recorded calls, not copies, so the device context has to outlive them.
std::vector<const CRecordedCall*> Pixels(const CRecordingDC& dc) {
    return dc.CallsOf(CRecordedCall::Op::Pixel);
}

// Every level has a colour of its own, so the tests can tell from a dot's colour which level it
// belongs to.
CAtomColours Colours() {
    CAtomColours c;
    c.background = RGB(10, 20, 30);
    c.lines = RGB(200, 200, 0);
    c.levels[0] = RGB(255, 0, 0);
    c.levels[1] = RGB(0, 0, 255);
    c.levels[2] = RGB(0, 160, 0);
    c.levels[3] = RGB(255, 0, 255);
    c.highlight = RGB(0, 0, 128);
    return c;
}

} // namespace

template <int N>
struct Levels {
    // Turns a level count into a type, because typed tests are parameterised by types and not by
    // numbers.
    static constexpr int n = N;
};

template <typename T>
class AtomSchematicTest : public testing::Test {};
using LevelCounts = testing::Types<Levels<2>, Levels<3>, Levels<4>>;
TYPED_TEST_SUITE(AtomSchematicTest, LevelCounts);

// Runs for 2, 3 and 4 levels. It checks that the dots stay inside their parts, that each level is
// visible, and that painting twice gives the same dots although they are scattered at random.
TYPED_TEST(AtomSchematicTest, DotsStayInTheirPartsAndRepaintsAgree) {
    constexpr int n = TypeParam::n;
    CAtomData a = MakeAtom(n);
    // Parameter 1 is the width; without one the dots would not scatter and a repaint would agree
    // trivially. Derived transitions are skipped because the update that follows computes them
    // from the defined ones.
    for (int t = 0; t < a.GetTransitionCount(); ++t)
        if (a.IsTransitionDefined(t))
            a.m_Transitions[static_cast<std::size_t>(t)].m_Initial[1] = 2e6; // 2 THz FWHM
    a.UpdateDependentTransitions();
    CSchematicView view;
    view.width = 300;
    view.height = 200;
    view.selected = a.GetTransitionCount() - 1;
    const CSchematicGeometry g = SchematicGeometry(300, 200, n);
    // The generator is shared with the calculation. A known state before drawing makes it possible
    // to see below that painting has not consumed or reseeded it.
    CRandom::Shared().Seed(12345);
    CRecordingDC first(300, 200);
    DrawAtomSchematic(first, a, view, Colours());
    EXPECT_EQ(CRandom::Shared().State(), 12345u); // the calculation's sequence is untouched
    ASSERT_FALSE(first.Calls().empty());
    EXPECT_EQ(first.Calls()[0].op, CRecordedCall::Op::FillRect);
    EXPECT_EQ(first.Calls()[0].rect, (CRect{0, 0, 300, 200}));
    EXPECT_EQ(first.Calls()[0].colour, RGB(10, 20, 30));
    const auto pixels = Pixels(first);
    ASSERT_FALSE(pixels.empty());
    std::set<COLORREF> colours;
    for (const CRecordedCall* p : pixels) {
        const CPoint pt = p->points[0];
        // The last column of each part lies on the clip edge.
        const bool left = pt.x >= g.left && pt.x <= g.xA;
        const bool right = pt.x >= g.xB && pt.x <= g.xC;
        EXPECT_TRUE(left || (n > 2 && right)) << pt.x;
        colours.insert(p->colour);
    }
    EXPECT_EQ(static_cast<int>(colours.size()), n); // every level shows
    // Without the enlarged view the picture is centred with a fifth of the width free on each
    // side: 300 / 5 = 60 and 300 - 60 = 240.
    if (n == 2) {
        EXPECT_EQ(g.left, 60);
        EXPECT_EQ(g.xA, 240);
        EXPECT_TRUE(first.CallsOf(CRecordedCall::Op::Polyline).empty()); // no zoom, no frame
    } else {
        // Two zoom lines and the frame in the background lightened by 70 %.
        const auto lines = first.CallsOf(CRecordedCall::Op::Polyline);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0]->penColour, RGB(200, 200, 0));
        // For the red channel 10 + 0.7 * 245 = 181.5, truncated to 181; green and blue give 184
        // and 187 the same way.
        EXPECT_EQ(lines.back()->penColour, RGB(181, 184, 187)); // c + 0.7 (255 - c), truncated
    }
    // A window is repainted often, so the random scatter has to repeat exactly or the picture
    // would flicker. The dots are compared in drawing order, not just as a set.
    CRecordingDC second(300, 200);
    DrawAtomSchematic(second, a, view, Colours());
    const auto again = Pixels(second);
    ASSERT_EQ(again.size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(again[i]->points[0], pixels[i]->points[0]);
        EXPECT_EQ(again[i]->colour, pixels[i]->colour);
    }
}

// Without a complete set the level energies are not determined, so only the background fill may be
// recorded.
TYPED_TEST(AtomSchematicTest, AnIncompleteSetShowsOnlyTheBackground) {
    CAtomData a = MakeAtom(TypeParam::n);
    CSchematicView view;
    view.width = 200;
    view.height = 100;
    view.validSet = false;
    CRecordingDC dc(200, 100);
    DrawAtomSchematic(dc, a, view, Colours());
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].op, CRecordedCall::Op::FillRect);
}

// The new atom has widths of 0, which removes the scatter, and thickness 0 makes each dot a single
// pixel high. Each level must then occupy exactly one row.
TEST(AtomSchematic, WithoutWidthEveryDotOfALevelLiesOnOneRow) {
    CAtomData a = MakeAtom(3);
    CSchematicView view;
    view.width = 300;
    view.height = 200;
    view.lineThickness = 0;
    CRecordingDC dc(300, 200);
    DrawAtomSchematic(dc, a, view, Colours());
    const CSchematicGeometry g = SchematicGeometry(300, 200, 3);
    // Dots are grouped by level colour. Only the left part is used, because the enlarged part
    // places the same levels at other heights.
    std::map<COLORREF, std::set<int>> rows;
    for (const CRecordedCall* p : Pixels(dc))
        if (p->points[0].x < g.xA)
            rows[p->colour].insert(p->points[0].y);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [colour, ys] : rows)
        EXPECT_EQ(ys.size(), 1u);
    // Level 1 at the bottom (energy 0) and level 3 at the top of the left part.
    const int m = std::min((g.y2 - g.y1) / 8, 25);
    EXPECT_EQ(*rows[RGB(255, 0, 0)].begin(), g.y2 - 10);
    EXPECT_EQ(*rows[RGB(0, 160, 0)].begin(), g.y1 + m);
}

// The dot height doubles with each thickness: 1, 2, 4 and 8 pixels. With two passes per column the
// counts are 2, 4, 8 and 16.
TEST(AtomSchematic, DotSizeFollowsTheLineThickness) {
    CAtomData a = MakeAtom(2);
    for (int thickness = 0; thickness < 4; ++thickness) {
        CSchematicView view;
        view.width = 200;
        view.height = 100;
        view.lineThickness = thickness;
        CRecordingDC dc(200, 100);
        DrawAtomSchematic(dc, a, view, Colours());
        // The map is sorted by column, so its first element is the leftmost column that shows
        // level 1.
        std::map<int, int> perColumn;
        for (const CRecordedCall* p : Pixels(dc))
            if (p->colour == RGB(255, 0, 0))
                ++perColumn[p->points[0].x];
        ASSERT_FALSE(perColumn.empty());
        // Two passes over the same column draw the same dot twice.
        EXPECT_EQ(perColumn.begin()->second, 2 * (1 << thickness));
    }
}

// The three flags before the font ask for the row's picture, the selection and the focus. The row
// is divided from left to right into the marker box, a two-coloured field for the level pair, and
// the text.
TEST(AtomEditorDrawing, ListRowShowsMarkerLevelsAndText) {
    LOGFONT font;
    font.lfHeight = -12;
    const CAtomColours c = Colours();
    CRecordingDC dc(200, 100);
    // Row 4 (levels 2 - 4) without a marker, not selected.
    DrawTransListRow(dc, {20, 0, 150, 16}, 4, " Levels 2 - 4", 0, true, false, false, font, c);
    const auto fills = dc.CallsOf(CRecordedCall::Op::FillRect);
    // Searches for a fill with exactly this rectangle and colour anywhere in the record, so the
    // checks do not depend on the painting order. The two level halves share the edge 45 without
    // overlapping, since a fill leaves out its right edge.
    auto filled = [&](const CRect& r, COLORREF col) {
        return std::any_of(fills.begin(), fills.end(), [&](const CRecordedCall* f) {
            return f->rect == r && f->colour == col;
        });
    };
    EXPECT_TRUE(filled({23, 2, 35, 14}, RGB(255, 255, 255))); // empty marker box, shrunk
    EXPECT_TRUE(filled({22, 1, 23, 15}, RGB(0, 0, 0)));       // its black frame (left edge)
    EXPECT_TRUE(filled({38, 1, 45, 15}, RGB(0, 0, 255)));     // level 2 half
    EXPECT_TRUE(filled({45, 1, 52, 15}, RGB(255, 0, 255)));   // level 4 half
    EXPECT_TRUE(filled({54, 1, 149, 15}, RGB(255, 255, 255))); // text on white
    const auto texts = dc.CallsOf(CRecordedCall::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.text, " Levels 2 - 4");
    EXPECT_EQ(texts[0]->textColour, RGB(0, 0, 0));

    // Selected with an S marker: white text on the highlight, the letter in the marker box.
    CRecordingDC sel(200, 100);
    DrawTransListRow(sel, {20, 0, 150, 16}, 0, " Levels 1 - 2", 'S', true, true, false, font, c);
    const auto t2 = sel.CallsOf(CRecordedCall::Op::Text);
    // The row text is drawn first and the marker letter second.
    ASSERT_EQ(t2.size(), 2u);
    EXPECT_EQ(t2[0]->textColour, RGB(255, 255, 255));
    EXPECT_EQ(t2[1]->text.text, "S");
    const auto f2 = sel.CallsOf(CRecordedCall::Op::FillRect);
    EXPECT_TRUE(std::any_of(f2.begin(), f2.end(), [](const CRecordedCall* f) {
        return f->rect == CRect{22, 1, 36, 15} && f->colour == RGB(0, 0, 128);
    }));
    // Nothing but the focus for a row whose picture is not asked for.
    CRecordingDC none(200, 100);
    DrawTransListRow(none, {20, 0, 150, 16}, 0, "x", 0, false, false, true, font, c);
    EXPECT_TRUE(none.CallsOf(CRecordedCall::Op::FillRect).empty());
    EXPECT_EQ(none.CallsOf(CRecordedCall::Op::Rectangle).size(), 1u);
}

// List position 2 stands for 4 levels and position 1 for 3. The closed field shows only the
// coloured cells, while an entry in the opened list also has a text and keeps its cells within the
// first 50 pixels.
TEST(AtomEditorDrawing, LevelsComboItemsShowOneCellPerLevel) {
    LOGFONT font;
    font.lfHeight = -12;
    const CAtomColours c = Colours();
    CRecordingDC field(200, 100);
    DrawLevelsComboItem(field, {0, 0, 50, 20}, 2, true, false, false, false, 50, font, c);
    auto fills = field.CallsOf(CRecordedCall::Op::FillRect);
    ASSERT_EQ(fills.size(), 4u);
    // P = {1, 1, 48, 18}: four cells of 47 / 4 pixels.
    EXPECT_EQ(fills[0]->rect, (CRect{1, 1, 12, 18}));
    // Cell edges are multiples of 47 / 4 = 11.75 from the left edge 1, truncated: 12, 24, 36 and
    // 48. Working from the exact width makes the last cell end at the edge without a gap.
    EXPECT_EQ(fills[3]->rect, (CRect{36, 1, 48, 18}));
    EXPECT_EQ(fills[3]->colour, RGB(255, 0, 255));
    EXPECT_TRUE(field.CallsOf(CRecordedCall::Op::Text).empty());

    CRecordingDC list(200, 100);
    DrawLevelsComboItem(list, {0, 0, 120, 20}, 1, true, true, true, false, 50, font, c);
    const auto texts = list.CallsOf(CRecordedCall::Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.text, "3 levels");
    EXPECT_EQ(texts[0]->textColour, RGB(255, 255, 255));
    fills = list.CallsOf(CRecordedCall::Op::FillRect);
    ASSERT_EQ(fills.size(), 4u); // the text part, then three cells in the first 50 pixels
    EXPECT_EQ(fills[0]->colour, RGB(0, 0, 128));
    EXPECT_EQ(fills[3]->rect.right, 48);
}

// ---- Edit Transition rules ----

TEST(EditTransitionRules, DigitsLimitsAndWhichFieldsAreExchanged) {
    // The second argument marks a value that was just converted to another unit, the third a
    // defined transition. A derived energy is a computed result, so it is shown with 5 digits
    // where an entered one keeps 15.
    EXPECT_EQ(TransitionFieldDigits(0, false, true).relAcc, 15);
    EXPECT_EQ(TransitionFieldDigits(0, false, false).relAcc, 5); // derived: rounded
    EXPECT_EQ(TransitionFieldDigits(2, false, false).relAcc, 15); // its decay times are its own
    EXPECT_EQ(TransitionFieldDigits(3, true, true).maxPrec, 6);   // just converted
    double lo = 0, hi = 0;
    // An energy may be shown as a wavelength, its reciprocal, so zero is excluded by the lower
    // limit of 1e-100. A width may be 0.
    TransitionValueLimits(0, lo, hi);
    EXPECT_EQ(lo, 1e-100);
    EXPECT_EQ(hi, 1e100);
    TransitionValueLimits(1, lo, hi);
    EXPECT_EQ(lo, 0.0);
    TransitionValueLimits(4, lo, hi);
    EXPECT_EQ(hi, 1e300);
    // Bit i of the mask enables field i. The remaining arguments are: no decay in use, transition
    // defined, and reading from the dialog rather than showing. A derived width is shown but not
    // read, so a displayed rounded value cannot overwrite the computed one.
    EXPECT_TRUE(TransitionFieldExchanged(0, 0x01, false, true, true));
    EXPECT_FALSE(TransitionFieldExchanged(0, 0x02, false, true, true));
    EXPECT_FALSE(TransitionFieldExchanged(3, 0xFF, true, true, false));  // no decay
    EXPECT_TRUE(TransitionFieldExchanged(1, 0xFF, true, false, false));  // derived: shown
    EXPECT_FALSE(TransitionFieldExchanged(1, 0xFF, true, false, true));  // ... never read
}

// The total decay time is given in microseconds and shown in a unit that suits its size: 5e5
// becomes 0.5 s and 2.5e-5 becomes 25 ps. The micro sign is the single byte B5, not UTF-8.
TEST(EditTransitionRules, TextsOfLabelsUnitsAndTotalDecay) {
    EXPECT_EQ(DecayLevelLabel(3, 2), "Level 3 --> 2");
    // A hexadecimal escape runs on as long as hex digits follow. It ends correctly here because m
    // is not one; a letter from a to f would need a split string.
    EXPECT_EQ(TransitionUnitLabel(0, ENERGY_UNIT_UM), "[\xB5m]");
    EXPECT_EQ(TransitionUnitLabel(2, TIME_UNIT_THZ), "[THz]");
    // 1 s each way: 1 / (1/1e6 + 1/1e6) µs = 0.5 s.
    EXPECT_EQ(TotalDecayText(5e5), "0.5 s");
    EXPECT_EQ(TotalDecayText(999.0), "999 \xB5s");
    EXPECT_EQ(TotalDecayText(0.001), "1000 ps");
    EXPECT_EQ(TotalDecayText(2.5e-5), "25 ps");
}

// Both values of a pair are converted together. Between wave number and wavelength the conversion
// is a reciprocal, 10000 / 1000 = 10 and 10000 / 2000 = 5, so the larger number becomes the
// smaller one.
TEST(EditTransitionRules, UnitPairsAndSteps) {
    double a = 1000, b = 2000;
    ConvertTransitionPair(0, a, b, ENERGY_UNIT_INV_CM, ENERGY_UNIT_UM, 0, 0);
    EXPECT_NEAR(a, 10.0, 1e-12); // 1000 1/cm = 10 µm
    EXPECT_NEAR(b, 5.0, 1e-12);
    // A width keeps its share of the energy: 1 1/cm of 1000 1/cm is 0.01 µm of 10 µm.
    double w = 1, w2 = 1;
    ConvertTransitionPair(1, w, w2, ENERGY_UNIT_INV_CM, ENERGY_UNIT_UM, 1000, ENERGY_UNIT_INV_CM);
    // The width needs the energy and its unit as well, since the same width covers a different
    // wavelength span at another energy. Its sign is left open here, as wavelength falls while
    // energy rises.
    EXPECT_NEAR(std::fabs(w), 0.01, 1e-9);
    double t = 1, t2 = 2;
    ConvertTransitionPair(3, t, t2, TIME_UNIT_MS, TIME_UNIT_US, 0, 0);
    EXPECT_DOUBLE_EQ(t, 1000.0);
    EXPECT_DOUBLE_EQ(t2, 2000.0);
    // The arguments are the current transition, the direction, and the numbers of transitions and
    // levels. A step past either end gives -1, meaning there is no target. With two levels the
    // only transition is its own target in both directions.
    EXPECT_EQ(StepTransitionTarget(0, -1, 3, 3), -1);
    EXPECT_EQ(StepTransitionTarget(2, 1, 3, 3), -1);
    EXPECT_EQ(StepTransitionTarget(0, 1, 3, 3), 1);
    EXPECT_EQ(StepTransitionTarget(5, -1, 6, 4), 4);
    EXPECT_EQ(StepTransitionTarget(0, -1, 1, 2), 0); // 2 levels: saved and reloaded
    EXPECT_EQ(StepTransitionTarget(0, 1, 1, 2), 0);
}
