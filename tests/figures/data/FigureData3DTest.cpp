/*
 * Checks what a 3D figure adds to the common figure data: two view angles, a shorter style, a grid
 * laid over the point list and a record with the angles at its end. Several tests hang a dummy
 * picture on the figure and then look whether it is still there, because a real change of view
 * must drop the cached drawing while a call that changes nothing must keep it. The record tests
 * store a figure, sometimes with unsuitable values, and check what loading makes of them.
 */
#include "core/base/Archive.h"
#include "core/base/ArchiveException.h"
#include "figures/data/FigBitmap.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// A surface that needs no drawing device; its size is all it can report.
struct FakeSurface : CPictureSurface {
    CSize PixelSize() const override { return {4, 4}; }
};

// Call this again after a change that dropped the picture, or a later check for a kept picture
// cannot succeed.
void GivePicture(CFigureData& d) {
    auto* b = new CFigBitmap;
    b->SetSurface(std::make_unique<FakeSurface>());
    d.SetScreenCache(b);
}

std::vector<std::uint8_t> Store(CFigureData& d) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    d.Serialize(ar);
    return bytes;
}

}  // namespace

TEST(FigureData3D, Defaults) {
    CFigureData3D d;
    EXPECT_EQ(d.GetDimension(), 2);
    EXPECT_EQ(d.m_Params.size(), 16u);
    EXPECT_EQ(d.StyleWordCount(), 2u);
    // The constructor leaves the style at zero; the factory words come only with LoadDefaultStyle.
    EXPECT_EQ(d.GetStyleWord(0), 0u);
    EXPECT_EQ(d.m_nAngleA, 30);
    EXPECT_EQ(d.m_nAngleB, 60);
    EXPECT_FALSE(d.m_bUseBitmap);
}

TEST(FigureData3D, ViewAngleTable) {
    // Angles are brought into -180..180 with both ends allowed: 190 - 360 = -170, whereas 180 and
    // -180 stay as they are. The sign also decides for whole extra turns, so 540 gives 180 and
    // -540 gives -180. With the read flag the value is ignored and the current angle returned.
    struct Case {
        int startA, startB;
        int value;
        unsigned flags;
        int result;
    } cases[] = {
        {30, 60, 190, VIEW_ANGLE_A, -170},
        {30, -175, -10, VIEW_ANGLE_B | VIEW_ANGLE_RELATIVE, 175},
        {30, 60, 180, VIEW_ANGLE_A, 180},
        {30, 60, -180, VIEW_ANGLE_B, -180},
        {30, 60, 540, VIEW_ANGLE_A, 180},
        {30, 60, -540, VIEW_ANGLE_A, -180},
        {30, 60, 720, VIEW_ANGLE_B, 0},
        {170, 60, 20, VIEW_ANGLE_RELATIVE, -170},  // no selector flag means angle A
        {30, 60, 999, VIEW_ANGLE_READ | VIEW_ANGLE_B, 60},
        {30, 60, std::numeric_limits<int>::max(), VIEW_ANGLE_A | VIEW_ANGLE_RELATIVE,
         static_cast<int>((30LL + std::numeric_limits<int>::max()) % 360)},
    };
    // The last row adds 30 to the largest int. The sum has to be made in a wider type, since it
    // would overflow an int; its remainder by 360 is 157.
    for (const auto& c : cases) {
        CFigureData3D d;
        d.m_nAngleA = c.startA;
        d.m_nAngleB = c.startB;
        EXPECT_EQ(d.ViewAngle(c.value, c.flags), c.result) << c.value;
    }
}

TEST(FigureData3D, SameAngleKeepsThePicture) {
    CFigureData3D d;
    GivePicture(d);
    d.ViewAngle(30, VIEW_ANGLE_A);
    // The comparison with the old angle comes after wrapping: 390 - 360 = 30 is no change, so the
    // drawing stays valid.
    d.ViewAngle(390, VIEW_ANGLE_A);  // wraps to 30
    EXPECT_NE(d.GetScreenCache(), nullptr);
    d.ViewAngle(31, VIEW_ANGLE_A);
    EXPECT_EQ(d.GetScreenCache(), nullptr);
}

TEST(FigureData3D, StyleFieldsOfTheFactoryWords) {
    CFigureData3D d;
    d.LoadDefaultStyle();
    EXPECT_EQ(d.m_Style, (std::vector<DWORD>{0x04313300u, 0x00010003u}));
    struct Case {
        // A kind of 0 reads a single bit, FLAG_NIBBLE the four bits around the given one. That is
        // why the second sketch step can be read through a bit 2 places inside its nibble.
        unsigned bit, kind, value;
    } cases[] = {
        {FIG3D_COMPONENT, FLAG_NIBBLE, 0},  {FIG3D_PLOT_STYLE, FLAG_NIBBLE, 0},
        {FIG3D_SKETCH_STEP1, FLAG_NIBBLE, 3}, {FIG3D_SKETCH_STEP2 + 2, FLAG_NIBBLE, 3},
        {FIG3D_AXES_STYLE, FLAG_NIBBLE, 1}, {FIG3D_SCALE, 0, 1},
        {FIG3D_LABELS, 0, 1},               {FIG3D_PLOT_SIZE, FLAG_NIBBLE, 4},
        {FIG3D_COLOR_SCALE, FLAG_NIBBLE, 0}, {FIG3D_TICK_SIZE, FLAG_NIBBLE, 3},
        {FIG3D_SKETCH_MODE, 0, 0},          {FIG3D_SURFACE_STYLE, FLAG_NIBBLE, 0},
        {FIG3D_MESH_STYLE, FLAG_NIBBLE, 0}, {48, 0, 1},
        {64, 0, 0},                         {70, FLAG_NIBBLE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.GetFlag(c.bit, c.kind), c.value) << c.bit;
    // Two style words end at bit 63, so these writes are ignored instead of adding words.
    d.SetFlag(64, 1, 0);
    d.SetFlag(99, 15, FLAG_NIBBLE);
    EXPECT_EQ(d.m_Style, (std::vector<DWORD>{0x04313300u, 0x00010003u}));
}

TEST(FigureData3D, PlotStyleReadsTheWholeNibble) {
    CFigureData3D d;
    // 12 has only the upper two bits of the nibble set; a reader masking the lower two would
    // return 0.
    d.SetFlag(FIG3D_PLOT_STYLE, 12, FLAG_NIBBLE);
    EXPECT_EQ(d.GetFlag(4, FLAG_NIBBLE), 12u);
}

TEST(FigureData3D, SketchMode) {
    CFigureData3D d;
    GivePicture(d);
    // The return value is the mode before the call, not the new one. Setting the mode it already
    // has leaves the picture alone.
    EXPECT_FALSE(d.SetSketchMode(false));
    EXPECT_NE(d.GetScreenCache(), nullptr);
    EXPECT_FALSE(d.SetSketchMode(true));
    EXPECT_TRUE(d.IsSketchMode());
    EXPECT_EQ(d.GetScreenCache(), nullptr);
    EXPECT_EQ(d.GetStyleWord(1), 0x10u);
    d.ToggleSketchMode();
    EXPECT_FALSE(d.IsSketchMode());
}

TEST(FigureData3D, ApplyView) {
    CFigureData3D src, dst;
    src.LoadDefaultStyle();
    src.m_nAngleA = -40;
    src.m_nAngleB = 10;
    src.SetAutoBit(1, 0);
    src.SetLimit(1, 2.5);
    // The target starts with a fixed limit where the source has an automatic one, so the test sees
    // the bit being set as well as cleared.
    dst.SetAutoBit(0, 0);
    GivePicture(dst);
    dst.ApplyView(src);
    EXPECT_EQ(dst.GetScreenCache(), nullptr);
    EXPECT_EQ(dst.m_nAngleA, -40);
    EXPECT_EQ(dst.m_nAngleB, 10);
    EXPECT_EQ(dst.m_Style, src.m_Style);
    EXPECT_EQ(dst.GetAutoBit(0), 1);
    EXPECT_EQ(dst.GetAutoBit(1), 0);
    EXPECT_EQ(dst.GetLimit(1), 2.5);

    GivePicture(dst);
    // The target now equals the source, and ApplyView must notice this before dropping the
    // picture.
    dst.ApplyView(src);  // nothing differs
    EXPECT_NE(dst.GetScreenCache(), nullptr);
}

TEST(FigureData3D, ComponentValueScan) {
    CFigureData3D d;
    d.m_Re = {0.5, 0.5, 0.5};
    d.m_Im = {0, 0, 0};
    double lo = 0, hi = 0;
    // The call returns the value at index 1 and scans the first 3 points for the range. A flat
    // range is widened by 1 on each side, 0.5 - 1 and 0.5 + 1, so that it never has zero height.
    EXPECT_EQ(d.ComponentValue(1, &lo, &hi, 3), 0.5);
    EXPECT_EQ(lo, -0.5);
    EXPECT_EQ(hi, 1.5);
    EXPECT_EQ(d.ComponentValue(1, &lo, &hi, 0), 0.0);

    CFigureData3D empty;
    // Nothing is scanned without points, even though the count says 1. The range keeps its
    // inverted starting values, so a caller can recognise an empty scan by lo > hi.
    empty.ComponentValue(0, &lo, &hi, 1);
    EXPECT_EQ(lo, 1e300);
    EXPECT_EQ(hi, -1e300);

    // There is no component 5, so the value is 0. Component 1 is the phase in degrees, which is
    // 180 for the point -1.
    d.SetFlag(FIG3D_COMPONENT, 5, FLAG_NIBBLE);
    EXPECT_EQ(d.ComponentValue(0, &lo, &hi, 3), 0.0);
    d.SetFlag(FIG3D_COMPONENT, 1, FLAG_NIBBLE);
    d.m_Re = {-1, 0};
    d.m_Im = {0, 0};
    EXPECT_DOUBLE_EQ(d.ComponentValue(0, &lo, &hi, 2), 180.0);
    EXPECT_EQ(d.ComponentValue(1, &lo, &hi, 2), 0.0);
    EXPECT_EQ(d.ComponentValue(7, &lo, &hi, 2), 0.0);
}

TEST(FigureData3D, AutoLimitsOfAFlatRange) {
    // All values 0.5: the scan widens to -0.5..1.5, which rounds outwards to steps of 0.2.
    CFigureData3D d;
    d.SetPointCount(6, true);
    std::fill(d.m_Re.begin(), d.m_Re.end(), 0.5);
    // Six points in rows of 3 make a 3 x 2 grid. The first argument ends at 1 + 2 * 0.5 = 2, the
    // second at -2 + 1 * 4 = 2.
    d.SetParam(AXP_COUNT | AXP_ARG1, 3);
    d.SetParam(AXP_START | AXP_ARG1, 1);
    d.SetParam(AXP_STEP | AXP_ARG1, 0.5);
    d.SetParam(AXP_START | AXP_ARG2, -2);
    d.SetParam(AXP_STEP | AXP_ARG2, 4);
    d.ComputeAutoLimits();
    // -0.5 / 0.2 = -2.5 goes down to -3 steps, and 1.5 / 0.2 = 7.5 goes up to 8. The literals are
    // exact doubles, so the order of the arithmetic is pinned too.
    EXPECT_EQ(d.GetLimit(0), -0.6);
    EXPECT_EQ(d.GetLimit(1), 1.5999999999999999);
    EXPECT_EQ(d.GetParam(AXP_VIEW_MIN | AXP_ARG1), 1);
    EXPECT_EQ(d.GetParam(AXP_VIEW_MAX | AXP_ARG1), 2);
    EXPECT_EQ(d.GetParam(AXP_VIEW_MIN | AXP_ARG2), -2);
    EXPECT_EQ(d.GetParam(AXP_VIEW_MAX | AXP_ARG2), 2);
}

TEST(FigureData3D, AutoLimitsOfThePhaseStayWithinAHalfTurn) {
    CFigureData3D d;
    d.SetFlag(FIG3D_COMPONENT, 1, FLAG_NIBBLE);
    d.m_Re = {-1, 1, -1};
    // The tiny imaginary parts put the phases on either side of the jump at a half turn. Rounding
    // outwards could pass it, so the limits are held at -180 and 180.
    d.m_Im = {1e-9, 0, -1e-9};  // phases near 180, 0, -180
    d.SetParam(AXP_COUNT | AXP_ARG1, 3);
    d.ComputeAutoLimits();
    EXPECT_EQ(d.GetLimit(0), -180);
    EXPECT_EQ(d.GetLimit(1), 180);
}

TEST(FigureData3D, EqualFixedLimitsBecomeZeroToOne) {
    CFigureData3D d;
    // Even fixed limits are replaced when they are equal, because a range of zero height cannot be
    // scaled.
    d.SetAutoBits(0);
    d.SetLimit(0, 3);
    d.SetLimit(1, 3);
    d.ComputeAutoLimits();
    EXPECT_EQ(d.GetLimit(0), 0);
    EXPECT_EQ(d.GetLimit(1), 1);
}

TEST(FigureData3D, GridSize) {
    struct Case {
        int points;
        double count;
        int n1, n2;
    } cases[] = {
        {6, 3, 3, 2},   {6, 3.9, 3, 2}, {7, 3, 3, 2},  {6, 0, 1, 6},
        {6, -5, 1, 6},  {6, 100, 6, 1}, {0, 3, 0, 0},
        {6, std::numeric_limits<double>::quiet_NaN(), 1, 6},
        {6, std::numeric_limits<double>::infinity(), 6, 1},
    };
    // The count is cut to a whole number and held between 1 and the number of points; the second
    // size is the whole rows that fit. Seven points in rows of 3 give 2 rows, and the last point
    // stays outside the grid. Not-a-number counts as 1, infinity as the number of points.
    for (const auto& c : cases) {
        CFigureData3D d;
        d.SetPointCount(c.points, true);
        d.SetParam(AXP_COUNT | AXP_ARG1, c.count);
        int n1 = -1, n2 = -1;
        d.GridSize(&n1, &n2);
        EXPECT_EQ(n1, c.n1) << c.points << " " << c.count;
        EXPECT_EQ(n2, c.n2) << c.points << " " << c.count;
    }
}

TEST(FigureData3D, RecordAddsTheAnglesUnwrapped) {
    CFigureData3D d;
    d.LoadDefaultStyle();
    d.SetPointCount(4, true);
    d.SetParam(AXP_COUNT | AXP_ARG1, 2);
    d.m_nAngleA = 400;  // as stored, not wrapped
    d.m_nAngleB = -7;
    std::vector<std::uint8_t> bytes = Store(d);
    // The check must stop the test here, since stepping back 8 bytes from the end of a shorter
    // vector is undefined.
    ASSERT_GE(bytes.size(), 8u);
    // The angles close the record as two 32-bit values, low byte first: 400 is 0x190 and -7 is
    // 0xFFFFFFF9.
    const std::uint8_t tail[8] = {0x90, 0x01, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(tail, tail + 8, bytes.end() - 8));
    CFigureData3D back;
    CArchive in(bytes);
    back.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(back.m_nAngleA, 400);
    EXPECT_EQ(back.m_nAngleB, -7);
    EXPECT_EQ(back.m_Params, d.m_Params);
    EXPECT_EQ(Store(back), bytes);
}

TEST(FigureData3D, LoadRepairsStyleAndCount) {
    CFigureData3D d;
    d.m_Style.clear();
    d.SetPointCount(4, true);
    d.SetParam(AXP_COUNT | AXP_ARG1, 9);
    std::vector<std::uint8_t> bytes = Store(d);
    CFigureData3D back;
    // Words that differ from the factory style show that loading an empty style replaces them and
    // does not leave the target's own.
    back.m_Style = {1, 2};
    CArchive in(bytes);
    back.Serialize(in);
    EXPECT_EQ(back.m_Style, (std::vector<DWORD>{0x04313300u, 0x00010003u}));
    // A row length of 9 exceeds the 4 points and is lowered to 4; the 0 below is raised to 1, so
    // dividing by it stays possible.
    EXPECT_EQ(back.GetParam(AXP_COUNT | AXP_ARG1), 4);

    d.SetParam(AXP_COUNT | AXP_ARG1, 0);
    bytes = Store(d);
    CArchive in2(bytes);
    back.Serialize(in2);
    EXPECT_EQ(back.GetParam(AXP_COUNT | AXP_ARG1), 1);
}

TEST(FigureData3D, LoadPadsTheParametersToSixteen) {
    CFigureData2D flat;
    flat.SetPointCount(2, true);
    std::vector<std::uint8_t> bytes = Store(flat);  // a 2D record: 10 parameters, 4 words
    // The 2D record lacks the two angles, and loading would throw at the end of the data without
    // these 8 bytes.
    bytes.insert(bytes.end(), 8, 0);                // angles 0, 0
    CFigureData3D d;
    CArchive in(bytes);
    d.Serialize(in);
    EXPECT_EQ(d.GetDimension(), 2);
    EXPECT_EQ(d.m_Params.size(), 16u);
    EXPECT_EQ(d.GetParam(AXP_COUNT | AXP_ARG1), 1);
    EXPECT_EQ(d.StyleWordCount(), 4u);  // more words than needed are kept as stored
}

// Assignment and copy construction are separate paths, and each has to carry the angles along with
// the common data.
TEST(FigureData3D, CopyTakesTheAngles) {
    CFigureData3D a, b;
    a.m_nAngleA = 5;
    a.m_nAngleB = -5;
    b = a;
    EXPECT_EQ(b.m_nAngleA, 5);
    EXPECT_EQ(b.m_nAngleB, -5);
    CFigureData3D c(a);
    EXPECT_EQ(c.m_nAngleB, -5);
}
