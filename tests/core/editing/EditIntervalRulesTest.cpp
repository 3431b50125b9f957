// Rules of the Edit Interval dialog: field indices, limits, the shown form of an interval,
// exchange bits, field states, stepping and writing an edit into the document.
#include "core/editing/EditIntervalRules.h"
#include "core/records/Interval.h"
#include "core/document/QRTDoc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EditIntervalRules, ValueFieldIndices) {
    const int expected[6] = {1, 2, 3, 5, 6, 7};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(EditFieldValueIndex(k), expected[k]) << k;
        EXPECT_EQ(EditFieldGroup(k), k / 3);
    }
}

TEST(EditIntervalRules, Limits) {
    double lo = 0, hi = 0;
    EditValueLimits(0, lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1e100);
    EditValueLimits(2, lo, hi);
    EXPECT_EQ(lo, -1e100);
    EXPECT_EQ(hi, 1e300);
}

TEST(EditIntervalRules, ShownFormHasDegreesAndEightValues) {
    CInterval iv(0.0, 1.0);
    iv.m_Initial = {0, 1.0, M_PI / 2, 5.0};
    iv.m_Final = {0, 2.0};
    PrepareIntervalForDialog(iv);
    ASSERT_EQ(iv.m_Initial.size(), 8u);
    ASSERT_EQ(iv.m_Final.size(), 8u);
    EXPECT_NEAR(iv.m_Initial[2], 90.0, 1e-12);
    EXPECT_EQ(iv.m_Final[1], 2.0);
    // Missing end values are copied from the (already converted) initial ones.
    EXPECT_NEAR(iv.m_Final[2], 90.0, 1e-12);
    EXPECT_EQ(iv.m_Final[3], 5.0);
    EXPECT_EQ(iv.m_Initial[5], 0.0);
    // A phase entered as 90 degrees is stored as pi/2.
    PhasesToRadians(iv);
    EXPECT_NEAR(iv.m_Initial[2], M_PI / 2, 1e-15);
}

TEST(EditIntervalRules, SameTransitionMovesTheGroupWithoutField) {
    CInterval iv(0.0, 1.0);
    iv.m_Initial = {1, 2.0, 0, 0, 1, 0.0, 0, 0};
    iv.m_Final = iv.m_Initial;
    SeparateGroupTransitions(iv, 3);
    EXPECT_EQ(iv.m_Initial[4], 2.0);
    EXPECT_EQ(iv.m_Initial[0], 1.0);
    // At the atom's last transition the group goes back to 0; group 1 is looked at first.
    iv.m_Initial = {2, 0.0, 0, 0, 2, 0.0, 0, 0};
    iv.m_Final = iv.m_Initial;
    SeparateGroupTransitions(iv, 3);
    EXPECT_EQ(iv.m_Initial[4], 0.0);
    EXPECT_EQ(iv.m_Initial[0], 2.0);
}

TEST(EditIntervalRules, ExchangeBits) {
    struct Case {
        std::uint16_t changed;
        bool saving;
        int mode;
        bool last;
        std::uint16_t expected;
    } cases[] = {
        {0x0000, false, 0, false, 0x0300}, // loading: start and width
        {0x0000, true, 0, false, 0x0200},  // saving Edit/Delete: width only
        {0x0000, true, 1, false, 0x0300},  // saving Insert: start too
        {0x0000, true, 0, true, 0x0000},   // the last interval's width is not read
        {0x0004, true, 0, false, 0x0204},  // an edited detuning
        {0xF000, true, 0, false, 0xF2DB},  // applying: amplitudes and phases always
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditExchangeBits(c.changed, c.saving, c.mode, c.last), c.expected)
            << std::hex << c.changed << " " << c.saving << c.mode << c.last;
}

TEST(EditIntervalRules, StartWidthStates) {
    CStartWidthState s = StartWidthState(0, true);
    EXPECT_TRUE(s.startReadOnly);
    EXPECT_TRUE(s.widthInfinity);
    EXPECT_TRUE(s.widthReadOnly);
    s = StartWidthState(1, true);
    EXPECT_FALSE(s.startReadOnly);
    EXPECT_FALSE(s.widthInfinity);
    s = StartWidthState(0, false);
    EXPECT_TRUE(s.startReadOnly);
    EXPECT_FALSE(s.widthReadOnly);
}

TEST(EditIntervalRules, GroupsAndDetuning) {
    EXPECT_TRUE(GroupEditable(2, 3));
    EXPECT_FALSE(GroupEditable(4, 3)); // 2-4 with three levels
    EXPECT_TRUE(DetuningUndefined(0.0));
    EXPECT_TRUE(DetuningUndefined(1e-101));
    EXPECT_FALSE(DetuningUndefined(1e-99));
}

TEST(EditIntervalRules, StepsAndRefresh) {
    EXPECT_EQ(EditStepTarget(0, -1, 3), -1);
    EXPECT_EQ(EditStepTarget(2, 1, 3), -1);
    EXPECT_EQ(EditStepTarget(1, 1, 3), 2);
    EXPECT_EQ(EditStepTarget(1, -1, 3), 0);
    EXPECT_EQ(EditStepRefresh(1, 1, 1, 0, 0, 4), -1);
    EXPECT_EQ(EditStepRefresh(0, 2, 1, 0, 0, 4), -1);
    EXPECT_EQ(EditStepRefresh(0, 1, 1, 0, 1, 4), 4);
    EXPECT_EQ(EditStepRefresh(0, 1, 1, 1, 1, 4), -2);
}

TEST(EditIntervalRules, ApplyEditDeleteAndInsert) {
    CQRTDoc doc;
    doc.OnNewDocument();
    ASSERT_EQ(doc.GetIntervalCount(), 3);
    CInterval iv;
    ASSERT_TRUE(doc.GetInterval(0, iv));
    iv.m_dWidth = 2.0;
    EXPECT_TRUE(ApplyEditedInterval(doc, 0, iv, 0));
    doc.RecomputeStartTimes();
    EXPECT_EQ(doc.GetIntervalWidth(0), 2.0);
    EXPECT_EQ(doc.GetIntervalStart(1), 2.0);
    // A zero width deletes in Edit/Delete mode ...
    iv.m_dWidth = 0.0;
    EXPECT_TRUE(ApplyEditedInterval(doc, 0, iv, 0));
    EXPECT_EQ(doc.GetIntervalCount(), 2);
    // ... and inserts nothing in Insert mode.
    EXPECT_FALSE(ApplyEditedInterval(doc, 0, iv, 1));
    EXPECT_EQ(doc.GetIntervalCount(), 2);
    iv.m_dStart = 1.0;
    iv.m_dWidth = 0.5;
    EXPECT_TRUE(ApplyEditedInterval(doc, 0, iv, 1));
    EXPECT_GT(doc.GetIntervalCount(), 2);
}

} // namespace
