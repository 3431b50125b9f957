#include <gtest/gtest.h>

#include <vector>

#include "core/document/CalcHost.h"
#include "core/document/QRTDoc.h"

namespace {
struct Span {
    double start;
    double width;
};

class FieldSequence : public ::testing::Test {
protected:
    void SetUp() override { doc.OnNewDocument(); }
    void Expect(const std::vector<Span>& want, const char* what) {
        ASSERT_EQ(doc.m_Intervals.size(), want.size()) << what;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_DOUBLE_EQ(doc.m_Intervals[i].m_dStart, want[i].start) << what << " #" << i;
            EXPECT_DOUBLE_EQ(doc.m_Intervals[i].m_dWidth, want[i].width) << what << " #" << i;
        }
    }
    CNullCalcHost host;
    CQRTDoc doc{&host};
};
}  // namespace

TEST_F(FieldSequence, DefaultSequence) {
    Expect({{0, 1}, {1, 4}, {5, -1}}, "new");
    EXPECT_EQ(doc.GetIntervalWidth(2), 0.5);  // 0.1 × (5 - 0)
    EXPECT_EQ(doc.GetIntervalWidth(3), 0.0);
    EXPECT_EQ(doc.GetIntervalWidth(-1), 0.0);
}

TEST_F(FieldSequence, SetIntervalWidth) {
    doc.SetIntervalWidth(0, 0.0);
    Expect({{0, 1}, {1, 4}, {5, -1}}, "zero width ignored");
    doc.SetIntervalWidth(0, 2.0);
    Expect({{0, 2}, {2, 4}, {6, -1}}, "widened");
    doc.SetIntervalWidth(2, 3.0);
    // The last record keeps its width; an open interval follows at 6 + 3.
    Expect({{0, 2}, {2, 4}, {6, -1}, {9, -1}}, "last");
    EXPECT_TRUE(doc.m_Intervals[3].m_Initial.empty());
}

TEST_F(FieldSequence, DeleteInterval) {
    struct Case {
        int index;
        std::vector<Span> want;
    } cases[] = {
        {0, {{1, 4}, {5, -1}}},
        {1, {{0, 1}, {1, -1}}},
        {2, {{0, 1}, {1, 4}, {5, -1}}},
    };
    for (const auto& c : cases) {
        doc.OnNewDocument();
        EXPECT_EQ(doc.DeleteInterval(c.index), 1);
        Expect(c.want, "delete");
    }
    doc.OnNewDocument();
    EXPECT_TRUE(doc.m_Intervals[2].m_Initial.size() == 4);
    doc.DeleteInterval(2);
    EXPECT_TRUE(doc.m_Intervals[2].m_Initial.empty());  // an empty open interval at 5
    EXPECT_EQ(doc.DeleteInterval(3), -1);
    EXPECT_EQ(doc.DeleteInterval(-1), -1);
    doc.m_Intervals.clear();
    EXPECT_EQ(doc.DeleteInterval(0), -1);
    doc.m_Intervals.emplace_back(0.0, -1.0);
    EXPECT_EQ(doc.DeleteInterval(0), 1);
    Expect({{0, -1}}, "last one replaced by an open interval");
}

TEST_F(FieldSequence, FindIntervalAt) {
    EXPECT_EQ(doc.FindIntervalAt(-1), 0);
    EXPECT_EQ(doc.FindIntervalAt(0), 0);
    EXPECT_EQ(doc.FindIntervalAt(0.5), 1);
    EXPECT_EQ(doc.FindIntervalAt(5), 2);
    EXPECT_EQ(doc.FindIntervalAt(6), 3);
}

TEST_F(FieldSequence, InsertSplitsTheIntervalItFallsInto) {
    doc.InsertInterval(CInterval(0.5, 0.25));
    Expect({{0, 0.5}, {0.5, 0.25}, {0.75, 0.5}, {1.25, 4}, {5.25, -1}}, "at 0.5");
    // The split part is a copy of the first interval (1 MHz on 1-3).
    EXPECT_EQ(doc.m_Intervals[2].m_Initial[1], 1.0);
    EXPECT_TRUE(doc.m_Intervals[1].m_Initial.empty());

    doc.OnNewDocument();
    doc.InsertInterval(CInterval(2.0, 0.5));
    Expect({{0, 1}, {1, 1}, {2, 0.5}, {2.5, 3}, {5.5, -1}}, "at 2");
}

TEST_F(FieldSequence, InsertAtAStartDoesNotSplit) {
    doc.InsertInterval(CInterval(1.0, 2.0));
    Expect({{0, 1}, {1, 2}, {3, 4}, {7, -1}}, "at 1");
    doc.OnNewDocument();
    doc.InsertInterval(CInterval(0.0, 0.5));
    Expect({{0, 0.5}, {0.5, 1}, {1.5, 4}, {5.5, -1}}, "at 0");
}

TEST_F(FieldSequence, InsertBeforeAndAfterTheSequence) {
    doc.InsertInterval(CInterval(8.0, 1.0));
    // The open interval ends at 8, the new one follows with its own width, then a new open
    // interval.
    Expect({{0, 1}, {1, 4}, {5, 3}, {8, 1}, {9, -1}}, "after");
    doc.OnNewDocument();
    doc.InsertInterval(CInterval(1e-60, 0.0));  // no width: nothing
    Expect({{0, 1}, {1, 4}, {5, -1}}, "no width");
    doc.m_Intervals.clear();
    doc.InsertInterval(CInterval(2.0, 1.0));
    Expect({{2, 1}}, "into an empty sequence");
}

TEST_F(FieldSequence, RepeatIntervals) {
    doc.RepeatIntervals(0, 1, 0, 1);
    Expect({{0, 1}, {1, 4}, {5, 1}, {6, 4}, {10, -1}}, "repeat 0..1 before 0");
    doc.OnNewDocument();
    doc.RepeatIntervals(0, 0, 2, 2);
    Expect({{0, 1}, {1, 4}, {5, 1}, {6, 1}, {7, -1}}, "repeat 0 twice before the open one");
    doc.OnNewDocument();
    doc.RepeatIntervals(1, 0, 0, 1);  // first and last exchanged
    Expect({{0, 1}, {1, 4}, {5, 1}, {6, 4}, {10, -1}}, "reversed range");
    for (auto args : {std::vector<int>{0, 3, 0, 1}, {0, 1, 3, 1}, {0, 1, 0, 0}, {-1, 1, 0, 1}}) {
        doc.OnNewDocument();
        doc.RepeatIntervals(args[0], args[1], args[2], args[3]);
        Expect({{0, 1}, {1, 4}, {5, -1}}, "out of range");
    }
}

TEST_F(FieldSequence, RepeatingTheOpenIntervalUsesOneDisplayUnit) {
    doc.SetTimeUnit(2);  // ns
    doc.RepeatIntervals(2, 2, 2, 1);
    ASSERT_EQ(doc.m_Intervals.size(), 4u);
    EXPECT_DOUBLE_EQ(doc.m_Intervals[2].m_dWidth, 0.001);
    EXPECT_DOUBLE_EQ(doc.m_Intervals[2].m_dStart, 5.0);
    EXPECT_DOUBLE_EQ(doc.m_Intervals[3].m_dStart, 5.5);  // moved by the nominal width 0.5
}

TEST_F(FieldSequence, RecomputeKeepsNearlyEqualStarts) {
    doc.m_Intervals[1].m_dStart = 1.00000000000001;
    doc.m_Intervals[2].m_dStart = 3.0;
    doc.RecomputeStartTimes();
    EXPECT_EQ(doc.m_Intervals[1].m_dStart, 1.00000000000001);
    EXPECT_EQ(doc.m_Intervals[2].m_dStart, 5.0);
    doc.m_Intervals.resize(1);
    doc.m_Intervals[0].m_dStart = 4.0;
    doc.RecomputeStartTimes();
    EXPECT_EQ(doc.m_Intervals[0].m_dStart, 0.0);
    doc.m_Intervals.clear();
    doc.RecomputeStartTimes();
    Expect({{0, -1}}, "empty");
}

TEST_F(FieldSequence, MakeTimesRelative) {
    for (auto& iv : doc.m_Intervals)
        iv.m_dStart += 2.0;
    doc.MakeTimesRelative();
    Expect({{0, 1}, {1, 4}, {5, -1}}, "shifted back");
    doc.m_Intervals.clear();
    doc.MakeTimesRelative();
    Expect({{0, -1}}, "empty");
}

// Insertion at the edges of the time line, and removal of an interval that an insertion leaves
// without width (possible when the editors left a stored width that does not match the next
// start).
TEST_F(FieldSequence, InsertBoundaries) {
    const std::vector<Span> standard = {{0, 1}, {1, 4}, {5, -1}};
    struct Case {
        const char* what;
        std::vector<Span> before;
        Span record;
        std::vector<Span> want;
    } cases[] = {
        {"at the open interval's start", standard, {5, 2}, {{0, 1}, {1, 4}, {5, 2}, {7, -1}}},
        // A gap of 1 without field, then everything recomputed from 0.
        {"before the first start", standard, {-1, 0.5},
         {{0, 0.5}, {0.5, 1}, {1.5, 1}, {2.5, 4}, {6.5, -1}}},
        // The open interval gets the width up to the new start.
        {"after the last start", standard, {6, 0.5},
         {{0, 1}, {1, 4}, {5, 1}, {6, 0.5}, {6.5, -1}}},
        // The open interval would keep a width below 1e-50: it goes.
        {"just after a lone open interval", {{0, -1}}, {1e-60, 1}, {{1e-60, 1}, {1, -1}}},
        // Interval 0 says 0.5 wide but the next starts at 1: the split at 0.5 leaves it with
        // width 0 and it is removed; the second part (its copy) stays.
        {"first part without width", {{0, 0.5}, {1, 4}, {5, -1}}, {0.5, 0.25},
         {{0, 0.25}, {0.25, 0.5}, {0.75, 4}, {4.75, -1}}},
    };
    for (const auto& c : cases) {
        doc.m_Intervals.clear();
        for (const auto& s : c.before) {
            CInterval iv(s.start, s.width);
            iv.SetGroup(0, 1, 1, 1.0, 0.0, 0.0);
            doc.m_Intervals.push_back(iv);
        }
        doc.InsertInterval(CInterval(c.record.start, c.record.width));
        Expect(c.want, c.what);
    }
    // In the last case the record (no field) comes first, then the copy with the field.
    EXPECT_TRUE(doc.m_Intervals[0].m_Initial.empty());
    EXPECT_EQ(doc.m_Intervals[1].m_Initial[1], 1.0);
}

TEST_F(FieldSequence, RepeatBoundaries) {
    struct Case {
        const char* what;
        int first, last, at, copies;
        std::vector<Span> want;
    } cases[] = {
        // Three copies of the first interval before the second; all starts recomputed.
        {"three copies", 0, 0, 1, 3, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {8, -1}}},
        // The range ends with the open interval: its copy is one display unit (1 µs) wide,
        // and the recompute moves what follows to its end, not to the nominal 0.5.
        {"range with the open end", 1, 2, 1, 1, {{0, 1}, {1, 4}, {5, 1}, {6, 4}, {10, -1}}},
        {"at beyond the end", 0, 0, 3, 1, {{0, 1}, {1, 4}, {5, -1}}},
        {"negative at", 0, 0, -1, 1, {{0, 1}, {1, 4}, {5, -1}}},
    };
    for (const auto& c : cases) {
        doc.OnNewDocument();
        doc.RepeatIntervals(c.first, c.last, c.at, c.copies);
        Expect(c.want, c.what);
    }
}
