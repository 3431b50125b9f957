/*
 * Checks how a CHARFORMAT, with its height in twips, becomes a LOGFONT with its height in pixels
 * at the screen resolution. Format builds the input, and the table test compares the resulting
 * fields at several resolutions. That resolution is state shared by all tests, so those that
 * change it hold a ScreenResolution object, whose destructor puts the old value back.
 */
#include "core/drawing/FontConversion.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Restores the screen resolution after a test that changes it.
struct ScreenResolution {
    // Read when the object is created, so it must be declared before the first SetScreenLogPixelsY
    // of a test.
    int saved = GetScreenLogPixelsY();
    ~ScreenResolution() { SetScreenLogPixelsY(saved); }
};

// The character set is 0 so that a copied value can be told from the 1 expected when the mask
// leaves it out.
CHARFORMAT Format(std::uint32_t mask, std::uint32_t effects, std::int32_t twips) {
    CHARFORMAT cf;
    DefaultCharFormat(cf);
    std::strcpy(cf.szFaceName, "Arial");
    cf.bPitchAndFamily = 0x22;
    cf.bCharSet = 0;
    cf.dwMask = mask;
    cf.dwEffects = effects;
    cf.yHeight = twips;
    return cf;
}

}  // namespace

TEST(FontConversion, NoDisplayMeans96PixelsPerInch) { EXPECT_EQ(GetScreenLogPixelsY(), 96); }

TEST(FontConversion, CharFormatToLogFont) {
    ScreenResolution keep;
    struct Case {
        int ppi;
        std::uint32_t mask, effects;
        std::int32_t twips;
        std::int32_t height, weight;
        int italic, underline, charset, pitch;
        const char* face;
    } cases[] = {
        // 10 points at 96 ppi: 200 * 96 / 1440 = 13.3 -> -13.
        {96, 0xE800000Fu, 0, 200, -13, 400, 0, 0, 0, 0x22, "Arial"},
        {96, 0xE800000Fu, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE, 200, -13, 700, 1, 1, 0, 0x22,
         "Arial"},
        // 8 points at 120 ppi: 160 * 120 / 1440 = 13.3 -> -13.
        {120, CFM_SIZE | CFM_FACE, 0, 160, -13, 0, 0, 0, 1, 0x22, "Arial"},
        // Bold valid without italic: weight "any"; underline without colour: not underlined.
        {96, CFM_SIZE | CFM_BOLD | CFM_UNDERLINE, CFE_BOLD | CFE_UNDERLINE, 240, -16, 0, 0, 0, 1,
         0, ""},
        // No size, no face.
        {96, CFM_CHARSET, 0, 240, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SetScreenLogPixelsY(c.ppi);
        CHARFORMAT cf = Format(c.mask, c.effects, c.twips);
        LOGFONT lf;
        // Preset to a wrong value to show that the conversion clears fields it has no source for.
        lf.lfWidth = 99;
        CharFormatToLogFont(&cf, &lf);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfCharSet, c.charset);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitch);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfQuality, 0);
    }
}

TEST(FontConversion, ResolutionMustBePositive) {
    ScreenResolution keep;
    SetScreenLogPixelsY(0);
    EXPECT_EQ(GetScreenLogPixelsY(), keep.saved);
    SetScreenLogPixelsY(144);
    EXPECT_EQ(GetScreenLogPixelsY(), 144);
}

// The product 0x7FFFFFFF * 96 needs more than 32 bits; only after dividing by 1440 does it fit
// again, as 143165576.
TEST(FontConversion, HugeHeightDoesNotOverflow) {
    CHARFORMAT cf = Format(CFM_SIZE, 0, 0x7FFFFFFF);
    LOGFONT lf;
    CharFormatToLogFont(&cf, &lf);
    EXPECT_EQ(lf.lfHeight, -static_cast<std::int32_t>(0x7FFFFFFFLL * 96 / 1440));
}
