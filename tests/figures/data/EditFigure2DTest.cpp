#include "figures/data/EditFigure2D.h"

#include "figures/data/FigureData2D.h"

#include <gtest/gtest.h>

namespace {

struct WordsFixture : testing::Test {
    DWORD style[4] = {FIG2D_FACTORY_STYLE[0], FIG2D_FACTORY_STYLE[1], FIG2D_FACTORY_STYLE[2],
                      FIG2D_FACTORY_STYLE[3]};
};

TEST_F(WordsFixture, BitsAndNibblesSpanTheFourWords) {
    DWORD w[4] = {0, 0, 0, 0};
    SetStyleBit(w, 56, 1);   // word 1, bit 24
    SetStyleNibble(w, 17, 9); // bits 68..71: word 2, bits 4..7
    SetStyleNibble(w, 31, 0xF);
    EXPECT_EQ(w[1], 1u << 24);
    EXPECT_EQ(w[2], 0x90u);
    EXPECT_EQ(w[3], 0xF0000000u);
    EXPECT_EQ(StyleBit(w, 56), 1);
    EXPECT_EQ(StyleNibble(w, 17), 9);
    // Out of range addresses read 0 and change nothing.
    SetStyleBit(w, 128, 1);
    SetStyleNibble(w, 32, 5);
    EXPECT_EQ(StyleBit(w, 200), 0);
    EXPECT_EQ(w[0], 0u);
}

// Each field of the controls addresses the nibble or bit of the selected component and item.
TEST_F(WordsFixture, FieldsOfComponentAndItemRoundTrip) {
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < EDITFIG2D_AXES_ITEMS; ++k) {
            DWORD w[4] = {0, 0, 0, 0};
            CEditFig2DFields f;
            f.line = 5;
            f.marker = 11;
            f.markerSize = 7;
            f.legend = true;
            f.axesLine = 3;
            f.optionA = true;
            f.optionB = false;
            f.tickSize = 12;
            StoreEditFig2DFields(f, c, k, w);
            EXPECT_EQ(StyleNibble(w, 16 + c), 5);
            EXPECT_EQ(StyleNibble(w, 24 + c), 11);
            EXPECT_EQ(StyleNibble(w, 28 + c), 7);
            EXPECT_EQ(StyleBit(w, 56), 1);
            EXPECT_EQ(StyleNibble(w, k), 3);
            const CAxesItemOptions& o = AxesItemOptions(k);
            EXPECT_EQ(StyleBit(w, o.bitA), o.bitA == o.bitB ? 0 : 1) << k;  // grid: b clears 63 last
            if (k == 3 || k == 4) {
                EXPECT_EQ(StyleNibble(w, k + 2), 12);
            }
            const CEditFig2DFields back = LoadEditFig2DFields(w, c, k);
            EXPECT_EQ(back.line, 5);
            EXPECT_EQ(back.marker, 11);
            EXPECT_EQ(back.axesLine, 3);
            EXPECT_EQ(back.tickSize, (k == 3 || k == 4) ? 12 : 0);
        }
    }
}

TEST_F(WordsFixture, TickItemsEditTheirOwnOptionBits) {
    // " Tick marks, y": "On the right" edits bit 52; " Tick marks, x": "Above" edits bit 53.
    EXPECT_STREQ(AxesItemOptions(4).textA, "On the right");
    EXPECT_EQ(AxesItemOptions(4).bitA, 52u);
    EXPECT_EQ(AxesItemOptions(4).bitB, 54u);
    EXPECT_STREQ(AxesItemOptions(3).textA, "Above");
    EXPECT_EQ(AxesItemOptions(3).bitA, 53u);
    EXPECT_EQ(AxesItemOptions(3).bitB, 55u);
    EXPECT_STREQ(AxesItemOptions(0).textA, "Scale, x-axis");
    EXPECT_EQ(AxesItemOptions(0).bitA, 49u);
    EXPECT_EQ(AxesItemOptions(0).bitB, 48u);
    DWORD w[4] = {0, 0, 0, 0};
    CEditFig2DFields f;
    f.optionA = true;
    StoreEditFig2DFields(f, 0, 4, w);
    EXPECT_EQ(StyleBit(w, 52), 1);
    EXPECT_EQ(StyleBit(w, 53), 0);
    // Items 0..2 leave the tick size nibbles alone.
    SetStyleNibble(w, 5, 9);
    f.tickSize = 2;
    StoreEditFig2DFields(f, 0, 0, w);
    EXPECT_EQ(StyleNibble(w, 5), 9);
}

TEST_F(WordsFixture, GridItemsKeepBit63WhenItIsNotShown) {
    // The grid items' hidden check boxes load bit 63 and store it back unchanged.
    for (int v : {0, 1}) {
        SetStyleBit(style, 63, v);
        const CEditFig2DFields f = LoadEditFig2DFields(style, 0, 1);
        StoreEditFig2DFields(f, 0, 1, style);
        EXPECT_EQ(StyleBit(style, 63), v);
    }
}

TEST(EditFigure2D, VisibilityFollowsMarkerAndItem) {
    EXPECT_FALSE(EditFig2DVisibility(0, 0).markerSize);
    EXPECT_TRUE(EditFig2DVisibility(3, 0).markerSize);
    for (int k = 0; k < 5; ++k) {
        const CEditFig2DVisibility v = EditFig2DVisibility(1, k);
        EXPECT_EQ(v.tickSize, k == 3 || k == 4) << k;
        EXPECT_EQ(v.options, k != 1 && k != 2) << k;
    }
}

TEST(EditFigure2D, FirstShownComponentIsAmplitudeWhenNoneIsShown) {
    DWORD w[4] = {0, 0, 0, 0};
    EXPECT_EQ(FirstShownComponent(w), 0);
    SetStyleBit(w, 32 + 2, 1);
    SetStyleBit(w, 32 + 3, 1);
    EXPECT_EQ(FirstShownComponent(w), 2);
}

TEST(EditFigure2D, ChecksChangeOnlyDifferingBits) {
    DWORD w[4] = {0, 0x1u, 0, 0};  // amplitude shown
    const int same[4] = {1, 0, 0, 0};
    EXPECT_FALSE(StoreComponentChecks(same, w));
    const int phase[4] = {1, 3, 2, 0};  // only bit 0 of a state counts
    EXPECT_TRUE(StoreComponentChecks(phase, w));
    EXPECT_EQ(w[1] & 0xF, 0x3u);
}

TEST(EditFigure2D, LimitTexts) {
    CFigureData2D d;
    d.SetLimit(0, 0.123456789);
    d.SetAutoBit(0, 1);
    d.SetLimit(1, 2.5);
    d.SetAutoBit(1, 0);
    d.SetLimit(2, 1.0 / 3.0);
    d.SetAutoBit(2, 0);
    // Automatic: at most 4 significant digits in a window, the word alone for a report object.
    EXPECT_EQ(LimitFieldText(d, 0, false), "auto (0.1235)");
    EXPECT_EQ(LimitFieldText(d, 0, true), "auto");
    EXPECT_EQ(LimitFieldText(d, 1, false), "2.5");
    EXPECT_EQ(LimitFieldText(d, 2, true), "0.333333333333333");
}

TEST(EditFigure2D, WhichLimitTextsAreNumbers) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"auto", false}, {"", false}, {"a5", false}, {"x", false}, {"A 3", false},
                 {"1e-3", true},  {"-2", true}, {"auto (0.5)", false}, {"1,5", true}};
    for (const Case& c : cases)
        EXPECT_EQ(LimitTextIsNumber(c.text), c.number) << c.text;
}

TEST(EditFigure2D, StoringLimitTexts) {
    CFigureData2D d;
    d.SetAutoBits(0xFF);
    EXPECT_TRUE(StoreLimitText(d, 0, " -2 "));
    EXPECT_EQ(d.GetAutoBit(0), 0);
    EXPECT_EQ(d.GetLimit(0), -2.0);
    EXPECT_TRUE(StoreLimitText(d, 1, "1e-3"));
    EXPECT_EQ(d.GetLimit(1), 1e-3);
    // "auto" makes the limit automatic and keeps the value.
    EXPECT_TRUE(StoreLimitText(d, 1, "auto"));
    EXPECT_NE(d.GetAutoBit(1), 0);
    EXPECT_EQ(d.GetLimit(1), 1e-3);
    // A digit without the letter a that is no number: the bit is cleared, the value kept, and
    // the exchange stops.
    d.SetLimit(2, 4.0);
    d.SetAutoBit(2, 1);
    EXPECT_FALSE(StoreLimitText(d, 2, "1,5"));
    EXPECT_EQ(d.GetAutoBit(2), 0);
    EXPECT_EQ(d.GetLimit(2), 4.0);
    for (const char* bad : {"1.5.2", "--1", "1e", "0x10", "+", "1 2"}) {
        double v = 7;
        EXPECT_FALSE(ParseDialogDouble(bad, v)) << bad;
        EXPECT_EQ(v, 7);
    }
    double v = 0;
    EXPECT_TRUE(ParseDialogDouble("+.5e1", v));
    EXPECT_EQ(v, 5.0);
}

TEST(EditFigure2D, EqualLimitPairsBecomeAutomatic) {
    CFigureData2D d;
    d.SetAutoBits(0);
    d.SetLimit(0, 3.0);
    d.SetLimit(1, 3.0);
    d.SetLimit(2, 1.0);
    d.SetLimit(3, 1.0);
    FixEqualLimitPairs(d);
    EXPECT_EQ(d.GetLimit(0), -1.0);
    EXPECT_EQ(d.GetLimit(1), 1.0);
    EXPECT_NE(d.GetAutoBit(0), 0);
    EXPECT_NE(d.GetAutoBit(1), 0);
    EXPECT_EQ(d.GetLimit(2), -1.0);
    EXPECT_NE(d.GetAutoBit(3), 0);
    // A pair with one automatic side is left as entered.
    d.SetAutoBits(0x1);
    d.SetLimit(0, 2.0);
    d.SetLimit(1, 2.0);
    FixEqualLimitPairs(d);
    EXPECT_EQ(d.GetLimit(0), 2.0);
    EXPECT_EQ(d.GetLimit(1), 2.0);
    EXPECT_EQ(d.GetAutoBit(1), 0);
}

} // namespace
