/*
 * Pins down how figure data behaves in memory: parameter and label storage, style words, point
 * arrays, copying and the cached pictures. The tests write through the setters or straight into
 * the public vectors and read the result back through the getters, so they also fix which vector
 * entry a code or index stands for. Cached pictures are shared between data objects by a reference
 * count, which the copy tests follow from holder to holder. Out-of-range codes and indices are
 * expected to be ignored without an error.
 */
#include "figures/data/FigBitmap.h"
#include "figures/data/FigureData.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A picture with pixels, so that the cache counts it as valid.
struct FakeSurface : CPictureSurface {
    CSize PixelSize() const override { return {10, 10}; }
};

// The picture comes back without a holder. SetScreenCache adds one reference per data object, so
// two calls on the same pointer make m_nRefs 2, and the caller must not delete it.
CFigBitmap* NewPicture() {
    auto* b = new CFigBitmap;
    b->SetSurface(std::make_unique<FakeSurface>());
    return b;
}

}  // namespace

TEST(FigureData, NewTwoDimensionalDefaults) {
    CFigureData2D d;
    EXPECT_EQ(d.GetDimension(), 1);
    ASSERT_EQ(d.m_Params.size(), 10u);
    EXPECT_DOUBLE_EQ(d.GetValueLimit(AXP_VALUE_MIN), -1.1);
    EXPECT_DOUBLE_EQ(d.GetValueLimit(AXP_VALUE_MAX), 1.1);
    // Entries 0 and 1 hold the value limits checked above, so the check for zeros starts at 2.
    for (size_t i = 2; i < 10; ++i)
        EXPECT_EQ(d.m_Params[i], 0.0);
    // 255 has the low eight bits set, so automatic limits start switched on for these bits.
    EXPECT_EQ(d.GetAutoBits(), 255);
    ASSERT_EQ(d.m_Labels.size(), 4u);
    for (const auto& l : d.m_Labels)
        EXPECT_TRUE(l.empty());
    EXPECT_EQ(d.GetPointCount(), 0);
    EXPECT_EQ(d.StyleWordCount(), 4u);
    EXPECT_EQ(d.GetSelectedPoint(), -1);
    EXPECT_EQ(d.GetFigureNumber(), 0);
    EXPECT_EQ(d.GetAverages(), 0);
}

TEST(FigureData, ConstructorDimensionAndFigure) {
    // Dimension 3 is not accepted and falls back to 1, which gives ten parameters instead of
    // sixteen. The base class brings no style words, so reading a flag from it has to give 0.
    CFigureData a(1003, 2, 7), b(5, 3, 0);
    EXPECT_EQ(a.GetDimension(), 2);
    EXPECT_EQ(a.m_Params.size(), 16u);
    EXPECT_EQ(a.GetFigureNumber(), 1003);
    EXPECT_EQ(b.GetDimension(), 1);
    EXPECT_EQ(b.m_Params.size(), 10u);
    EXPECT_EQ(a.StyleWordCount(), 0u);
    EXPECT_EQ(a.GetFlag(3, 0), 0u);
}

TEST(FigureData, SetPointCount) {
    CFigureData2D d;
    // A negative count is treated as zero and must not reach the vectors as a huge unsigned size.
    d.SetPointCount(-5, false);
    EXPECT_TRUE(d.m_Re.empty());
    EXPECT_TRUE(d.m_Im.empty());

    d.SetPointCount(3, false);
    d.m_Re = {1, 2, 3};
    d.m_Im = {4, 5, 6};
    d.m_nAverages = 7;
    // Without the clear flag a longer array keeps its values and is padded with zeros, a shorter
    // one loses its tail, and the averaging count stays.
    d.SetPointCount(5, false);
    EXPECT_EQ(d.m_Re, (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(d.GetAverages(), 7);
    d.SetPointCount(2, false);
    EXPECT_EQ(d.m_Im, (std::vector<double>{4, 5}));
    d.SetPointCount(-5, true);
    EXPECT_EQ(d.GetPointCount(), 0);
    EXPECT_EQ(d.GetAverages(), 0);

    d.SetPointCount(2, false);
    d.m_Re = {1, 2};
    d.m_nAverages = 2;
    // The clear flag wipes the values and the averaging count even when the number of points stays
    // the same.
    d.SetPointCount(2, true);
    EXPECT_EQ(d.m_Re, (std::vector<double>{0, 0}));
    EXPECT_EQ(d.GetAverages(), 0);
}

// The arrays are public and can differ in length. Taking the shorter one, here 1 of 3 and 1, keeps
// an index below the count valid in both.
TEST(FigureData, PointCountIsTheSmallerArray) {
    CFigureData2D d;
    d.m_Re = {1, 2, 3};
    d.m_Im = {1};
    EXPECT_EQ(d.GetPointCount(), 1);
}

TEST(FigureData, LabelsOutsideRangeAreIgnored) {
    CFigureData2D d;
    d.SetLabel(2, "x");
    d.SetLabel(4, "y");
    d.SetLabel(-1, "z");
    // The text is preset because a bad index leaves the output string untouched; a caller can't
    // tell this from a label unless it sets the string first.
    std::string out = "keep";
    d.GetLabel(4, out);
    EXPECT_EQ(out, "keep");
    d.GetLabel(2, out);
    EXPECT_EQ(out, "x");
}

TEST(FigureData, ParamCodes) {
    CFigureData3D d;
    // Each entry holds 100 plus its index, so a result names the entry it was read from: 111 means
    // entry 11.
    for (size_t i = 0; i < d.m_Params.size(); ++i)
        d.m_Params[i] = 100.0 + static_cast<double>(i);
    // The two lowest bits choose the argument, and the second argument lies five entries after the
    // first. Code 9 is 8 + 1 and reads entry 6, while 10 is 8 + 2 and reads entry 11. Codes 128 to
    // 130 share entry 15, and a code with no entry reads 0.
    struct Case {
        int code;
        double expected;
    } cases[] = {
        {2, 0.0},    {4, 105},   {5, 105},   {6, 110},   {9, 106},   {10, 111},
        {17, 107},   {18, 112},  {33, 108},  {34, 113},  {65, 109},  {66, 114},
        {128, 115},  {129, 115}, {130, 115}, {256, 0.0}, {0, 0.0},   {1, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.GetParam(c.code), c.expected) << "code " << c.code;
    // Value limits have codes of their own: 256 is entry 0 and 512 is entry 1. GetParam gives 0
    // for 256, so the two families can't be swapped.
    EXPECT_EQ(d.GetValueLimit(256), 100);
    EXPECT_EQ(d.GetValueLimit(512), 101);
    EXPECT_EQ(d.GetValueLimit(1024), 0.0);

    // A write with a code that fits no entry has to leave the whole vector alone, not just the
    // entry nearby.
    std::vector<double> before = d.m_Params;
    d.SetParam(2, 1.0);
    d.SetValueLimit(5, 1.0);
    EXPECT_EQ(d.m_Params, before);
    d.SetParam(130, 7.0);
    EXPECT_EQ(d.m_Params[15], 7.0);
}

// 2D data ends at entry 9, while second-argument entries begin at 10 and the row count sits at 15.
// The bounds check has to drop these writes instead of growing the vector.
TEST(FigureData, SecondArgumentCodesDoNothingOn2D) {
    CFigureData2D d;
    std::vector<double> before = d.m_Params;
    d.SetParam(AXP_START | AXP_ARG2, 5.0);
    d.SetParam(AXP_COUNT | AXP_ARG1, 5.0);
    EXPECT_EQ(d.m_Params, before);
    EXPECT_EQ(d.GetParam(AXP_COUNT | AXP_ARG1), 0.0);
}

TEST(FigureData, EditableLimitsAndAutoBits) {
    CFigureData2D d;
    // Each entry holds its own index, which shows that limits 2 and 3 are not stored next to 0 and
    // 1 but in entries 7 and 8.
    d.m_Params = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(d.GetLimit(0), 0);
    EXPECT_EQ(d.GetLimit(1), 1);
    EXPECT_EQ(d.GetLimit(2), 7);
    EXPECT_EQ(d.GetLimit(3), 8);
    EXPECT_EQ(d.GetLimit(4), 0.0);  // beyond the 10 entries of 2D data
    EXPECT_EQ(d.GetLimit(6), 0.0);
    d.SetLimit(4, 42);
    d.SetLimit(-1, 42);
    EXPECT_EQ(d.m_Params, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Any nonzero value counts as set, so 7 must not spill into other bits. Clearing bit 2 then
    // takes 4 from 255 and leaves 251.
    d.SetAutoBit(2, 7);
    EXPECT_EQ(d.GetAutoBits(), 255);
    d.SetAutoBit(2, 0);
    EXPECT_EQ(d.GetAutoBits(), 251);
    EXPECT_EQ(d.GetAutoBit(2), 0);
    d.SetAutoBit(2, 1);
    EXPECT_EQ(d.GetAutoBit(2), 1);

    CFigureData3D d3;
    d3.SetLimit(5, 3.5);
    EXPECT_EQ(d3.m_Params[13], 3.5);
}

TEST(FigureData, StyleWords) {
    CFigureData2D d;
    EXPECT_EQ(d.GetStyleWord(9), 0u);
    // A word past the end is dropped and the vector does not grow, so the count stays what the
    // class set up.
    d.SetStyleWord(9, 5);
    EXPECT_EQ(d.StyleWordCount(), 4u);
    d.SetStyleWord(1, 0x30);
    EXPECT_EQ(d.GetStyleWord(1), 0x30u);
}

// Changes of the look drop the screen picture; unchanged values keep it.
TEST(FigureData, ChangesDropTheScreenPicture) {
    struct Case {
        const char* what;
        void (*change)(CFigureData2D&);
        // The rows for SetParam, SetValueLimit and SetFlag expect the picture to survive. Code
        // that needs a new picture after these calls has to invalidate the cache itself.
        bool drops;
    } cases[] = {
        {"same style word", [](CFigureData2D& d) { d.SetStyleWord(0, d.GetStyleWord(0)); }, false},
        {"other style word", [](CFigureData2D& d) { d.SetStyleWord(0, 1); }, true},
        {"same limit", [](CFigureData2D& d) { d.SetLimit(0, d.GetLimit(0)); }, false},
        {"other limit", [](CFigureData2D& d) { d.SetLimit(0, 3); }, true},
        {"same auto bit", [](CFigureData2D& d) { d.SetAutoBit(1, 1); }, false},
        {"cleared auto bit", [](CFigureData2D& d) { d.SetAutoBit(1, 0); }, true},
        {"same auto word", [](CFigureData2D& d) { d.SetAutoBits(255); }, false},
        {"other auto word", [](CFigureData2D& d) { d.SetAutoBits(3); }, true},
        {"parameter", [](CFigureData2D& d) { d.SetParam(AXP_START, 4); }, false},
        {"value limit", [](CFigureData2D& d) { d.SetValueLimit(AXP_VALUE_MIN, 4); }, false},
        {"flag", [](CFigureData2D& d) { d.SetFlag(33, 1, 0); }, false},
    };
    for (const auto& c : cases) {
        // A new object for every row keeps a dropped picture in one case from hiding the result of
        // the next.
        CFigureData2D d;
        d.SetScreenCache(NewPicture());
        c.change(d);
        EXPECT_EQ(d.GetScreenCache() == nullptr, c.drops) << c.what;
    }
}

TEST(FigureData, CopySharesTheScreenPicture) {
    CFigureData2D src, dst;
    CFigBitmap* pic = NewPicture();
    src.SetScreenCache(pic);
    CFigureData2D other;
    other.SetScreenCache(pic);
    EXPECT_EQ(pic->m_nRefs, 2);

    // The second holder keeps this picture alive after dst lets go of it, so its count can still
    // be read below.
    CFigBitmap* old = NewPicture();
    dst.SetScreenCache(old);
    CFigureData2D keeper;
    keeper.SetScreenCache(old);  // old has two holders
    dst.SetPrintCache(NewPicture());
    // Assignment releases what dst held and joins the source's picture: pic goes from 2 to 3 and
    // old from 2 to 1. The source has no print picture, so dst ends without one.
    dst = src;
    EXPECT_EQ(pic->m_nRefs, 3);
    EXPECT_EQ(dst.GetScreenCache(), pic);
    EXPECT_EQ(old->m_nRefs, 1);
    EXPECT_EQ(dst.GetPrintCache(), nullptr);

    CFigureData2D& same = dst;
    dst = same;  // onto itself: nothing
    EXPECT_EQ(pic->m_nRefs, 3);
}

TEST(FigureData, ReleasingBothHoldersDeletesThePicture) {
    auto a = std::make_unique<CFigureData2D>();
    auto b = std::make_unique<CFigureData2D>();
    a->SetScreenCache(NewPicture());
    *b = *a;
    CFigBitmap* pic = a->GetScreenCache();
    a->InvalidateCache();
    // Reading pic after a has let go is valid only because b still holds a reference.
    EXPECT_EQ(pic->m_nRefs, 1);
    EXPECT_EQ(b->GetScreenCache(), pic);
    b.reset();  // the last holder deletes it (checked by the sanitizer build)
}

TEST(FigureData, PictureWithoutPixelsIsNotValid) {
    CFigureData2D d;
    // Without a surface the picture has no pixels, so it fails the check and GetScreenCache hands
    // out null instead of an unusable picture.
    d.SetScreenCache(new CFigBitmap);
    EXPECT_FALSE(d.IsScreenCacheValid());
    EXPECT_EQ(d.GetScreenCache(), nullptr);
    d.SetPrintCache(new CFigBitmap);
    EXPECT_FALSE(d.IsPrintCacheValid());
    d.SetPrintCache(NewPicture());
    EXPECT_TRUE(d.IsPrintCacheValid());
}

TEST(FigBitmap, Texts) {
    CFigBitmap b;
    CRecordedText t;
    t.text = "1.5";
    EXPECT_TRUE(b.AddText(t));
    CRecordedText out;
    EXPECT_FALSE(b.GetText(-1, out));
    EXPECT_FALSE(b.GetText(1, out));
    EXPECT_TRUE(b.GetText(0, out));
    EXPECT_EQ(out.text, "1.5");
}

TEST(FigureData, CopyTakesEverything) {
    // The values differ from the defaults, for example 4 averages instead of 0 and selected point
    // 1 instead of -1, so a member left out of the assignment shows up. A new member needs a line
    // here too.
    CFigureData2D src;
    src.m_Re = {1, 2};
    src.m_Im = {3, 4};
    src.SetLabel(0, "t");
    src.SetLabel(1, "a");
    src.SetStyleWord(2, 9);
    src.m_nFigure = 1002;
    src.m_nAverages = 4;
    src.SetAutoBits(3);
    src.m_Params[6] = 0.5;
    src.m_Font.lfHeight = -20;
    src.m_nDCKind = DCK_PRINTER;
    src.m_nSelPoint = 1;
    CFigureData2D dst;
    dst = src;
    EXPECT_EQ(dst.m_Re, src.m_Re);
    EXPECT_EQ(dst.m_Im, src.m_Im);
    EXPECT_EQ(dst.m_Labels, src.m_Labels);
    EXPECT_EQ(dst.m_Style, src.m_Style);
    EXPECT_EQ(dst.m_nFigure, 1002);
    EXPECT_EQ(dst.m_nAverages, 4);
    EXPECT_EQ(dst.GetAutoBits(), 3);
    EXPECT_EQ(dst.m_Params, src.m_Params);
    EXPECT_EQ(dst.m_Font.lfHeight, -20);
    EXPECT_EQ(dst.m_nDCKind, DCK_PRINTER);
    EXPECT_EQ(dst.GetSelectedPoint(), 1);
}

TEST(FigureData, CopyAxes) {
    CFigureData3D src, dst;
    src.SetLabel(0, "title");
    src.SetLabel(1, "first");
    src.SetLabel(2, "second");
    // These codes are start and step of both arguments. The products, such as 5 * 1.5 = 7.5, are
    // exact in binary, so equality is a fair test.
    for (int code : {5, 9, 6, 10})
        src.SetParam(code, code * 1.5);
    src.m_Re = {1};
    src.m_Im = {1};
    src.SetLimit(0, 7);
    dst.CopyAxes(&src);
    std::string s;
    dst.GetLabel(0, s);
    EXPECT_EQ(s, "");
    dst.GetLabel(2, s);
    EXPECT_EQ(s, "second");
    for (int code : {5, 9, 6, 10})
        EXPECT_EQ(dst.GetParam(code), code * 1.5);
    EXPECT_EQ(dst.GetPointCount(), 0);
    // Only axis labels and axis parameters travel: the limit stays at its default -1.1 and does
    // not become the source's 7.
    EXPECT_EQ(dst.GetLimit(0), -1.1);

    CFigureData2D d2;
    // A 2D target has no place for the second argument, so those values are dropped and it keeps
    // ten entries.
    d2.CopyAxes(&src);
    EXPECT_EQ(d2.GetParam(5), 7.5);
    EXPECT_EQ(d2.m_Params.size(), 10u);
}

TEST(FigureData, PlotRectForSize) {
    const CRect r{0, 4000, 6000, 0};
    EXPECT_EQ(CFigureData::PlotRectForSize(r, 10), r);
    // The margin on each side is 100 units for every step below size 10: size 0 gives 1000, size 5
    // gives 500. The top is the larger number, so the margin is subtracted there and added at the
    // bottom.
    EXPECT_EQ(CFigureData::PlotRectForSize(r, 0), (CRect{1000, 3000, 5000, 1000}));
    // Too small in both directions: empty.
    EXPECT_EQ(CFigureData::PlotRectForSize(CRect{0, 1040, 1040, 0}, 5), CRect{});
    // Small only one way: kept.
    EXPECT_EQ(CFigureData::PlotRectForSize(CRect{0, 1040, 5000, 0}, 5),
              (CRect{500, 540, 4500, 500}));
}

TEST(FigureData, Components) {
    // Phase in degrees from atan2: 0+0i gives 0, -1+0i gives 180.
    EXPECT_EQ(CFigureData::Component(0, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(CFigureData::Component(-1, 0, 1), 180.0);
    // The sign comes from the imaginary part, so the phase runs on both sides of zero. Selector 0
    // is the amplitude, 2 and 3 are the real and imaginary parts, and 4 gives 0.
    EXPECT_DOUBLE_EQ(CFigureData::Component(0, -2, 1), -90.0);
    EXPECT_DOUBLE_EQ(CFigureData::Component(3, 4, 0), 5.0);
    EXPECT_EQ(CFigureData::Component(3, 4, 2), 3.0);
    EXPECT_EQ(CFigureData::Component(3, 4, 3), 4.0);
    EXPECT_EQ(CFigureData::Component(3, 4, 4), 0.0);
}
