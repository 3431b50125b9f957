/*
 * Tests the rules that turn calculation settings into dialog contents and back. Some functions are
 * pure lookups on level counts, axis words or typed texts and need no document; the CalcSetup
 * tests run the Shown and Store functions against a real CQRTDoc. Most rules rest on the packed
 * element order, in which each level adds its population followed by its coherences with the lower
 * levels, and on the level count, which decides which elements exist and which population is
 * derived.
 */
#include "core/editing/CalcSetupRules.h"

#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"

#include <gtest/gtest.h>

namespace {

// The modified flag is cleared after the new document is set up, so a test can assert that the
// storing functions leave it clear.
class CalcSetup : public testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        doc.SetModifiedFlag(false);
    }
    void Levels(int n) { doc.m_Atom.SetLevelCount(n); }
    CQRTDoc doc;
};

TEST(CalcSetupElements, CountsDerivedElementAndNames) {
    struct Case {
        int levels, count, derived;
    };
    // For n levels the count is n(n+1)/2 and the derived element is the last population, at
    // n(n-1)/2: three levels give 6 elements, with element 3 derived.
    for (const Case c : {Case{2, 3, 1}, Case{3, 6, 3}, Case{4, 10, 6}}) {
        EXPECT_EQ(ElementCountForLevels(c.levels), c.count) << c.levels;
        EXPECT_EQ(DerivedElementForLevels(c.levels), c.derived) << c.levels;
    }
    EXPECT_EQ(ElementListItem(0), " Level 1, population");
    EXPECT_EQ(ElementListItem(9), " Levels 3-4, coherence");
    // Ten is one past the last element and yields a single blank, while ElementName below answers
    // a bad index with an empty string.
    EXPECT_EQ(ElementListItem(10), " ");
    EXPECT_STREQ(ElementName(-1), "");
    // Populations are the diagonal elements of the packed order.
    for (int e = 0; e < SETUP_ELEMENT_COUNT; ++e)
        EXPECT_EQ(IsPopulationElement(e), e == 0 || e == 1 || e == 3 || e == 6) << e;
    EXPECT_TRUE(IsUsedCoherence(2, 2));
    EXPECT_FALSE(IsUsedCoherence(4, 2)); // levels 1-3 do not exist with two levels
    EXPECT_TRUE(IsUsedCoherence(9, 4));
}

TEST(CalcSetupElements, ItemHeightIsAtLeastFifteenPixels) {
    // The font height is scaled by 1.2: 10 gives 12, which is raised to 15, and 20 gives 24.
    EXPECT_EQ(ElementItemHeight(10), 15);
    EXPECT_EQ(ElementItemHeight(13), 15); // 15.6 truncated
    EXPECT_EQ(ElementItemHeight(20), 24);
}

TEST_F(CalcSetup, DerivedAmplitudeIsOneMinusTheOtherPopulations) {
    Levels(3);
    doc.SetInitialStateValue(0, 0, 0.2);
    doc.SetInitialStateValue(1, 0, 0.5);
    // Element 3 is the derived one for three levels, so its value is computed as 1 - 0.2 - 0.5 =
    // 0.3 instead of being read; the tolerance absorbs rounding.
    CSetupRange r = AmplitudeShown(doc, 3);
    EXPECT_TRUE(r.shown);
    EXPECT_NEAR(r.from, 0.3, 1e-15);
    EXPECT_EQ(r.from, r.to);
    EXPECT_EQ(r.kind, 0);
    // Populations adding up to more than 1 leave the field empty.
    doc.SetInitialStateValue(0, 0, 0.7);
    EXPECT_FALSE(AmplitudeShown(doc, 3).shown);
    // Two levels: only level 1 counts; four levels: levels 1, 2 and 3.
    Levels(2);
    // Element 1 is now the derived one, so the 0.5 still stored there is ignored and 1 - 0.7
    // remains.
    EXPECT_NEAR(AmplitudeShown(doc, 1).from, 0.3, 1e-15);
    Levels(4);
    doc.SetInitialStateValue(0, 0, 0.25);
    doc.SetInitialStateValue(3, 0, 0.125);
    EXPECT_NEAR(AmplitudeShown(doc, 6).from, 0.125, 1e-15);
}

TEST_F(CalcSetup, AmplitudeAndPhaseAreStoredWithTheirScanKinds) {
    Levels(3);
    // The braces hold from, to, scan kind and shown. Amplitudes occupy components 0 and 2 of an
    // element and phases 1 and 3, so the two stores do not overwrite each other.
    StoreAmplitude(doc, 2, {0.25, 0.75, 2, true});
    EXPECT_EQ(doc.GetInitialStateValue(2, 0), 0.25);
    EXPECT_EQ(doc.GetInitialStateValue(2, 2), 0.75);
    // Each element has a two-bit kind, so element 2 sits at bit 4. Word 0 holds the amplitude
    // kinds and word 1 the phase kinds.
    EXPECT_EQ(doc.GetInitialVarTypes(0), 2u << 4); // field 2 of word 0
    StorePhase(doc, 2, {1.0, 2.0, 1, true});
    EXPECT_EQ(doc.GetInitialStateValue(2, 1), 1.0);
    EXPECT_EQ(doc.GetInitialStateValue(2, 3), 2.0);
    EXPECT_EQ(doc.GetInitialVarTypes(1), 1u << 4);
    const CSetupRange a = AmplitudeShown(doc, 2);
    EXPECT_EQ(a.from, 0.25);
    EXPECT_EQ(a.to, 0.75);
    EXPECT_EQ(a.kind, 2);
    const CSetupRange p = PhaseShown(doc, 2);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.to, 2.0);
    // The derived element and populations' phases are never stored.
    StoreAmplitude(doc, 3, {0.5, 0.5, 0, true});
    EXPECT_EQ(doc.GetInitialStateValue(3, 0), 0.0);
    StorePhase(doc, 1, {1.0, 1.0, 0, true});
    EXPECT_EQ(doc.GetInitialStateValue(1, 1), 0.0);
    // Element 10 does not exist and is ignored. The modified flag stays clear even after the
    // earlier stores that did change values.
    StoreAmplitude(doc, 10, {0.5, 0.5, 0, true});
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CalcSetup, DefaultInitialStateKeepsVariableTypes) {
    doc.SetInitialStateValue(0, 0, 0.1);
    doc.SetInitialStateValue(5, 3, 2.0);
    // 0x24 holds kind 1 for element 1 and kind 2 for element 2, so a reset of the kinds would
    // show.
    doc.SetInitialVarTypes(0, 0x24);
    SetDefaultInitialState(doc);
    for (int e = 0; e < SETUP_ELEMENT_COUNT; ++e)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(doc.GetInitialStateValue(e, c), e == 0 && c == 0 ? 1.0 : 0.0);
    EXPECT_EQ(doc.GetInitialVarTypes(0), 0x24u);
    EXPECT_FALSE(doc.IsModified());
}

TEST(CalcSetupAxes, WordAndTypeMapBothWays) {
    struct Case {
        std::uint16_t word;
        int type, first, second;
    };
    // Columns are the axis word, the list type, and the first and second axis as 0 for time, 1 for
    // S, 2 for R and -1 for none. An empty word and all three axes at once have no type of their
    // own and fall back to time; bit 3 does not affect the choice.
    const Case cases[] = {
        {AXIS_TIME, 0, 0, -1},          {AXIS_S, 1, 1, -1},
        {AXIS_R, 2, 2, -1},             {AXIS_TIME | AXIS_S, 3, 0, 1},
        {AXIS_TIME | AXIS_R, 4, 0, 2},  {AXIS_S | AXIS_R, 5, 1, 2},
        {0, 0, 0, -1},                  {AXIS_TIME | AXIS_S | AXIS_R, 0, 0, -1},
        {AXIS_S | 0x8, 1, 1, -1},
    };
    for (const Case& c : cases) {
        const CAxesChoice a = AxesChoiceOfWord(c.word);
        EXPECT_EQ(a.type, c.type) << c.word;
        EXPECT_EQ(a.first, c.first) << c.word;
        EXPECT_EQ(a.second, c.second) << c.word;
    }
    // A type gives exactly its axes' bits and keeps bit 3.
    EXPECT_EQ(AxesWordForType(AXIS_TIME | AXIS_S | AXIS_R, 1), AXIS_S);
    EXPECT_EQ(AxesWordForType(0x8 | AXIS_TIME, 5), 0x8 | AXIS_S | AXIS_R);
    // Bits above bit 3 are dropped, and in the next check an unknown type gives the time axis.
    EXPECT_EQ(AxesWordForType(0xF0, 4), AXIS_TIME | AXIS_R);
    EXPECT_EQ(AxesWordForType(0, 17), AXIS_TIME);
    // The round trip starts from the type because several words share type 0.
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(AxesChoiceOfWord(AxesWordForType(0, t)).type, t);
}

TEST_F(CalcSetup, StoreAxesWritesThePointsOfTheTypesAxes) {
    StoreAxes(doc, 5, 11, 21);
    EXPECT_EQ(doc.GetAxes(), AXIS_S | AXIS_R);
    EXPECT_EQ(doc.GetAxisPoints(1), 11);
    EXPECT_EQ(doc.GetAxisPoints(2), 21);
    // Type 5 does not include the time axis, so its count stays as the new document set it.
    EXPECT_EQ(doc.GetAxisPoints(0), 101);
    // The counts follow the type's axis order, not the axis number: R is the first axis of type 2,
    // so it receives 7 and the 99 goes unused.
    StoreAxes(doc, 2, 7, 99);
    EXPECT_EQ(doc.GetAxes(), AXIS_R);
    EXPECT_EQ(doc.GetAxisPoints(2), 7);
    EXPECT_EQ(doc.GetAxisPoints(1), 11); // no second axis: unchanged
}

TEST(CalcSetupFields, PointsTextsThatExchange) {
    EXPECT_FALSE(PointsTextExchanges(""));
    // A lone 1 may be the start of 10, so it is held back; other texts pass, even one that is not
    // a number.
    EXPECT_FALSE(PointsTextExchanges("1"));
    EXPECT_TRUE(PointsTextExchanges("10"));
    EXPECT_TRUE(PointsTextExchanges("2"));
    EXPECT_TRUE(PointsTextExchanges("x"));
}

TEST(CalcSetupFields, TimeControlsAndLabels) {
    EXPECT_FALSE(TimeControlsFor(0).window);
    EXPECT_FALSE(TimeControlsFor(0).instant);
    EXPECT_TRUE(TimeControlsFor(1).window);
    EXPECT_FALSE(TimeControlsFor(1).instant);
    EXPECT_FALSE(TimeControlsFor(2).window);
    EXPECT_TRUE(TimeControlsFor(2).instant);
    // The escape is the single Latin-1 byte for the micro sign. It ends before the s only because
    // s is not a hex digit; a following a to f would be absorbed into it.
    EXPECT_EQ(TimeLimitsLabel(3), "Time limits [\xB5s]");
    EXPECT_EQ(TimeInstantLabel(0), "Time [fs]");
    EXPECT_EQ(TimeInstantLabel(5), "Time [s]");
}

TEST(CalcSetupFields, TimeTextsWhileTyping) {
    // Each text is preceded by its shown flag, in the order start, end, instant. Hidden fields are
    // not checked, so their empty texts do no harm.
    CTimeTexts t{true, "0", true, "1.2", false, ""};
    EXPECT_TRUE(TimeTextsValid(t));
    t.end = "0"; // end equal to the start
    EXPECT_FALSE(TimeTextsValid(t));
    t.end = "-";
    EXPECT_FALSE(TimeTextsValid(t));
    t = {true, "x", true, "5", false, ""};
    EXPECT_FALSE(TimeTextsValid(t));
    // Without a shown start the end must exceed 0.
    t = {false, "", true, "-1", false, ""};
    EXPECT_FALSE(TimeTextsValid(t));
    t = {false, "", false, "", true, "0.5"};
    EXPECT_TRUE(TimeTextsValid(t));
    t.instant = "";
    EXPECT_FALSE(TimeTextsValid(t));
    EXPECT_TRUE(TimeTextsValid(CTimeTexts{}));
}

TEST(CalcSetupFields, ElementControlsByLevelsAndState) {
    // 3 levels: element 3 derived (read-only), element 2 a coherence with a phase, element 7
    // not used.
    CElementControls c = ElementControlsFor(3, 3, CALC_COMPLETE);
    EXPECT_TRUE(c.amplitude);
    EXPECT_TRUE(c.amplitudeReadOnly);
    EXPECT_FALSE(c.phase);
    c = ElementControlsFor(2, 3, CALC_RESET);
    EXPECT_TRUE(c.amplitude);
    EXPECT_FALSE(c.amplitudeReadOnly);
    EXPECT_TRUE(c.phase);
    // Three levels use elements 0 to 5 only, so element 7 gets neither control.
    c = ElementControlsFor(7, 3, CALC_COMPLETE);
    EXPECT_FALSE(c.amplitude);
    EXPECT_FALSE(c.phase);
    // Element 0 is not derived, so here the read-only state comes from the calculation state
    // alone.
    for (int state : {CALC_CALCULATING, CALC_INTERRUPTED})
        EXPECT_TRUE(ElementControlsFor(0, 3, state).amplitudeReadOnly) << state;
}

TEST(CalcSetupFields, ColoursOfLabelsAndGreyedFields) {
    const CSetupColours colours{RGB(0x12, 0x34, 0x56), RGB(255, 255, 0)};
    // The first colour is inverted per component: 0x12 becomes 0xED, 0x34 becomes 0xCB and 0x56
    // becomes 0xA9. The amplitude label takes the second colour unchanged.
    EXPECT_EQ(SetupStaticTextColour(IDC_MGR_STATE_INVALID, colours), RGB(0xED, 0xCB, 0xA9));
    EXPECT_EQ(SetupStaticTextColour(IDC_MGR_AMPLITUDE_LABEL, colours), RGB(255, 255, 0));
    // The flags act as enabled and read-only: a listed field is greyed when it is disabled or
    // read-only.
    EXPECT_TRUE(SetupFieldGreyed(IDC_MGR_AMPLITUDE, true, true));
    EXPECT_FALSE(SetupFieldGreyed(IDC_MGR_AMPLITUDE, true, false));
    EXPECT_TRUE(SetupFieldGreyed(IDC_MGR_AXES, false, false));
    EXPECT_FALSE(SetupFieldGreyed(IDC_MGR_FRAME, false, false)); // not in the greyed set
    EXPECT_FALSE(SetupFieldGreyed(IDC_MGR_POINTS1, true, false));
}

} // namespace
