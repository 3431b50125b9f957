/*
 * Drives the picture cache of the figures through recording devices, so each copy, text and line
 * can be checked without a real window or printer. The device first decides whether a figure may
 * use a bitmap, and that decision is stored in the figure data. Creating a picture attaches it to
 * the same data, after which texts are recorded into it rather than drawn. A later paint copies
 * the bitmap and replays those texts on top. The raw picture pointers held by the tests are not
 * counted as references, so they are valid only while some figure data still holds the picture.
 */
#include "figures/drawing/PictureCache.h"

#include "core/drawing/DeviceColour.h"
#include "core/drawing/RecordingDC.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"

#include <gtest/gtest.h>

namespace {

using Op = CRecordedCall::Op;

// A device whose copies of pictures fail.
class CFailingBlitDC : public CRecordingDC {
protected:
    // Refusing only the copy leaves the rest of the recording device working, so a test reaches
    // the failure path of DrawCached with a valid picture.
    bool DoBlit(const CRect&, const CBitmap&, const CRect&) override { return false; }
};

struct UseBitmapsCase {
    bool threeD;
    bool printing, preview;
    bool bitblt;
    bool expected;
};

TEST(PictureCache, UseBitmapsByFigureKindAndDevice) {
    const UseBitmapsCase cases[] = {
        {false, false, false, true, true},   // 2D on the screen
        {false, true, false, true, false},   // 2D figures draw straight onto printers
        {false, true, true, true, false},    // never in print preview
        {false, false, false, false, false}, // no bit-block transfers
        {true, false, false, true, true},    // 3D on the screen
        {true, true, false, true, false},    // 3D on a printer: only with the option (off)
        {true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "3D " << c.threeD << " printing " << c.printing << " preview " << c.preview);
        CRecordingDC dc;
        dc.SetPrinting(c.printing, c.preview);
        // Zero raster capabilities take away RC_BITBLT; the other rows keep the recording device's
        // own value.
        if (!c.bitblt) dc.SetDeviceCaps(RASTERCAPS, 0);
        CFigureData2D d2;
        CFigureData3D d3;
        EXPECT_EQ(UseBitmaps(dc, c.threeD ? static_cast<CFigureData*>(&d3) : &d2), c.expected);
    }
    // A figure that is neither 2D nor 3D gets no bitmap even on a screen, and a null figure is
    // answered with false.
    CRecordingDC dc;
    CFigureData base;
    EXPECT_FALSE(UseBitmaps(dc, &base));
    EXPECT_FALSE(UseBitmaps(dc, nullptr));
}

TEST(PictureCache, PrepareDeviceSetsKindBitmapUseAndGreyOutput) {
    CFigureData2D data;
    CRecordingDC preview;
    preview.SetPrinting(true, true);
    preview.SetDeviceCaps(NUMCOLORS, 2);
    PrepareDevice(data, preview);
    EXPECT_EQ(data.m_nDCKind, DCK_PREVIEW);
    EXPECT_FALSE(data.m_bUseBitmap);
    EXPECT_TRUE(IsGreyOutput());
    // Runs after the two-colour preview on purpose: the grey setting is read without naming a
    // figure or device, so preparing a screen has to switch it off again.
    CRecordingDC screen;
    PrepareDevice(data, screen);
    EXPECT_EQ(data.m_nDCKind, DCK_SCREEN);
    EXPECT_TRUE(data.m_bUseBitmap);
    EXPECT_FALSE(IsGreyOutput());
}

TEST(PictureCache, CreateCacheMakesTheScreenOrPrintPicture) {
    CFigureData2D data;
    CRecordingDC dc;
    CFigBitmap* p = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{40, 30}, &p));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(data.GetScreenCache(), p);
    EXPECT_EQ(p->m_nRefs, 1);
    ASSERT_NE(PictureBitmap(p), nullptr);
    EXPECT_EQ(PictureBitmap(p)->GetSize(), (CSize{40, 30}));
    // A second picture replaces the first.
    CFigBitmap* q = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{10, 10}, &q));
    EXPECT_EQ(data.GetScreenCache(), q);
    // For a printer the print picture, leaving the screen picture.
    data.m_nDCKind = DCK_PRINTER;
    // The kind stored in the figure data picks the slot, not the device: dc is still the same one
    // used for the screen picture.
    CFigBitmap* r = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{10, 10}, &r));
    EXPECT_EQ(data.GetPrintCache(), r);
    EXPECT_EQ(data.GetScreenCache(), q);
    // A device that cannot hold a picture: no picture, and the old one is gone.
    data.m_nDCKind = DCK_SCREEN;
    dc.SetFailBitmaps(true);
    // Starts out non-null so that the null check below proves the failed call overwrites it.
    CFigBitmap* s = q;
    EXPECT_FALSE(CreateCache(data, dc, CSize{10, 10}, &s));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(data.GetScreenCache(), nullptr);
}

TEST(PictureCache, RecordTextOutRecordsOnlyIntoAPicture) {
    CFigureData2D data;
    CRecordingDC dc;
    data.m_bUseBitmap = true;
    // No picture yet: the text goes out at once although bitmaps are used.
    EXPECT_TRUE(RecordTextOut(data, dc, 5, 6, 0, nullptr, "now"));
    EXPECT_EQ(dc.Texts(), std::vector<std::string>{"now"});
    CFigBitmap* p = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{100, 100}, &p));
    // These attributes are stored with the text, because the replay comes later, when the device
    // may have others selected.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const CRect clip{0, 20, 50, 0};
    EXPECT_TRUE(RecordTextOut(data, dc, 7, 8, ETO_CLIPPED, &clip, "later"));
    EXPECT_EQ(dc.Texts().size(), 1u);
    ASSERT_EQ(p->TextCount(), 1);
    CRecordedText t;
    ASSERT_TRUE(p->GetText(0, t));
    EXPECT_EQ(t.text, "later");
    EXPECT_EQ(t.pos, (CPoint{7, 8}));
    EXPECT_EQ(t.textColor, RGB(1, 2, 3));
    EXPECT_EQ(t.backMode, TRANSPARENT);
    EXPECT_EQ(t.align, TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(t.options, ETO_CLIPPED);
    EXPECT_EQ(t.clip, clip);
    // Valid indices run from 0 to TextCount() - 1; here only 0 exists, so both neighbours are
    // refused.
    EXPECT_FALSE(p->GetText(-1, t));
    EXPECT_FALSE(p->GetText(1, t));
}

TEST(PictureCache, DrawCachedCopiesReplaysTextsAndDrawsTheBorder) {
    CFigureData2D data;
    CRecordingDC dc;
    dc.SetMapMode(MM_HIENGLISH);
    const CRect dest{1000, -1000, 5000, -4000};
    EXPECT_FALSE(DrawCached(data, dc, dest, 1, 0));  // no picture
    EXPECT_TRUE(dc.Calls().empty());

    data.m_bUseBitmap = true;
    CFigBitmap* p = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{384, 288}, &p));  // 4 x 3 inches at 96 dpi
    CRecordedText t;
    t.pos = {100, -200};
    t.text = "A";
    t.align = TA_LEFT | TA_BOTTOM;
    t.options = ETO_CLIPPED;
    t.clip = {0, 0, 500, -300};
    p->AddText(t);

    ASSERT_TRUE(DrawCached(data, dc, dest, 1, RGB(0, 0, 0)));
    const auto blits = dc.CallsOf(Op::Blit);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->source, (CRect{0, 0, 384, 288}));
    // At 96 dpi, 1000 units of 0.001 inch are 96 pixels, so x 1000..5000 becomes 96..480. The y-up
    // values -1000..-4000 become 96..384, growing downwards.
    EXPECT_EQ(blits[0]->rect, (CRect{96, 96, 480, 384}));  // device pixels, one to one
    const auto texts = dc.CallsOf(Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Recorded positions are relative to the top left of the destination: 1000 + 100 and -1000 -
    // 200. The clip rectangle shifts the same way, its bottom to -1000 - 300.
    EXPECT_EQ(texts[0]->text.reference, (CPoint{1100, -1200}));
    EXPECT_EQ(texts[0]->text.rect, (CRect{1000, -1000, 1500, -1300}));
    // The border: four lines after the texts.
    EXPECT_EQ(dc.CallsOf(Op::Polyline).size(), 4u);
    EXPECT_EQ(dc.Calls().back().op, Op::Polyline);
    // The device state is as before.
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetCurrentFont().logFont.lfHeight, 0);
}

TEST(PictureCache, AStretchedCopyAndAFailedOne) {
    CFigureData2D data;
    CRecordingDC dc;
    data.m_bUseBitmap = true;
    CFigBitmap* p = nullptr;
    ASSERT_TRUE(CreateCache(data, dc, CSize{100, 50}, &p));
    // The whole 100 x 50 picture remains the source, so only the width is scaled: 200 / 100 = 2,
    // while 50 / 50 = 1.
    ASSERT_TRUE(DrawCached(data, dc, CRect{0, 0, 200, 50}, 0, 0));
    ASSERT_EQ(dc.CallsOf(Op::Blit).size(), 1u);
    EXPECT_EQ(dc.CallsOf(Op::Blit)[0]->rect, (CRect{0, 0, 200, 50}));  // twice as wide
    EXPECT_EQ(dc.CallsOf(Op::Blit)[0]->source, (CRect{0, 0, 100, 50}));

    CFailingBlitDC bad;
    EXPECT_FALSE(DrawCached(data, bad, CRect{0, 0, 100, 50}, 0, 0));
    EXPECT_EQ(data.GetScreenCache(), nullptr);  // dropped: the next paint renders anew
}

TEST(PictureCache, SharedPictureLivesUntilItsLastHolderLetsGo) {
    CFigureData2D a;
    CRecordingDC dc;
    CFigBitmap* p = nullptr;
    ASSERT_TRUE(CreateCache(a, dc, CSize{10, 10}, &p));
    CFigureData2D b;
    // Assignment shares the picture and raises its count; the bitmap is not duplicated.
    b = a;
    EXPECT_EQ(b.GetScreenCache(), p);
    EXPECT_EQ(p->m_nRefs, 2);
    // Gives up only this figure's reference, so p can still be read through the one b holds. After
    // b lets go as well, p must not be dereferenced.
    a.InvalidateCache();
    EXPECT_EQ(p->m_nRefs, 1);
    EXPECT_TRUE(b.IsScreenCacheValid());
    b.InvalidateCache();
    EXPECT_EQ(b.GetScreenCache(), nullptr);
}

}  // namespace
