/*
 * Checks the drawing context through CRecordingDC, which keeps each drawing call as a record
 * instead of painting it. The tests set a mapping, pen, font, clip or palette, draw in logical
 * units and then read the resulting device pixels or text positions from the records. Bitmaps keep
 * their own records, apart from those of the context that created them. The last tests cover the
 * kind of device and the regions used for clipping.
 */
#include "core/drawing/DC.h"
#include "core/drawing/PaletteTable.h"
#include "core/drawing/RecordingDC.h"
#include "core/drawing/Rgn.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Op = CRecordedCall::Op;

// At 96 pixels per inch MM_HIENGLISH maps 1000 units to 96 pixels, y upwards.
TEST(DCMapping, HiEnglishIsThousandthsOfAnInchUpwards) {
    CRecordingDC dc(1000, 1000, 96);
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(dc.LPtoDP(CPoint{1000, -1000}), (CPoint{96, 96}));
    EXPECT_EQ(dc.LPtoDP(CPoint{0, 0}), (CPoint{0, 0}));
    EXPECT_EQ(dc.DPtoLP(CPoint{96, 48}), (CPoint{1000, -500}));
    EXPECT_EQ(dc.GetWindowExt(), (CSize{1000, 1000}));
    // The negative height of the viewport is what turns the y axis upwards.
    EXPECT_EQ(dc.GetViewportExt(), (CSize{96, -96}));
    // 5.2 px and -5.2 px round to the nearest pixel.
    EXPECT_EQ(dc.LPtoDP(CPoint{54, 54}), (CPoint{5, -5}));
}

TEST(DCMapping, OriginsShiftBothSides) {
    CRecordingDC dc(500, 500, 100);
    // At 100 pixels per inch one pixel is 10 units, which keeps the figures below whole.
    dc.SetMapMode(MM_HIENGLISH);
    dc.SetViewportOrg(10, 20);
    dc.SetWindowOrg(1000, -1000);
    EXPECT_EQ(dc.LPtoDP(CPoint{1000, -1000}), (CPoint{10, 20}));
    // The window origin is taken off before scaling and the viewport origin added after it: (2000
    // - 1000) / 10 + 10 = 110, and (-2000 + 1000) / -10 + 20 = 120.
    EXPECT_EQ(dc.LPtoDP(CPoint{2000, -2000}), (CPoint{110, 120}));
    EXPECT_EQ(dc.DPtoLP(CPoint{110, 120}), (CPoint{2000, -2000}));
}

TEST(DCMapping, AnisotropicExtentsOnlyInScalableModes) {
    CRecordingDC dc;
    dc.SetMapMode(MM_TEXT);
    // MM_TEXT has fixed extents, so this call has no effect and the window stays at 1 by 1.
    dc.SetWindowExt(10, 10);
    EXPECT_EQ(dc.GetWindowExt(), (CSize{1, 1}));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(200, 100);
    dc.SetViewportExt(100, -100);
    EXPECT_EQ(dc.LPtoDP(CPoint{200, 50}), (CPoint{100, -50}));
    // A size is scaled without the origins but keeps the sign of the axis, so its height becomes
    // negative.
    EXPECT_EQ(dc.LPtoDP(CSize{20, 20}), (CSize{10, -20}));
}

TEST(DCPen, WidthScalesAndZeroIsOnePixel) {
    CRecordingDC dc(1000, 1000, 96);
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(dc.PenWidthToDevice(0), 1);
    EXPECT_EQ(dc.PenWidthToDevice(1), 1);     // 0.096 px still shows
    EXPECT_EQ(dc.PenWidthToDevice(40), 4);    // 3.84 px
    EXPECT_EQ(dc.PenWidthToDevice(1000), 96);
    // The palette index is resolved when the line is recorded: entry 12 of the default table gives
    // RGB(0, 0, 128).
    dc.SelectObject(CPen(PS_DOT, 0, PALETTEINDEX(12)));
    dc.MoveTo(0, 0);
    dc.LineTo(1000, -1000);
    auto lines = dc.CallsOf(Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->pen.style, PS_DOT);
    EXPECT_EQ(lines[0]->penColour, RGB(0, 0, 128));
    EXPECT_EQ(lines[0]->devicePoints.back(), (CPoint{96, 96}));
    // The current position is kept in logical units, whereas the recorded points are pixels.
    EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{1000, -1000}));
}

TEST(DCState, SaveAndRestoreBringBackObjectsMappingAndClip) {
    CRecordingDC dc;
    dc.SelectObject(CPen(PS_SOLID, 3, RGB(1, 2, 3)));
    // Everything set after this point has to be undone by the restore, which also uses up the
    // saved state. That is why a further restore finds none.
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_HIENGLISH);
    dc.SelectObject(CPen(PS_DASH, 0, 0));
    dc.IntersectClipRect(CRect{0, 0, 100, -100});
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    EXPECT_TRUE(dc.HasClip());
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_SOLID, 3, RGB(1, 2, 3)));
    EXPECT_FALSE(dc.HasClip());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_FALSE(dc.RestoreDC(-1)); // nothing left
}

TEST(DCClip, IntersectExcludeAndVisibility) {
    CRecordingDC dc(200, 200, 96);
    EXPECT_TRUE(dc.PtVisible(199, 0));
    // Without a clip the surface itself is the limit: 200 pixels wide means x from 0 to 199.
    EXPECT_FALSE(dc.PtVisible(200, 0));
    dc.IntersectClipRect(CRect{10, 10, 50, 50});
    EXPECT_TRUE(dc.PtVisible(10, 10));
    EXPECT_FALSE(dc.PtVisible(50, 20));
    dc.ExcludeClipRect(CRect{20, 20, 30, 30});
    EXPECT_FALSE(dc.PtVisible(25, 25));
    EXPECT_TRUE(dc.PtVisible(15, 25));
    // The clip box is the bounding rectangle, so the hole cut inside does not change it.
    EXPECT_EQ(dc.GetClipBox(), (CRect{10, 10, 50, 50}));
    dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(dc.PtVisible(25, 25));
}

TEST(DCClip, RegionInLogicalUnitsIsKeptInPixels) {
    CRecordingDC dc(1000, 1000, 100);
    dc.SetMapMode(MM_HIENGLISH);
    CRgn r;
    r.CreateRectRgn(0, 0, 1000, -500); // 100 x 50 pixels
    // The region is converted to pixels when it is selected, so the stored box reads 100 by 50,
    // while GetClipBox converts back to the units of the current mapping.
    dc.SelectClipRgn(&r);
    EXPECT_EQ(dc.GetClipRegion().GetRgnBox(), (CRect{0, 0, 100, 50}));
    EXPECT_TRUE(dc.PtVisible(500, -250));
    EXPECT_FALSE(dc.PtVisible(500, -600));
    const CRect box = dc.GetClipBox();
    EXPECT_EQ(box, (CRect{0, 0, 1000, -500}));
}

struct AlignCase {
    unsigned align;
    CPoint topLeft; // for "abcd" at (100, 100) in a 20-unit font, MM_TEXT
};

// PrintToStringParamName builds the test names from this text, so it may contain only letters,
// digits and underscores. The stream is set back to decimal for whoever writes to it next.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << "align_0x" << std::hex << c.align << std::dec; }

// Extent of "abcd": 4 x 10 = 40 wide, 20 high, ascent 16.
const AlignCase kAlign[] = {
    {TA_LEFT | TA_TOP, {100, 100}},    {TA_RIGHT | TA_TOP, {60, 100}},
    {TA_CENTER | TA_TOP, {80, 100}},   {TA_LEFT | TA_BOTTOM, {100, 80}},
    {TA_LEFT | TA_BASELINE, {100, 84}}, {TA_RIGHT | TA_BOTTOM, {60, 80}},
};

class DCTextAlign : public testing::TestWithParam<AlignCase> {};

// Each alignment names the point of the text box that lies at (100, 100). Right moves the corner
// left by 40 to 60, centre by 20 to 80, bottom up by 20 to 80, and baseline up by the ascent of 16
// to 84.
TEST_P(DCTextAlign, TopLeftFollowsTheReferencePoint) {
    CRecordingDC dc;
    LOGFONT lf;
    lf.lfHeight = -20;
    dc.SelectObject(CFont(lf));
    dc.SetTextAlign(GetParam().align);
    dc.TextOut(100, 100, "abcd");
    auto texts = dc.CallsOf(Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.topLeft, GetParam().topLeft);
    EXPECT_EQ(texts[0]->text.extent, (CSize{40, 20}));
}

INSTANTIATE_TEST_SUITE_P(Table, DCTextAlign, testing::ValuesIn(kAlign),
                         testing::PrintToStringParamName());

TEST(DCText, YUpMappingPutsTheTopAboveTheBottom) {
    CRecordingDC dc;
    dc.SetMapMode(MM_HIENGLISH);
    LOGFONT lf;
    lf.lfHeight = -100;
    dc.SelectObject(CFont(lf));
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(1000, -1000, "ab");
    // CallsOf returns a temporary list, but its elements point at the recorded calls, so the
    // reference is to a call and not into the list.
    const CTextRun& run = dc.CallsOf(Op::Text).at(0)->text;
    EXPECT_EQ(run.topLeft, (CPoint{900, -900})); // 2 x 50 to the left, 100 up
}

TEST(DCText, DrawTextWrapsAtBlanksAndMeasures) {
    CRecordingDC dc;
    LOGFONT lf;
    lf.lfHeight = 10; // 5 units per character
    dc.SelectObject(CFont(lf));
    CRect r{0, 0, 50, 100}; // 10 characters per line
    // DT_CALCRECT measures without drawing. The complete text would need 13 characters, so it
    // breaks after "one two": 7 × 5 = 35 wide and 2 × 10 high.
    const int h = dc.DrawText("one two three", r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(r, (CRect{0, 0, 35, 20})); // "one two" / "three": narrowed to the widest line
    EXPECT_TRUE(dc.Calls().empty());
    CRect box{0, 0, 50, 100};
    // The line "three four" has exactly ten characters, 50 units, and so still fits: a line may
    // fill the full width.
    dc.DrawText("one two three four", box, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"one two", "three four"}));
    auto runs = dc.CallsOf(Op::Text);
    EXPECT_EQ(runs[1]->text.topLeft, (CPoint{0, 10}));
    EXPECT_TRUE(runs[1]->text.options & ETO_CLIPPED);
}

TEST(DCText, DrawTextCentresASingleLineAndStripsPrefixes) {
    CRecordingDC dc;
    LOGFONT lf;
    lf.lfHeight = 10;
    dc.SelectObject(CFont(lf));
    CRect r{0, 0, 100, 30};
    // A single & is taken out as a prefix mark, and a doubled one leaves one & in the text.
    dc.DrawText("&File && more", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ASSERT_EQ(dc.Texts(), (std::vector<std::string>{"File & more"}));
    const CTextRun& run = dc.CallsOf(Op::Text).at(0)->text;
    // The eleven characters left are 55 wide, so x is 45 / 2 = 22 in whole units, and y is (30 -
    // 10) / 2 = 10.
    EXPECT_EQ(run.topLeft, (CPoint{(100 - 55) / 2, 10}));
}

TEST(DCColour, PaletteIndicesResolveThroughTheSelectedTable) {
    CRecordingDC dc;
    CPaletteTable custom;
    custom.SetUserColour(3, RGB(10, 20, 30));
    dc.SelectPalette(&custom);
    // The index goes through the selected table, and the call returns the resolved colour.
    EXPECT_EQ(dc.SetPixel(1, 2, PALETTEINDEX(3)), RGB(10, 20, 30));
    // The high byte 2 marks a palette-relative RGB value; the recorded colour no longer carries
    // it.
    dc.FillSolidRect(CRect{0, 0, 5, 5}, 0x02000000u | RGB(7, 7, 7));
    EXPECT_EQ(dc.CallsOf(Op::FillRect).at(0)->colour, RGB(7, 7, 7));
    dc.SelectPalette(nullptr);
    EXPECT_EQ(dc.ResolveColour(PALETTEINDEX(132)), RGB(0, 0, 0));
}

TEST(DCPicture, DrawsIntoABitmapAndBlitsIt) {
    CRecordingDC dc(800, 600, 96);
    dc.SetMapMode(MM_HIENGLISH);
    std::unique_ptr<CBitmap> bmp = dc.CreateCompatibleBitmap(96, 48);
    ASSERT_TRUE(bmp);
    {
        std::unique_ptr<CDC> mem = dc.CreateBitmapDC(*bmp);
        ASSERT_TRUE(mem);
        EXPECT_EQ(mem->GetDeviceCaps(HORZRES), 96);
        // The memory context takes over the mapping, so the same logical units fit the bitmap:
        // 1000 by 500 units are its 96 by 48 pixels.
        mem->CopyMapping(dc);
        mem->Rectangle(0, 0, 1000, -500);
    }
    auto* rec = dynamic_cast<CRecordingBitmap*>(bmp.get());
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].op, Op::Rectangle);
    // What was drawn into the bitmap must not appear among the calls of the context it was created
    // from.
    EXPECT_TRUE(dc.Calls().empty());

    EXPECT_TRUE(dc.BitBlt(1000, -1000, 1000, -500, *bmp, 0, 0));
    auto blits = dc.CallsOf(Op::Blit);
    ASSERT_EQ(blits.size(), 1u);
    // The target is given in logical units: x runs from 96 to 192, and the height of -500 goes 48
    // pixels down, from 96 to 144.
    EXPECT_EQ(blits[0]->rect, (CRect{96, 96, 192, 144}));
    EXPECT_EQ(blits[0]->source, (CRect{0, 0, 96, 48}));

    // Simulates a device that has no memory for bitmaps; the caller then gets a null pointer.
    dc.SetFailBitmaps(true);
    EXPECT_FALSE(dc.CreateCompatibleBitmap(10, 10));
}

TEST(DCKind, ScreenPrinterPreviewAndMonochrome) {
    CRecordingDC dc;
    EXPECT_EQ(GetDCKind(dc), DCK_SCREEN);
    dc.SetPrinting(true);
    EXPECT_EQ(GetDCKind(dc), DCK_PRINTER);
    dc.SetPrinting(true, true);
    EXPECT_EQ(GetDCKind(dc), DCK_PREVIEW);
    EXPECT_FALSE(IsMonochromePrinter(dc));
    // Two colours make the preview count as monochrome. After the change back to plain printing it
    // no longer does.
    dc.SetDeviceCaps(NUMCOLORS, 2);
    EXPECT_TRUE(IsMonochromePrinter(dc));
    dc.SetPrinting(true, false);
    EXPECT_FALSE(IsMonochromePrinter(dc));
}

TEST(Rgn, RectanglesArePixelHalfOpen) {
    CRgn r;
    r.CreateRectRgn(10, 10, 20, 20);
    EXPECT_TRUE(r.PtInRegion(10, 10));
    EXPECT_TRUE(r.PtInRegion(19, 19));
    EXPECT_FALSE(r.PtInRegion(20, 15));
    CRgn upside;
    upside.CreateRectRgn(0, 0, 100, -100); // y-up edges are normalised
    EXPECT_TRUE(upside.PtInRegion(50, -50));
    EXPECT_EQ(upside.GetRgnBox(), (CRect{0, -100, 100, 0}));
}

TEST(Rgn, CombinationsAndFillRules) {
    CRgn a, b, u, d, x, i;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // The union of two squares that overlap at a corner is not a rectangle, hence the complex
    // result.
    EXPECT_EQ(u.CombineRgn(a, b, RGN_OR), COMPLEXREGION);
    d.CombineRgn(a, b, RGN_DIFF);
    x.CombineRgn(a, b, RGN_XOR);
    i.CombineRgn(a, b, RGN_AND);
    // The three points used here tell the operations apart: (2, 2) lies only in a, (12, 12) only
    // in b, and (7, 7) in both.
    EXPECT_TRUE(u.PtInRegion(12, 12));
    EXPECT_FALSE(d.PtInRegion(7, 7));
    EXPECT_TRUE(d.PtInRegion(2, 2));
    EXPECT_FALSE(x.PtInRegion(7, 7));
    EXPECT_TRUE(x.PtInRegion(12, 12));
    EXPECT_TRUE(i.PtInRegion(7, 7));
    EXPECT_EQ(i.GetRgnBox(), (CRect{5, 5, 10, 10}));

    // A pentagram: its centre is outside with the alternate rule, inside with winding.
    const CPoint star[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    CRgn alt, wind;
    alt.CreatePolygonRgn(star, 5, ALTERNATE);
    wind.CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(alt.PtInRegion(50, 50));
    EXPECT_TRUE(wind.PtInRegion(50, 50));
    // A point in one of the tips is enclosed once, so it is inside even with the alternate rule.
    EXPECT_TRUE(alt.PtInRegion(50, 10));

    // The function is applied to the region's points and the result is a new region: x from 0 to
    // 10 becomes 100 to 110.
    CRgn moved = a.Transformed([](CPoint p) { return CPoint{p.x + 100, p.y}; });
    EXPECT_TRUE(moved.PtInRegion(105, 5));
    EXPECT_FALSE(moved.PtInRegion(5, 5));
}

} // namespace
