#include "core/physics/TransitionLevels.h"

#include <gtest/gtest.h>

TEST(TransitionLevels, OrderOneTwoOneThreeTwoThree) {
    struct Case {
        int t, lower, upper;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 1, 2}, {3, 0, 3}, {4, 1, 3},
                 {5, 2, 3}, {6, 0, 4}, {9, 3, 4}, {-1, -1, 0}, {-7, -7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TransLowerLevel(c.t), c.lower) << c.t;
        EXPECT_EQ(TransUpperLevel(c.t), c.upper) << c.t;
    }
}

TEST(TransitionLevels, SmallerAtomsArePrefixes) {
    // The transitions below N(N-1)/2 are exactly the level pairs of an N-level atom.
    for (int n = 2; n <= 4; ++n) {
        int count = 0;
        for (int t = 0; t < n * (n - 1) / 2; ++t) {
            EXPECT_LT(TransLowerLevel(t), TransUpperLevel(t));
            EXPECT_LT(TransUpperLevel(t), n);
            ++count;
        }
        EXPECT_EQ(count, n == 2 ? 1 : n == 3 ? 3 : 6);
        EXPECT_EQ(TransUpperLevel(n * (n - 1) / 2), n); // the next one needs another level
    }
}
