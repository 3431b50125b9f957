/*
 * Exercises CAtomData, which holds one record per pair of levels. Flags mark some transitions as
 * defined; when these link all levels without a loop, level energies follow from them, and the
 * other transitions are differences of levels. The tests follow that path from flags through
 * energies to widths and random samples, then cover comparison and the archive format. Transitions
 * count from 0 in the order 1-2, 1-3, 2-3, 1-4, 2-4, 3-4. Sampling draws on one shared generator,
 * so tests that check its statistics seed it first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "core/base/Archive.h"
#include "core/records/AtomData.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Random.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
// A new atom as the document makes it: emptied, then n levels.
CAtomData NewAtom(int n) {
    CAtomData a;
    // A constructed atom already has three plain default records, and growing keeps existing ones.
    // Emptying it first makes the next call create every record with its starting values.
    a.SetLevelCount(0);
    a.SetLevelCount(n);
    return a;
}
// Takes a non-const atom because Serialize both stores and loads; an archive built on a pointer to
// the bytes writes, one built on the bytes reads.
Bytes Store(CAtomData& a) {
    Bytes out;
    CArchive ar(&out);
    a.Serialize(ar);
    return out;
}
}  // namespace

TEST(AtomData, ConstructedAtomHasThreeDefaultRecords) {
    CAtomData a;
    EXPECT_EQ(a.GetLevelCount(), 3);
    ASSERT_EQ(a.GetStoredCount(), 3);
    EXPECT_TRUE(a.m_Transitions[0].SameAs(CTransition()));
    EXPECT_EQ(a.m_nReserved, 0);
}

TEST(AtomData, NewThreeLevelAtomStartingValues) {
    CAtomData a = NewAtom(3);
    ASSERT_EQ(a.GetStoredCount(), 3);
    // 1000 × 299792458 × 100 × 1e-6, 299792458 / 600e-9 / 1e6 in double arithmetic.
    EXPECT_EQ(a.m_Transitions[0].m_Initial[0], 29979245.799999997);
    EXPECT_EQ(a.m_Transitions[1].m_Initial[0], 499654096.6666667);
    EXPECT_EQ(a.m_Transitions[0].m_Final[0], 29979245.799999997);
    EXPECT_EQ(a.IsTransitionDefined(0), 1);
    EXPECT_EQ(a.IsTransitionDefined(1), 1);
    EXPECT_EQ(a.IsTransitionDefined(2), 0);
    // 2-3 is not defined, so its energy is E(1-3) - E(1-2) = 499654096.67 - 29979245.8 MHz.
    EXPECT_EQ(a.m_Transitions[2].m_Initial[0], 469674850.8666667);
    EXPECT_EQ(a.m_Transitions[2].m_Final[0], 469674850.8666667);
    EXPECT_EQ(a.m_Transitions[2].m_Initial[1], 0.0);
    EXPECT_EQ(a.GetUnitWord(0), 0x55555u);  // 1/cm for energy and width, s for decay times
    // The two low hex digits cover energy and width: 5 is 1/cm, 0 is nm and, in a later test, 3 is
    // MHz.
    EXPECT_EQ(a.GetUnitWord(1), 0x55500u);
    // The value is the reciprocal of the summed rates. Two transitions meet level 1, each with two
    // rates of 1e-6 per µs, so 1/4e-6 = 250000 µs.
    EXPECT_EQ(a.LevelDecayRate(0), 250000.0);
}

TEST(AtomData, GrowingAndShrinkingTheLevelCount) {
    CAtomData a = NewAtom(3);
    const CAtomData three = a;
    a.SetLevelCount(4);
    ASSERT_EQ(a.GetStoredCount(), 6);
    for (int t = 0; t < 3; ++t)
        EXPECT_TRUE(a.m_Transitions[static_cast<std::size_t>(t)].SameAs(three.m_Transitions[static_cast<std::size_t>(t)]));
    // Three levels were already fixed by two transitions, so the fourth needs just one more
    // defined transition, 3-4.
    EXPECT_EQ(a.IsTransitionDefined(3), 0);
    EXPECT_EQ(a.IsTransitionDefined(4), 0);
    EXPECT_EQ(a.IsTransitionDefined(5), 1);
    EXPECT_EQ(a.m_Transitions[5].m_Initial[0], 59958491.599999994);
    // 1-4 = E(1-3) + E(3-4) with 2-3 derived.
    EXPECT_EQ(a.GetNominalEnergy(3), 499654096.6666667 + 59958491.599999994);
    // Shrinking lowers only the level count; the six records stay stored, and the transition count
    // drops to the one pair that two levels have.
    a.SetLevelCount(2);
    EXPECT_EQ(a.GetStoredCount(), 6);
    EXPECT_EQ(a.GetTransitionCount(), 1);
    EXPECT_EQ(a.ValidateDefinedSet(), 1);
    // Level counts outside 0, 2..4 are ignored.
    a.SetLevelCount(7);
    EXPECT_EQ(a.GetLevelCount(), 2);
    a.SetLevelCount(0);
    EXPECT_EQ(a.GetStoredCount(), 0);
}

// Bit t of the mask stands for transition t. The result is 1 when the set fixes all levels, 0 when
// more transitions are needed, and -1 for a loop, a bit beyond the atom or an unsupported level
// count. Mask 37 is the chain 1-2, 2-3, 3-4; mask 11 joins level 1 to each of the others.
TEST(AtomData, DefinedSetClassification) {
    struct Case {
        int levels;
        unsigned mask;
        int expected;
    } cases[] = {
        {2, 0, 0}, {2, 1, 1}, {2, 3, -1},
        {3, 1, 0}, {3, 3, 1}, {3, 5, 1}, {3, 6, 1}, {3, 7, -1},
        {4, 7, -1}, {4, 25, -1}, {4, 42, -1}, {4, 52, -1},  // the four triangles
        {4, 37, 1}, {4, 11, 1}, {4, 3, 0}, {4, 15, -1},
        {5, 1, -1},
    };
    for (const auto& c : cases) {
        CAtomData a;
        // Set directly because SetLevelCount would ignore 5.
        a.m_nLevels = c.levels;
        EXPECT_EQ(a.CheckDefinedSet(c.mask), c.expected) << c.levels << " " << c.mask;
    }
}

TEST(AtomData, EnforceClearsAnOverDeterminedSet) {
    CAtomData a = NewAtom(3);
    // 1-2 and 1-3 are already defined, so adding 2-3 closes a loop. Enforcing then clears all
    // three flags rather than choosing one, and returns how many it cleared.
    a.SetDefinedFlag(2, 1);
    EXPECT_EQ(a.ValidateDefinedSet(), -1);
    EXPECT_EQ(a.EnforceDefinedSet(), 3);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(a.IsTransitionDefined(t), 0);
    // An empty set is incomplete but has no loop, so there is nothing to clear.
    EXPECT_EQ(a.EnforceDefinedSet(), 0);
}

TEST(AtomData, InvalidSetLeavesDerivedTransitionsAlone) {
    CAtomData a = NewAtom(3);
    a.SetDefinedFlag(1, 0);
    // The sentinel values show whether a failed computation writes to the output. An incomplete
    // set returns -1 here, although CheckDefinedSet classes it as 0.
    double E[4] = {7, 7, 7, 7};
    EXPECT_EQ(a.ComputeLevelEnergies(false, false, E), -1);
    EXPECT_EQ(E[0], 7);
    EXPECT_EQ(a.TransitionEnergy(2, false, false), 0.0);
    const double before = a.m_Transitions[2].m_Initial[0];
    a.UpdateDependentTransitions();
    EXPECT_EQ(a.m_Transitions[2].m_Initial[0], before);
}

TEST(AtomData, LevelEnergiesOfAChainOnFourLevels) {
    CAtomData a = NewAtom(4);
    // A new four-level atom already has defined transitions; any left set would close a loop with
    // the chain below.
    for (int t = 0; t < 6; ++t)
        a.SetDefinedFlag(t, 0);
    // 1-2, 2-3, 3-4 (mask 37): 10, 20, 30 MHz
    a.SetDefinedFlag(0, 1);
    a.SetDefinedFlag(2, 1);
    a.SetDefinedFlag(5, 1);
    a.m_Transitions[0].m_Initial[0] = 10;
    a.m_Transitions[2].m_Initial[0] = 20;
    a.m_Transitions[5].m_Initial[0] = 30;
    double E[4];
    ASSERT_EQ(a.ComputeLevelEnergies(false, false, E), 1);
    EXPECT_EQ(E[0], 0);
    EXPECT_EQ(E[1], 10);
    EXPECT_EQ(E[2], 30);
    EXPECT_EQ(E[3], 60);
    // Not defined itself, so it is the difference E[3] - E[1] = 60 - 10. Indices outside the six
    // transitions give 0.
    EXPECT_EQ(a.TransitionEnergy(4, false, false), 50);  // 2-4
    EXPECT_EQ(a.TransitionEnergy(6, false, false), 0.0);
    EXPECT_EQ(a.TransitionEnergy(-1, false, false), 0.0);
}

TEST(AtomData, DerivedWidthFromTwoDefinedWidths) {
    CAtomData a = NewAtom(3);
    EXPECT_EQ(a.DerivedFWHM(2, false), 0.0);  // all defined widths 0
    a.m_Transitions[0].m_Initial[1] = 30.0;
    a.m_Transitions[1].m_Initial[1] = 40.0;
    // The width is estimated from random samples, so a fixed seed keeps the outcome repeatable.
    CRandom::Shared().Seed(1);
    // 2-3 = E(1-3) - E(1-2): independent Gaussians, width sqrt(30² + 40²) = 50.
    const double w = a.DerivedFWHM(2, false);
    EXPECT_NEAR(w, 50.0, 4.0);  // 1000 samples: about 2 % standard error
    // A defined transition returns its own width exactly, without sampling.
    EXPECT_EQ(a.DerivedFWHM(0, false), 30.0);
}

TEST(AtomData, LevelValuesAtFollowsTheDisplayUnit) {
    CAtomData a = NewAtom(2);
    CTransition& t = a.m_Transitions[0];
    // 1-2 scanned along S from 600 nm to 700 nm, shown in nm.
    t.m_Initial[0] = 299792458.0 / 600e-9 / 1e6;
    t.m_Final[0] = 299792458.0 / 700e-9 / 1e6;
    t.m_dwUnits = 0x55500;
    t.m_wScanFlags = SCAN_S;
    double sampled[4], nominal[4];
    const double zero = 0.0, one = 1.0, half = 0.5;
    a.LevelValuesAt(&zero, &zero, sampled, nominal, true);
    // Both ends of the scan must return the stored MHz values exactly, with no rounding from a
    // conversion to nm and back.
    EXPECT_EQ(nominal[1], t.m_Initial[0]);
    a.LevelValuesAt(&one, &zero, sampled, nominal, true);
    EXPECT_EQ(nominal[1], t.m_Final[0]);
    EXPECT_EQ(sampled[1], t.m_Final[0]);
    // The scan is linear in the displayed unit, so halfway is 650 nm, or about 461219166 MHz. The
    // mean of the two frequencies would be about 463964518 MHz.
    a.LevelValuesAt(&half, &zero, sampled, nominal, true);
    EXPECT_NEAR(nominal[1], 299792458.0 / 650e-9 / 1e6, 1e-6);  // mean wavelength
    // R fraction does not move an S-scanned energy.
    a.LevelValuesAt(&zero, &half, sampled, nominal, true);
    EXPECT_EQ(nominal[1], t.m_Initial[0]);

    double mean[4];
    // Unlike the scan position above, this mean is taken directly in MHz, whatever the display
    // unit.
    a.MeanLevelEnergies(mean, true, false);
    EXPECT_DOUBLE_EQ(mean[1], 0.5 * (t.m_Initial[0] + t.m_Final[0]));
}

TEST(AtomData, LevelValuesAtWidthAndSampling) {
    CAtomData a = NewAtom(2);
    CTransition& t = a.m_Transitions[0];
    t.m_Initial[0] = t.m_Final[0] = 1000.0;
    t.m_Initial[1] = 10.0;
    t.m_Final[1] = 30.0;
    t.m_dwUnits = 0x55533;  // MHz
    // Each value has its own two-bit scan field, value i starting at bit 2i. The shift by 2
    // therefore scans the width and leaves the energy fixed.
    t.m_wScanFlags = SCAN_R << 2;
    double sampled[4], nominal[4];
    const double zero = 0.0, half = 0.5;
    CRandom::Shared().Seed(7);
    double sum = 0, sum2 = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        a.LevelValuesAt(&zero, &half, sampled, nominal, false);
        EXPECT_EQ(nominal[1], 1000.0);
        sum += sampled[1];
        sum2 += sampled[1] * sampled[1];
    }
    const double mean = sum / n;
    const double sigma = std::sqrt(sum2 / n - mean * mean);
    // Width 20 MHz at the middle of the R scan: sigma = 20 / sqrt(8 ln 2) ≈ 8.49
    EXPECT_NEAR(mean, 1000.0, 0.6);
    EXPECT_NEAR(sigma, 20.0 * 0.42466090014400953, 0.5);
}

TEST(AtomData, LevelValuesAtWithAnInvalidSetEnds) {
    CAtomData a = NewAtom(4);
    for (int t = 0; t < 6; ++t)
        a.SetDefinedFlag(t, 0);
    a.SetDefinedFlag(0, 1);  // only 1-2: levels 3 and 4 cannot be reached
    double sampled[4], nominal[4];
    const double zero = 0.0;
    // The call must return even though no defined transition leads to levels 3 and 4; their
    // nominal energies are then 0.
    a.LevelValuesAt(&zero, &zero, sampled, nominal, true);
    EXPECT_EQ(nominal[2], 0.0);
    EXPECT_EQ(nominal[3], 0.0);
}

TEST(AtomData, SingleValueSelectors) {
    CAtomData a = NewAtom(3);
    CTransition& t = a.m_Transitions[1];
    t.m_wScanFlags = static_cast<std::uint16_t>(SCAN_S | (SCAN_R << 4) | (SCAN_S << 8));
    t.m_Final[0] = 1.5;
    t.m_Initial[2] = 2.0;
    t.m_Final[2] = 2.5;
    t.m_Final[4] = 4.5;
    // Selector bit 2 asks for the end of the S scan and bit 4 for the end of the R scan. The final
    // value is returned only if that axis scans the quantity; energy is scanned along S, so
    // selector 4 still gives the initial one.
    EXPECT_EQ(a.GetEnergy(1, 0), t.m_Initial[0]);
    EXPECT_EQ(a.GetEnergy(1, 2), 1.5);
    EXPECT_EQ(a.GetEnergy(1, 4), t.m_Initial[0]);
    // Bit 8 picks value 2 and bit 32 picks value 4. With neither bit set, as in the last
    // decay-time check, the result is 0.
    EXPECT_EQ(a.GetDecayTime(1, 8), 2.0);
    EXPECT_EQ(a.GetDecayTime(1, 8 | 4), 2.5);
    EXPECT_EQ(a.GetDecayTime(1, 32 | 2), 4.5);
    EXPECT_EQ(a.GetDecayTime(1, 2), 0.0);
    EXPECT_EQ(a.GetEnergy(3, 0), 0.0);
    EXPECT_EQ(a.GetScanFlags(9), 0);
}

// The result is a time in µs, the reciprocal of the summed rates: 1/(1e-6 + 1e-6) = 0.5e6. With
// the clamped decay time the rate of 1e300 swamps the other one.
TEST(AtomData, LevelDecayRateOfTwoLevels) {
    CAtomData a = NewAtom(2);
    EXPECT_EQ(a.LevelDecayRate(0), 0.5e6);  // two rates of 1/(1e6 µs)
    a.m_Transitions[0].m_Initial[2] = 0.0;   // clamped to 1e-300 µs: rate 1e300
    EXPECT_NEAR(a.LevelDecayRate(0), 1e-300, 1e-310);
}

// Units only affect display, and a derived energy follows from the defined ones, so neither makes
// atoms differ. Decay times and flags count even for a derived transition, while records beyond
// the level count are ignored.
TEST(AtomData, ComparisonRules) {
    const CAtomData base = NewAtom(3);
    struct Case {
        const char* what;
        void (*change)(CAtomData&);
        bool differs;
    } cases[] = {
        {"nothing", [](CAtomData&) {}, false},
        {"units", [](CAtomData& a) { a.m_Transitions[0].m_dwUnits = 0; }, false},
        {"derived energy", [](CAtomData& a) { a.m_Transitions[2].m_Initial[0] = 5; }, false},
        {"defined energy", [](CAtomData& a) { a.m_Transitions[0].m_Initial[0] = 5; }, true},
        {"defined end width", [](CAtomData& a) { a.m_Transitions[1].m_Final[1] = 5; }, true},
        {"decay time", [](CAtomData& a) { a.m_Transitions[2].m_Final[3] = 5; }, true},
        {"flags", [](CAtomData& a) { a.m_Transitions[2].m_bFlags = 2; }, true},
        {"scan flags", [](CAtomData& a) { a.m_Transitions[2].m_wScanFlags = 1; }, true},
        {"reserved", [](CAtomData& a) { a.m_nReserved = 1; }, true},
        {"levels", [](CAtomData& a) { a.m_nLevels = 2; }, true},
        {"beyond the atom", [](CAtomData& a) { a.m_Transitions.push_back(CTransition()); }, false},
        {"too few records", [](CAtomData& a) { a.m_Transitions.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        CAtomData other = base;
        c.change(other);
        // Both directions are checked because the operands have different roles when one atom has
        // too few or extra records.
        EXPECT_EQ(other != base, c.differs) << c.what;
        EXPECT_EQ(base != other, c.differs) << c.what;
    }
}

TEST(AtomData, RecordRoundTripAndLayout) {
    CAtomData a = NewAtom(4);
    a.m_nReserved = 77;
    Bytes out = Store(a);
    // Four bytes of level count, two of record count, 87 per record and four for the reserved
    // value: 532 bytes. Both counts are stored low byte first.
    ASSERT_EQ(out.size(), 4u + 2 + 6 * 87 + 4);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[4], 6);
    CAtomData back;
    CArchive in(out);
    back.Serialize(in);
    // Comparison skips units and derived energies, so the records are also compared one by one
    // below.
    EXPECT_FALSE(back != a);
    ASSERT_EQ(back.GetStoredCount(), 6);
    for (int t = 0; t < 6; ++t)
        EXPECT_TRUE(back.m_Transitions[static_cast<std::size_t>(t)].SameAs(a.m_Transitions[static_cast<std::size_t>(t)]));
}

TEST(AtomData, UnreadableRecords) {
    CAtomData a = NewAtom(3);
    const Bytes good = Store(a);
    // A failed load must throw and leave the target as it was. The target has four levels and the
    // data three, so a partly applied load would show up.
    auto fails = [](Bytes b) {
        CAtomData target = NewAtom(4);
        const CAtomData before = target;
        CArchive in(b);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        EXPECT_FALSE(target != before);
    };
    for (int levels : {0, 1, 5, -3}) {
        Bytes b = good;
        b[0] = static_cast<std::uint8_t>(levels);
        // Completes the low-byte-first level count; negative values need 0xFF in the upper bytes,
        // so -3 is FD FF FF FF.
        b[1] = b[2] = b[3] = levels < 0 ? 0xFF : 0;
        fails(b);
    }
    {
        Bytes b = good;
        b[4] = 2;  // 3 levels but only 2 records announced
        fails(b);
    }
    // Tries each proper prefix, from no bytes at all to one byte short of the complete record.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        fails(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
}

// Every spanning tree of four levels (the 16 three-edge sets that are not a triangle) fixes the
// same level energies from transition energies E(upper) − E(lower) of one level scheme, whether
// the walk fixes an upper level from a known lower one or a lower level from a known upper one.
TEST(AtomData, EverySpanningTreeGivesTheSameLevels) {
    const double levels[4] = {0, 10, 30, 60}; // MHz
    int trees = 0;
    for (unsigned mask = 0; mask < 64; ++mask) {
        // Four levels need exactly three links. Of the 20 three-edge sets, the four triangles
        // close a loop and never reach the remaining level.
        if (std::popcount(mask) != 3)
            continue;
        CAtomData a = NewAtom(4);
        for (int t = 0; t < 6; ++t) {
            CTransition& tr = a.m_Transitions[static_cast<std::size_t>(t)];
            // Equal start and end values make the scan position irrelevant, and the zero widths
            // below make samples equal the nominal energies. Small whole numbers add and subtract
            // exactly, so no tolerance is needed.
            tr.m_Initial[0] = tr.m_Final[0] =
                levels[TransUpperLevel(t)] - levels[TransLowerLevel(t)];
            tr.m_Initial[1] = tr.m_Final[1] = 0.0;
            a.SetDefinedFlag(t, (mask >> t) & 1u);
        }
        const bool triangle = mask == 7 || mask == 25 || mask == 42 || mask == 52;
        ASSERT_EQ(a.ValidateDefinedSet(), triangle ? -1 : 1) << mask;
        if (triangle)
            continue;
        ++trees;
        // Starting from -1, which is no valid level here, exposes any level the walk fails to
        // fill.
        double E[4] = {-1, -1, -1, -1};
        ASSERT_EQ(a.ComputeLevelEnergies(false, false, E), 1) << mask;
        double sampled[4] = {-1, -1, -1, -1}, nominal[4] = {-1, -1, -1, -1};
        const double zero = 0.0;
        a.LevelValuesAt(&zero, &zero, sampled, nominal, true);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(E[i], levels[i]) << "mask " << mask << " level " << i;
            EXPECT_EQ(nominal[i], levels[i]) << "mask " << mask << " level " << i;
            EXPECT_EQ(sampled[i], levels[i]) << "mask " << mask << " level " << i;
        }
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(a.GetNominalEnergy(t), levels[TransUpperLevel(t)] - levels[TransLowerLevel(t)])
                << "mask " << mask << " transition " << t;
    }
    EXPECT_EQ(trees, 16); // Cayley: 4^(4-2) spanning trees
}
