#include "report/data/PageSetupRules.h"

#include <gtest/gtest.h>

// Margins in twips shown in hundredths of a millimetre or thousandths of an inch (rounded,
// then to tens), typed back as decimal text and stored as twips again.
TEST(PageSetupRules, MarginsRoundTripThroughTheShownUnits) {
    struct Case {
        bool metric;
        int twips;
        int units;
        const char* text;
        int back;  // twips after OK with the text unchanged
    } cases[] = {
        {true, 1440, 2540, "25.4", 1440},  {false, 1440, 1000, "1", 1440},
        {true, 1080, 1910, "19.1", 1083},  {false, 1080, 750, "0.75", 1080},
        {true, 567, 1000, "10", 567},      {false, 1000, 690, "0.69", 994},
        {true, 0, 0, "0", 0},              {false, 1872, 1300, "1.3", 1872},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarginToDialogUnits(c.twips, c.metric), c.units);
        EXPECT_EQ(FormatMargin(c.units, c.metric), c.text);
        int units = -1;
        ASSERT_TRUE(ParseMargin(c.text, c.metric, units));
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(MarginFromDialogUnits(units, c.metric), c.back);
    }
    // Typed values in between: 19.05 mm is 1905 hundredths, rounded to 1910 on OK.
    int units = 0;
    ASSERT_TRUE(ParseMargin("19.05", true, units));
    EXPECT_EQ(units, 1905);
    EXPECT_EQ(MarginFromDialogUnits(units, true), 1083);
    ASSERT_TRUE(ParseMargin("0.754", false, units));
    EXPECT_EQ(MarginFromDialogUnits(units, false), 1080);
}

TEST(PageSetupRules, RefusedMarginsAndTheSheet) {
    int units = 7;
    for (const char* bad : {"", "abc", "-1", "1,5", "101"})
        EXPECT_FALSE(ParseMargin(bad, false, units)) << bad;
    EXPECT_FALSE(ParseMargin("2541", true, units));  // beyond 100 inches
    EXPECT_TRUE(ParseMargin("2540", true, units));
    EXPECT_STREQ(PageSetupMarginsCaption(true), "Margins (millimeters)");
    EXPECT_STREQ(PageSetupMarginsCaption(false), "Margins (inches)");
    const int fit[4] = {1440, 1440, 1440, 1440};
    EXPECT_TRUE(MarginsFitSheet(fit, 12240, 15840));
    const int wide[4] = {6120, 0, 6120, 0};
    EXPECT_FALSE(MarginsFitSheet(wide, 12240, 15840));
    const int negative[4] = {-1, 0, 0, 0};
    EXPECT_FALSE(MarginsFitSheet(negative, 12240, 15840));
}
