// The start screen's timetable and its help corner, as plain rules.
#include "core/editing/StartScreenTicks.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StartScreenTicks, StepsOfSelectedTicks) {
    struct Case {
        int tick;
        bool pushedBefore;
        bool close;
        int change;
        bool showSecond;
        CTitleFlash flash;
    };
    using F = CTitleFlash;
    const Case cases[] = {
        {1, false, false, 0, false, F::Keep},
        {5, false, false, 0, false, F::Keep},
        {6, false, false, 0, false, F::Push},   // first flash at 1.2 s
        {7, true, false, 0, false, F::Release}, // shown for one tick
        {11, false, false, 0, false, F::Keep},
        {12, false, false, 2, true, F::Push},   // second thumbnail appears at 2.4 s
        {13, true, false, 0, false, F::Release},
        {24, false, false, 1, false, F::Push},  // first thumbnail changes at 4.8 s
        {36, false, false, 2, true, F::Push},
        {48, false, false, 1, false, F::Push},
        {60, false, false, 2, true, F::Push},
        {240, false, false, 1, false, F::Push},
        {252, false, false, 2, true, F::Push},
        {255, false, false, 0, false, F::Keep},
        {256, false, true, 0, false, F::Keep}, // 51.2 s
        {257, false, true, 0, false, F::Keep},
        {256, true, true, 0, false, F::Release},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        const CStartScreenStep s = StartScreenStep(c.tick, c.pushedBefore);
        EXPECT_EQ(s.close, c.close);
        EXPECT_EQ(s.changeFigure, c.change);
        EXPECT_EQ(s.showSecond, c.showSecond);
        EXPECT_EQ(s.flash, c.flash);
    }
}

TEST(StartScreenTicks, AWholeRunLeftAlone) {
    // The screen's 256 ticks with the title's state carried from tick to tick.
    bool pushed = false;
    std::vector<int> first, second, pushes;
    int closeAt = 0;
    for (int tick = 1; tick <= kStartScreenCloseTick && !closeAt; ++tick) {
        const CStartScreenStep s = StartScreenStep(tick, pushed);
        if (s.changeFigure == 1)
            first.push_back(tick);
        if (s.changeFigure == 2)
            second.push_back(tick);
        if (s.flash == CTitleFlash::Push) {
            pushes.push_back(tick);
            pushed = true;
        } else if (s.flash == CTitleFlash::Release) {
            pushed = false;
        }
        if (s.close)
            closeAt = tick;
    }
    EXPECT_EQ(closeAt, 256);
    // Alternating changes every 12 ticks: the second at 12, 36, ..., 252, the first at 24, ..., 240.
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(second.size(), 11u);
    for (std::size_t k = 0; k < first.size(); ++k)
        EXPECT_EQ(first[k], 24 * static_cast<int>(k + 1));
    for (std::size_t k = 0; k < second.size(); ++k)
        EXPECT_EQ(second[k], 12 + 24 * static_cast<int>(k));
    // A flash every 6 ticks, 42 in all (6, 12, ..., 252).
    ASSERT_EQ(pushes.size(), 42u);
    EXPECT_EQ(pushes.front(), 6);
    EXPECT_EQ(pushes.back(), 252);
}

TEST(StartScreenTicks, GettingStartedCorner) {
    const CRect client{0, 0, 474, 369};
    struct Case {
        CPoint pt;
        bool inside;
    };
    const Case cases[] = {
        {{0, 368}, true},  {{99, 320}, true},  // 99 from the left, 49 above the bottom
        {{100, 320}, false}, {{99, 319}, false}, // 100 from the left, 50 above the bottom
        {{50, 200}, false}, {{400, 360}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        EXPECT_EQ(InGettingStartedCorner(c.pt, client), c.inside);
    }
}
