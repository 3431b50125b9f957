// The program's own pictures: the sizes and the 256-colour form the start screen relies on.
#include "res/ProgramBitmaps.h"

#include <gtest/gtest.h>

#include <set>

TEST(ProgramBitmaps, SizesAndColourTables) {
    struct Case {
        unsigned id;
        int width, height;
    };
    const Case cases[] = {{IDB_WELCOME_STRIP_LEFT, 800, 25},
                          {IDB_WELCOME_TITLE, 500, 125},
                          {IDB_WELCOME_TITLE_PUSHED, 500, 125},
                          {IDB_WELCOME_STRIP_RIGHT, 320, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDibImage* img = ProgramBitmaps().Find(c.id);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        EXPECT_EQ(img->colours.size(), 256u);
        ASSERT_EQ(img->bits.size(), static_cast<std::size_t>(c.width * c.height));
        // A picture, not a plain area: many colours are used.
        const std::set<std::uint8_t> used(img->bits.begin(), img->bits.end());
        EXPECT_GT(used.size(), 16u);
    }
    EXPECT_EQ(ProgramBitmaps().Find(285), nullptr);
}

TEST(ProgramBitmaps, TheFlashDiffersFromTheNormalTitleOnlyInItsColours) {
    const CDibImage* normal = ProgramBitmaps().Find(IDB_WELCOME_TITLE);
    const CDibImage* pushed = ProgramBitmaps().Find(IDB_WELCOME_TITLE_PUSHED);
    ASSERT_TRUE(normal && pushed);
    int differing = 0;
    for (int y = 0; y < normal->height; ++y)
        for (int x = 0; x < normal->width; ++x)
            differing += normal->ColourAt(x, y) != pushed->ColourAt(x, y);
    // The name and the light change; the background stays (most of the picture).
    EXPECT_GT(differing, 500);
    EXPECT_LT(differing, normal->width * normal->height / 3);
}
