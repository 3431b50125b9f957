/*
 * Checks the texts shown for line thicknesses and the packing of a line style into one 32-bit
 * word, with the print thickness in the upper 16 bits and the display thickness in the lower.
 */
#include "core/editing/LineWidthsRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LineWidthsRules, DisplayText) {
    EXPECT_EQ(DisplayThicknessText(1), "1 pixel");
    EXPECT_EQ(DisplayThicknessText(2), "2 pixels");
    EXPECT_EQ(DisplayThicknessText(9), "9 pixels");
}

TEST(LineWidthsRules, PrintText) {
    struct Case {
        unsigned units;
        bool metric;
        const char* text;
    };
    // A print unit is a thousandth of an inch. Zero is shown without a unit in either system.
    const Case cases[] = {{40, false, "0.040 in"}, {40, true, "1.000 mm"}, // 0.025 mm a unit
                          {0, false, "0.000"},     {0, true, "0.000"},
                          {1, false, "0.001 in"},  {1, true, "0.025 mm"},
                          {100, false, "0.100 in"}, {100, true, "2.500 mm"},
                          {3, true, "0.075 mm"}};
    for (const Case& c : cases)
        EXPECT_EQ(PrintThicknessText(c.units, c.metric), c.text) << c.units;
}

TEST(LineWidthsRules, WordsAndFactoryStyles) {
    EXPECT_EQ(LineStyleWord(3, 8), 0x00080003u);
    EXPECT_EQ(DisplayThickness(0x000C0004u), 4u);
    EXPECT_EQ(PrintThickness(0x000C0004u), 12u);
    // The low halves count from 1 to 7, and the high halves are the print units 3, 4, 8, 12, 16,
    // 20 and 40.
    const std::array<std::uint32_t, 7> factory = {0x00030001, 0x00040002, 0x00080003, 0x000C0004,
                                                  0x00100005, 0x00140006, 0x00280007};
    EXPECT_EQ(FactoryLineStyles(), factory);
}

} // namespace
