#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/base/Archive.h"
#include "report/data/DrawPageBrk.h"
#include "report/data/Draw_Objct.h"

namespace {
// Counts the pictures it is told to drop.
class CCountingObject : public CDraw_Objct {
public:
    void InvalidateCache() override { ++m_nInvalidated; }
    int m_nInvalidated = 0;
};
}  // namespace

TEST(DrawObject, BorderStyleFromTheFlags) {
    struct Case {
        std::uint32_t flags;
        int style;
    } cases[] = {
        {0x000, 0},  // constructed by default
        {0x001, 0},  // selected only
        {0x002, 0},  // style 0's own bit
        {0x004, 1},
        {0x100, 7},
        {0x024, 4},  // two bits set: the higher one counts
        {0x201, 0},  // bits above 8 are not styles
    };
    for (const auto& c : cases) {
        CDraw_Objct o;
        o.m_dwFlags = c.flags;
        EXPECT_EQ(o.GetBorderStyle(), c.style) << std::hex << c.flags;
    }
}

TEST(DrawObject, SetBorderStyleDropsThePictureOnlyOnAChange) {
    struct Case {
        std::uint32_t flags;
        int style;
        std::uint32_t after;
        int invalidated;
    } cases[] = {
        {0x001, 3, 0x011, 1},   // selection kept, bits 1..8 replaced
        {0x011, 3, 0x011, 0},   // the style that is set already
        {0x011, 8, 0x011, 0},   // no style 8
        {0x011, 0, 0x003, 1},
        {0x000, 0, 0x002, 0},   // reads as style 0 before and after
        {0x1FE, 2, 0x008, 1},
    };
    for (const auto& c : cases) {
        CCountingObject o;
        o.m_dwFlags = c.flags;
        o.SetBorderStyle(c.style);
        EXPECT_EQ(o.m_dwFlags, c.after) << std::hex << c.flags << " " << c.style;
        EXPECT_EQ(o.m_nInvalidated, c.invalidated) << std::hex << c.flags << " " << c.style;
    }
}

TEST(DrawObject, StoredSelectedIsReadBackUnselected) {
    CDraw_Objct o(CRect{10, -20, 310, -220});
    o.m_dwFlags = 0x009;  // selected, style 2
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(&bytes);
        o.Serialize(ar);
    }
    EXPECT_FALSE(o.IsSelected());  // storing deselects afterwards
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[16], 0x09);  // the flags as they were
    CArchive in(bytes);
    CDraw_Objct back;
    back.Serialize(in);
    EXPECT_EQ(back.m_rect, (CRect{10, -20, 310, -220}));
    EXPECT_EQ(back.m_dwFlags, 0x008u);
}

TEST(PageBreak, BandOfABreakAtAHeight) {
    // Left 0, top y - 10, right 8000, bottom y - 15.
    EXPECT_EQ(CDrawPageBrk(-4000).m_rect, (CRect{0, -4010, 8000, -4015}));
    EXPECT_TRUE(CDrawPageBrk(0).IsPageBreak());
}

TEST(PageBreak, PlacedItKeepsItsHeightAndStartsAtMinus2000) {
    // top = (r.top + r.bottom + 5) / 2 truncated toward zero, bottom = top - 5.
    struct Case {
        CRect r;
        CRect want;
    } cases[] = {
        {{0, -10, 8000, -15}, {-2000, -10, 8000, -15}},
        {{100, 1000, 500, 0}, {-2000, 502, 500, 497}},      // 1005 / 2
        {{0, -4, 700, -4}, {-2000, -1, 700, -6}},           // -3 / 2 is -1, not -2
        {{3000, -20000, 9000, -30000}, {-2000, -24997, 9000, -25002}},
    };
    for (const auto& c : cases) {
        CDrawPageBrk b(0);
        b.SetPosition(c.r, false, true, true);
        EXPECT_EQ(b.m_rect, c.want) << c.r.top << " " << c.r.bottom;
    }
}

TEST(PageBreak, MovedItKeepsLeftAtMinus2000) {
    struct Case {
        int dx, dy;
        CRect want;
    } cases[] = {
        {0, 0, {-2000, -110, 8000, -115}},
        {300, -50, {-2000, -160, 8300, -165}},
        {-5000, 40, {-2000, -70, 3000, -75}},
    };
    for (const auto& c : cases) {
        CDrawPageBrk b(-100);
        CDraw_Objct& base = b;
        base.MoveBy(CSize{c.dx, c.dy});
        EXPECT_EQ(b.m_rect, c.want) << c.dx << " " << c.dy;
    }
}

TEST(PageBreak, NeverSelected) {
    CDrawPageBrk b(-100);
    b.Select(true);
    EXPECT_FALSE(b.IsSelected());
    EXPECT_EQ(b.GetBorderStyle(), 0);
}
