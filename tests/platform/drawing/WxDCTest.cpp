/*
 * Draws through the device context on memory bitmaps and on one PostScript printer, then reads
 * back pixels, extents or files. Mapping mode, clip, pen, brush and font are state held by the
 * context, so each test selects what it needs before drawing and the order of those calls is part
 * of what is checked. A memory context starts out white, so any other colour counts as ink. Text
 * is checked by ranges or by its ink, because exact glyph shapes depend on the installed fonts.
 */
#include "core/drawing/PaletteTable.h"
#include "platform/drawing/WxDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

// Creates the folder on demand, and an existing one is no error, so callers can write to the
// returned path at once.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(ZELKON_TEST_OUTPUT_DIR);
    return std::string(ZELKON_TEST_OUTPUT_DIR) + "/" + name;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(WxDC, FillsAndOnePixelLinesInDevicePixels) {
    CWxMemoryDC dc(100, 80);
    // Right and bottom edges are exclusive: the fill covers x 10 to 29 and y 10 to 19, hence the
    // white pixel at (30, 20).
    dc.FillSolidRect(CRect{10, 10, 30, 20}, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(29, 19), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(30, 20), kWhite);
    // Width 0 means one device pixel whatever the mapping mode.
    dc.SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 255)));
    dc.MoveTo(0, 50);
    dc.LineTo(99, 50);
    EXPECT_EQ(dc.GetPixelRGB(40, 50), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixelRGB(40, 49), kWhite); // crisp: one pixel, no smear
    EXPECT_EQ(dc.GetPixelRGB(40, 51), kWhite);
}

TEST(WxDC, ReportMappingDrawsUpwardsFromTheOrigin) {
    CWxMemoryDC dc(200, 200, 100); // 100 px per inch: 10 units per pixel
    dc.SetMapMode(MM_HIENGLISH);
    dc.SetViewportOrg(0, 200);     // logical (0, 0) at the bottom left
    // The y axis points up in this mode, so top 500 is above bottom 0. The square covers device
    // rows 150 to 199: row 190 is inside it and row 140 is above it.
    dc.FillSolidRect(CRect{0, 500, 500, 0}, PALETTEINDEX(88)); // 50 x 50 px square
    EXPECT_EQ(dc.GetPixelRGB(10, 190), RGB(192, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(10, 140), kWhite);
    // A one-unit pen is 0.1 px but still draws one pixel.
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 128, 0)));
    dc.MoveTo(1000, 0);
    // 1500 units are 150 px, so the line runs from row 200 up to row 50 in column 100 and passes
    // the sampled pixel.
    dc.LineTo(1000, 1500);
    EXPECT_EQ(dc.GetPixelRGB(100, 100), RGB(0, 128, 0));
}

TEST(WxDC, BufferedPixelsKeepTheirOrderAndClip) {
    CWxMemoryDC dc(60, 60);
    dc.IntersectClipRect(CRect{0, 0, 30, 60});
    for (int x = 0; x < 60; ++x)
        dc.SetPixel(x, 5, RGB(0, 0, 0));
    // Pixels still in the buffer must be written under the old clip before it is lifted, or those
    // from x = 30 on would show up.
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect{0, 0, 10, 10}, RGB(0, 255, 0)); // drawn after the pixels: on top
    EXPECT_EQ(dc.GetPixelRGB(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixelRGB(20, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(40, 5), kWhite); // set while clipped away
}

TEST(WxDC, PolygonFillRulesAndRegions) {
    CWxMemoryDC dc(100, 100);
    // The points visit every second corner of a pentagon, so the outline crosses itself and winds
    // twice around the centre. ALTERNATE counts that as even and leaves a hole; WINDING counts it
    // as non-zero and fills it. The tip at (50, 15) is wound once and is filled by both.
    const CPoint star[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // Without a pen, only the fill rule decides the sampled pixels.
    dc.SelectObject(CPen(PS_NULL, 0, 0));
    dc.SelectObject(CBrush(RGB(0, 0, 0)));
    dc.SetPolyFillMode(ALTERNATE);
    dc.Polygon(star, 5);
    EXPECT_EQ(dc.GetPixelRGB(50, 50), kWhite);
    EXPECT_EQ(dc.GetPixelRGB(50, 15), RGB(0, 0, 0));
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(star, 5);
    EXPECT_EQ(dc.GetPixelRGB(50, 50), RGB(0, 0, 0));

    CWxMemoryDC clipped(100, 100);
    CRgn tri;
    // The long side is the line x + y = 100: (10, 10) adds up to 20 and is inside, (90, 90) to 180
    // and is outside.
    const CPoint t[3] = {{0, 0}, {100, 0}, {0, 100}};
    tri.CreatePolygonRgn(t, 3, ALTERNATE);
    clipped.SelectClipRgn(&tri);
    clipped.FillSolidRect(CRect{0, 0, 100, 100}, RGB(255, 0, 0));
    EXPECT_EQ(clipped.GetPixelRGB(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(clipped.GetPixelRGB(90, 90), kWhite);
}

TEST(WxDC, TextIsMeasuredInLogicalUnitsAndSizedByHeight) {
    CWxMemoryDC dc(400, 200, 100);
    dc.SetMapMode(MM_HIENGLISH);
    LOGFONT lf;
    // A negative height asks for the height of the characters, not of the cell, so tmHeight may
    // come out larger than 200.
    lf.lfHeight = -200; // 0.2 inch = 20 px
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    dc.SelectObject(CFont(lf));
    const TEXTMETRIC tm = dc.GetTextMetrics();
    EXPECT_GT(tm.tmHeight, 180); // about 23 px of cell
    EXPECT_LT(tm.tmHeight, 320);
    const CSize one = dc.GetTextExtent("MMMM");
    const CSize two = dc.GetTextExtent("MMMMMMMM");
    EXPECT_GT(one.cx, 0);
    // The tolerance of 20 units is 2 px, room for rounding the advance widths.
    EXPECT_NEAR(two.cx, 2 * one.cx, 20);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    // Negative y is downwards in this mode.
    dc.TextOut(100, -100, "Zelkonia \xB5s");
    // Some ink lies right of and below the reference point (10, 10) px.
    bool ink = false;
    for (int y = 10; y < 40 && !ink; ++y)
        for (int x = 10; x < 120 && !ink; ++x)
            ink = dc.GetPixelRGB(x, y) != kWhite;
    EXPECT_TRUE(ink);
}

// Font heights at the ends of the int range (from a damaged file) give a font of at most
// what the text system holds: its text is measured with a positive height, and text of an
// ordinary font still draws afterwards.
TEST(WxDC, FontsOfAnyHeightMeasureAndLeaveTextDrawing) {
    CWxMemoryDC dc(400, 200, 100);
    dc.SetMapMode(MM_HIENGLISH);
    // INT_MIN is the hard case: its absolute value does not fit in an int, so a plain negation
    // would overflow.
    for (std::int32_t h : {INT_MAX, INT_MIN, -2000000000, 1 << 30}) {
        LOGFONT huge;
        huge.lfHeight = h;
        std::snprintf(huge.lfFaceName, sizeof huge.lfFaceName, "Arial");
        dc.SelectObject(CFont(huge));
        const CSize ext = dc.GetTextExtent("Ab");
        EXPECT_GT(ext.cy, 0) << h;
        EXPECT_GT(ext.cx, 0) << h;
    }
    LOGFONT lf;
    lf.lfHeight = -200;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    dc.SelectObject(CFont(lf));
    const CSize ext = dc.GetTextExtent("MMMM");
    // The limits are 10 and 200 px, wide enough for any usual face at 20 px but not for a size
    // left over from the huge fonts.
    EXPECT_GT(ext.cx, 100);
    EXPECT_LT(ext.cx, 2000);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, -100, "Zelkonia");
    bool ink = false;
    for (int y = 10; y < 40 && !ink; ++y)
        for (int x = 10; x < 120 && !ink; ++x)
            ink = dc.GetPixelRGB(x, y) != kWhite;
    EXPECT_TRUE(ink);
}

TEST(WxDC, PicturesBlitOneToOneAndStretched) {
    CWxMemoryDC screen(200, 100);
    std::unique_ptr<CBitmap> bmp = screen.CreateCompatibleBitmap(20, 10);
    ASSERT_TRUE(bmp);
    {
        // The block ends the bitmap's own context before the bitmap serves as a source, since wx
        // wants a bitmap released from one context before it is used elsewhere.
        std::unique_ptr<CDC> mem = screen.CreateBitmapDC(*bmp);
        ASSERT_TRUE(mem);
        mem->FillSolidRect(CRect{0, 0, 10, 10}, RGB(255, 0, 0));
        mem->FillSolidRect(CRect{10, 0, 20, 10}, RGB(0, 0, 255));
    }
    EXPECT_TRUE(screen.BitBlt(0, 0, 20, 10, *bmp, 0, 0));
    EXPECT_EQ(screen.GetPixelRGB(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixelRGB(15, 5), RGB(0, 0, 255));
    // Both directions double, so source column 10, the first blue one, lands on 100 + 2 x 10 =
    // 120. Column 119 must still be pure red, which rules out blending at the seam.
    EXPECT_TRUE(screen.StretchBlt(CRect{100, 0, 140, 20}, *bmp, CRect{0, 0, 20, 10}));
    EXPECT_EQ(screen.GetPixelRGB(119, 19), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixelRGB(120, 0), RGB(0, 0, 255));
    EXPECT_TRUE(screen.SaveToPng(OutputPath("wxdc-blit.png")));
    EXPECT_TRUE(std::filesystem::exists(OutputPath("wxdc-blit.png")));
}

} // namespace

#include <wx/cmndata.h>
#include <wx/dcps.h>

namespace {

// The printer path: the same drawing on a PostScript printer context, in report units.
TEST(WxDC, DrawsOnAPrinterContext) {
    const std::string path = OutputPath("wxdc-printer.ps");
    wxPrintData data;
    data.SetFilename(wxString::FromUTF8(path));
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_LETTER);
    wxPostScriptDC ps(data);
    ASSERT_TRUE(ps.IsOk());
    ASSERT_TRUE(ps.StartDoc("test"));
    ps.StartPage();
    {
        // The wrapper draws on ps, so the block ends it before the page and the document are
        // closed.
        CWxDC dc(ps, CWxDeviceInfo::ForPrinter(ps));
        EXPECT_EQ(GetDCKind(dc), DCK_PRINTER);
        EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSY), 0);
        dc.SetMapMode(MM_HIENGLISH);
        // One inch in report units is LOGPIXELSX device units.
        EXPECT_EQ(dc.LPtoDP(CSize{1000, 0}).cx, dc.GetDeviceCaps(LOGPIXELSX));
        dc.SelectObject(CPen(PS_SOLID, 10, RGB(0, 0, 0)));
        // With the origin at the top of the page and y pointing up, the page lies at negative y.
        // The frame starts one inch in and down and is 6.5 by 2 inches.
        dc.Rectangle(CRect{1000, -1000, 7500, -3000});
        LOGFONT lf;
        lf.lfHeight = -140;
        dc.SelectObject(CFont(lf));
        dc.TextOut(1200, -1200, "Zelkonia report page");
        EXPECT_GT(dc.GetTextExtent("Zelkonia").cx, 200);
    }
    ps.EndPage();
    ps.EndDoc();
    // Checked only after EndDoc, when the output is complete.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace

namespace {

// The device's clipping follows every change of the context's clip, also when pens change in
// between and when a saved state with another clip comes back.
TEST(WxDC, ClipFollowsSelectionsAndRestores) {
    CWxMemoryDC dc(100, 20);
    CRgn left, right;
    left.CreateRectRgn(0, 0, 50, 20);
    right.CreateRectRgn(50, 0, 100, 20);
    dc.SelectClipRgn(&left);
    // The saved state holds the left clip, which RestoreDC has to bring back after the right one
    // was selected.
    const int saved = dc.SaveDC();
    dc.SelectObject(CPen(PS_SOLID, 0, RGB(1, 1, 1)));
    // Each fill spans the full width in a band of its own, five rows high, so the pixels at x = 10
    // and x = 90 show which clip was in force for that fill.
    dc.FillSolidRect(CRect{0, 0, 100, 5}, RGB(255, 0, 0));
    dc.SelectClipRgn(&right);
    dc.SelectObject(CPen(PS_SOLID, 0, RGB(2, 2, 2)));
    dc.FillSolidRect(CRect{0, 5, 100, 10}, RGB(0, 255, 0));
    dc.RestoreDC(saved);
    dc.FillSolidRect(CRect{0, 10, 100, 15}, RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixelRGB(10, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(90, 2), kWhite);
    EXPECT_EQ(dc.GetPixelRGB(10, 7), kWhite);
    EXPECT_EQ(dc.GetPixelRGB(90, 7), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixelRGB(10, 12), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixelRGB(90, 12), kWhite);
    // Clipped text does not leave its rectangle, and the context's clip comes back after it.
    dc.SelectClipRgn(nullptr);
    LOGFONT lf;
    lf.lfHeight = -12;
    dc.SelectObject(CFont(lf));
    // Only 3 px wide, less than one W at this height, so unclipped text would leave ink in the
    // columns checked below.
    const CRect box{0, 15, 3, 20};
    dc.ExtTextOut(0, 15, ETO_CLIPPED, &box, "WWWW");
    // Lies outside the text's rectangle, so it appears only if that temporary clip is gone again.
    dc.FillSolidRect(CRect{95, 15, 100, 20}, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixelRGB(97, 17), RGB(0, 0, 0));
    for (int x = 3; x < 60; ++x)
        EXPECT_EQ(dc.GetPixelRGB(x, 17), kWhite) << x;
}

} // namespace

namespace {

// The ink's bounding box in a memory context, device pixels.
wxRect InkBox(CWxMemoryDC& dc, int w, int h) {
    wxImage img = dc.GetImage();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.GetRed(x, y) != 255 || img.GetGreen(x, y) != 255 || img.GetBlue(x, y) != 255) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? wxRect() : wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST(WxDC, AlignedTextSitsOnItsSideOfTheReferencePoint) {
    CWxMemoryDC dc(300, 200, 100);
    dc.SetMapMode(MM_HIENGLISH);
    LOGFONT lf;
    lf.lfHeight = -150;
    dc.SelectObject(CFont(lf));
    dc.SetBkMode(TRANSPARENT);
    // Makes the reference point the bottom right corner of the text, so the ink has to end left of
    // it and above it.
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(2000, -1000, "Right"); // reference at (200, 100) px
    const wxRect ink = InkBox(dc, 300, 200);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.GetRight(), 200);
    // Allows up to 10 px for the blank margin after the last letter. The top limit of 25 px leaves
    // room for the cell of a 15 px font.
    EXPECT_GE(ink.GetRight(), 190);
    EXPECT_LE(ink.GetBottom(), 100);
    EXPECT_GE(ink.GetTop(), 100 - 25);
}

TEST(WxDC, DrawTextWrapsInsideItsRectangle) {
    CWxMemoryDC dc(200, 200);
    LOGFONT lf;
    lf.lfHeight = -12;
    dc.SelectObject(CFont(lf));
    dc.SetBkMode(TRANSPARENT);
    CRect box{10, 10, 110, 190};
    const int h = dc.DrawText("several words that need more than one line to fit", box,
                              DT_WORDBREAK | DT_NOPREFIX);
    // The default mapping is one unit per pixel, so more than 24 means the returned height covers
    // more than two character heights.
    EXPECT_GT(h, 2 * 12);
    const wxRect ink = InkBox(dc, 200, 200);
    EXPECT_GE(ink.GetLeft(), 10);
    // GetRight is the last column inside the box, so the comparison is strict against the
    // exclusive edge 110.
    EXPECT_LT(ink.GetRight(), 110);
    EXPECT_GT(ink.GetHeight(), 24); // more than one line
}

TEST(WxDC, DottedOnePixelPenLeavesGapsAndEllipsesFill) {
    CWxMemoryDC dc(100, 60);
    dc.SelectObject(CPen(PS_DOT, 0, RGB(0, 0, 0)));
    dc.MoveTo(0, 5);
    dc.LineTo(100, 5);
    int ink = 0;
    // Samples 80 columns and skips both ends. A solid line would give 80 and a missing one 0, so a
    // count between 11 and 69 means dots with gaps.
    for (int x = 10; x < 90; ++x)
        ink += dc.GetPixelRGB(x, 5) != kWhite;
    EXPECT_GT(ink, 10);
    EXPECT_LT(ink, 70);
    dc.SelectObject(CPen(PS_NULL, 0, 0));
    dc.SelectObject(CBrush(RGB(0, 0, 255)));
    dc.Ellipse(CRect{20, 20, 60, 60});
    EXPECT_EQ(dc.GetPixelRGB(40, 40), RGB(0, 0, 255));
    // The circle has centre (40, 40) and radius 20; (21, 21) is about 27 px away from the centre.
    EXPECT_EQ(dc.GetPixelRGB(21, 21), kWhite); // corner of the box, outside the ellipse
}

} // namespace
