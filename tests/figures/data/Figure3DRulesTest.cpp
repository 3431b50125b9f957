// Rotation of the 3D window by keys and drags, and the style words of the 3D Edit Figure
// dialog.
#include "figures/data/Figure3DRules.h"

#include "figures/data/FigureData3D.h"

#include <gtest/gtest.h>

namespace {

TEST(Figure3DRules, ArrowKeysTurnBy15DegreesKeepingTheirSenseFromBelow) {
    struct Case {
        CArrowKey key;
        int angleB, dA, dB;
    } cases[] = {
        {CArrowKey::left, 30, -15, 0},   {CArrowKey::right, 30, 15, 0},
        {CArrowKey::up, 30, 0, -15},     {CArrowKey::down, 30, 0, 15},
        {CArrowKey::left, 90, -15, 0},   {CArrowKey::left, 91, 15, 0},
        {CArrowKey::right, -120, -15, 0}, {CArrowKey::up, 150, 0, -15},
    };
    for (const Case& c : cases) {
        int dA = 99, dB = 99;
        ArrowKeyTurn(c.key, c.angleB, &dA, &dB);
        EXPECT_EQ(dA, c.dA) << c.angleB;
        EXPECT_EQ(dB, c.dB) << c.angleB;
    }
}

TEST(Figure3DRules, DragAcrossTheWholeWidthTurnsA90Degrees) {
    int dA = 0, dB = 0;
    // Seen from above a drag to the right turns A by +90, from below by -90.
    EXPECT_TRUE(DragTurn({0, 50}, {400, 50}, {400, 350}, 30, &dA, &dB));
    EXPECT_EQ(dA, 90);
    EXPECT_EQ(dB, 0);
    EXPECT_TRUE(DragTurn({0, 50}, {400, 50}, {400, 350}, 120, &dA, &dB));
    EXPECT_EQ(dA, -90);
    // Down over the whole height tilts by 90; a part truncates toward zero: 90 * -100 / 350 =
    // -25.7 -> -25.
    EXPECT_TRUE(DragTurn({10, 0}, {10, 350}, {400, 350}, 30, &dA, &dB));
    EXPECT_EQ(dB, 90);
    EXPECT_TRUE(DragTurn({10, 200}, {10, 100}, {400, 350}, 30, &dA, &dB));
    EXPECT_EQ(dB, -25);
    // A tiny client counts as 10 pixels.
    EXPECT_TRUE(DragTurn({0, 0}, {5, 0}, {3, 3}, 0, &dA, &dB));
    EXPECT_EQ(dA, 45);
}

TEST(Figure3DRules, ReleaseWithinFourPixelsIsAClick) {
    int dA = 7, dB = 7;
    EXPECT_FALSE(DragTurn({100, 100}, {104, 96}, {400, 350}, 30, &dA, &dB));
    EXPECT_EQ(dA, 0);
    EXPECT_EQ(dB, 0);
    EXPECT_TRUE(DragTurn({100, 100}, {105, 100}, {400, 350}, 30, &dA, &dB));
}

TEST(Figure3DRules, StyleFieldsRoundTripAndDropHiddenBits) {
    // The factory words 0x04313300, 0x00010003 with bit 48 (not shown) set in word 1.
    const DWORD in[2] = {0x04313300u, 0x00010003u};
    const CEditFig3DFields f = LoadEditFig3DFields(in);
    EXPECT_EQ(f.component, 0);
    EXPECT_EQ(f.step1, 3);
    EXPECT_EQ(f.step2, 3);
    EXPECT_EQ(f.axisLine, 1);
    EXPECT_TRUE(f.scale);
    EXPECT_TRUE(f.labels);
    EXPECT_EQ(f.plotSize, 4);
    EXPECT_EQ(f.colourScale, 0);
    EXPECT_EQ(f.tickSize, 3);
    EXPECT_FALSE(f.sketch);
    EXPECT_EQ(f.surfaceStyle, 0);
    EXPECT_EQ(f.meshLine, 0);
    DWORD out[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    StoreEditFig3DFields(f, out);
    EXPECT_EQ(out[0], 0x04313300u);
    EXPECT_EQ(out[1], 0x00000003u); // bit 48 is gone
}

TEST(Figure3DRules, OutOfRangeStylesLoadAsTheFirst) {
    // Plot style 3 (bits 4-5) and surface style 5 (nibble 10).
    const DWORD in[2] = {0x00000030u, 0x00000500u};
    const CEditFig3DFields f = LoadEditFig3DFields(in);
    EXPECT_EQ(f.plotStyle, 0);
    EXPECT_EQ(f.surfaceStyle, 0);
    CEditFig3DFields g;
    g.sketch = true;
    g.surfaceStyle = 4;
    g.meshLine = 11;
    DWORD out[2];
    StoreEditFig3DFields(g, out);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0x00B00410u);
}

TEST(Figure3DRules, EqualManualLimitsBecomeAutomatic) {
    CFigureData3D d;
    d.SetAutoBit(0, 0);
    d.SetAutoBit(1, 0);
    d.SetLimit(0, 2.5);
    d.SetLimit(1, 2.5);
    FixEqualValueLimits(d);
    EXPECT_EQ(d.GetLimit(0), -1.0);
    EXPECT_EQ(d.GetLimit(1), 1.0);
    EXPECT_EQ(d.GetAutoBit(0), 1);
    EXPECT_EQ(d.GetAutoBit(1), 1);
    d.SetAutoBit(0, 0);
    d.SetAutoBit(1, 0);
    d.SetLimit(0, 0.0);
    d.SetLimit(1, 1e-3);
    FixEqualValueLimits(d);
    EXPECT_EQ(d.GetLimit(1), 1e-3);
    EXPECT_EQ(AngleLabel(-45), "-45 deg");
}

} // namespace
