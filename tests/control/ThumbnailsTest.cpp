/*
 * Tests the figures first as MakeThumbnail and ThumbnailTitle produce them, then as bitmap
 * resources found by id through OrvistoBitmaps. LoadBitmapAndPalette is tested against that same
 * resource table, once with an id it lacks and once by drawing the loaded picture and comparing
 * pixels. The last test tiles the figures into one PNG and asserts only that saving succeeds.
 */
#include "control/OrvistoResources.h"
#include "control/Thumbnails.h"
#include "core/drawing/BitmapLoader.h"
#include "platform/drawing/WxDC.h"

#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <set>

#include <wx/image.h>

namespace {

TEST(Thumbnails, EveryFigureIs200By150In8BitsWithOneColourTable) {
    const std::vector<COLORREF>& table = ThumbnailColourTable();
    ASSERT_EQ(table.size(), 256u);
    std::set<std::vector<std::uint8_t>> distinct;
    for (int i = 0; i < kThumbnailCount; ++i) {
        const CDibImage img = MakeThumbnail(i);
        EXPECT_EQ(img.width, 200) << i;
        EXPECT_EQ(img.height, 150) << i;
        EXPECT_EQ(img.bits.size(), 200u * 150u);
        EXPECT_EQ(img.colours, table) << i;
        // More than a blank page: a title, a frame and a curve or surface.
        std::set<std::uint8_t> used(img.bits.begin(), img.bits.end());
        EXPECT_GE(used.size(), 4u) << i;
        // Only the colour indices go into the set; with one shared table, equal indices would mean
        // equal pictures.
        distinct.insert(img.bits);
    }
    EXPECT_EQ(distinct.size(), 24u); // figure 17 is another view of sample 13, not a copy
}

TEST(Thumbnails, TitlesNameTheSampleShown) {
    EXPECT_EQ(ThumbnailTitle(0), "SPECTRAL LINE");
    EXPECT_EQ(ThumbnailTitle(13), "COHERENT POPULATION TRAPPING");
    EXPECT_EQ(ThumbnailTitle(17), ThumbnailTitle(13));
    EXPECT_EQ(ThumbnailTitle(22), "CARR-PURCELL ECHO TRAIN");
    // Valid indices are 0 to 23, so 24 and -1 are the nearest invalid ones; they give an empty
    // title or image.
    EXPECT_EQ(ThumbnailTitle(24), "");
    EXPECT_TRUE(MakeThumbnail(24).IsEmpty());
    EXPECT_TRUE(MakeThumbnail(-1).IsEmpty());
}

TEST(Thumbnails, ModuleHoldsTheFiguresAsBitmaps201To224AndTheToolboxPicture) {
    const CBitmapResources& bitmaps = OrvistoBitmaps();
    for (unsigned id = 201; id <= 224; ++id)
        EXPECT_NE(bitmaps.Find(id), nullptr) << id;
    EXPECT_EQ(bitmaps.Find(200), nullptr);
    EXPECT_EQ(bitmaps.Find(225), nullptr);
    const CDibImage* toolbox = bitmaps.Find(IDB_ORVISTO);
    ASSERT_NE(toolbox, nullptr);
    EXPECT_EQ(toolbox->width, 16);
    EXPECT_EQ(toolbox->height, 15);
    ASSERT_NE(OrvistoIcons().Find(IDI_ABOUTDLL), nullptr);
}

TEST(LoadBitmapAndPalette, UnknownIdLoadsNothing) {
    CWxMemoryDC dc(50, 50);
    // Both outputs start filled, so the checks below show that a failed load clears them instead
    // of leaving old contents.
    std::unique_ptr<CBitmap> bitmap = dc.CreateCompatibleBitmap(2, 2);
    std::vector<COLORREF> palette(3, 1);
    EXPECT_FALSE(LoadBitmapAndPalette(OrvistoBitmaps(), 225, dc, &bitmap, &palette));
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(palette.empty());
}

TEST(LoadBitmapAndPalette, PictureHoldsThePixelsOfTheResource) {
    CWxMemoryDC dc(200, 150);
    std::unique_ptr<CBitmap> bitmap;
    std::vector<COLORREF> palette;
    ASSERT_TRUE(LoadBitmapAndPalette(OrvistoBitmaps(), 201 + 5, dc, &bitmap, &palette));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetSize(), (CSize{200, 150}));
    EXPECT_EQ(palette, ThumbnailColourTable());
    // Pixels are read back from the DC, so the bitmap is drawn there first, at the origin, to keep
    // coordinates equal to those of the resource.
    dc.BitBlt(0, 0, 200, 150, *bitmap, 0, 0);
    const CDibImage* dib = OrvistoBitmaps().Find(201 + 5);
    ASSERT_NE(dib, nullptr);
    // Samples 22 rows by 67 columns, 1474 pixels, and counts differences so that a bad picture
    // gives one failure, not hundreds.
    int mismatches = 0;
    for (int y = 0; y < 150; y += 7)
        for (int x = 0; x < 200; x += 3)
            mismatches += dc.GetPixelRGB(x, y) != dib->ColourAt(x, y);
    EXPECT_EQ(mismatches, 0);
}

TEST(Thumbnails, ContactSheetForALook) {
    // All 24 figures in a 6 x 4 sheet, written for a person to look at.
    wxImage sheet(6 * 202, 4 * 152);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 90, 90, 90);
    for (int i = 0; i < kThumbnailCount; ++i) {
        const CDibImage img = MakeThumbnail(i);
        // A cell is the picture plus a one-pixel margin on each side, where the grey fill stays
        // visible. Figure 7 falls in column 1, row 1, so its corner is at (203, 153).
        const int ox = (i % 6) * 202 + 1, oy = (i / 6) * 152 + 1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const COLORREF c = img.ColourAt(x, y);
                sheet.SetRGB(ox + x, oy + y, static_cast<unsigned char>(GetRValue(c)),
                             static_cast<unsigned char>(GetGValue(c)),
                             static_cast<unsigned char>(GetBValue(c)));
            }
    }
    EXPECT_TRUE(sheet.SaveFile(TestOutputPath("orvisto-thumbnails.png"), wxBITMAP_TYPE_PNG));
}

} // namespace
