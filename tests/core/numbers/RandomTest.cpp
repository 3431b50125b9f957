/*
 * Checks CRandom against a known sequence, then its output range and its restart on reseeding.
 */
#include "core/numbers/Random.h"

#include <gtest/gtest.h>

// Reference: the classic C library sequence for seed 1 (41, 18467, 6334, 26500, 19169).
TEST(Random, SeedOneSequence) {
    CRandom r;
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(r.Next(), e);
}

TEST(Random, ReseedRestartsAndStaysInFifteenBits) {
    CRandom r(12345);
    int first = r.Next();
    for (int i = 0; i < 100000; ++i) {
        int v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CRandom::kRandMax);
    }
    // By now 100001 numbers have been drawn, so equality shows the sequence starts over.
    r.Seed(12345);
    EXPECT_EQ(r.Next(), first);
}
