/*
 * Checks a 2D figure through its packed style bits, its axis limits and its stored record. Most
 * tests build a figure from the factory style and a few complex points, call a computation and
 * read back the limits, indices and tick steps. The order matters for the phase band, which works
 * on the value limits that are in the figure at that moment, so these are computed or set first.
 * The record tests either store and reload a figure or assemble the bytes by hand, which allows
 * short, oversized and cut records that storing a figure would not give.
 */
#include "core/base/Archive.h"
#include "core/base/ArchiveException.h"
#include "figures/data/FigureData2D.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A newly constructed figure has zeros in its style words, so no component would be shown. Tests
// that depend on the style begin here instead.
CFigureData2D FactoryStyled() {
    CFigureData2D d;
    d.LoadDefaultStyle();
    return d;
}

// Points (re, im) at start + k * step.
CFigureData2D WithPoints(std::vector<double> re, std::vector<double> im, double start,
                         double step, unsigned shown) {
    // The two vectors are written directly, so nothing evens out their lengths; pass equally long
    // ones. The bits of shown choose the components: 1 is the amplitude and 2 the phase, so 3
    // shows both.
    CFigureData2D d = FactoryStyled();
    d.m_Re = std::move(re);
    d.m_Im = std::move(im);
    d.SetParam(AXP_START | AXP_ARG1, start);
    d.SetParam(AXP_STEP | AXP_ARG1, step);
    d.SetFlag(FIG2D_COMPONENTS, shown, FLAG_NIBBLE);
    return d;
}

// An archive made from a pointer to the vector stores, one made from the bytes loads. Serialize is
// the same call in both directions.
std::vector<std::uint8_t> Store(CFigureData& d) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    d.Serialize(ar);
    return bytes;
}

}  // namespace

TEST(FigureData2D, FlagsOfTheFactoryStyle) {
    CFigureData2D d = FactoryStyled();
    EXPECT_EQ(d.GetFlag(0x20, FLAG_NIBBLE), 1u);  // amplitude only
    EXPECT_EQ(d.GetFlag(56, 0), 1u);              // legend
    // Four words of 32 bits end at bit 127; a bit beyond them reads as 0 instead of reaching past
    // the array.
    EXPECT_EQ(d.GetFlag(130, 0), 0u);
    EXPECT_EQ(d.GetFlag(0, FLAG_NIBBLE), 2u);     // frame style
    // A nibble is found by rounding the bit number down to a multiple of 4: bit 5 lies in bits
    // 4-7, which hold 9 in the first word 0x16611992.
    EXPECT_EQ(d.GetFlag(5, FLAG_NIBBLE), 9u);     // vertical grid, addressed by a bit inside
    EXPECT_EQ(d.GetFlag(22, FLAG_NIBBLE), 6u);    // tick size x
    EXPECT_EQ(d.GetFlag(FIG2D_MARKER_STYLE + 4 * 3, FLAG_NIBBLE), 10u);
    EXPECT_EQ(d.GetFlag(FIG2D_MARKER_SIZE + 4 * 2, FLAG_NIBBLE), 2u);
    // The top nibble of the last word is 2, binary 0010, so bit 125 is set while its neighbour 127
    // is clear.
    EXPECT_EQ(d.GetFlag(127, 0), 0u);
    EXPECT_EQ(d.GetFlag(125, 0), 1u);
}

TEST(FigureData2D, SetFlagMasksTheValueAndIgnoresHighBits) {
    CFigureData2D d;
    d.SetFlag(33, 2, 0);  // only bit 0 of the value counts
    EXPECT_EQ(d.GetFlag(33, 0), 0u);
    d.SetFlag(33, 3, 0);
    // Bit 33 is bit 1 of word 1, hence the value 2.
    EXPECT_EQ(d.GetStyleWord(1), 2u);
    d.SetFlag(70, 0x1F, FLAG_NIBBLE);
    // Bit 70 belongs to the nibble at 68-71, which is bits 4-7 of word 2. The value 0x1F is cut to
    // 0xF first, otherwise its fifth bit would spill into the next nibble.
    EXPECT_EQ(d.GetStyleWord(2), 0xF0u);
    // Writes past bit 127 are dropped. Growing the array for them would change the number of words
    // that goes into the record.
    d.SetFlag(128, 1, 0);
    d.SetFlag(200, 15, FLAG_NIBBLE);
    EXPECT_EQ(d.StyleWordCount(), 4u);
}

// Valid indices for 5 points are 0 to 4. Anything outside clears the selection to -1; it is
// neither clamped to an end nor left at the former point.
TEST(FigureData2D, SelectPoint) {
    CFigureData2D d;
    d.SetPointCount(5, true);
    d.SelectPoint(4);
    EXPECT_EQ(d.GetSelectedPoint(), 4);
    d.SelectPoint(5);
    EXPECT_EQ(d.GetSelectedPoint(), -1);
    d.SelectPoint(-3);
    EXPECT_EQ(d.GetSelectedPoint(), -1);
}

// A component or form out of range leaves the caller's string as it was, so a caller must not
// count on it being emptied.
TEST(FigureData2D, ComponentNames) {
    std::string s = "keep";
    CFigureData2D::ComponentName(4, 0, s);
    CFigureData2D::ComponentName(0, 3, s);
    EXPECT_EQ(s, "keep");
    const char* expected[4][3] = {{"A", "Ampl", "Amplitude"},
                                  {"P", "Phase", "Phase"},
                                  {"R", "Real", "Real Part"},
                                  {"I", "Imag", "Imaginary Part"}};
    for (int c = 0; c < 4; ++c)
        for (int f = 0; f < 3; ++f) {
            CFigureData2D::ComponentName(c, f, s);
            EXPECT_EQ(s, expected[c][f]);
        }
}

// The automatic bits are taken over in both directions, but a limit's value comes along only where
// the source has it fixed. Limit 1 therefore arrives as 4.5, while limit 0 merely turns automatic.
TEST(FigureData2D, ApplyStyleFrom) {
    CFigureData2D src = FactoryStyled(), dst;
    src.SetAutoBit(1, 0);
    src.SetLimit(1, 4.5);
    src.SetAutoBit(3, 0);
    src.SetLimit(3, 9);
    dst.SetAutoBit(0, 0);
    dst.SetLimit(0, -3);
    dst.ApplyStyleFrom(src);
    EXPECT_EQ(dst.m_Style, src.m_Style);
    EXPECT_EQ(dst.GetAutoBit(0), 1);
    EXPECT_EQ(dst.GetLimit(0), -3);  // automatic now; the value stays until the next drawing
    EXPECT_EQ(dst.GetAutoBit(1), 0);
    EXPECT_EQ(dst.GetLimit(1), 4.5);
    EXPECT_EQ(dst.GetAutoBit(3), 0);
    EXPECT_EQ(dst.GetLimit(3), 9);
}

// One row for VisibleIndexRange: the points lie at start + k * step, and first and last are the
// expected indices. They carry no meaning in a row with n = 0.
struct VisibleCase {
    const char* what;
    int n;
    double start, step, viewMin, viewMax;
    bool ok;
    int first, last;
};

// Case names show in test lists and failures: letters, digits and underscores only.
std::string CaseName(const char* text) {
    // The cast to unsigned char is needed because isalnum is undefined for negative values. Names
    // that differ only in punctuation become equal here, and the test framework demands unique
    // ones.
    std::string out(text);
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}
// PrintToStringParamName builds the test name from this printer, which is found because it shares
// the namespace of VisibleCase. Without it the struct would be printed as raw bytes, which is no
// valid test name.
void PrintTo(const VisibleCase& c, std::ostream* os) { *os << CaseName(c.what); }

class VisibleIndexRangeTest : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleIndexRangeTest, Cases) {
    const VisibleCase& c = GetParam();
    CFigureData2D d;
    d.SetPointCount(c.n, true);
    d.SetParam(AXP_START, c.start);
    d.SetParam(AXP_STEP, c.step);
    d.SetParam(AXP_VIEW_MIN, c.viewMin);
    d.SetParam(AXP_VIEW_MAX, c.viewMax);
    // The -7 marks untouched outputs. Without points the function must not write them; with points
    // it writes both even when it returns false, as the row with a zero step outside the view
    // shows.
    int first = -7, last = -7;
    EXPECT_EQ(d.VisibleIndexRange(1, &first, &last), c.ok);
    if (c.n > 0) {
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    } else {
        EXPECT_EQ(first, -7);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Indices come from (view - start) / step, cut to whole numbers and held within the data. For the
// falling step, (0 - 10) / -1 = 10 and (4 - 10) / -1 = 6, so the two are also put in order. In the
// huge view 1e200 / 1e-200 overflows to infinity, so the bounds must be applied before converting
// to int, where such a value would be undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleIndexRangeTest,
    testing::Values(VisibleCase{"no points", 0, 0, 1, 0, 5, false, 0, 0},
                    VisibleCase{"whole range", 11, 0, 1, 0, 10, true, 0, 10},
                    VisibleCase{"inner part truncates", 11, 0, 1, 2.7, 7.9, true, 2, 7},
                    VisibleCase{"beyond both ends", 11, 0, 1, -5, 50, true, 0, 10},
                    VisibleCase{"falling step", 11, 10, -1, 0, 4, true, 6, 10},
                    VisibleCase{"zero step inside", 11, 3, 0, 0, 5, true, 0, 0},
                    VisibleCase{"zero step at the end", 11, 5, 0, 0, 5, true, 0, 0},
                    VisibleCase{"zero step outside", 11, 6, 0, 0, 5, false, 0, 0},
                    VisibleCase{"huge view", 11, 0, 1e-200, -1e200, 1e200, true, 0, 10},
                    VisibleCase{"infinite view", 11, 0, 1, -kInf, kInf, true, 0, 10},
                    VisibleCase{"not-a-number view", 11, 0, 1, kNaN, kNaN, true, 0, 0}),
    testing::PrintToStringParamName());

TEST(FigureData2D, AutoLimitsWorkedExample) {
    // Amplitudes 0, 0.5, 1 at start 0, step 1: the value range 0..1 gets step 0.2 and one
    // step of margin below 0 and above 1; the argument range is the data's.
    CFigureData2D d = WithPoints({0, 0.5, 1}, {0, 0, 0}, 0, 1, 1);
    int first = 0, last = 0;
    double valueStep = 0, argStep = 0;
    d.ComputeAutoLimits(&first, &last, &valueStep, &argStep);
    // The literal is the double next to -0.2, and the comparison is exact. It pins the order of
    // the arithmetic: a rearranged but mathematically equal formula can fail here.
    EXPECT_EQ(d.GetLimit(0), -0.19999999999999998);
    EXPECT_EQ(d.GetLimit(1), 1.2);
    EXPECT_EQ(d.GetLimit(2), 0.0);
    EXPECT_EQ(d.GetLimit(3), 2.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_NEAR(valueStep, 0.2, 1e-15);
    EXPECT_NEAR(argStep, 0.2, 1e-15);
}

TEST(FigureData2D, AutoArgumentRangeWithOneFixedEnd) {
    struct Case {
        // Clearing bit 4 fixes the lower argument limit, clearing bit 8 the upper one; 12 fixes
        // both. The view values of a row count only for the ends that are fixed.
        WORD autoBits;
        double viewMin, viewMax;
        double expectMin, expectMax;
    } cases[] = {
        // Data 2..12 (start 2, step 1, 11 points).
        {0xFF, 0, 0, 2, 12},
        {0xFF & ~8, 0, 20, 2, 20},  // fixed max 20: min is the data end farther from it
        {0xFF & ~8, 0, 7, 2, 7},    // fixed max 7 as far from both ends: the tie takes the start
        {0xFF & ~4, 10, 0, 10, 2},  // fixed min 10: max the end farther away
        {0xFF & ~12, 3, 4, 3, 4},   // both fixed
    };
    for (const auto& c : cases) {
        CFigureData2D d = WithPoints(std::vector<double>(11, 1.0), std::vector<double>(11, 0.0),
                                     2, 1, 1);
        d.SetAutoBits(c.autoBits);
        d.SetParam(AXP_VIEW_MIN, c.viewMin);
        d.SetParam(AXP_VIEW_MAX, c.viewMax);
        int first = 0, last = 0;
        double vs = 0, as = 0;
        d.ComputeAutoLimits(&first, &last, &vs, &as);
        // With the lower end fixed at 10 the data ends are 8 and 2 away, so the upper limit
        // becomes 2 and the axis runs backwards. Code that uses these limits must not assume min <
        // max.
        EXPECT_EQ(d.GetLimit(2), c.expectMin);
        EXPECT_EQ(d.GetLimit(3), c.expectMax);
    }
}

TEST(FigureData2D, AutoLimitsWithoutPointsStopAfterTheArgumentStep) {
    CFigureData2D d = WithPoints({}, {}, 5, 2, 1);
    // The odd starting values show which outputs are left alone: without points only the argument
    // step is written.
    int first = 11, last = 12;
    double valueStep = 13, argStep = 0;
    d.ComputeAutoLimits(&first, &last, &valueStep, &argStep);
    EXPECT_EQ(d.GetLimit(2), 5);
    // The last point is start + (n - 1) * step, which for n = 0 gives 5 - 2 = 3.
    EXPECT_EQ(d.GetLimit(3), 3);  // start - step
    EXPECT_EQ(first, 11);
    EXPECT_EQ(last, 12);
    EXPECT_EQ(valueStep, 13);
    EXPECT_NE(argStep, 0);
    // This is the value limit a new figure starts with; the computation ends before it reaches the
    // value axis.
    EXPECT_EQ(d.GetLimit(0), -1.1);
}

TEST(FigureData2D, AutoValueLimitsFromThePhaseAlone) {
    // Only the phase shown: the limits come from the phases in degrees (0 and 90).
    CFigureData2D d = WithPoints({1, 0}, {0, 1}, 0, 1, 2);
    int first = 0, last = 0;
    double vs = 0, as = 0;
    d.ComputeAutoLimits(&first, &last, &vs, &as);
    // The checks are ranges, not exact numbers: some margin must lie outside 0 and 90 degrees, but
    // at most 20 degrees on each side.
    EXPECT_LT(d.GetLimit(0), 0);
    EXPECT_GE(d.GetLimit(0), -20);
    EXPECT_GT(d.GetLimit(1), 90);
    EXPECT_LE(d.GetLimit(1), 110);
}

TEST(FigureData2D, AmplitudeWithPhaseScalesByAmplitudeAndBandsThePhase) {
    // Amplitudes 0..1, phases up to 90 degrees: the value limits come from the amplitude.
    CFigureData2D d = WithPoints({0, 0.5, 0}, {0, 0, 1}, 0, 1, 3);
    int first = 0, last = 0;
    double valueStep = 0, argStep = 0;
    d.ComputeAutoLimits(&first, &last, &valueStep, &argStep);
    EXPECT_EQ(d.GetLimit(0), -0.19999999999999998);
    EXPECT_EQ(d.GetLimit(1), 1.2);
    int kLo = 0, kHi = 0;
    double lo = 0, hi = 0;
    // The band is worked out from limits 0 and 1 in the figure, so it has to follow
    // ComputeAutoLimits, which has just set them to -0.2 and 1.2.
    ASSERT_TRUE(d.PhaseBand(&valueStep, &kLo, &kHi, &lo, &hi));
    // Ticks -1..6 (d = 7): one off each end, then 6 - 0 = 6 is even and stays.
    EXPECT_EQ(kLo, 0);
    EXPECT_EQ(kHi, 5);
    EXPECT_DOUBLE_EQ(lo, 0.0);
    // With a tick step of 0.2 the top is 5 * 0.2 = 1, so the band covers just the range of the
    // amplitudes.
    EXPECT_DOUBLE_EQ(hi, 5 * valueStep);
}

TEST(FigureData2D, NonFiniteValuesDoNotReachTheLimits) {
    // Only 1 and 0 are finite here, so the limits equal those of plain data from 0 to 1. One
    // infinite value let through would make the whole axis useless.
    CFigureData2D d = WithPoints({kNaN, 1, kInf, 0}, {0, 0, 0, 0}, 0, 1, 1 | 4);
    int first = 0, last = 0;
    double vs = 0, as = 0;
    d.ComputeAutoLimits(&first, &last, &vs, &as);
    EXPECT_EQ(d.GetLimit(0), -0.19999999999999998);
    EXPECT_EQ(d.GetLimit(1), 1.2);

    // When no finite value is left, the range falls back to -1..1, the same as with no component
    // shown.
    CFigureData2D all = WithPoints({kNaN, kNaN}, {0, 0}, 0, 1, 1);
    all.ComputeAutoLimits(&first, &last, &vs, &as);
    EXPECT_EQ(all.GetLimit(0), -1);
    EXPECT_EQ(all.GetLimit(1), 1);
}

// The points 3 and 4 have no effect while no component is shown. This differs from a figure
// without points, whose value limits stay as they were.
TEST(FigureData2D, AutoLimitsWithNothingShown) {
    CFigureData2D d = WithPoints({3, 4}, {0, 0}, 0, 1, 0);
    int first = 0, last = 0;
    double vs = 0, as = 0;
    d.ComputeAutoLimits(&first, &last, &vs, &as);
    EXPECT_EQ(d.GetLimit(0), -1);
    EXPECT_EQ(d.GetLimit(1), 1);
}

TEST(FigureData2D, FixedValueLimitsAreNeverTouched) {
    CFigureData2D d = WithPoints({0, 0.5, 1}, {0, 0, 0}, 0, 1, 1);
    // 0xFC clears bits 0 and 1, which fixes both value limits. The tick step is still computed,
    // now from the fixed range.
    d.SetAutoBits(0xFC);
    d.SetLimit(0, -7);
    d.SetLimit(1, 7);
    int first = 0, last = 0;
    double vs = 0, as = 0;
    d.ComputeAutoLimits(&first, &last, &vs, &as);
    EXPECT_EQ(d.GetLimit(0), -7);
    EXPECT_EQ(d.GetLimit(1), 7);
    EXPECT_DOUBLE_EQ(vs, 2);  // 14 units: step 2
}

TEST(FigureData2D, VisiblePartWidensByOnePoint) {
    CFigureData2D d = WithPoints(std::vector<double>(10, 1), std::vector<double>(10, 0), 0, 1, 1);
    d.SetAutoBits(0xFF & ~12);
    d.SetParam(AXP_VIEW_MIN, 3);
    d.SetParam(AXP_VIEW_MAX, 5);
    int first = 0, last = 0;
    double vs = 0, as = 0;
    d.ComputeAutoLimits(&first, &last, &vs, &as);
    // The view 3..5 holds points 3 to 5, and one neighbour is added at each side. The widening
    // stops at the ends of the data: the worked example above stays at 0..2 with its three points.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 6);
}

// PhaseBand by the number d of tick steps: trims towards whole, even bands.
TEST(FigureData2D, PhaseBandTable) {
    struct Case {
        double vMin, vMax;
        bool ok;
        int kLo, kHi;
    } cases[] = {
        {0.5, 0.5, false, 0, 0}, // d = 0: no whole step inside
        {0, 1, true, 0, 1},      // d = 1
        {0, 2, true, 0, 2},      // d = 2
        {0, 3, true, 0, 2},      // d = 3: top lowered
        {0, 4, true, 1, 3},      // d = 4: both ends in
        {0, 5, true, 0, 4},      // d = 5: top lowered
        {0, 6, true, 1, 5},      // d = 6: both in, 4 even
        {0, 9, true, 1, 7},      // d = 9: both in, 7 odd and >= 7: one more off the top
        {0, 10, true, 1, 9},     // d = 10: both in, 8 even
    };
    // A step of 1 makes tick indices and values the same, so each row can be read directly as its
    // tick range.
    const double step = 1;
    for (const auto& c : cases) {
        CFigureData2D d = FactoryStyled();
        // Amplitude and phase must both be shown, otherwise PhaseBand refuses before it looks at
        // the limits.
        d.SetFlag(FIG2D_COMPONENTS, 3, FLAG_NIBBLE);
        d.SetLimit(0, c.vMin);
        d.SetLimit(1, c.vMax);
        int kLo = -9, kHi = -9;
        double lo = -9, hi = -9;
        bool ok = d.PhaseBand(&step, &kLo, &kHi, &lo, &hi);
        EXPECT_EQ(ok, c.ok) << c.vMax;
        EXPECT_EQ(kLo, c.kLo) << c.vMax;
        EXPECT_EQ(kHi, c.kHi) << c.vMax;
        // This holds for the refused row too: on failure the outputs are set to 0 instead of
        // keeping the -9.
        EXPECT_EQ(lo, c.kLo * step);
        EXPECT_EQ(hi, c.kHi * step);
    }
}

TEST(FigureData2D, PhaseBandNeedsPhaseWithAnotherComponent) {
    const double step = 1;
    // None of these masks has the phase together with something else: nothing, amplitude alone,
    // phase alone, and one other component alone.
    for (unsigned shown : {0u, 1u, 2u, 4u}) {
        CFigureData2D d = FactoryStyled();
        d.SetFlag(FIG2D_COMPONENTS, shown, FLAG_NIBBLE);
        d.SetLimit(0, 0);
        d.SetLimit(1, 4);
        int kLo = 5, kHi = 5;
        double lo = 5, hi = 5;
        EXPECT_FALSE(d.PhaseBand(&step, &kLo, &kHi, &lo, &hi)) << shown;
        EXPECT_EQ(kLo, 0);
        EXPECT_EQ(kHi, 0);
        EXPECT_EQ(lo, 0.0);
        EXPECT_EQ(hi, 0.0);
    }
    CFigureData2D d = FactoryStyled();
    // The partner of the phase need not be the amplitude; any bit beside 2 makes the figure a
    // mixed one, here 8.
    d.SetFlag(FIG2D_COMPONENTS, 2 | 8, FLAG_NIBBLE);
    d.SetLimit(0, 0);
    d.SetLimit(1, 4);
    int kLo, kHi;
    double lo, hi, zero = 0;
    EXPECT_FALSE(d.PhaseBand(&zero, &kLo, &kHi, &lo, &hi));  // no ticks with a zero step
    EXPECT_TRUE(d.PhaseBand(&step, &kLo, &kHi, &lo, &hi));
}

// --- the record ---

TEST(FigureData2D, RecordRoundTrip) {
    CFigureData2D d = WithPoints({1, -0.5}, {0, 0.25}, 0, 0.5, 1);
    d.SetLabel(0, " Pop(1)");
    d.m_nFigure = 1000;
    d.m_nAverages = 3;
    std::vector<std::uint8_t> bytes = Store(d);
    CFigureData2D back;
    CArchive in(bytes);
    back.Serialize(in);
    // Loading must use up exactly what storing wrote. A leftover or missing byte would shift
    // whatever follows in the same archive, such as the angles of a 3D record.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(back.m_Re, d.m_Re);
    EXPECT_EQ(back.m_Im, d.m_Im);
    EXPECT_EQ(back.m_Labels, d.m_Labels);
    EXPECT_EQ(back.m_Params, d.m_Params);
    EXPECT_EQ(back.m_Style, d.m_Style);
    EXPECT_EQ(back.GetFigureNumber(), 1000);
    EXPECT_EQ(back.GetAverages(), 3);
    EXPECT_EQ(back.GetAutoBits(), 255);
    // Storing the loaded figure again also catches fields that are not compared one by one above.
    EXPECT_EQ(Store(back), bytes);
}

namespace {

// Builds a 2D record field by field for the loading cases.
struct RecordBuilder {
    // Values are appended low byte first by shifting, so the bytes do not depend on the machine
    // running the test.
    std::vector<std::uint8_t> b;
    void Word(unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void DWord(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Double(double v) {
        std::uint64_t u;
        // Copying the bytes gives the bit pattern of the double without the undefined behaviour of
        // reading it through a cast pointer.
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Doubles(const std::vector<double>& v) {
        // The count takes 16 bits, and 0xFFFF announces a 32-bit count instead, so the vectors
        // passed here must have fewer than 65535 elements.
        Word(static_cast<unsigned>(v.size()));
        for (double x : v)
            Double(x);
    }
    void String(const std::string& s) {
        // The length is a single byte; a string over 255 characters would get a wrong length and
        // spoil the rest of the record.
        b.push_back(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    void DWords(const std::vector<std::uint32_t>& v) {
        Word(static_cast<unsigned>(v.size()));
        for (auto x : v)
            DWord(x);
    }
    void Font() {
        String("Arial");
        // The negative height is stored as its two's complement in 32 bits.
        DWord(static_cast<std::uint32_t>(-13));
        DWord(400);
        b.push_back(0);
        b.push_back(0x22);
    }
};

std::vector<std::uint8_t> Record(std::vector<double> re, std::vector<double> im, int labels,
                                 std::vector<double> params, std::vector<std::uint32_t> info,
                                 std::vector<std::uint32_t> style) {
    // The order of these calls is the order in which Serialize reads. The info words are
    // dimension, figure number, averages and automatic bits.
    RecordBuilder r;
    r.Doubles(re);
    r.Doubles(im);
    r.Word(static_cast<unsigned>(labels));
    for (int i = 0; i < labels; ++i)
        r.String("L" + std::to_string(i));
    r.Doubles(params);
    r.Font();
    r.DWords(info);
    r.DWords(style);
    return r.b;
}

CFigureData2D Load(const std::vector<std::uint8_t>& bytes) {
    CFigureData2D d;
    CArchive ar(bytes);
    d.Serialize(ar);
    // EXPECT is used since the ASSERT macros return without a value and do not compile in a
    // function that returns a figure.
    EXPECT_EQ(ar.Remaining(), 0u);
    return d;
}

}  // namespace

// The real parts decide the number of points. Missing imaginary parts are filled with 0 and
// surplus ones dropped, so both arrays end up equally long.
TEST(FigureData2D, LoadFewerImaginaryParts) {
    std::vector<double> re(50, 2.0);
    CFigureData2D d = Load(Record(re, {}, 4, std::vector<double>(10, 0), {1, 1000, 0, 255},
                                  {1, 2, 3, 4}));
    EXPECT_EQ(d.GetPointCount(), 50);
    EXPECT_EQ(d.m_Im, std::vector<double>(50, 0.0));
    CFigureData2D e = Load(Record({1}, {2, 3, 4}, 4, std::vector<double>(10, 0),
                                  {1, 1000, 0, 255}, {1, 2, 3, 4}));
    EXPECT_EQ(e.m_Im, std::vector<double>{2});
}

TEST(FigureData2D, LoadShortInfoArray) {
    CFigureData2D d = Load(Record({}, {}, 4, std::vector<double>(10, 0), {1, 1001, 2}, {1, 2, 3, 4}));
    EXPECT_EQ(d.GetAutoBits(), 0);  // every limit fixed, not the default 255
    EXPECT_EQ(d.GetFigureNumber(), 1001);
    EXPECT_EQ(d.GetAverages(), 2);
    CFigureData2D e = Load(Record({}, {}, 4, std::vector<double>(10, 0), {}, {1, 2, 3, 4}));
    // Missing info words read as 0, but the dimension still comes out as 1 because the class
    // supplies it.
    EXPECT_EQ(e.GetFigureNumber(), 0);
    EXPECT_EQ(e.GetDimension(), 1);
}

TEST(FigureData2D, LoadTakesTheDimensionFromTheClassAndFitsTheArrays) {
    std::vector<double> params(16, 3.0);
    // The record claims dimension 2 and brings 16 parameters and 6 labels, which are cut to 10 and
    // 4. Of 0x1FFFF the low 16 bits are kept.
    CFigureData2D d = Load(Record({}, {}, 6, params, {2, 1000, 0, 0x1FFFF}, {1, 2, 3, 4}));
    EXPECT_EQ(d.GetDimension(), 1);
    EXPECT_EQ(d.m_Params, std::vector<double>(10, 3.0));
    EXPECT_EQ(d.m_Labels, (std::vector<std::string>{"L0", "L1", "L2", "L3"}));
    EXPECT_EQ(d.GetAutoBits(), 0xFFFF);

    CFigureData2D e = Load(Record({}, {}, 1, {1, 2}, {1, 1000, 0, 0}, {1, 2, 3, 4}));
    EXPECT_EQ(e.m_Params, (std::vector<double>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(e.m_Labels, (std::vector<std::string>{"L0", "", "", ""}));
}

TEST(FigureData2D, LoadWithTooFewStyleWordsTakesTheFactoryStyle) {
    // The user's style must not matter here: only the built-in factory words.
    CFigureData2D d = Load(Record({}, {}, 4, std::vector<double>(10, 0), {1, 1000, 0, 255}, {7, 8}));
    // Two words are too few, so the whole style is replaced; 7 and 8 are not kept with the rest
    // filled up.
    EXPECT_EQ(d.m_Style, (std::vector<DWORD>{0x16611992u, 0x01F30001u, 0x00001001u, 0x2222A164u}));
}

TEST(FigureData2D, LoadFont) {
    CFigureData2D d = Load(Record({}, {}, 4, std::vector<double>(10, 0), {1, 1000, 0, 255},
                                  {1, 2, 3, 4}));
    EXPECT_STREQ(d.m_Font.lfFaceName, "Arial");
    EXPECT_EQ(d.m_Font.lfHeight, -13);
    EXPECT_EQ(d.m_Font.lfWeight, 400);
    EXPECT_EQ(d.m_Font.lfPitchAndFamily, 0x22);
}

TEST(FigureData2D, TruncatedRecordsFailCleanly) {
    std::vector<std::uint8_t> full = Record({1, 2, 3}, {4, 5, 6}, 4, std::vector<double>(10, 1),
                                            {1, 1000, 3, 255}, {1, 2, 3, 4});
    // Each shorter prefix must throw, from the empty one to the one lacking the last byte. A
    // record cut at a field boundary is therefore an error too, not an older, shorter form.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        CFigureData2D d;
        CArchive ar(full.data(), cut);
        EXPECT_THROW(d.Serialize(ar), CArchiveException) << "cut at " << cut;
    }
}

TEST(FigureData2D, HugeCountsAreRefusedBeforeAllocating) {
    RecordBuilder r;
    // 0xFFFF switches to the 32-bit count that follows. That count has to be compared with the
    // bytes left: about 16 GiB would be requested otherwise, and a bad_alloc in place of
    // CArchiveException fails this test.
    r.Word(0xFFFF);
    r.DWord(0x7FFFFFFF);  // 2^31 doubles claimed, 8 bytes present
    r.Double(1);
    CFigureData2D d;
    CArchive ar(r.b.data(), r.b.size());
    EXPECT_THROW(d.Serialize(ar), CArchiveException);
}
