/*
 * Tests the accessors for small bit fields packed in words and the numeric helpers for conversion,
 * comparison, axis scaling, tick labels and pixel mapping. Most are tables of inputs with worked
 * results, placed where behaviour changes: the top field of a word, the limits of int, NaN,
 * infinities, and reversed or empty ranges. Many helpers write through pointers, so the tests pass
 * local copies and compare these afterwards. The random test seeds the shared generator first, so
 * its sample does not depend on the tests run before it.
 */
#include "core/numbers/BitFields.h"

#include "core/numbers/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(BitFields, SettersMaskTheValueAndKeepTheRest) {
    WORD w16 = 0xFFFF;
    SetBit16(&w16, 3, 2); // only bit 0 of the value counts: 2 clears
    EXPECT_EQ(w16, 0xFFF7);
    EXPECT_EQ(GetBit16(&w16, 3), 0);
    SetBit16(&w16, 3, 1);
    EXPECT_EQ(w16, 0xFFFF);

    DWORD w = 0;
    Set2Bits(&w, 5, 7); // stores 3 in bits 10, 11
    EXPECT_EQ(w, 3u << 10);
    EXPECT_EQ(Get2Bits(&w, 5), 3);
    Set2Bits(&w, 15, 2); // the top field of a 32-bit word
    EXPECT_EQ(Get2Bits(&w, 15), 2);
    // Both fields are present, so writing the top one left bits 10 and 11 alone.
    EXPECT_EQ(w, (3u << 10) | (2u << 30));

    // With every nibble at 0xA, damage to a neighbour would show. Nibble 2 is bits 8 to 11, the
    // third hex digit from the right.
    DWORD nib = 0xAAAAAAAA;
    SetNibble(&nib, 2, 0x1F); // stores 15
    EXPECT_EQ(GetNibble(&nib, 2), 15);
    EXPECT_EQ(nib, 0xAAAAAFAAu);
    SetNibble(&nib, 7, 0);
    EXPECT_EQ(nib, 0x0AAAAFAAu);

    WORD w2 = 0;
    Set2Bits16(&w2, 7, 1);
    EXPECT_EQ(w2, 1u << 14);
    EXPECT_EQ(Get2Bits16(&w2, 7), 1);
    DWORD b = 0;
    SetBit(&b, 31, 1);
    EXPECT_EQ(b, 0x80000000u);
    // The result is the bit as 0 or 1, not the masked word 0x80000000.
    EXPECT_EQ(GetBit(&b, 31), 1);
    SetBit(&b, 32, 1); // shift taken modulo 32: bit 0
    EXPECT_EQ(b, 0x80000001u);
}

// n counts the set bits from the lowest, starting at 1. In 0b1011 bits 0, 1 and 3 are set, so n =
// 3 keeps bit 3 and gives 0b1000. With n = 0, or n above the number of set bits, the word becomes
// 0.
TEST(BitFields, KeepNthBit) {
    struct Case {
        WORD in;
        int n;
        WORD out;
    } cases[] = {
        {0b1011, 1, 0b0001}, {0b1011, 2, 0b0010}, {0b1011, 3, 0b1000}, {0b1011, 4, 0},
        {0b1011, 0, 0},      {0b1011, 17, 0},     {0xFFFF, 16, 0x8000}, {0, 1, 0},
    };
    for (const Case& c : cases) {
        WORD w = c.in;
        KeepNthBit(&w, c.n);
        EXPECT_EQ(w, c.out) << "in " << c.in << " n " << c.n;
    }
}

// Sign has no zero result: both zeros count as positive, and NaN, which compares false with
// everything, gives -1.
TEST(NumericHelpers, Sign) {
    EXPECT_EQ(Sign(0.0), 1);
    EXPECT_EQ(Sign(-0.0), 1);
    EXPECT_EQ(Sign(-1e-300), -1);
    EXPECT_EQ(Sign(5.0), 1);
    EXPECT_EQ(Sign(kNaN), -1);
}

// Converting a double outside the int range with a plain cast is undefined in C++, so these
// helpers stop at INT_MIN and INT_MAX and turn NaN into 0. Halves round away from zero: -2.5 gives
// -3. The value 2147483646.7 truncates to one below INT_MAX and rounds to INT_MAX itself.
TEST(NumericHelpers, SaturatingConversions) {
    struct Case {
        double x;
        int trunc;
        int round;
    } cases[] = {
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.4, 0, 0},
        {1e10, INT_MAX, INT_MAX},
        {-1e10, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN},
        {kNaN, 0, 0},
        {2147483646.7, 2147483646, 2147483647},
        {-2147483648.0, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncToInt(c.x), c.trunc) << c.x;
        EXPECT_EQ(RoundToInt(c.x), c.round) << c.x;
    }
}

TEST(NumericHelpers, GaussRandomIsStandardNormal) {
    CRandom::Shared().Seed(1);
    const int count = 100000;
    double sum = 0.0, sum2 = 0.0;
    for (int i = 0; i < count; ++i) {
        const double g = GaussRandom();
        // One infinite or NaN sample would spoil both sums, so the test stops at once.
        ASSERT_TRUE(std::isfinite(g));
        sum += g;
        sum2 += g * g;
    }
    const double mean = sum / count;
    // Variance as the mean of the squares minus the square of the mean.
    const double var = sum2 / count - mean * mean;
    // Standard error of the mean is 1/sqrt(1e5) = 0.0032; of the variance about 0.0045.
    EXPECT_NEAR(mean, 0.0, 0.015);
    // Both tolerances are about 4.5 standard errors wide, so a correct generator stays inside for
    // almost any seed.
    EXPECT_NEAR(var, 1.0, 0.02);
}

TEST(NumericHelpers, IntegerTests) {
    EXPECT_TRUE(IsInteger(3.0));
    EXPECT_TRUE(IsInteger(-2147483648.0));
    EXPECT_TRUE(IsInteger(2147483647.0));
    EXPECT_FALSE(IsInteger(3.5));
    EXPECT_FALSE(IsInteger(1e10));
    // A whole number, but one above INT_MAX: IsInteger also demands that the value fits an int.
    EXPECT_FALSE(IsInteger(2147483648.0));
    EXPECT_FALSE(IsInteger(kNaN));
    EXPECT_FALSE(IsInteger(kInf));

    EXPECT_TRUE(IsNearlyInteger(2.9999999999999));
    EXPECT_TRUE(IsNearlyInteger(-2.9999999999999));
    // IsNearlyInteger has no int limit. Its tolerance lies between the 1e-13 deviation accepted
    // here and the 1e-9 refused below.
    EXPECT_TRUE(IsNearlyInteger(1e15));
    EXPECT_TRUE(IsNearlyInteger(4.0000000000001));
    EXPECT_FALSE(IsNearlyInteger(2.5));
    EXPECT_FALSE(IsNearlyInteger(2.999999999));
    EXPECT_FALSE(IsNearlyInteger(kNaN));
}

// The shorter array counts as padded with zeros, so lengths may differ as long as the surplus is
// all 0. NaN equals nothing, itself included.
TEST(NumericHelpers, ArraysEqual) {
    EXPECT_TRUE(ArraysEqual({1, 2}, {1, 2, 0, 0}));
    EXPECT_TRUE(ArraysEqual({1, 2, 0}, {1, 2}));
    EXPECT_TRUE(ArraysEqual({}, {}));
    EXPECT_FALSE(ArraysEqual({1, 2}, {1, 2, 0.1}));
    EXPECT_FALSE(ArraysEqual({1, 2}, {1, 3}));
    EXPECT_FALSE(ArraysEqual({kNaN}, {kNaN}));
}

TEST(NumericHelpers, SwapAndZero) {
    double a = 1, b = 2;
    SwapDoubles(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    int i = 3, j = 4;
    SwapInts(&i, &j);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(j, 3);
    std::vector<double> v{1, -2, kNaN};
    ZeroDoubles(v);
    // Comparing with an empty list checks that every element is 0, and that the NaN was
    // overwritten.
    EXPECT_TRUE(ArraysEqual(v, {}));
}

// The bounds may come in either order: 12 in 10..0 gives 10. The rows with INT_MIN and INT_MAX
// would expose a comparison by subtraction, which overflows.
TEST(NumericHelpers, ClampToRange) {
    struct Case {
        int x, a, b, out;
    } cases[] = {
        {12, 0, 10, 10}, {-3, 0, 10, 0},       {5, 0, 10, 5},         {12, 10, 0, 10},
        {0, 0, 10, 0},   {10, 0, 10, 10},      {7, 3, 3, 3},          {INT_MIN, INT_MAX, 0, 0},
        {INT_MAX, INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        int x = c.x;
        ClampToRange(&x, c.a, c.b);
        EXPECT_EQ(x, c.out) << c.x << " in " << c.a << ".." << c.b;
    }
}

// The limits are rewritten in place and the step is returned. With adjust, the limit away from 0
// moves outward: 0..7 ends at 8, -7..0 starts at -8, and a reversed 7..0 stays reversed as 8..0.
// With margin the limit at 0 moves as well, to -1. An empty range such as 3..3 becomes -1..1 with
// step 0.5, whatever its position.
TEST(NumericHelpers, AutoAxisRange) {
    struct Case {
        double lo, hi;
        bool adjust, anchorZero, margin;
        double step, outLo, outHi;
    } cases[] = {
        {0, 7, false, false, false, 1, 0, 7},
        {0, 7, true, false, false, 1, 0, 8}, // a positive multiple of the step gains one step
        {0, 7, true, false, true, 1, -1, 8},
        {-7, 0, true, false, false, 1, -8, 0},
        {7, 0, true, false, false, 1, 8, 0},
        {0, 3, true, false, false, 0.5, 0, 3.5},
        {3, 3, false, false, false, 0.5, -1, 1},
        {3, 3, true, false, false, 0.5, -1, 1},
        {0.0005, 10, true, true, false, 1, 0, 11},
        {5, 10, true, true, false, 0.5, 5, 10.5}, // anchoring cancelled: no limit near 0
        {0, 0.01, false, false, false, 0.001, 0, 0.01}, // log10 d = -2 exactly: f = 1
        {0, 0.3, false, false, false, 0.05, 0, 0.3},
    };
    for (const Case& c : cases) {
        double lo = c.lo, hi = c.hi;
        const double step = AutoAxisRange(&lo, &hi, c.adjust, c.anchorZero, c.margin);
        // The tolerance scales with the step, since the expected steps run from 0.001 to 1.
        EXPECT_NEAR(step, c.step, 1e-12 * c.step) << c.lo << ".." << c.hi;
        EXPECT_NEAR(lo, c.outLo, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(hi, c.outHi, 1e-12) << c.lo << ".." << c.hi;
    }
    double lo = 0, hi = 10;
    EXPECT_NEAR(AutoAxisRange(&lo, &hi, false, false, false), 2.0, 1e-14);
    lo = 0;
    // A NaN limit gets the same fallback as an empty range: -1..1 with step 0.5.
    hi = kNaN;
    EXPECT_EQ(AutoAxisRange(&lo, &hi, true, false, false), 0.5);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 1);
}

// The k-th call names the tick to label next: in these rows both ends come first, then the even
// ticks, then the odd ones. For -2..3 that is -2, 3, then 0, 2, then 1, -1. Labels placed early
// are thus spread over the axis.
TEST(NumericHelpers, TickLabelOrderVisitsEveryTickOnce) {
    struct Case {
        int lo, hi;
        std::vector<int> order;
    } cases[] = {
        {0, 4, {0, 4, 2, 1, 3}},
        {0, 5, {0, 5, 2, 4, 1, 3}},
        {-2, 3, {-2, 3, 0, 2, 1, -1}},
        {3, 3, {3}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int k = 0; k <= c.hi - c.lo; ++k)
            got.push_back(TickLabelOrder(k, &c.lo, &c.hi));
        EXPECT_EQ(got, c.order) << c.lo << ".." << c.hi;
        // An index past the last tick returns the lower limit.
        EXPECT_EQ(TickLabelOrder(c.hi - c.lo + 1, &c.lo, &c.hi), c.lo);
    }
    // A permutation for a spread of ranges, crossing 0 or not.
    for (int lo = -7; lo <= 3; ++lo) {
        for (int hi = lo; hi <= 9; ++hi) {
            std::vector<int> seen(hi - lo + 1, 0);
            for (int k = 0; k <= hi - lo; ++k) {
                const int t = TickLabelOrder(k, &lo, &hi);
                // Must hold before seen is indexed by t - lo; hence ASSERT, which leaves the test.
                ASSERT_GE(t, lo);
                ASSERT_LE(t, hi);
                ++seen[t - lo];
            }
            for (int s : seen)
                EXPECT_EQ(s, 1) << lo << ".." << hi;
        }
    }
}

TEST(NumericHelpers, MappingFamily) {
    // The exact position is 49.5 and the fraction is cut off.
    EXPECT_EQ(MapToPixel(0.5, 0, 1, 0, 99), 49);
    // An empty source range maps to the first pixel instead of dividing by zero.
    EXPECT_EQ(MapToPixel(0.5, 1, 1, 7, 99), 7);
    EXPECT_EQ(MapToPixel(1e300, 0, 1, 0, 100), INT_MAX); // saturates, no overflow
    // The target may run downwards: 100 + 0.25 * (0 - 100) = 75.
    EXPECT_DOUBLE_EQ(MapToPixelF(0.25, 0, 1, 100, 0), 75.0);
    EXPECT_DOUBLE_EQ(MapToPixelF(0.25, 2, 2, 100, 0), 100.0);
    // The rounded variant is held to the 16-bit range, so 40000 becomes 32767.
    EXPECT_EQ(MapToPixelRounded(400.004, 0, 1, 0, 100), 32767); // r = 40000.4
    EXPECT_EQ(MapToPixelRounded(-0.025, 0, 1, 0, 100), -3);     // r = -2.5
    EXPECT_EQ(MapToPixelRounded(-1e300, 0, 1, 0, 100), -32768);
    // Here an empty source range gives the middle of the target: 6.5, cut to 6.
    EXPECT_EQ(MapToPixelRounded(5, 5, 5, 3, 10), 6);
    // The position 999.99999 is close enough to 1000 to snap to it; 999.9 below is not and is cut
    // to 999.
    EXPECT_EQ(MapToPixelSnapped(1.0 - 1e-8, 0, 1, 0, 1000), 1000);
    EXPECT_EQ(MapToPixelSnapped(1e-8, 0, 1, 0, 1000), 0);
    EXPECT_EQ(MapToPixelSnapped(0.9999, 0, 1, 0, 1000), 999);
    EXPECT_DOUBLE_EQ(MapToPixelCentered(0.5, 0, 1, 0, 10), 5.5);
    EXPECT_DOUBLE_EQ(MapToPixelCentered(0.5, 1, 1, 0, 11), 5.0);
}

// Each level brings its own pair first, then its pairs with the lower levels. Counted from 0, this
// is the order of the first ten names in kObservables of the parser test.
TEST(NumericHelpers, LevelPairOfIndex) {
    const int expected[10][2] = {{0, 0}, {1, 1}, {0, 1}, {2, 2}, {0, 2},
                                 {1, 2}, {3, 3}, {0, 3}, {1, 3}, {2, 3}};
    for (int k = 0; k < 10; ++k) {
        int i = -1, j = -1;
        LevelPairOfIndex(k, &i, &j);
        EXPECT_EQ(i, expected[k][0]) << k;
        EXPECT_EQ(j, expected[k][1]) << k;
    }
    // An index outside 0..9 leaves both outputs untouched.
    int i = 42, j = 43;
    LevelPairOfIndex(10, &i, &j);
    LevelPairOfIndex(-1, &i, &j);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(j, 43);
}
