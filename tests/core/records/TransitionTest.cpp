/*
 * Checks a transition record of five parameters, each with a start and an end value, plus a scan
 * word, a units word and a flag byte. Parameter k takes two bits of the scan word at 2k and one
 * nibble of the units word at 4k. Serialize maps the record to 87 fixed bytes, whereas Exchange
 * moves it to and from plain arrays and converts energy and width between the stored MHz and the
 * chosen unit. The last argument of Exchange gives the direction: true exports, false imports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/base/Archive.h"
#include "core/numbers/NumberText.h"
#include "core/records/Transition.h"
#include "core/numbers/Units.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
CTransition Sample() {
    CTransition t;
    for (int k = 0; k < CTransition::kParams; ++k) {
        t.m_Initial[k] = 10.0 + k;
        t.m_Final[k] = 20.0 + k;
    }
    t.m_wScanFlags = 0x0102;
    t.m_dwUnits = 0x43210;
    t.m_bFlags = 1;
    return t;
}
double At(const Bytes& b, std::size_t off) {
    double d;
    // Copied bytewise because offsets such as 17 are not aligned for a double; the caller must
    // leave eight bytes from off onwards.
    std::memcpy(&d, &b[off], 8);
    return d;
}
}  // namespace

TEST(Transition, Defaults) {
    CTransition t;
    const double expected[5] = {1.0, 0.0, 1.0, 1.0, 1.0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(t.m_Initial[k], expected[k]);
        EXPECT_EQ(t.m_Final[k], expected[k]);
    }
    EXPECT_EQ(t.m_wScanFlags, 0);
    // Nibbles from the low end are 0, 0, 5, 5, 5: nm for energy and width, s for the three times.
    EXPECT_EQ(t.m_dwUnits, 0x55500u);
    EXPECT_EQ(t.m_bFlags, 0);
}

TEST(Transition, RecordLayoutIsFixedAndRoundTrips) {
    CTransition t = Sample();
    Bytes out;
    {
        CArchive ar(&out);
        t.Serialize(ar);
    }
    // Ten doubles, one flag byte, a 16-bit scan word and a 32-bit units word: 80 + 1 + 2 + 4.
    ASSERT_EQ(out.size(), 87u);
    // Parameter 4, flags, then parameters 1, 0, 2, 3 as (initial, end) pairs.
    EXPECT_EQ(At(out, 0), 14.0);
    EXPECT_EQ(At(out, 8), 24.0);
    EXPECT_EQ(out[16], 1);
    EXPECT_EQ(At(out, 17), 11.0);
    EXPECT_EQ(At(out, 25), 21.0);
    EXPECT_EQ(At(out, 33), 10.0);
    EXPECT_EQ(At(out, 41), 20.0);
    EXPECT_EQ(At(out, 49), 12.0);
    EXPECT_EQ(At(out, 57), 22.0);
    EXPECT_EQ(At(out, 65), 13.0);
    EXPECT_EQ(At(out, 73), 23.0);
    EXPECT_EQ(out[81], 0x02);
    EXPECT_EQ(out[82], 0x01);
    EXPECT_EQ(out[83], 0x10);
    EXPECT_EQ(out[84], 0x32);
    EXPECT_EQ(out[85], 0x04);
    EXPECT_EQ(out[86], 0x00);

    CTransition back;
    CArchive in(out);
    back.Serialize(in);
    EXPECT_TRUE(back.SameAs(t));
}

TEST(Transition, TruncatedRecordLeavesTheRecordUnchanged) {
    CTransition t = Sample();
    Bytes out;
    {
        CArchive ar(&out);
        t.Serialize(ar);
    }
    for (std::size_t cut = 0; cut < out.size(); ++cut) {
        Bytes b(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(cut));
        CTransition target;
        CArchive in(b);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        EXPECT_TRUE(target.SameAs(CTransition()));
    }
}

TEST(Transition, AssignmentAndSelfAssignment) {
    CTransition a = Sample();
    CTransition b;
    b = a;
    EXPECT_TRUE(b.SameAs(a));
    CTransition& ref = b;
    // The source is the object being written, so the assignment must not clear its target before
    // it copies.
    b = ref;
    EXPECT_TRUE(b.SameAs(a));
}

TEST(Transition, CopyInitialToFinalTouchesOnlyEnergyAndWidth) {
    CTransition t = Sample();
    // energy S-scanned, decay time 4 R-scanned
    t.m_wScanFlags = static_cast<std::uint16_t>(SCAN_S | (SCAN_R << 8));
    t.CopyInitialToFinal();
    // The start values replace 20 and 21, and the scan bit of the energy goes with them, since
    // start and end are now equal. Parameter 4 keeps 24 and its bits at 8.
    EXPECT_EQ(t.m_Final[0], 10.0);
    EXPECT_EQ(t.m_Final[1], 11.0);
    EXPECT_EQ(t.m_Final[4], 24.0);
    EXPECT_EQ(t.m_wScanFlags, SCAN_R << 8);
}

TEST(Transition, ExchangeRoundTrip) {
    CTransition t;
    t.m_Initial[0] = 384349305.12820512;  // 780 nm
    t.m_Final[0] = 384000000.0;
    t.m_Initial[1] = 492.7555;            // MHz
    t.m_Final[1] = 600.0;
    t.m_Initial[2] = 3.5;
    t.m_Final[3] = 7.25;
    t.m_dwUnits = 0x54300;                // nm, nm, µs, ms, s
    t.m_wScanFlags = 0x0105;
    t.m_bFlags = 1;
    const CTransition before = t;

    std::vector<double> values;
    std::vector<std::uint32_t> units;
    std::uint16_t scan = 0;
    std::uint8_t flags = 0;
    t.Exchange(values, units, scan, flags, true);
    ASSERT_EQ(values.size(), 10u);
    ASSERT_EQ(units.size(), 5u);
    // Start and end lie side by side: parameter k is at 2k and 2k + 1, so values[7] is the end of
    // parameter 3. Times pass through unconverted; just their unit code travels in units.
    EXPECT_NEAR(values[0], 780.0, 1e-9);
    // 492.7555 MHz at 780 nm: 492.7555 / 384349305.128 * 780 nm ≈ 0.001 nm
    EXPECT_NEAR(values[2], 0.001, 1e-9);
    EXPECT_EQ(values[4], 3.5);
    EXPECT_EQ(values[7], 7.25);
    EXPECT_EQ(units[0], 0u);
    EXPECT_EQ(units[2], 3u);
    EXPECT_EQ(units[3], 4u);
    EXPECT_EQ(units[4], 5u);
    EXPECT_EQ(scan, 0x0105);
    EXPECT_EQ(flags, 1);

    t.Exchange(values, units, scan, flags, false);
    for (int k = 0; k < 2; ++k) {
        // A trip through nm rounds, so energy and width are compared within a relative 1e-12 and
        // the rest exactly.
        EXPECT_NEAR(t.m_Initial[k], before.m_Initial[k], 1e-12 * before.m_Initial[k]);
        EXPECT_NEAR(t.m_Final[k], before.m_Final[k], 1e-12 * before.m_Final[k]);
    }
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(t.m_Initial[k], before.m_Initial[k]);
        EXPECT_EQ(t.m_Final[k], before.m_Final[k]);
    }
    EXPECT_EQ(t.m_dwUnits, before.m_dwUnits);
    EXPECT_EQ(t.m_wScanFlags, before.m_wScanFlags);
    EXPECT_EQ(t.m_bFlags, before.m_bFlags);
}

TEST(Transition, ExchangeWidthWithZeroEnergyIsZero) {
    // A width in nm is scaled by wavelength over energy, which has no value at energy 0 and
    // underflows at 2e300. Both must give a plain 0, not infinity or NaN.
    for (double energy : {0.0, 2e300}) {
        CTransition t;
        t.m_Initial[0] = energy;
        t.m_Initial[1] = 5.0;
        t.m_Final[1] = 5.0;
        std::vector<double> values;
        std::vector<std::uint32_t> units;
        std::uint16_t scan;
        std::uint8_t flags;
        t.Exchange(values, units, scan, flags, true);
        EXPECT_EQ(values[2], 0.0);
        EXPECT_EQ(values[3], 0.0);
        values[2] = 7.0;
        values[0] = energy;
        // The zero rule holds on import too, even with both units in MHz, where no wavelength is
        // needed: the 7.0 is discarded.
        units[0] = units[1] = ENERGY_UNIT_MHZ;
        t.Exchange(values, units, scan, flags, false);
        EXPECT_EQ(t.m_Initial[1], 0.0) << energy;
    }
}

TEST(Transition, ExchangeKeepsLow4BitsOfAUnitAndRefusesShortArrays) {
    CTransition t;
    std::vector<double> values(10, 1.0);
    std::vector<std::uint32_t> units = {ENERGY_UNIT_MHZ, ENERGY_UNIT_MHZ, 0x13, 0, 0};
    std::uint16_t scan = 0;
    std::uint8_t flags = 0;
    t.Exchange(values, units, scan, flags, false);
    // 0x13 is cut to 3; uncut, its upper bit would spill into the nibble of parameter 3.
    EXPECT_EQ(t.m_dwUnits, 0x00333u);

    CTransition u;
    std::vector<double> few(3, 9.0);
    u.Exchange(few, units, scan, flags, false);
    // Ten values are needed, so an import with three is refused as a whole before a member
    // changes.
    EXPECT_TRUE(u.SameAs(CTransition()));
}
