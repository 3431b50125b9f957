/*
 * Checks the plain-text descriptions a document gives of its atom, its intervals and its initial
 * state. Each test starts from a new document, changes fields directly or through setters, then
 * compares the returned text, mostly character by character, so spacing and line ends are part of
 * what is tested. Values go in as stored (radians, microseconds) and come out in display units.
 * The unit text for times is handed in by the caller, so it has to agree with the time unit set in
 * the document.
 */
#include "core/document/CalcHost.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"

#include <gtest/gtest.h>

namespace {

// One byte 0xB5, the Latin-1 micro sign, not UTF-8. The escape ends at the 's' because that is no
// hex digit; a following a-f or 0-9 would be swallowed by it.
const std::string kUs = "\xB5s";
const std::string kDecay1s =
    "Population decay from level 2 to level 1  1 s, population decay from level 1 to level 2  "
    "1 s, coherence decay 1 s\n";

class DocTextTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
    // document.
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // The return value is dropped; an index out of range shows up as an empty string.
    std::string Atom(int t) {
        std::string out;
        doc.DescribeAtom(t, out);
        return out;
    }
    // Flags 0 gives the header line alone, 2 adds the coupled levels below it, and 1 gives a short
    // form without units or line break.
    std::string Intervals(int i, int flags) {
        std::string out;
        doc.DescribeIntervals(i, flags, out, kUs);
        return out;
    }
    std::string Initial() {
        std::string out;
        EXPECT_TRUE(doc.DescribeInitialState(out, kUs));
        return out;
    }

    // Declared before doc, which keeps its address from construction on; members are destroyed in
    // reverse order, so the host outlives the document.
    CNullCalcHost host;
    CQRTDoc doc{&host};
};

TEST_F(DocTextTest, NewDocumentTransitions) {
    EXPECT_EQ(Atom(0), "- Transition between levels 1 and 2\nTransition energy 1000 1/cm\n" + kDecay1s);
    // Shown in nm: the energy line starts with "Wavelength ".
    EXPECT_EQ(Atom(1), "- Transition between levels 1 and 3\nWavelength 600 nm\n" +
                           std::string("Population decay from level 3 to level 1  1 s, population "
                                       "decay from level 1 to level 3  1 s, coherence decay 1 s\n"));
    // A derived transition gets no width part.
    EXPECT_TRUE(Atom(2).starts_with("- Transition between levels 2 and 3\nTransition energy "
                                    "determined through other transitions\nPopulation decay"));
    // Index -1 joins the texts of all three transitions in order.
    EXPECT_EQ(Atom(-1), Atom(0) + Atom(1) + Atom(2));
    std::string out;
    EXPECT_FALSE(doc.DescribeAtom(3, out));
    EXPECT_EQ(out, "");
}

TEST_F(DocTextTest, ScannedEnergyWidthAndNoDecay) {
    CTransition& tr = doc.m_Atom.m_Transitions[0];
    // The low four bits hold the energy unit and the next four the width unit, so both are cleared
    // before MHz is put into each.
    tr.m_dwUnits = (tr.m_dwUnits & ~0xFFu) | ENERGY_UNIT_MHZ | (ENERGY_UNIT_MHZ << 4);
    tr.m_Initial[0] = 100.0;
    tr.m_Final[0] = 200.0;
    tr.m_Initial[1] = 3.0;
    // Only the energy is scanned: it reads as a range, 100 - 200, while the width shows its
    // initial value 3 alone.
    tr.m_wScanFlags = SCAN_S;
    doc.m_bNoDecay = true;
    EXPECT_EQ(Atom(0), "- Transition between levels 1 and 2\nTransition energy 100 - 200 MHz "
                       "(S-type variable), spectral inhomogeneity (FWHM) 3 MHz\n");
}

TEST_F(DocTextTest, ScannedWidthReadsAsEnteredInTheTransitionDialog) {
    // A wavelength scan from 600 to 500 nm with a width from 0.01 to 0.02 nm along S, entered
    // as the transition dialog takes them: the text shows the entered numbers.
    CTransition& tr = doc.m_Atom.m_Transitions[1];
    std::vector<double> values;
    std::vector<std::uint32_t> units;
    std::uint16_t scan = 0;
    std::uint8_t flags = 0;
    // With true the call fills the empty vectors from the transition, which the indexed writes
    // below rely on; with false it writes them back.
    tr.Exchange(values, units, scan, flags, true);
    values[0] = 600.0;
    values[1] = 500.0;
    values[2] = 0.01;
    values[3] = 0.02;
    units[0] = units[1] = ENERGY_UNIT_NM;
    // Energy scan bits sit lowest, width scan bits two places higher.
    scan = SCAN_S | (SCAN_S << 2);
    tr.Exchange(values, units, scan, flags, false);
    doc.m_bNoDecay = true;
    EXPECT_EQ(Atom(1), "- Transition between levels 1 and 3\nWavelength 600 - 500 nm "
                       "(S-type variable), spectral inhomogeneity (FWHM) 0.01 - 0.02 nm "
                       "(S-type variable)\n");
}

TEST_F(DocTextTest, NewDocumentIntervals) {
    EXPECT_EQ(Intervals(-1, 2), "- Interval # 1 (0 \xB5s - 1 \xB5s, width 1 \xB5s)\n"
                                "Coupled levels 1 - 3, amplitude 1 MHz\n"
                                "- Interval # 2 (1 \xB5s - 5 \xB5s, width 4 \xB5s)\n"
                                "- Interval # 3 (5 \xB5s - <inf>)\n");
    EXPECT_EQ(Intervals(0, 1), " # 1 (0 - 1)");
    EXPECT_EQ(Intervals(2, 1), " # 3 (5 - <inf>)");
    EXPECT_EQ(Intervals(0, 0), "- Interval # 1 (0 \xB5s - 1 \xB5s, width 1 \xB5s)\n");
    std::string out;
    EXPECT_FALSE(doc.DescribeIntervals(3, 0, out, kUs));
    EXPECT_EQ(out, "");
}

TEST_F(DocTextTest, VariableFieldValues) {
    CInterval& iv = doc.m_Intervals[0];
    // The second argument picks the end of the scan: 1 sets the initial values, 0 the final ones.
    // The phase is not scanned, so its final 0 never appears in the text.
    iv.SetGroup(0, 1, 1, 1.0, 0.5235987755982988, 2.0); // 30 degrees
    iv.SetGroup(0, 0, 1, 2.0, 0.0, 4.0);
    iv.SetVarType(0, 0, SCAN_S);
    iv.SetVarType(0, 2, SCAN_R);
    // Bits 8 to 11 hold the detuning unit; the amplitude stays in MHz.
    iv.m_dwUnits = (iv.m_dwUnits & ~0xF00u) | (ENERGY_UNIT_KHZ << 8);
    EXPECT_EQ(Intervals(0, 2), "- Interval # 1 (0 \xB5s - 1 \xB5s, width 1 \xB5s)\n"
                               "Coupled levels 1 - 3, amplitude 1- 2 MHz (S-type variable), "
                               "phase 30 deg, detuning 2- 4 kHz (R-type variable) \n");
}

TEST_F(DocTextTest, IntervalsInNanoseconds) {
    doc.SetTimeUnit(TIME_UNIT_NS);
    std::string out;
    doc.DescribeIntervals(1, 0, out, "ns");
    EXPECT_EQ(out, "- Interval # 2 (1000 ns - 5000 ns, width 4000 ns)\n");
}

TEST_F(DocTextTest, NewDocumentInitialState) {
    EXPECT_EQ(Initial(), "Initial state:\nLevel 1, population  1\nTime: 0 - 1.2 \xB5s\n"
                         "Axes: Time (101 points)\nLaboratory reference frame\n");
}

TEST_F(DocTextTest, TwoLevelsUpperPopulatedAndScanAxis) {
    doc.m_Atom.SetLevelCount(2);
    // Level 2 gets no value of its own: its population is the rest, 1 - 0 = 1. Level 1, now at
    // zero, is left out of the text.
    doc.SetInitialStateValue(0, 0, 0.0);
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints[1] = 51;
    doc.m_nFrame = 1;
    EXPECT_EQ(Initial(), "Initial state:\nLevel 2, population  1\nTime: 0 \xB5s\n"
                         "Axes: S-variable (51 points)\n"
                         "Rotating reference frame (<E2-E1>, 0, 0, 0)\n");
    doc.m_TimeWindow[2] = -1.0; // a negative instant: no time line
    doc.m_AxisPoints[3] = 5;
    doc.m_wAxes = AXIS_TIME | AXIS_S;
    doc.m_TimeWindow[0] = 0.5;
    doc.m_TimeWindow[1] = 0.25; // the end not above the start: no time line
    EXPECT_EQ(Initial(), "Initial state:\nLevel 2, population  1\nNumber of atoms 5\n"
                         "Axes: Time (101 points),  S-variable (51 points)\n"
                         "Rotating reference frame (<E2-E1>, 0, 0, 0)\n");
}

TEST_F(DocTextTest, CoherenceAndScannedInitialValues) {
    doc.m_Atom.SetLevelCount(2);
    doc.SetInitialStateValue(0, 0, 0.5);
    doc.SetInitialStateValue(0, 2, 0.25);
    doc.SetInitialStateValue(2, 0, 0.5);
    // Slots 0 and 2 hold the initial and final amplitude, slots 1 and 3 the initial and final
    // phase in radians.
    doc.SetInitialStateValue(2, 1, 1.5707963267948966); // 90 degrees
    doc.SetInitialStateValue(2, 3, 3.141592653589793);
    doc.SetInitialVarTypes(0, SCAN_S);             // element 0 amplitude along S
    // The first argument does not count elements: 1 reaches element 2 here, with the phase bits
    // four places above the amplitude bits.
    doc.SetInitialVarTypes(1, SCAN_R << 4);        // element 2 phase along R
    const std::string text = Initial();
    EXPECT_NE(text.find("Level 1, population  0.5 - 0.25 (S-type variable)\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Levels 1-2, coherence , amplitude  0.5, phase  90 - 180 deg (R-type "
                        "variable)\n"),
              std::string::npos)
        << text;
    // The rest is taken from the initial value, 1 - 0.5, not from the scan end 0.25.
    EXPECT_NE(text.find("Level 2, population  0.5\n"), std::string::npos) << text;
}

TEST_F(DocTextTest, InvalidInitialStateHeader) {
    // A population above 1 changes only the header; the description is still written and the call
    // still returns true.
    doc.SetInitialStateValue(0, 0, 1.5);
    EXPECT_TRUE(Initial().starts_with("Initial state not valid:\nLevel 1, population  1.5\n"));
}

} // namespace
