/*
 * Checks an interval record that keeps two coupling groups as flat arrays of start and end values,
 * four doubles per group: transition, amplitude, a third value and detuning. Packed words beside
 * the arrays say which quantities are scanned and which unit each detuning uses. SetGroup fills
 * the arrays and SetVarType marks scanned quantities; CheckCouplings then brings the arrays to a
 * normal form, and Serialize stores them. The array length is part of the state: 0, 4 or 8 doubles
 * mean no group, the first group or both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Archive.h"
#include "core/numbers/BitFields.h"
#include "core/records/Interval.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Units.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
// The second argument of SetGroup picks the start array (1) or the end array (0). The two ends
// differ, so a test can tell which one GetGroup took.
CInterval TwoGroups(int t0, int t1) {
    CInterval iv(1.0, 2.0);
    iv.SetGroup(0, 1, t0, 1.5, 0.25, 3.0);
    iv.SetGroup(1, 1, t1, 2.5, 0.5, 4.0);
    iv.SetGroup(0, 0, t0, 1.75, 0.0, 0.0);
    iv.SetGroup(1, 0, t1, 2.75, 0.0, 0.0);
    return iv;
}
}  // namespace

TEST(Interval, Defaults) {
    CInterval iv;
    EXPECT_TRUE(iv.m_Initial.empty());
    EXPECT_TRUE(iv.m_Final.empty());
    EXPECT_EQ(iv.m_dStart, 0.0);
    EXPECT_EQ(iv.m_dWidth, 0.0);
    EXPECT_EQ(iv.m_wVarTypes, 0);
    EXPECT_EQ(iv.m_bReserved, 0);
    EXPECT_EQ(iv.GetDetuningUnit(0), ENERGY_UNIT_MHZ);
    EXPECT_EQ(iv.GetDetuningUnit(1), ENERGY_UNIT_MHZ);
    // Nibbles 2 and 5 hold the detuning units of groups 0 and 1, both 3 for MHz.
    EXPECT_EQ(iv.m_dwUnits, 0x300300u);
    CInterval w(5.0, -1.0);
    EXPECT_EQ(w.m_dStart, 5.0);
    EXPECT_EQ(w.m_dWidth, -1.0);
    EXPECT_EQ(w.m_dwUnits, 0x300300u);
}

TEST(Interval, GetGroupOnEmptyArraysAndEndValues) {
    CInterval iv;
    int t = 9;
    double a = 9, p = 9, d = 9;
    iv.GetGroup(0, 1, t, a, p, d);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(d, 0.0);

    CInterval v = TwoGroups(1, 2);
    v.SetVarType(0, 0, SCAN_S);  // amplitude S-variable
    v.SetVarType(1, 2, SCAN_R);  // detuning of group 1 R-variable
    // The selector is a bit set: 1 reads start values, 4 asks for the end of R quantities and 6
    // for the end of S and R quantities. The amplitude is S, so 6 gives 1.75 and 4 gives the start
    // value 1.5.
    v.GetGroup(0, 6, t, a, p, d);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(a, 1.75);
    EXPECT_EQ(p, 0.25);  // fixed: initial value
    v.GetGroup(0, 4, t, a, p, d);
    EXPECT_EQ(a, 1.5);  // an S quantity with the R bit only: initial
    v.GetGroup(1, 6, t, a, p, d);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(v.GetTransition(1), 2);
    EXPECT_EQ(v.GetTransition(2), 0);
}

TEST(Interval, VarTypes) {
    CInterval v = TwoGroups(1, 4);
    int out = 77;
    EXPECT_EQ(v.GetVarTypes(3, out), 0);
    EXPECT_EQ(out, 77);  // untouched when there are no variable types
    v.SetVarType(0, 1, SCAN_S);
    v.SetVarType(1, 0, SCAN_R);
    // The shifts follow 2 × (4 × group + quantity + 1), which gives 2 × 2 = 4 and 2 × 5 = 10.
    // Group 1 thus owns the high byte.
    EXPECT_EQ(v.m_wVarTypes, (SCAN_S << 4) | (SCAN_R << 10));
    EXPECT_EQ(v.GetVarTypes(3, out), SCAN_S);  // group 1 names transition 4, beyond 3
    EXPECT_EQ(v.GetVarTypes(6, out), SCAN_S | SCAN_R);
}

TEST(Interval, CheckCouplingsNormalForms) {
    struct Case {
        const char* what;
        CInterval iv;
        std::size_t size;
    };
    CInterval none;
    // Amplitude decides whether a group counts; the other non-zero values do not keep it alive.
    none.SetGroup(0, 1, 1, 0.0, 0.3, 0.4);
    none.SetGroup(1, 1, 2, 0.0, 0.3, 0.4);
    CInterval onlySecond;
    onlySecond.SetGroup(1, 1, 2, 1.0, 0.3, 0.4);
    onlySecond.SetGroup(0, 1, 1, 0.0, 0.7, 0.4);
    CInterval onlyFirst;
    onlyFirst.SetGroup(0, 1, 1, 1.0, 0.3, 0.4);
    CInterval endOnly;  // amplitude 0 initially, non-zero at the end of a scan
    endOnly.SetGroup(0, 1, 1, 0.0, 0.0, 0.0);
    endOnly.SetGroup(0, 0, 1, 2.0, 0.0, 0.0);
    endOnly.SetVarType(0, 0, SCAN_S);
    Case cases[] = {
        {"no field", none, 0},
        {"group 1 only", onlySecond, 8},
        {"group 0 only", onlyFirst, 4},
        {"end amplitude", endOnly, 4},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(c.iv.CheckCouplings()) << c.what;
        EXPECT_EQ(c.iv.m_Initial.size(), c.size) << c.what;
        EXPECT_EQ(c.iv.m_Final.size(), c.size) << c.what;
    }
    EXPECT_EQ(cases[0].iv.m_wVarTypes, 0);
    // Group 0 cannot be cut off while group 1 is in use, because group 1 has to stay at offset 4;
    // its four slots are zeroed instead.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cases[1].iv.m_Initial[static_cast<std::size_t>(i)], 0.0);
    EXPECT_EQ(cases[1].iv.m_Initial[5], 1.0);
    EXPECT_EQ(cases[3].iv.GetVarType(0, 0), SCAN_S);
}

TEST(Interval, EmptyGroupResetsItsDetuningUnitAndVarTypes) {
    CInterval iv;
    iv.SetGroup(0, 1, 1, 1.0, 0.0, 0.0);
    iv.SetGroup(1, 1, 2, 0.0, 0.5, 0.5);
    iv.SetVarType(1, 1, SCAN_R);
    SetNibble(&iv.m_dwUnits, 5, ENERGY_UNIT_NM);
    ASSERT_TRUE(iv.CheckCouplings());
    EXPECT_EQ(iv.m_wVarTypes & 0xFF00, 0);
    EXPECT_EQ(iv.GetDetuningUnit(1), ENERGY_UNIT_MHZ);
}

TEST(Interval, DuplicateTransitionAsksAndDropsTheSecondGroup) {
    CInterval iv = TwoGroups(2, 2);
    iv.SetVarType(1, 0, SCAN_S);
    std::string asked;
    // Returning true accepts the loss of the second group, whose array slots and scan bits both
    // go. Returning false makes CheckCouplings fail and leave the interval as it was.
    ASSERT_TRUE(iv.CheckCouplings([&](const std::string& m) {
        asked = m;
        return true;
    }));
    EXPECT_EQ(asked,
              "The coupling field was entered twice for a transition. The second field will be "
              "discarded.\n");
    EXPECT_EQ(iv.m_Initial.size(), 4u);
    EXPECT_EQ(iv.m_Final.size(), 4u);
    EXPECT_EQ(iv.m_wVarTypes & 0xFF00, 0);
    EXPECT_EQ(iv.m_Initial[1], 1.5);

    CInterval refused = TwoGroups(2, 2);
    const CInterval before = refused;
    EXPECT_FALSE(refused.CheckCouplings([](const std::string&) { return false; }));
    EXPECT_EQ(refused.m_Initial.size(), 8u);
    EXPECT_TRUE(refused == before);
}

TEST(Interval, Comparisons) {
    const CInterval base = TwoGroups(1, 2);
    CInterval tail = base;
    tail.m_Initial.push_back(0.0);  // a zero tail is equal for ==
    EXPECT_TRUE(tail == base);
    EXPECT_FALSE(tail != base);
    CInterval units = base;
    units.m_dwUnits = 0;
    EXPECT_FALSE(units == base);
    // Operator != is not the negation of ==: here both are false, because == compares units and !=
    // does not. Callers must pick the operator by purpose.
    EXPECT_FALSE(units != base);  // units do not count for the undo test
    CInterval fixedEnd = base;
    fixedEnd.m_Final[1] = 99.0;  // end value of a fixed quantity: no difference
    EXPECT_FALSE(fixedEnd != base);
    fixedEnd.SetVarType(0, 0, SCAN_S);
    CInterval scanned = base;
    scanned.SetVarType(0, 0, SCAN_S);
    // The same 99.0 counts now that the amplitude is scanned; both sides carry equal scan bits, so
    // the end value is the sole difference.
    EXPECT_TRUE(fixedEnd != scanned);
    CInterval moved = base;
    moved.m_dStart = 1.5;
    EXPECT_TRUE(moved != base);
}

TEST(Interval, ResetAndClearValues) {
    CInterval iv = TwoGroups(1, 2);
    iv.SetVarType(0, 0, SCAN_S);
    iv.ClearValues();
    EXPECT_EQ(iv.m_Initial.size(), 8u);
    EXPECT_EQ(iv.m_Initial[0], 1.0);
    EXPECT_EQ(iv.m_Final[0], 1.0);
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(iv.m_Initial[i], 0.0);
    EXPECT_EQ(iv.m_wVarTypes, 0);
    iv.Reset();
    EXPECT_TRUE(iv.m_Initial.empty());
    // Reset leaves the units word at 0, unlike the constructor, which sets 0x300300.
    EXPECT_EQ(iv.m_dwUnits, 0u);
}

TEST(Interval, RecordLayout) {
    CInterval iv(0.5, 0.25);
    iv.SetGroup(0, 1, 1, 1.0, 0.0, 0.0);
    iv.m_wVarTypes = 0x0102;
    Bytes out;
    {
        CArchive ar(&out);
        iv.Serialize(ar);
    }
    // 2 + 32 + 2 + 0 + 1 + 2 + 8 + 8 + 4
    ASSERT_EQ(out.size(), 59u);
    // Offsets: first count at 0, four doubles from 2, second count at 34, one byte at 36, scan
    // bits at 37, two doubles from 39, units at 55. Words are little-endian, so 0x300300 starts
    // with 00 03.
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[34], 0);
    EXPECT_EQ(out[37], 0x02);
    EXPECT_EQ(out[55], 0x00);
    EXPECT_EQ(out[56], 0x03);  // units 0x300300
    CInterval back;
    CArchive in(out);
    back.Serialize(in);
    EXPECT_TRUE(back == iv);
    EXPECT_EQ(back.m_Initial.size(), 4u);
    // Each shorter prefix must throw and leave the target as constructed, so a load may assign
    // members only after its last read.
    for (std::size_t cut = 0; cut < out.size(); ++cut) {
        Bytes b(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(cut));
        CInterval target(3.0, 1.0);
        CArchive tin(b);
        EXPECT_THROW(target.Serialize(tin), CArchiveException);
        EXPECT_TRUE(target == CInterval(3.0, 1.0));
    }
}
