// The program's own toolbar pictures and icons: one for every button, of the strip's size,
// each its own drawing.
#include "res/IconPictures.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "res/ToolbarPictures.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

int Drawn(const CPixelPicture& p) {
    int n = 0;
    for (std::uint32_t px : p.pixels)
        n += (px >> 24) != 0;
    return n;
}

TEST(ToolbarPictures, EveryButtonHasItsOwnPictureAndALabel) {
    std::set<std::vector<std::uint32_t>> seen;
    for (int id : MainToolbarButtons()) {
        if (id == 0)
            continue;
        const CPixelPicture p = ToolbarPicture(id);
        EXPECT_EQ(p.width, 16) << id;
        EXPECT_EQ(p.height, 15) << id;
        ASSERT_EQ(p.pixels.size(), 16u * 15u) << id;
        // A drawing, not a blank or a filled tile: some pixels drawn, some left transparent.
        EXPECT_GT(Drawn(p), 20) << id;
        EXPECT_LT(Drawn(p), 16 * 15) << id;
        EXPECT_TRUE(seen.insert(p.pixels).second) << "picture of " << id << " repeats another";
        // The tool's label (for the bar's overflow menu) is its tool tip.
        EXPECT_FALSE(TipText(id).empty()) << id;
    }
    EXPECT_EQ(seen.size(), 27u);
    EXPECT_TRUE(ToolbarPicture(12345).IsEmpty());
    EXPECT_EQ(TipText(57669), "Help");
}

TEST(ToolbarPictures, RowsBecomePixelsOfTheLegend) {
    const char* const rows[] = {"k w", "rR"};
    const CPixelPicture p = PictureFromRows(rows, 2, 3, 2);
    ASSERT_EQ(p.width, 6);
    ASSERT_EQ(p.height, 4);
    EXPECT_EQ(p.At(0, 0), 0xFF000000u);
    EXPECT_EQ(p.At(1, 1), 0xFF000000u); // each pixel a 2 x 2 square
    EXPECT_EQ(p.At(2, 0), 0u);           // a space is transparent
    EXPECT_EQ(p.At(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(p.At(0, 2), 0xFFFF0000u);
    EXPECT_EQ(p.At(2, 3), 0xFF800000u);
    EXPECT_EQ(p.At(4, 2), 0u);           // past the end of a short row
}

TEST(IconPictures, ProgramAndOpenSampleIcons) {
    for (int id : {ICON_PROGRAM, ICON_OPEN_SAMPLE}) {
        const CPixelPicture p = IconPicture(id);
        EXPECT_EQ(p.width, 32) << id;
        EXPECT_EQ(p.height, 32) << id;
        EXPECT_GT(Drawn(p), 200) << id;
    }
    EXPECT_NE(IconPicture(ICON_PROGRAM).pixels, IconPicture(ICON_OPEN_SAMPLE).pixels);
    EXPECT_TRUE(IconPicture(1).IsEmpty());
}

} // namespace
