/*
 * Pins the energy and time conversions, and the limited divide and multiply, to tables of worked
 * values. The converters overwrite their argument, so by-value wrappers let a row be checked in
 * one expression. A result above 1e300 in magnitude is expected back as 1e300 with its sign, one
 * below 1e-300 as 0; equal units bypass this. UnitRatio is tested apart, as it converts a width
 * around a reference.
 */
#include "core/numbers/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The unit codes only have meaning together with the converter called, and codes outside its table
// are legal input.
struct ConversionCase {
    double in;
    int from, to;
    double out;
};

double Energy(double v, int from, int to) {
    ConvertEnergyUnit(&v, from, to);
    return v;
}

double Time(double v, int from, int to) {
    ConvertTimeUnit(&v, from, to);
    return v;
}

} // namespace

TEST(Units, EnergyConversions) {
    // 1e301 MHz to nm expects exactly 0, although 2.99792458e11 / 1e300 would be about 3e-289: a
    // value at the limit counts as infinite.
    const ConversionCase cases[] = {
        // 2.99792458e11 nm·MHz / 780 nm
        {780, ENERGY_UNIT_NM, ENERGY_UNIT_MHZ, 384349305.12820512},
        {0.78, ENERGY_UNIT_UM, ENERGY_UNIT_MHZ, 384349305.12820512},
        {1, ENERGY_UNIT_EV, ENERGY_UNIT_MHZ, 241796958.0041339},
        {1, ENERGY_UNIT_INV_CM, ENERGY_UNIT_MHZ, 29979.2458},
        {-5, ENERGY_UNIT_GHZ, ENERGY_UNIT_MHZ, -5000},
        {3, ENERGY_UNIT_KHZ, ENERGY_UNIT_MHZ, 0.003},
        {1000, ENERGY_UNIT_MHZ, ENERGY_UNIT_GHZ, 1},
        {241796958.0041339, ENERGY_UNIT_MHZ, ENERGY_UNIT_EV, 1},
        {1, ENERGY_UNIT_GHZ, ENERGY_UNIT_INV_CM, 1000 * 3.335640951981521e-5},
        {0, ENERGY_UNIT_NM, ENERGY_UNIT_MHZ, 1e300},  // division by 0, limited
        {1e301, ENERGY_UNIT_MHZ, ENERGY_UNIT_NM, 0},  // at the limit through a dividing unit
        {1e301, ENERGY_UNIT_MHZ, ENERGY_UNIT_GHZ, 1e300},
        {1e-301, ENERGY_UNIT_MHZ, ENERGY_UNIT_GHZ, 0},
        {0, ENERGY_UNIT_NM, ENERGY_UNIT_UM, 0}, // infinite in MHz, then divided again
        {1e305, ENERGY_UNIT_NM, ENERGY_UNIT_NM, 1e305}, // equal units: not even limited
        {1e305, 3, 99, 1e300}, // a unit outside the table acts as MHz
        {7, 99, ENERGY_UNIT_GHZ, 0.007},
        {7, -1, 42, 7},
    };
    for (const ConversionCase& c : cases)
        EXPECT_DOUBLE_EQ(Energy(c.in, c.from, c.to), c.out)
            << c.in << " from " << c.from << " to " << c.to;
}

TEST(Units, WavelengthRoundTripIsExact) {
    double v = 780;
    ConvertEnergyUnit(&v, ENERGY_UNIT_NM, ENERGY_UNIT_MHZ);
    EXPECT_EQ(v, 384349305.12820512);
    ConvertEnergyUnit(&v, ENERGY_UNIT_MHZ, ENERGY_UNIT_NM);
    // EXPECT_EQ allows no rounding, so 780 must come back bit for bit.
    EXPECT_EQ(v, 780.0);
}

TEST(Units, TimeConversions) {
    // Between a frequency and a time the result is half a period, 1/(2f): 2 kHz gives 1/4000 s =
    // 250 µs.
    const ConversionCase cases[] = {
        {1, TIME_UNIT_US, TIME_UNIT_MHZ, 0.5}, // 1 µs is half the period of 0.5 MHz
        {2, TIME_UNIT_KHZ, TIME_UNIT_US, 250},
        {1, TIME_UNIT_HZ, TIME_UNIT_S, 0.5},
        {1, TIME_UNIT_THZ, TIME_UNIT_FS, 500},
        {1, TIME_UNIT_GHZ, TIME_UNIT_NS, 0.5},
        {-3, TIME_UNIT_MS, TIME_UNIT_US, -3000},
        {5, TIME_UNIT_FS, TIME_UNIT_PS, 0.005},
        {5, TIME_UNIT_S, TIME_UNIT_NS, 5e9},
        {0, TIME_UNIT_MHZ, TIME_UNIT_US, 1e300},
        {1e301, TIME_UNIT_US, TIME_UNIT_HZ, 0},
        {1e-310, TIME_UNIT_US, TIME_UNIT_NS, 0},
        {1e305, TIME_UNIT_HZ, TIME_UNIT_HZ, 1e305},
        {4, 77, TIME_UNIT_MS, 0.004},
    };
    for (const ConversionCase& c : cases)
        EXPECT_DOUBLE_EQ(Time(c.in, c.from, c.to), c.out)
            << c.in << " from " << c.from << " to " << c.to;
}

TEST(Units, SafeDivideAndMultiply) {
    struct Case {
        double a, b, quotient, product;
    } cases[] = {
        {-1, 1e-305, -1e300, 0},
        {1, 1e305, 0, 1e300},
        {6, 3, 2, 18},
        {1e300, 1, 1e300, 1e300},
        {1e200, 1e200, 1, 1e300},
        {0, 0, 0, 0}, // 0/0 is undefined: 0, not NaN
    };
    for (const Case& c : cases) {
        // Both calls overwrite their first argument, so each needs its own copy of a.
        double q = c.a, p = c.a;
        SafeDivide(&q, &c.b);
        SafeMultiply(&p, &c.b);
        EXPECT_DOUBLE_EQ(q, c.quotient) << c.a << " / " << c.b;
        EXPECT_DOUBLE_EQ(p, c.product) << c.a << " * " << c.b;
    }
}

TEST(Units, UnitRatioKeepsTheRelativeWidth) {
    // 1 nm at 780 nm is 1/780 of the line: 384349305.1282 MHz / 780.
    double x = 1;
    UnitRatio(&x, ENERGY_UNIT_NM, ENERGY_UNIT_MHZ, 384349305.12820512);
    EXPECT_NEAR(x, 384349305.12820512 / 780, 1e-6);
    EXPECT_NEAR(x, 492755.5, 0.1);

    // GHz and MHz are proportional, so the reference cancels: 2 GHz of 5 GHz is 0.4, and 0.4 *
    // 5000 = 2000.
    x = 2;
    UnitRatio(&x, ENERGY_UNIT_GHZ, ENERGY_UNIT_MHZ, 5000);
    EXPECT_DOUBLE_EQ(x, 2000);

    const double badRefs[] = {0, 1e-301, 1e301, -1e301, std::numeric_limits<double>::quiet_NaN()};
    for (double ref : badRefs) {
        // Without this reset x would still be 0 from the previous round, and a call that did
        // nothing would pass.
        x = 3;
        UnitRatio(&x, ENERGY_UNIT_NM, ENERGY_UNIT_MHZ, ref);
        EXPECT_EQ(x, 0) << ref;
    }
}
