// Field Editor rules and pictures without a window: markers, selection clamping, settings word,
// list and tab layout, value and time ranges of the schematic, and what the drawing puts where.
#include "core/editing/FieldEditorDrawing.h"
#include "core/editing/FieldEditorRules.h"
#include "core/records/Interval.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Op = CRecordedCall::Op;

// A document whose intervals are the given (start, width, transition, amplitude, phase).
struct Step {
    // Initialisers follow this member order, so {1, 1, 2.0, 1} has phase 2.0 and transition 1.
    // There is no start member: SetSteps adds up the widths.
    double width, amplitude, phase;
    int transition;
};
// Replaces the document's intervals by the steps. Each start is the sum of the widths before it,
// and the last step becomes the open interval.
void SetSteps(CQRTDoc& doc, const std::vector<Step>& steps) {
    doc.ResetIntervals();
    double t = 0.0;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        const bool last = k + 1 == steps.size();
        // A width of -1 makes the last interval open, so the width written in the last step has no
        // effect.
        CInterval iv(t, last ? -1.0 : s.width);
        iv.SetGroup(0, 1, s.transition, s.amplitude, s.phase, 0.0);
        // End values equal the initial ones, so a test that wants a scanned quantity has to change
        // m_Final itself.
        iv.m_Final = iv.m_Initial;
        // Inserting an interval leaves an open one after it, which the next step takes over.
        if (static_cast<int>(k) < doc.GetIntervalCount())
            doc.SetInterval(static_cast<int>(k), iv);
        else
            doc.InsertInterval(iv);
        t += s.width;
    }
    // Runs once after all writes, so the start times follow from the final widths.
    doc.RecomputeStartTimes();
}

TEST(FieldEditorRules, MarkerOfVariableTypes) {
    // The two low bits decide: 1 gives S, 2 gives R and both give B. Bit 4 adds nothing, so 4
    // alone has no marker and 7 gives the same as 3.
    const std::pair<int, char> cases[] = {{0, 0}, {1, 'S'}, {2, 'R'}, {3, 'B'}, {4, 0}, {7, 'B'}};
    for (const auto& [types, marker] : cases)
        EXPECT_EQ(IntervalMarkerFromVarTypes(types), marker) << types;
}

TEST(FieldEditorRules, MarkerOfScannedInterval) {
    CQRTDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(IntervalMarkerOf(doc, 0), 0);
    // An index beyond the last interval yields no marker instead of an error.
    EXPECT_EQ(IntervalMarkerOf(doc, 99), 0);
    CInterval iv;
    ASSERT_TRUE(doc.GetInterval(0, iv));
    iv.SetVarType(0, 0, SCAN_R);
    iv.SetGroup(0, 1, 0, 1.0, 0.0, 0.0);
    doc.SetInterval(0, iv);
    EXPECT_EQ(IntervalMarkerOf(doc, 0), 'R');
    // Both outputs start at -1, a value no expectation accepts, which shows that the call writes
    // each of them.
    int disabled = -1, checked = -1;
    FieldShowScanState(doc, true, disabled, checked);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(checked, 1);
}

TEST(FieldEditorRules, ShowScanDisabledWithoutScannedInterval) {
    CQRTDoc doc;
    doc.OnNewDocument();
    int disabled = -1, checked = -1;
    // Show Scan is requested here as well, but with nothing scanned the request is overridden: the
    // item is disabled and unchecked.
    FieldShowScanState(doc, true, disabled, checked);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(checked, 0);
}

TEST(FieldEditorRules, ClampedSelection) {
    struct Case {
        int cur, i, rows, expected;
    } cases[] = {
        {2, -1, 5, 2},  // a negative index keeps the selection
        {-1, -1, 5, 0}, // none selected: the first row
        {1, 9, 5, 4},   // beyond the last row: the last
        {1, 3, 5, 3},
        {-1, 2, 0, -1}, // no rows
        {7, -1, 5, 0},  // a stale selection is not kept
    };
    // An index i of 0 or more takes precedence over the current selection and is limited to the
    // last row; only a negative i falls back to cur.
    for (const Case& c : cases)
        EXPECT_EQ(ClampedSelection(c.cur, c.i, c.rows), c.expected) << c.cur << " " << c.i;
}

TEST(FieldEditorRules, SettingsWordRoundTrip) {
    // Sixteen words cover every combination of the four low bits, so no setting may be lost or
    // moved on the way through the struct.
    for (std::uint32_t w = 0; w < 16; ++w)
        EXPECT_EQ(PackFieldSettings(UnpackFieldSettings(w)), w);
    // The word is 14: the 2 is the line thickness, and the bits 4 and 8 switch on the list and the
    // time zoom.
    const CFieldSettings s = UnpackFieldSettings(4 | 8 | 2);
    EXPECT_EQ(s.lineThickness, 2);
    EXPECT_TRUE(s.showList);
    EXPECT_TRUE(s.timeZoom);
    // The stored thickness is an index, not a pixel count: index 0 draws 1 pixel wide and index 3
    // draws 8.
    EXPECT_EQ(FieldPenWidth(0), 1);
    EXPECT_EQ(FieldPenWidth(3), 8);
}

TEST(FieldEditorRules, ListShowsAtLeastOneRowAndIsNeverNarrowerThan120) {
    int visible = 0;
    // 10 rows of 15 in a pane 100 high: (100 - 24 - 4) / 15 = 4 rows fit, plus the scroll bar.
    CRect r = FieldListRect(9, 100, 10, 15, 50, visible);
    EXPECT_EQ(visible, 4);
    // The text width of 50 plus 28 is only 78, so the minimum of 120 applies; 18 more are for the
    // scroll bar, because 4 of 10 rows are visible.
    EXPECT_EQ(r.Width(), 120 + 18);
    // The list ends 12 pixels above the pane's lower edge, 100 - 12 = 88, and grows upwards from
    // there.
    EXPECT_EQ(r.bottom, 88);
    EXPECT_EQ(r.top, 88 - (4 * 15 + 4));
    // In a pane 10 high no row fits, yet one is still counted as visible. The bottom would be 10 -
    // 12 = -2 and is held at 12, and the top is not above it, so the rectangle has no height.
    r = FieldListRect(9, 10, 3, 15, 300, visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(r.Width(), 300 + 28 + 18);
    EXPECT_EQ(r.bottom, 12);
    EXPECT_EQ(r.top, 12);
    // All three rows fit, so the 18 pixels for the scroll bar are not added.
    r = FieldListRect(9, 400, 3, 15, 10, visible);
    EXPECT_EQ(visible, 3);
    EXPECT_EQ(r.Width(), 120);
    EXPECT_EQ(FieldListRowHeight(10), 15);
    EXPECT_EQ(FieldListRowHeight(20), 24);
}

TEST(FieldEditorRules, TabsAndPictureBesideTheList) {
    const CRect pane{0, 0, 500, 300};
    const CRect list{9, 100, 129, 288};
    const CRect tab0{2, 2, 60, 22}, tab2{150, 2, 200, 22};
    CFieldTabsLayout l = FieldTabsLayout(pane, list, true, tab0, tab2);
    EXPECT_TRUE(l.shown);
    // The tabs begin 9 pixels to the right of the list, 129 + 9 = 138, and are as high as the tab
    // rectangles, 22 - 2 = 20.
    EXPECT_EQ(l.tabs, (CRect{138, 12, 138 + 201, 32}));
    // The picture starts 2 pixels below the tabs, keeps 9 pixels to the pane's right edge (500 - 9
    // = 491) and ends level with the list.
    EXPECT_EQ(l.picture, (CRect{138, 34, 491, 288}));
    // With the list hidden the picture moves to the left margin of 9, although the list rectangle
    // passed in is the same.
    l = FieldTabsLayout(pane, list, false, tab0, tab2);
    EXPECT_EQ(l.picture.left, 9);
    // A pane narrower than the list plus 20 pixels hides tabs and picture.
    l = FieldTabsLayout(CRect{0, 0, 150, 300}, list, true, tab0, tab2);
    EXPECT_FALSE(l.shown);
}

TEST(FieldEditorRules, LockedInCalculatingAndSuspendedStates) {
    EXPECT_TRUE(FieldEditsLocked(CALC_CALCULATING));
    EXPECT_TRUE(FieldEditsLocked(CALC_INTERRUPTED));
    EXPECT_FALSE(FieldEditsLocked(20));
    EXPECT_FALSE(FieldEditsLocked(22));
}

TEST(FieldEditorRules, MenuStates) {
    CQRTDoc doc;
    doc.OnNewDocument();
    CFieldMenuState s = FieldMenuState(doc, true, false, true, 2);
    EXPECT_TRUE(s.editEnabled);
    EXPECT_FALSE(s.undoEnabled); // intervals equal their undo copy
    EXPECT_TRUE(s.timeZoomChecked);
    EXPECT_FALSE(s.showScanEnabled);
    EXPECT_EQ(s.lineChecked, 2);
    // The undo copy has to be taken before the reset. Saved afterwards it would equal the current
    // intervals, and Undo would stay disabled.
    doc.SaveIntervalsUndo();
    doc.ResetIntervals();
    EXPECT_TRUE(FieldMenuState(doc, false, false, true, 0).undoEnabled);
}

TEST(FieldSchematic, GeometryClampsMarginsAndSplitsForZoom) {
    const CFieldSchematicGeometry g = FieldSchematicGeometry(400, 200, true);
    EXPECT_EQ(g.xL, 32);  // 40 clamped to 32
    EXPECT_EQ(g.yT, 20);  // 24 clamped to 20
    EXPECT_EQ(g.xR, 384); // min(396, max(384, 360))
    // With zoom, the main view ends at 0.45 of the height (90 of 200), and the zoom view below it
    // is equally high, 70 pixels.
    EXPECT_EQ(g.main, (CRect{32, 20, 384, 90}));
    EXPECT_EQ(g.zoom, (CRect{32, 110, 384, 180}));
    EXPECT_EQ(g.bottom, (CRect{32, 182, 384, 196}));
    // A small picture meets the lower limits of the margins instead: a tenth of the width would be
    // 10 and is raised to 20, and the top margin is raised to 10.
    const CFieldSchematicGeometry s = FieldSchematicGeometry(100, 50, false);
    EXPECT_EQ(s.xL, 20);
    EXPECT_EQ(s.yT, 10);
    EXPECT_EQ(s.main, (CRect{20, 10, 90, 40})); // xR = min(96, max(84, 90))
    // Without time zoom the zoom rectangle stays empty, and the main view reaches down to the
    // lower margin, 50 - 10 = 40.
    EXPECT_EQ(s.zoom, (CRect{}));
}

TEST(FieldSchematic, SingleOpenIntervalSpansZeroToOne) {
    CQRTDoc doc;
    doc.OnNewDocument();
    doc.ResetIntervals();
    // a and b receive the time range of the whole sequence, c and d that of the zoom view.
    double a = 0, b = 0, c = 0, d = 0;
    FieldTimeRanges(doc, 0, a, b, c, d);
    // A lone open interval has no earlier times from which to derive a width, so the range falls
    // back to 0 to 1 instead of being empty.
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(d, 1.0);
}

TEST(FieldSchematic, ZoomRangeAddsHalfWidthsWithinTheSequence) {
    CQRTDoc doc;
    doc.OnNewDocument();
    SetSteps(doc, {{1, 1, 0, 0}, {2, 0, 0, 0}, {4, 1, 0, 0}, {0, 0, 0, 0}});
    // Starts 0, 1, 3, 7; the last one's width is 0.1 * 7 = 0.7.
    double a = 0, b = 0, c = 0, d = 0;
    FieldTimeRanges(doc, 1, a, b, c, d);
    EXPECT_DOUBLE_EQ(b, 7.7);
    EXPECT_DOUBLE_EQ(c, 0.0); // max(0, 1 - 1)
    EXPECT_DOUBLE_EQ(d, 4.0); // 1 + 2 + 1
    FieldTimeRanges(doc, 3, a, b, c, d);
    EXPECT_DOUBLE_EQ(c, 7.0 - 0.35);
    EXPECT_DOUBLE_EQ(d, 7.7); // no half width after the last interval
}

TEST(FieldSchematic, FlatPhaseSitsInTheMiddleWhenAnotherPhaseVaries) {
    CQRTDoc doc;
    doc.OnNewDocument();
    // Transition 0 driven with zero phase, transition 1 with phases 0 and 2 rad.
    SetSteps(doc, {{1, 1, 0, 0}, {1, 1, 2.0, 1}, {1, 2, 0, 0}});
    ASSERT_GE(doc.GetTransitionCount(), 2);
    // The second argument selects the quantity: 1 asks for phases, 0 for amplitudes.
    const CFieldRanges r = FieldQuantityRanges(doc, 1, false);
    EXPECT_TRUE(r.shown[0]);
    EXPECT_TRUE(r.shown[1]);
    EXPECT_DOUBLE_EQ(r.span, 2.0);
    // Transitions share the largest span, here the 2 rad of transition 1. The phase of transition
    // 0 is constantly 0, so its range becomes 0 - 1 to 0 + 1 and the line lies in the middle.
    EXPECT_DOUBLE_EQ(r.min[0], -1.0);
    EXPECT_DOUBLE_EQ(r.max[0], 1.0);
    EXPECT_DOUBLE_EQ(r.min[1], 0.0);
    // Amplitudes: transition 0 from 0 to 2, transition 1 from 0 to 1.
    const CFieldRanges amp = FieldQuantityRanges(doc, 0, false);
    EXPECT_EQ(amp.count, 2);
    // Transition 1 alone would need a span of only 1, but takes the larger one of transition 0,
    // which keeps both at one scale.
    EXPECT_DOUBLE_EQ(amp.span, 2.0);
}

TEST(FieldSchematic, UndrivenTransitionIsNotShown) {
    CQRTDoc doc;
    doc.OnNewDocument();
    // The intervals exist, but their amplitudes are all zero, and that alone keeps transition 0
    // out of the picture.
    SetSteps(doc, {{1, 0, 0, 0}, {1, 0, 0, 0}});
    EXPECT_EQ(FieldQuantityRanges(doc, 0, false).count, 0);
}

// The colours are distinct so that the recorded fills tell the parts apart.
CFieldColours TestColours() {
    CFieldColours c;
    c.pictureBackground = RGB(1, 1, 1);
    c.main = RGB(2, 2, 2);
    c.zoom = RGB(3, 3, 3);
    c.axes = RGB(4, 4, 4);
    c.lines = RGB(5, 5, 5);
    c.marker = RGB(6, 6, 6);
    return c;
}

// Counts strokes, not segments, so a curve drawn in two runs counts twice. Tests below rely on
// this to recognise repeated drawing.
int CountPenLines(const CRecordingDC& dc, COLORREF colour) {
    int n = 0;
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline))
        n += c->penColour == colour;
    return n;
}

TEST(FieldSchematic, WithoutIntervalsOnlyBackgrounds) {
    CQRTDoc doc;
    doc.OnNewDocument();
    // One open interval with zero amplitude remains here. As no transition is driven, neither
    // curves nor zero lines are stroked.
    SetSteps(doc, {{1, 0, 0, 0}});
    CRecordingDC dc(300, 200);
    CFieldSchematicView view;
    view.width = 300;
    view.height = 200;
    DrawFieldSchematic(dc, doc, view, FSM_ALL, TestColours());
    EXPECT_TRUE(dc.CallsOf(Op::Polyline).empty());
    // Asserted first because the loop below would pass without checking anything on an empty list.
    ASSERT_FALSE(dc.CallsOf(Op::FillRect).empty());
    for (const CRecordedCall* c : dc.CallsOf(Op::FillRect))
        EXPECT_EQ(c->colour, RGB(1, 1, 1));
}

TEST(FieldSchematic, CurvesLieOverZeroLinesAndZoomOnlyModeKeepsTheMainView) {
    CQRTDoc doc;
    doc.OnNewDocument();
    SetSteps(doc, {{1, 1, 0, 0}, {2, 0, 0, 0}, {1, 1, 0, 0}});
    const CFieldColours colours = TestColours();
    CFieldSchematicView view;
    view.width = 300;
    view.height = 200;
    view.timeZoom = true;
    view.selected = 1;
    CRecordingDC dc(300, 200);
    DrawFieldSchematic(dc, doc, view, FSM_ALL, colours);
    const auto& calls = dc.Calls();
    // Call order is paint order: a zero line recorded after a curve would cover it. firstCurve
    // starts at calls.size(), which stands for none found yet.
    size_t lastZero = 0, firstCurve = calls.size();
    for (size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].op != Op::Polyline)
            continue;
        // Keeps the last match, so the zero lines of the zoom view also have to come before the
        // first main curve.
        if (calls[k].penColour == colours.axes)
            lastZero = k;
        if (calls[k].penColour == colours.main && firstCurve == calls.size())
            firstCurve = k;
    }
    EXPECT_LT(lastZero, firstCurve);
    EXPECT_GT(CountPenLines(dc, colours.zoom), 0);
    EXPECT_EQ(CountPenLines(dc, colours.lines), 2); // the two zoom lines

    // The zoom-only mode draws the main curves again over themselves, no main background.
    CRecordingDC zoomOnly(300, 200);
    // Uses a fresh recorder, so the background fills of the full drawing above are not among the
    // calls checked here.
    DrawFieldSchematic(zoomOnly, doc, view, FSM_ZOOM_ONLY, colours);
    EXPECT_GT(CountPenLines(zoomOnly, colours.zoom), 0);
    for (const CRecordedCall* c : zoomOnly.CallsOf(Op::FillRect)) {
        if (c->colour == colours.pictureBackground) {
            EXPECT_GE(c->rect.top, 90); // only the zoom view's background, below 0.45 H
        }
    }
}

TEST(FieldSchematic, TimeWindowBracketInTheTopStrip) {
    CQRTDoc doc;
    doc.OnNewDocument();
    SetSteps(doc, {{1, 1, 0, 0}, {1, 0, 0, 0}});
    doc.SetAxes(AXIS_TIME);
    doc.SetTimeWindow(0, 0.5);
    doc.SetTimeWindow(1, 1.0);
    const CFieldColours colours = TestColours();
    CFieldSchematicView view;
    view.width = 300;
    view.height = 200;
    CRecordingDC dc(300, 200);
    DrawFieldSchematic(dc, doc, view, FSM_ALL, colours);
    // Three strokes, drawn in both runs.
    EXPECT_EQ(CountPenLines(dc, colours.marker), 6);
    for (const CRecordedCall* c : dc.CallsOf(Op::Polyline)) {
        // With a height of 200 the top margin is 20, so each bracket point has to lie above y = 20
        // to stay clear of the main view.
        if (c->penColour == colours.marker) {
            for (const CPoint& p : c->points)
                EXPECT_LT(p.y, 20);
        }
    }
}

TEST(FieldSchematic, TimeMarkNeedsNonNegativeEnds) {
    CRecordingDC dc(100, 100);
    // One negative end suppresses the whole mark, not just its own stroke.
    DrawTimeMark(dc, CRect{10, 4, 90, 18}, -1, 50, RGB(6, 6, 6), 1, 0x21);
    EXPECT_TRUE(dc.Calls().empty());
    DrawTimeMark(dc, CRect{10, 4, 90, 18}, 20, 50, RGB(6, 6, 6), 1, 0x21);
    ASSERT_FALSE(dc.CallsOf(Op::Polyline).empty());
    // Pointing down: the ends go down from the strip's middle (11) by 2 and 3 pixels.
    const CRecordedCall* first = dc.CallsOf(Op::Polyline).front();
    // The strip runs from 4 to 18, so its middle is 11 and the first stroke starts at 11 + 2 = 13.
    EXPECT_EQ(first->points.front(), (CPoint{20, 13}));
}

TEST(FieldListRow, MarkerBoxAndText) {
    CRecordingDC dc(200, 100);
    CFieldColours c;
    c.highlight = RGB(9, 9, 9);
    LOGFONT lf;
    lf.lfHeight = -10;
    DrawIntervalListRow(dc, CRect{0, 0, 200, 16}, "1: 0 - 1 us", 'B', true, false, lf, c);
    const auto texts = dc.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "1: 0 - 1 us");
    EXPECT_EQ(texts[1], "B");
    // One matching fill is enough, since the row may record others. The box is 14 pixels square
    // and sits inside the 16 pixel row.
    bool highlightBox = false;
    for (const CRecordedCall* f : dc.CallsOf(Op::FillRect))
        highlightBox |= f->colour == RGB(9, 9, 9) && f->rect == (CRect{2, 1, 16, 15});
    EXPECT_TRUE(highlightBox);

    // The same row flags without a marker leave just the text and no highlight box, so the box
    // belongs to the marker and not to the row's state.
    CRecordingDC plain(200, 100);
    DrawIntervalListRow(plain, CRect{0, 0, 200, 16}, "row", 0, true, false, lf, c);
    EXPECT_EQ(plain.Texts().size(), 1u);
    for (const CRecordedCall* f : plain.CallsOf(Op::FillRect))
        EXPECT_NE(f->colour, RGB(9, 9, 9));
}

TEST(FieldSchematic, ShowScanAddsTheEndValuesUnderTheInitialOnes) {
    CQRTDoc doc;
    doc.OnNewDocument();
    SetSteps(doc, {{1, 1, 0, 0}, {1, 0, 0, 0}});
    CInterval iv;
    ASSERT_TRUE(doc.GetInterval(0, iv));
    iv.m_Final[1] = 3.0; // amplitude scanned from 1 to 3 MHz along S
    iv.SetVarType(0, 0, SCAN_S);
    doc.SetInterval(0, iv);
    // The end value of 3 widens the range only when end values are shown; otherwise the initial
    // amplitude of 1 sets the maximum.
    EXPECT_DOUBLE_EQ(FieldQuantityRanges(doc, 0, false).max[0], 1.0);
    EXPECT_DOUBLE_EQ(FieldQuantityRanges(doc, 0, true).max[0], 3.0);

    const CFieldColours colours = TestColours();
    CFieldSchematicView view;
    view.width = 300;
    view.height = 200;
    CRecordingDC plain(300, 200);
    DrawFieldSchematic(plain, doc, view, FSM_ALL, colours);
    view.showFinal = true;
    CRecordingDC both(300, 200);
    DrawFieldSchematic(both, doc, view, FSM_ALL, colours);
    const int single = CountPenLines(plain, colours.main);
    ASSERT_GT(single, 0);
    // The curves are stroked once with the end values and once with the initial ones, which
    // doubles the count.
    EXPECT_EQ(CountPenLines(both, colours.main), 2 * single);
    // The first strokes are the end values: the 3 MHz step lies at the band's top.
    int topmost = 1000, firstY = -1;
    for (const CRecordedCall* c : both.CallsOf(Op::Polyline)) {
        if (c->penColour != colours.main)
            continue;
        for (const CPoint& p : c->points)
            topmost = std::min(topmost, p.y);
        // A step's level is a two-point stroke with equal y; the strokes that join levels are
        // skipped when looking for the first one.
        const bool horizontal = c->points.size() == 2 && c->points[0].y == c->points[1].y;
        if (firstY < 0 && horizontal)
            firstY = c->points[0].y;
    }
    // y grows downwards, so the smallest y is the largest value. The 3 MHz level coming first
    // means that the initial curve is painted over the end values.
    EXPECT_EQ(firstY, topmost);
}

} // namespace
