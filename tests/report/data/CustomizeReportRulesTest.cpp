// The values of the Customize Report dialog: the options word and the figure size in
// millimetres or inches.
#include <gtest/gtest.h>

#include "report/data/CustomizeReportRules.h"

// Checks the conversion between packed report settings and dialog values in both directions.
// Loading turns a size word in twips into millimetres or inches and splits the options word into
// flags and a border number. Storing reverses this through reference arguments, updating the
// options word in place.
TEST(CustomizeReportRules, DefaultSizeShowsIn76Point2MmOr3Inches) {
    const std::uint32_t size = (4320u << 16) | 4320u;  // 3 in x 3 in
    const CCustomizeReportValues mm = LoadCustomizeReport(0, size, true);
    EXPECT_DOUBLE_EQ(mm.dWidth, 76.2);  // 4320 x 2540 / 1440 = 7620 hundredths
    EXPECT_DOUBLE_EQ(mm.dHeight, 76.2);
    const CCustomizeReportValues in = LoadCustomizeReport(0, size, false);
    EXPECT_DOUBLE_EQ(in.dWidth, 3.0);
    EXPECT_DOUBLE_EQ(in.dHeight, 3.0);
}

TEST(CustomizeReportRules, EnteredSizesAreTruncatedRoundedToTensAndStoredInTwips) {
    // Unequal sides show the packing: 3 x 2 inches gives width 4320 in the low 16 bits and height
    // 2880 in the high 16.
    struct Case {
        double width, height;
        bool metric;
        std::uint32_t size;
    } cases[] = {
        {76.2, 76.2, true, (4320u << 16) | 4320u},
        {76.24, 76.24, true, (4320u << 16) | 4320u},  // 7624 -> 7620 hundredths
        {3.0, 2.0, false, (2880u << 16) | 4320u},
        {0.0, 50.0, true, (2835u << 16) | 0u},       // 5000 x 1440 / 2540 = 2834.6
    };
    for (const auto& c : cases) {
        CCustomizeReportValues v;
        v.dWidth = c.width;
        v.dHeight = c.height;
        std::uint32_t options = 0, size = 0;
        StoreCustomizeReport(v, c.metric, options, size);
        EXPECT_EQ(size, c.size) << c.width << " x " << c.height;
    }
}

TEST(CustomizeReportRules, OptionBitsRoundTripAndOtherBitsStay) {
    // 0x5 sets title and delete but not apply; 0x30 is border 3 in bits 4..7.
    const std::uint32_t word = 0x8000u | 0x700u | 0x30u | 0x5u;  // bit 15 is someone else's
    const CCustomizeReportValues v = LoadCustomizeReport(word, 0, true);
    EXPECT_TRUE(v.bTitle);
    EXPECT_FALSE(v.bApply);
    EXPECT_TRUE(v.bDelete);
    EXPECT_TRUE(v.bTransitions && v.bIntervals && v.bInitial);
    EXPECT_EQ(v.nBorder, 3);
    // Starts from the loaded word because bit 15 has no field in the values and survives only if
    // storing merges.
    std::uint32_t options = word, size = 0;
    StoreCustomizeReport(v, true, options, size);
    EXPECT_EQ(options, word);
    // Border values 8..15 show as 0; a border outside 0..7 is stored as 0.
    EXPECT_EQ(LoadCustomizeReport(0xC0u, 0, true).nBorder, 0);
    CCustomizeReportValues bad = v;
    bad.nBorder = -1;
    // options still holds border 3 here, so a zero result proves the old border bits are cleared.
    StoreCustomizeReport(bad, true, options, size);
    EXPECT_EQ((options >> 4) & 15u, 0u);
}
