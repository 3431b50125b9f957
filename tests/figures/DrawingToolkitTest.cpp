/*
 * Checks two helpers that take their arguments by pointer: an interval test with inclusive ends,
 * and the conversion of an axis range and step into integer tick indices.
 */
#include "figures/DrawingToolkit.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DrawingToolkit, IsBetween) {
    double a = 1, b = 3, in = 2, end = 3, out = 4;
    EXPECT_TRUE(IsBetween(&a, &b, &in));
    EXPECT_TRUE(IsBetween(&b, &a, &in));
    EXPECT_TRUE(IsBetween(&a, &b, &end));
    EXPECT_FALSE(IsBetween(&a, &b, &out));
}

// Expected indices are the smaller limit over the step rounded down and the larger rounded up:
// -9.5 gives -10, 3.5 gives 4.
TEST(DrawingToolkit, TickIndexRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, step;
        bool ok;
        int kMin, kMax;
    } cases[] = {
        {-9.5, 3, 1, true, -10, 3},  // 3 lies on the axis: no tick beyond it is needed
        {-9.5, 3.5, 1, true, -10, 4},
        {3.5, -9.5, 1, true, -10, 4},  // either order
        {0, 1, 0.25, true, 0, 4},
        {0, 1, 0, false, 0, 0},
        {0, 1, 1e-301, false, 0, 0},
        {0, 1e12, 1, false, 0, 0},  // indices beyond the int range
        {nan, 1, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        int kMin = 0, kMax = 0;
        EXPECT_EQ(TickIndexRange(&c.a, &c.b, &c.step, &kMin, &kMax), c.ok) << c.a << " " << c.b;
        // Refused cases check the return value alone; their kMin and kMax entries are mere
        // fillers.
        if (c.ok) {
            EXPECT_EQ(kMin, c.kMin) << c.a << " " << c.b;
            EXPECT_EQ(kMax, c.kMax) << c.a << " " << c.b;
        }
    }
}
