/*
 * Covers the colour dialogs' logic without opening a window. Slider moves change one component of
 * a colour and, through ApplySliderToPalette, the palette gradient that depends on it; clicks on
 * the colour bars are mapped back to palette entries. Edge drawing goes to a CRecordingDC, so its
 * fills can be inspected as data, and the item lists and default colours are spot-checked.
 */
#include "core/editing/ColourDialogRules.h"

#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourDialogRules, SliderComponents) {
    const COLORREF c = RGB(10, 20, 30);
    EXPECT_EQ(WithSliderComponent(c, IDC_CUSTOM_RED, 200), RGB(200, 20, 30));
    EXPECT_EQ(WithSliderComponent(c, IDC_CUSTOM_GREEN, 0), RGB(10, 0, 30));
    EXPECT_EQ(WithSliderComponent(c, IDC_CUSTOM_BLUE, 255), RGB(10, 20, 255));
    // An id that belongs to none of the three sliders returns the colour unchanged.
    EXPECT_EQ(WithSliderComponent(c, 1215, 99), c);
}

TEST(ColourDialogRules, SliderOnTheGradientEndsRecomputesTheGradient) {
    CPaletteTable palette;
    // Both colours are saved before any slider moves, as the references for what must stay and
    // what must change.
    const COLORREF scale = palette.GetColour(40);
    const COLORREF gradientEnd = palette.GetColour(211);
    ASSERT_TRUE(ApplySliderToPalette(palette, 3, IDC_CUSTOM_RED, 7));
    EXPECT_EQ(GetRValue(palette.GetColour(3)), 7u);
    EXPECT_EQ(palette.GetColour(211), gradientEnd); // user colour 3 is not a gradient end
    ASSERT_TRUE(ApplySliderToPalette(palette, 11, IDC_CUSTOM_GREEN, 0));
    EXPECT_EQ(GetGValue(palette.GetColour(11)), 0u);
    EXPECT_NE(palette.GetColour(211), gradientEnd);
    EXPECT_EQ(GetGValue(palette.GetColour(211)), 0u); // the gradient ends at user colour 11
    EXPECT_EQ(palette.GetColour(40), scale);          // the fixed ranges stay
    // Only 0 to 11 are accepted as user colours; the indexes on either side of that range are
    // refused.
    EXPECT_FALSE(ApplySliderToPalette(palette, 12, IDC_CUSTOM_RED, 1));
    EXPECT_FALSE(ApplySliderToPalette(palette, -1, IDC_CUSTOM_RED, 1));
}

TEST(ColourDialogRules, EdgesAreTwoPixelsAndSwapWhenSunken) {
    CRecordingDC raised, sunken;
    DrawEdge3D(raised, CRect{0, 0, 20, 10}, false);
    DrawEdge3D(sunken, CRect{0, 0, 20, 10}, true);
    const auto r = raised.CallsOf(CRecordedCall::Op::FillRect);
    const auto s = sunken.CallsOf(CRecordedCall::Op::FillRect);
    // Two one-pixel frames of four fills each make eight. Calls 4 to 7 are the inner frame, inset
    // by one pixel, which is why the top line runs from 1 to 19.
    ASSERT_EQ(r.size(), 8u);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(r[4]->rect, (CRect{1, 1, 19, 2})); // the inner top line
    // The raised top-left is lighter than its bottom-right; sunken the other way round.
    EXPECT_GT(GetRValue(r[4]->colour), GetRValue(r[6]->colour));
    EXPECT_LT(GetRValue(s[4]->colour), GetRValue(s[6]->colour));
}

// Picking from the grey bar: white at its left end (entry 171), black at its right end.
TEST(ColourDialogRules, PickingFromTheBars) {
    const CPaletteTable& palette = CPaletteTable::Program();
    const std::array<CRect, 5> bars = {CRect{10, 10, 130, 20}, CRect{10, 25, 170, 35},
                                       CRect{10, 40, 130, 50}, CRect{10, 55, 130, 65},
                                       CRect{10, 70, 130, 80}};
    COLORREF c = 5;
    EXPECT_TRUE(PickFromBars(palette, bars, CPoint{10, 60}, c));
    EXPECT_EQ(c, RGB(255, 255, 255));
    // Right edges are exclusive, so 129 is the last pixel of a bar ending at 130 and must reach
    // the bar's last entry.
    EXPECT_TRUE(PickFromBars(palette, bars, CPoint{129, 60}, c));
    EXPECT_EQ(c, RGB(0, 0, 0));
    EXPECT_TRUE(PickFromBars(palette, bars, CPoint{10, 12}, c));
    EXPECT_EQ(c, palette.GetColour(0));
    EXPECT_TRUE(PickFromBars(palette, bars, CPoint{169, 30}, c));
    EXPECT_EQ(c, palette.GetColour(91));
    EXPECT_TRUE(PickFromBars(palette, bars, CPoint{129, 79}, c));
    EXPECT_EQ(c, palette.GetColour(211));
    c = 5;
    // At this height only the grey bar counts, and it ends at 130, although the wider second bar
    // does reach x = 140. A miss leaves the caller's colour untouched.
    EXPECT_FALSE(PickFromBars(palette, bars, CPoint{140, 60}, c));
    EXPECT_EQ(c, 5u);
}

TEST(ColourDialogRules, ItemListsAndDefaults) {
    EXPECT_STREQ(SelectColorsGroups()[3], " View of Parameters");
    const auto atom = SelectColorsItems(1);
    ASSERT_EQ(atom.size(), 6u);
    EXPECT_STREQ(atom[4].text, "Background");
    // An item's colour index is separate from its place in the list: the fifth item refers to
    // colour 7.
    EXPECT_EQ(atom[4].index, 7);
    EXPECT_EQ(SelectColorsItems(2).back().index, 14);
    EXPECT_EQ(SelectColorsItems(3).back().index, 16);
    // A group number of -1 still returns a filled list, beginning with colour 0, so front() is
    // valid.
    EXPECT_EQ(SelectColorsItems(-1).front().index, 0);
    EXPECT_EQ(FactoryProgramColours()[0], 8351488u);
    EXPECT_EQ(FactoryProgramColours()[16], 6316032u);
    EXPECT_STREQ(FigureColourItems()[5], "Background (inner)");
    EXPECT_EQ(FigureWindowDefaultColours()[0], 0x0000FFu);
    EXPECT_EQ(FigureWindowDefaultColours()[10], 0x808000u);
    EXPECT_EQ(TextboxDefaultColours()[1], 0xFFFFFFu);
}

} // namespace
