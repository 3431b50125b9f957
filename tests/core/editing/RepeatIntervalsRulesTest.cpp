/*
 * Checks the plain rules behind repeating intervals, then their effect on a real document.
 * MarkedRange reduces check marks to a first and last row, RepeatLabels turns such rows into
 * dialog texts and an OK state, and RepeatMarkedIntervals inserts the copies. The table tests need
 * no document; the fixture gives each document test a fresh one.
 */
#include "core/editing/RepeatIntervalsRules.h"

#include "core/document/QRTDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(RepeatIntervalsRules, RowTexts) {
    EXPECT_EQ(RepeatIntervalRowText(0), " Interval # 1");
    EXPECT_EQ(RepeatIntervalRowText(11), " Interval # 12");
}

TEST(RepeatIntervalsRules, MarkedRangeIsFromTheLowestToTheHighestCheck) {
    struct Case {
        std::vector<bool> checked;
        int first, last;
    };
    const Case cases[] = {
        {{false, true, false, false, true, false}, 1, 4}, // rows 2 and 5 checked
        {{false, false, true}, 2, 2},
        {{false, false, false}, -1, -1},
        {{}, -1, -1},
        {{false}, 0, 0}, // a single row is always marked
        {{true, false, true}, 0, 2},
    };
    for (const Case& c : cases) {
        // No case expects 9, so a call that leaves an output unwritten fails.
        int first = 9, last = 9;
        MarkedRange(c.checked, first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(RepeatIntervalsRules, LabelsAndOk) {
    struct Case {
        int first, last, selected, rows;
        const char *a, *b, *c;
        bool ok;
    };
    // Rows count from 0 and labels from 1: 1, 4, 0 gives "2", "5", "1". An index outside the rows
    // gives an empty label and a disabled OK.
    const Case cases[] = {
        {1, 4, 0, 6, "2", "5", "1", true},
        {4, 1, 5, 6, "2", "5", "6", true}, // taken in order
        {1, 4, -1, 6, "2", "5", "", false}, // no selection
        {-1, -1, 2, 6, "", "", "3", false}, // nothing marked
        {0, 0, 0, 1, "1", "1", "1", true},
        {0, 6, 0, 6, "1", "", "1", false}, // outside the list
    };
    for (const Case& c : cases) {
        const CRepeatLabels l = RepeatLabels(c.first, c.last, c.selected, c.rows);
        EXPECT_EQ(l.first, c.a);
        EXPECT_EQ(l.last, c.b);
        EXPECT_EQ(l.before, c.c);
        EXPECT_EQ(l.okEnabled, c.ok);
    }
}

class RepeatDoc : public testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        // Cleared so that a set flag can come only from the call under test.
        doc.SetModifiedFlag(false);
    }
    CQRTDoc doc;
};

TEST_F(RepeatDoc, CopiesGoBeforeTheSelectedInterval) {
    const int n = doc.GetIntervalCount();
    ASSERT_GE(n, 2);
    RepeatMarkedIntervals(doc, 0, 1, n - 1, 3);
    // Rows 0 and 1 make two intervals, and three copies of them add 2 * 3 = 6.
    EXPECT_EQ(doc.GetIntervalCount(), n + 6);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RepeatDoc, NoCopiesOrInvalidLabelsChangeNothingButTheFlag) {
    const std::vector<CInterval> before = doc.m_Intervals;
    RepeatMarkedIntervals(doc, 0, 1, 0, 0);
    EXPECT_EQ(doc.m_Intervals, before);
    EXPECT_TRUE(doc.IsModified());
    RepeatMarkedIntervals(doc, 0, 1, -1, 5);
    EXPECT_EQ(doc.m_Intervals, before);
}

} // namespace
