/*
 * Checks the 212-entry colour table and the scales that pick from it. Entries 0 to 11 are user
 * colours, 12 to 91 the colour ramp, 92 to 131 its dark half, 132 to 171 greys, and 172 to 211 a
 * gradient between user colours 10 and 11. A scale number selects one of these ranges and its
 * direction, and a fraction from 0 to 1 then selects an entry in it.
 */
#include "core/drawing/ColourScale.h"
#include "core/drawing/DeviceColour.h"
#include "core/drawing/PaletteTable.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

struct EntryCase {
    int index;
    int r, g, b;
};

// Supplies the test name through PrintToStringParamName, so the text may hold only letters, digits
// and underscores and must differ for each case.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << "entry_" << c.index; }

// Reference values worked by hand from the anchor table: entry 12 + 4k + s is
// A[k] + floor(s * (A[k+1] - A[k]) / 4); dark entries halve; the grey ramp is floor(j * 255 / 39).
const EntryCase kEntries[] = {
    {12, 0, 0, 128},  {13, 0, 0, 144},  {14, 0, 0, 160},  {15, 0, 0, 176},
    {17, 0, 0, 207},                                    // 192 + floor(63 / 4)
    {31, 0, 239, 255}, {33, 0, 239, 239},               // floor(-63 / 4) = -16
    {88, 192, 0, 0},  {89, 160, 0, 0},  {90, 128, 0, 0}, {91, 128, 0, 0}, // 91 forced to 128
    {92, 0, 0, 64},   {93, 0, 0, 80},   {94, 0, 0, 96},  {95, 0, 0, 111},
    {131, 64, 0, 0},
    {132, 0, 0, 0},   {133, 6, 6, 6},   {170, 248, 248, 248}, {171, 255, 255, 255},
};

class PaletteEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(PaletteEntry, MatchesTheAnchorArithmetic) {
    const EntryCase& c = GetParam();
    CPaletteTable palette;
    EXPECT_EQ(palette.GetColour(c.index), RGB(c.r, c.g, c.b)) << "entry " << c.index;
    CPaletteTable::Entry e;
    ASSERT_TRUE(palette.GetEntry(c.index, e));
    // Only the user colours carry the reserved flag; computed entries have none.
    EXPECT_EQ(e.flags, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PaletteEntry, testing::ValuesIn(kEntries),
                         testing::PrintToStringParamName());

TEST(PaletteTable, UserColoursAreReservedEntries) {
    CPaletteTable palette;
    for (int i = 0; i < 12; ++i) {
        CPaletteTable::Entry e;
        ASSERT_TRUE(palette.GetEntry(i, e));
        EXPECT_EQ(e.flags, CPaletteTable::PC_RESERVED);
        EXPECT_EQ(palette.GetColour(i), CPaletteTable::kFactoryUserColours[i]);
    }
    // Both ends of the valid range 0 to 211 are probed just outside; such an index returns false.
    CPaletteTable::Entry e;
    EXPECT_FALSE(palette.GetEntry(-1, e));
    EXPECT_FALSE(palette.GetEntry(212, e));
}

// Factory colours 10 = (0, 0, 71) and 11 = (255, 41, 255): per channel
// trunc(c10 + j * (c11 - c10) / 39), so j = 1 gives (6, 1, 75) and j = 38 (248, 39, 250).
TEST(PaletteTable, FactoryGradient) {
    CPaletteTable palette;
    EXPECT_EQ(palette.GetColour(172), RGB(0, 0, 71));
    EXPECT_EQ(palette.GetColour(173), RGB(6, 1, 75));
    EXPECT_EQ(palette.GetColour(210), RGB(248, 39, 250));
    EXPECT_EQ(palette.GetColour(211), RGB(255, 41, 255));
}

// From black to white the gradient formula reduces to trunc(j * 255 / 39), which is the grey
// ramp's own formula, so the forty entries must agree.
TEST(PaletteTable, BlackToWhiteGradientEqualsTheGreyRamp) {
    std::array<COLORREF, 12> user = CPaletteTable::kFactoryUserColours;
    user[10] = RGB(0, 0, 0);
    user[11] = RGB(255, 255, 255);
    CPaletteTable palette;
    palette.Build(user);
    for (int j = 0; j < 40; ++j)
        EXPECT_EQ(palette.GetColour(172 + j), palette.GetColour(132 + j)) << j;
}

// Changing a user colour leaves the gradient stale until UpdateGradient is called, so several
// colours can be set before one recomputation. Index 12 is refused because only 0 to 11 are user
// colours.
TEST(PaletteTable, GradientFollowsChangedUserColours) {
    CPaletteTable palette;
    ASSERT_TRUE(palette.SetUserColour(10, RGB(255, 0, 0)));
    ASSERT_TRUE(palette.SetUserColour(11, RGB(0, 0, 255)));
    EXPECT_EQ(palette.GetColour(172), RGB(0, 0, 71)); // not yet recomputed
    palette.UpdateGradient();
    EXPECT_EQ(palette.GetColour(172), RGB(255, 0, 0));
    EXPECT_EQ(palette.GetColour(211), RGB(0, 0, 255));
    EXPECT_FALSE(palette.SetUserColour(12, 0));
}

// The high byte selects the form: 1 is a table index, 2 a palette-relative colour whose marker
// byte is removed, and 0 a plain colour returned as it is. An index beyond the table falls back to
// entry 0.
TEST(PaletteTable, ResolvesEveryColourForm) {
    CPaletteTable palette;
    EXPECT_EQ(palette.Resolve(PALETTEINDEX(12)), RGB(0, 0, 128));
    EXPECT_EQ(palette.Resolve(0x02000000u | RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(palette.Resolve(RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(palette.Resolve(PALETTEINDEX(5000)), palette.GetColour(0));
}

struct ScaleCase {
    int k;
    int first, last;
};

// A minus sign is not allowed in a test name, so -1 is written as scale_minus_1.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << (c.k < 0 ? "scale_minus_" : "scale_") << (c.k < 0 ? -c.k : c.k);
}

// Each odd scale is the even one before it reversed. Numbers outside 0 to 7 behave as scale 0.
const ScaleCase kScales[] = {{0, 12, 91},   {1, 91, 12},   {2, 92, 131}, {3, 131, 92},
                             {4, 132, 171}, {5, 171, 132}, {6, 172, 211}, {7, 211, 172},
                             {8, 12, 91},   {-1, 12, 91}};

class ColourScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(ColourScale, RangeAndEnds) {
    const ScaleCase& c = GetParam();
    int first = -1, last = -1;
    ColourScaleRange(c.k, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(ColourScaleIndex(0.0, c.k), PALETTEINDEX(c.first));
    EXPECT_EQ(ColourScaleIndex(1.0, c.k), PALETTEINDEX(c.last));
}

INSTANTIATE_TEST_SUITE_P(All, ColourScale, testing::ValuesIn(kScales),
                         testing::PrintToStringParamName());

// The computed index itself is truncated, so at 0.5 both the forward and the reversed scale turn
// 51.5 into 51.
TEST(ColourScaleIndex, TruncatesTowardTheFirstEntry) {
    EXPECT_EQ(ColourScaleIndex(0.5, 0), 0x01000033u); // 79 * 0.5 + 12 = 51.5 -> 51
    EXPECT_EQ(ColourScaleIndex(1.0, 6), 0x010000D3u); // entry 211
    EXPECT_EQ(ColourScaleIndex(0.0, 1), PALETTEINDEX(91));
    EXPECT_EQ(ColourScaleIndex(0.5, 1), PALETTEINDEX(51)); // -79 * 0.5 + 91 = 51.5 -> 51
}

// NaN is treated as 0 and infinities are limited to the ends before an index is formed. On the
// reversed scale 3 that makes minus infinity entry 131 and plus infinity entry 92.
TEST(ColourScaleIndex, ClampsOutOfRangeAndNaN) {
    EXPECT_EQ(ColourScaleIndex(-0.5, 0), PALETTEINDEX(12));
    EXPECT_EQ(ColourScaleIndex(7.0, 0), PALETTEINDEX(91));
    EXPECT_EQ(ColourScaleIndex(std::nan(""), 2), PALETTEINDEX(92));
    EXPECT_EQ(ColourScaleIndex(-INFINITY, 3), PALETTEINDEX(131));
    EXPECT_EQ(ColourScaleIndex(INFINITY, 3), PALETTEINDEX(92));
}

// Grey output is a global switch, so it has to be turned off again or later tests would see it.
TEST(ColourScaleForDevice, GreyOutputSelectsTheGreyRamp) {
    SetGreyOutput(true);
    EXPECT_EQ(ColourScaleForDevice(6), 4);
    SetGreyOutput(false);
    EXPECT_EQ(ColourScaleForDevice(6), 6);
}

// Pure red gives the grey 0.3 * 255 = 76.5, truncated to 76, while white must stay exactly 255.
TEST(OutputColor, PaletteRelativeOrGrey) {
    EXPECT_EQ(OutputColor(RGB(255, 0, 0), false), 0x020000FFu);
    EXPECT_EQ(OutputColor(RGB(255, 0, 0), true), 0x02000000u | RGB(76, 76, 76)); // 76.5 -> 76
    EXPECT_EQ(OutputColor(RGB(255, 255, 255), true), 0x02000000u | RGB(255, 255, 255));
}

} // namespace
