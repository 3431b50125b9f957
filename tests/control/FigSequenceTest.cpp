#include "control/FigSequence.h"

#include "core/drawing/RecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<std::uint32_t> Identity() {
    std::vector<std::uint32_t> order(24);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

TEST(FigSequence, StartsAtItsPositionInAPermutationOfAllFigures) {
    for (std::uint32_t seed : {0u, 1u, 2u, 1234567u, 0xFFFFFFFFu}) {
        CFigSequence s(seed);
        std::vector<std::uint32_t> sorted = s.m_order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Identity()) << "seed " << seed;
        ASSERT_GE(s.m_nPos, 0);
        ASSERT_LT(s.m_nPos, 24);
        EXPECT_EQ(s.m_nCurrent, static_cast<int>(s.m_order[static_cast<std::size_t>(s.m_nPos)]));
    }
}

TEST(FigSequence, SameSeedGivesSameOrderAndFirstFigure) {
    // Two controls made within the same second: same order, same first figure.
    CFigSequence a(1766099000u), b(1766099000u), c(1766099001u);
    EXPECT_EQ(a.m_order, b.m_order);
    EXPECT_EQ(a.m_nCurrent, b.m_nCurrent);
    EXPECT_EQ(a.m_nPos, b.m_nPos);
    EXPECT_NE(a.m_order, c.m_order);
}

TEST(FigSequence, NextStepsInNumericOrderAndKeepsThePosition) {
    struct Case {
        int current, next;
    };
    // (current + 1) % 24, with C's remainder for values put through FigID.
    const Case cases[] = {{0, 1}, {5, 6}, {22, 23}, {23, 0}, {30, 7}, {47, 0}, {-1, 0}, {-5, -4}};
    for (const Case& c : cases) {
        CFigSequence s(7);
        const int pos = s.m_nPos;
        s.m_nCurrent = c.current;
        EXPECT_EQ(s.Next(), c.next) << "from " << c.current;
        EXPECT_EQ(s.m_nCurrent, c.next);
        EXPECT_EQ(s.m_nPos, pos);
    }
}

TEST(FigSequence, SampleIdOfEachFigure) {
    struct Case {
        int figure, sample;
    };
    const Case cases[] = {{0, 0},   {1, 1},   {13, 13}, {16, 16},  {17, 13}, {18, 18},
                          {23, 23}, {24, -1}, {30, -1}, {-1, -1}, {-200, -1}};
    for (const Case& c : cases) {
        CFigSequence s(3);
        s.m_nCurrent = c.figure;
        EXPECT_EQ(s.GetSampleID(), c.sample) << "figure " << c.figure;
    }
}

TEST(FigSequence, NextRandomFollowsTheOrderSkippingTheShownAndTheNamedFigure) {
    struct Case {
        std::vector<std::uint32_t> order;
        int pos, current, notThis;
        int result, posAfter;
    };
    const std::vector<std::uint32_t> id = Identity();
    std::vector<std::uint32_t> reversed(id.rbegin(), id.rend());
    const Case cases[] = {
        {id, 5, 5, -1, 6, 6},        // next entry differs from the shown one
        {id, 5, 6, -1, 7, 7},        // next entry is the shown one: skipped
        {id, 5, 6, 7, 8, 8},         // shown and named skipped
        {id, 5, 6, 6, 7, 7},         // named = shown: the next entry differing from it
        {id, 23, 0, -1, 1, 1},       // wraps around the order
        {id, -3, 1, 2, 3, 3},        // a negative position starts from 0
        {reversed, 0, 10, 22, 21, 2}, // order 23, 22, 21, ...: from position 0 on
        {id, 40, 3, -1, 17, 17},     // a position beyond the order wraps
    };
    for (const Case& c : cases) {
        CFigSequence s(1);
        s.m_order = c.order;
        s.m_nPos = c.pos;
        s.m_nCurrent = c.current;
        EXPECT_EQ(s.NextRandom(c.notThis), c.result) << "pos " << c.pos << " current " << c.current;
        EXPECT_EQ(s.m_nCurrent, c.result);
        EXPECT_EQ(s.m_nPos, c.posAfter);
    }
}

TEST(FigSequence, NextRandomFallsBackToTheNextNumberWhenTheOrderGivesNothing) {
    struct Case {
        std::vector<std::uint32_t> order;
        int current, notThis, result;
    };
    const Case cases[] = {
        {std::vector<std::uint32_t>(24, 4u), 4, -1, 5},   // every entry is the shown figure
        {std::vector<std::uint32_t>(24, 9u), 23, 9, 0},   // every entry is the named figure
        {std::vector<std::uint32_t>(24, 2u), -6, 2, 1},   // a negative figure starts from 0
        {{}, 7, -1, 8},                                    // an empty order does not divide by 0
    };
    for (const Case& c : cases) {
        CFigSequence s(1);
        s.m_order = c.order;
        s.m_nPos = 0;
        s.m_nCurrent = c.current;
        EXPECT_EQ(s.NextRandom(c.notThis), c.result);
    }
}

TEST(FigSequence, TwoControlsDrivenAlternatelyNeverChangeToTheSameFigure) {
    // The start screen: both made in the same second, then changed in turn, each told the
    // figure that was shown last.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        CFigSequence first(seed), second(seed);
        int last = -1;
        for (int step = 0; step < 40; ++step) {
            CFigSequence& s = step % 2 ? first : second;
            const int before = s.m_nCurrent;
            const int shown = s.NextRandom(last);
            ASSERT_NE(shown, last) << "seed " << seed << " step " << step;
            ASSERT_NE(shown, before);
            ASSERT_GE(shown, 0);
            ASSERT_LT(shown, 24);
            last = shown;
        }
    }
}

class FigSequenceDraw : public testing::Test {
protected:
    CRecordingDC dc{400, 300};
    CFigSequence seq{5};

    std::vector<const CRecordedCall*> Blits() const { return dc.CallsOf(CRecordedCall::Op::Blit); }
    std::vector<const CRecordedCall*> Fills() const {
        return dc.CallsOf(CRecordedCall::Op::FillRect);
    }
};

TEST_F(FigSequenceDraw, ExactSizeCopiesThePictureOnly) {
    seq.m_nCurrent = 3;
    seq.Draw(&dc, CRect{0, 0, 200, 150});
    ASSERT_EQ(Blits().size(), 1u);
    EXPECT_EQ(Blits()[0]->rect, (CRect{0, 0, 200, 150}));
    EXPECT_EQ(Blits()[0]->source, (CRect{0, 0, 200, 150}));
    EXPECT_TRUE(Fills().empty());
}

TEST_F(FigSequenceDraw, LargerControlIsWhiteRightAndBelow) {
    seq.m_nCurrent = 0;
    // Only the size counts: the picture is anchored at the device origin.
    seq.Draw(&dc, CRect{10, 20, 310, 220});
    ASSERT_EQ(Blits().size(), 1u);
    EXPECT_EQ(Blits()[0]->rect, (CRect{0, 0, 200, 150}));
    ASSERT_EQ(Fills().size(), 2u);
    EXPECT_EQ(Fills()[0]->rect, (CRect{200, 0, 300, 200}));
    EXPECT_EQ(Fills()[1]->rect, (CRect{0, 150, 300, 200}));
    for (const CRecordedCall* f : Fills())
        EXPECT_EQ(f->colour, RGB(255, 255, 255));
}

TEST_F(FigSequenceDraw, SmallerControlShowsTheTopLeftOfThePicture) {
    seq.m_nCurrent = 23;
    seq.Draw(&dc, CRect{0, 0, 100, 80});
    ASSERT_EQ(Blits().size(), 1u);
    EXPECT_EQ(Blits()[0]->rect, (CRect{0, 0, 200, 150}));
    EXPECT_TRUE(Fills().empty());
}

TEST_F(FigSequenceDraw, FigureOutsideTheRangeIsWhite) {
    // -200 and 65336 would reach the toolbox picture (bitmap 1) and a figure through the
    // 16-bit resource id: they stay white as well.
    for (int figure : {24, 30, -1, -200, 65336}) {
        dc.Clear();
        seq.m_nCurrent = figure;
        seq.Draw(&dc, CRect{0, 0, 200, 150});
        EXPECT_TRUE(Blits().empty()) << figure;
        ASSERT_EQ(Fills().size(), 1u) << figure;
        EXPECT_EQ(Fills()[0]->rect, (CRect{0, 0, 200, 150}));
        EXPECT_EQ(Fills()[0]->colour, RGB(255, 255, 255));
    }
}

} // namespace
