/*
 * Pins the conversion of dialog units to pixels for both axes. Negative halves also go up, towards
 * zero: -3 units across are -4.5 pixels and give -4.
 */
#include "core/editing/DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

// 1.5 and 1.625 pixels per unit, halves rounded up: 1 -> 2 (1.5), 3 -> 5 (4.5), 186 -> 279;
// 1 -> 2 (1.625), 4 -> 7 (6.5), 15 -> 24 (24.375), 66 -> 107 (107.25).
TEST(DialogUnits, RoundHalfUp) {
    const int xs[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 5}, {49, 74}, {186, 279}, {-1, -1}, {-3, -4}};
    for (const auto& c : xs)
        EXPECT_EQ(DluToPixelsX(c[0]), c[1]) << c[0];
    const int ys[][2] = {{0, 0}, {1, 2}, {4, 7}, {8, 13}, {15, 24}, {66, 107}, {-4, -6}};
    for (const auto& c : ys)
        EXPECT_EQ(DluToPixelsY(c[0]), c[1]) << c[0];
}

} // namespace
