/*
 * Holds an atom's level count and transition records, and derives every level energy from the
 * transitions flagged as defined. WalkLevelTree is the common core: it starts at level 0 with
 * energy 0 and adds or subtracts one defined transition at a time. ComputeLevelEnergies uses it on
 * stored start or end values, LevelValuesAt on values interpolated along a scan.
 * UpdateDependentTransitions writes the resulting energies and widths back into the undefined
 * records, and has to be called after a defined value or flag changes. Random draws share one
 * sequence, so the number and order of calls affect later samples.
 */
#include "core/records/AtomData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "core/base/Archive.h"
#include "core/numbers/BitFields.h"
#include "core/numbers/NumberText.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"

namespace {
// 1/sqrt(8 ln 2): FWHM -> standard deviation of a Gaussian.
constexpr double kFwhmToSigma = 0.42466090014400953;
// DerivedFWHM averages with the literal factor 0.001, so this count and that factor must change
// together.
constexpr int kWidthSamples = 1000;

struct StartValue {
    double energy;  // MHz
    int unit;       // display unit of energy and width
    bool defined;
};

// The defined entries 0, 1 and 5 join levels 1-2, 1-3 and 3-4, so an atom grown from empty to 2, 3
// or 4 levels starts with a valid spanning tree each time.
const StartValue& StartValueOf(int t) {
    // 1000 1/cm, 600 nm, derived, derived, derived, 2000 1/cm (left-to-right double arithmetic).
    static const StartValue kStart[6] = {
        {1000 * 299792458.0 * 100 * 1e-6, ENERGY_UNIT_INV_CM, true},
        {299792458.0 / 600e-9 / 1e6, ENERGY_UNIT_NM, true},
        {1.0, ENERGY_UNIT_NM, false},
        {1.0, ENERGY_UNIT_NM, false},
        {1.0, ENERGY_UNIT_NM, false},
        {2000 * 299792458.0 * 100 * 1e-6, ENERGY_UNIT_INV_CM, true},
    };
    return kStart[std::clamp(t, 0, 5)];
}

int PairsOf(int n) { return n > 1 ? n * (n - 1) / 2 : 0; }

// Scan kind of parameter k.
int ScanKind(const CTransition& tr, int k) { return Get2Bits16(&tr.m_wScanFlags, k); }
// Fixes the levels one by one from level 1 along the defined transitions: step(t, from, to,
// sign) sets level `to` from the known level `from` through transition t, sign +1 going up (to
// is t's upper level) and -1 going down. A valid tree fixes every level within n passes over
// the transitions; the bound keeps a bad set from hanging.
template <class Step>
void WalkLevelTree(const CAtomData& atom, int n, int pairs, Step step) {
    bool known[4] = {true, false, false, false};
    int remaining = n - 1;
    // More than one pass can be needed. With 2-3, 1-4 and 2-4 defined, the first pass skips 2-3,
    // fixes level 4 and then level 2; only the second pass reaches level 3. With no pairs the loop
    // body never runs, so k % pairs cannot divide by zero.
    for (int k = 0; remaining > 0 && k < pairs * n; ++k) {
        const int t = k % pairs;
        if (!atom.IsTransitionDefined(t))
            continue;
        const int a = TransLowerLevel(t);
        const int b = TransUpperLevel(t);
        // A transition with both ends known is passed over, so in a set with a loop the one met
        // last has no effect; one with both ends unknown waits for a later pass.
        if (known[a] && !known[b]) {
            step(t, a, b, 1.0);
            known[b] = true;
            --remaining;
        } else if (known[b] && !known[a]) {
            step(t, b, a, -1.0);
            known[a] = true;
            --remaining;
        }
    }
}

}  // namespace

double GaussianSample(double mean, double fwhm) {
    return mean + fwhm * kFwhmToSigma * GaussRandom();
}

// Three records are what three levels need, so a following SetLevelCount(3) appends none;
// StartValueOf supplies values only to records added there.
CAtomData::CAtomData() : m_nLevels(3), m_Transitions(3), m_nReserved(0) {}

CAtomData& CAtomData::operator=(const CAtomData& other) {
    if (this != &other) {
        m_nLevels = other.m_nLevels;
        m_Transitions = other.m_Transitions;
        m_nReserved = other.m_nReserved;
    }
    return *this;
}

int CAtomData::GetTransitionCount() const { return PairsOf(m_nLevels); }

// The bound is the stored records, not the current level count: after going from 4 levels to 2,
// records 1 to 5 can still be reached. The pointer is into the vector and dies when SetLevelCount
// or loading changes it.
CTransition* CAtomData::GetTransition(int t) {
    return t >= 0 && t < GetStoredCount() ? &m_Transitions[static_cast<std::size_t>(t)] : nullptr;
}
const CTransition* CAtomData::GetTransition(int t) const {
    return t >= 0 && t < GetStoredCount() ? &m_Transitions[static_cast<std::size_t>(t)] : nullptr;
}

bool CAtomData::operator!=(const CAtomData& o) const {
    if (m_nLevels != o.m_nLevels)
        return true;
    const int n = GetTransitionCount();
    // With a record missing, even an atom compared with itself counts as different.
    if (GetStoredCount() < n || o.GetStoredCount() < n)
        return true;
    for (int t = 0; t < n; ++t) {
        const CTransition& a = m_Transitions[static_cast<std::size_t>(t)];
        const CTransition& b = o.m_Transitions[static_cast<std::size_t>(t)];
        // Energies and widths of undefined transitions are skipped: they follow from the defined
        // ones, and their widths carry Monte Carlo scatter. Testing a's flag alone is enough,
        // because differing flags end the comparison below.
        const bool defined = (a.m_bFlags & CTransition::kDefined) != 0;
        if (defined && (a.m_Initial[0] != b.m_Initial[0] || a.m_Initial[1] != b.m_Initial[1]))
            return true;
        for (int k : {4, 2, 3})
            if (a.m_Initial[k] != b.m_Initial[k])
                return true;
        if (defined && (a.m_Final[0] != b.m_Final[0] || a.m_Final[1] != b.m_Final[1]))
            return true;
        for (int k : {4, 2, 3})
            if (a.m_Final[k] != b.m_Final[k])
                return true;
        if (a.m_bFlags != b.m_bFlags || a.m_wScanFlags != b.m_wScanFlags)
            return true;
    }
    return m_nReserved != o.m_nReserved;
}

void CAtomData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m_nLevels);
        // All stored records are written, including those beyond the current level count.
        ar.WriteCount(m_Transitions.size());
        for (auto& tr : m_Transitions)
            tr.Serialize(ar);
        ar.WriteInt(m_nReserved);
        return;
    }
    // Read completely before changing anything, so that a bad record leaves the atom intact.
    const int levels = ar.ReadInt();
    if (levels < 2 || levels > 4)
        throw CArchiveException(CArchiveException::generic, "atom level count out of range");
    const std::size_t count = ar.ReadCount(CTransition::kRecordBytes);
    // A surplus is accepted, since the array never shrinks: 2 levels with 6 records is a valid
    // atom.
    if (count < static_cast<std::size_t>(PairsOf(levels)))
        throw CArchiveException(CArchiveException::generic, "atom has too few transitions");
    std::vector<CTransition> records(count);
    for (auto& tr : records)
        tr.Serialize(ar);
    const int reserved = ar.ReadInt();
    // Derived values are taken as stored, without recomputation, so loading draws no random
    // numbers here.
    m_nLevels = levels;
    m_Transitions = std::move(records);
    m_nReserved = reserved;
}

void CAtomData::SetLevelCount(int n) {
    if (n == 0) {
        m_nLevels = 0;
        m_Transitions.clear();
        return;
    }
    if (n < 2 || n > 4)
        return;
    m_nLevels = n;
    const int need = PairsOf(n);
    // Only missing records are created. Going from 4 levels to 2 and back to 4 therefore brings
    // the earlier values and flags back, while going through 0 resets them.
    for (int t = GetStoredCount(); t < need; ++t) {
        const StartValue& sv = StartValueOf(t);
        CTransition tr;
        tr.m_Initial[0] = tr.m_Final[0] = sv.energy;
        tr.m_Initial[1] = tr.m_Final[1] = 0.0;
        // Nibbles 0 and 1 are the display units of energy and width; the values themselves stay in
        // MHz.
        SetNibble(&tr.m_dwUnits, 0, sv.unit);
        SetNibble(&tr.m_dwUnits, 1, sv.unit);
        tr.m_bFlags = sv.defined ? CTransition::kDefined : 0;
        m_Transitions.push_back(tr);
    }
    // Gives new undefined records their real energies in place of 1.0, but only if the flags form
    // a spanning tree.
    UpdateDependentTransitions();
}

void CAtomData::ExchangeTransition(int t, std::vector<double>& values,
                                   std::vector<std::uint32_t>& units, std::uint16_t& scan,
                                   std::uint8_t& flags, bool toEditor) {
    if (CTransition* tr = GetTransition(t))
        tr->Exchange(values, units, scan, flags, toEditor);
}

// ---- defined set ----

int CAtomData::IsTransitionDefined(int t) const {
    const CTransition* tr = GetTransition(t);
    return tr ? (tr->m_bFlags & CTransition::kDefined) : 0;
}

int CAtomData::GetDefinedFlag(int t) const { return IsTransitionDefined(t); }

// Neither checks the set nor recomputes derived records; several flags can thus be switched in
// turn, with ValidateDefinedSet and UpdateDependentTransitions afterwards.
void CAtomData::SetDefinedFlag(int t, int v) {
    if (CTransition* tr = GetTransition(t))
        tr->m_bFlags = static_cast<std::uint8_t>((tr->m_bFlags & ~CTransition::kDefined) |
                                                 (v ? CTransition::kDefined : 0));
}

int CAtomData::CheckDefinedSet(unsigned mask) const {
    mask &= 0xFFu;
    const int count = std::popcount(mask);
    switch (m_nLevels) {
    // With 2 or 3 levels the count alone decides, as any two of the three pairs connect three
    // levels.
    case 2:
    case 3:
        return count == m_nLevels - 1 ? 1 : (count < m_nLevels - 1 ? 0 : -1);
    // Three pairs among four levels are either a tree or a triangle. Mask 25 = 1 + 8 + 16 is 1-2,
    // 1-4, 2-4, which leaves out level 3.
    case 4:
        if (count < 3)
            return 0;
        if (count > 3)
            return -1;
        // The four triangles 1-2-3, 1-2-4, 1-3-4, 2-3-4 leave one level unconnected.
        return (mask == 7 || mask == 25 || mask == 42 || mask == 52) ? -1 : 1;
    default:
        return -1;
    }
}

int CAtomData::ValidateDefinedSet() const {
    unsigned mask = 0;
    // Flags of surplus records are ignored, so they cannot spoil the set of a smaller atom.
    const int n = std::min(GetTransitionCount(), GetStoredCount());
    for (int t = 0; t < n && t < 8; ++t)
        if (IsTransitionDefined(t))
            mask |= 1u << t;
    return CheckDefinedSet(mask);
}

int CAtomData::EnforceDefinedSet() {
    const int c = ValidateDefinedSet();
    if (c >= 0)
        return c;
    // Clears the whole flag byte of every stored record, surplus ones too. With 3 or 4 levels a -1
    // needs at least three records, so the returned count cannot be confused with class 0 or 1.
    for (auto& tr : m_Transitions)
        tr.m_bFlags = 0;
    return GetStoredCount();
}

// ---- energies ----

double CAtomData::DefinedTransitionEnergy(int t, bool random, bool final) const {
    const CTransition* tr = GetTransition(t);
    if (!tr)
        return 0.0;
    const double e = final ? tr->m_Final[0] : tr->m_Initial[0];
    if (!random)
        return e;
    return GaussianSample(e, final ? tr->m_Final[1] : tr->m_Initial[1]);
}

int CAtomData::ComputeLevelEnergies(bool random, bool final, double E[4]) const {
    if (ValidateDefinedSet() != 1)
        return -1;
    const int n = m_nLevels;
    const int pairs = GetTransitionCount();
    double e[4] = {0, 0, 0, 0};
    WalkLevelTree(*this, n, pairs, [&](int t, int from, int to, double sign) {
        // With 1-3 = 500 and 2-3 = 200 defined, level 3 becomes 500 and level 2, reached
        // downwards, 500 - 200 = 300. Each defined transition is drawn once, so all levels belong
        // to one ensemble member.
        e[to] = e[from] + sign * DefinedTransitionEnergy(t, random, final);
    });
    std::copy(e, e + 4, E);
    return 1;
}

double CAtomData::TransitionEnergy(int t, bool random, bool final) const {
    if (t < 0 || t >= GetTransitionCount() || t >= GetStoredCount())
        return 0.0;
    if (IsTransitionDefined(t))
        return DefinedTransitionEnergy(t, random, final);
    // Each random call draws a new set of levels, so values for two transitions from separate
    // calls do not belong to the same member; use ComputeLevelEnergies for that.
    double E[4];
    if (ComputeLevelEnergies(random, final, E) != 1)
        return 0.0;
    return E[TransUpperLevel(t)] - E[TransLowerLevel(t)];
}

double CAtomData::DerivedFWHM(int t, bool final) const {
    const CTransition* tr = GetTransition(t);
    if (!tr || t >= GetTransitionCount())
        return 0.0;
    if (IsTransitionDefined(t))
        return final ? tr->m_Final[1] : tr->m_Initial[1];
    double E0[4];
    if (ComputeLevelEnergies(false, final, E0) != 1)
        return 0.0;
    const int a = TransLowerLevel(t);
    const int b = TransUpperLevel(t);
    const double d0 = E0[b] - E0[a];
    double sum = 0.0;
    for (int i = 0; i < kWidthSamples; ++i) {
        double E[4];
        // The result needs no check, as the same set was accepted just above. Each pass takes n -
        // 1 deviates, 2000 in all for three levels.
        ComputeLevelEnergies(true, final, E);
        // Deviations are taken from the nominal energy, not from the sample mean.
        const double d = E[b] - E[a] - d0;
        sum += d * d;
    }
    // Independent widths add in quadrature: 1-2 and 1-3 of width 3 and 4 give about 5 for 2-3,
    // with a scatter near 2 percent from call to call.
    return std::sqrt(8.0 * std::log(2.0)) * std::sqrt(sum * 0.001);
}

void CAtomData::UpdateDependentTransitions() {
    if (ValidateDefinedSet() != 1)
        return;
    const int n = std::min(GetTransitionCount(), GetStoredCount());
    for (int t = 0; t < n; ++t) {
        if (IsTransitionDefined(t))
            continue;
        // Both values depend on defined records only, so overwriting undefined ones in this loop
        // does not influence later passes.
        const double e = TransitionEnergy(t, false, false);
        const double w = DerivedFWHM(t, false);
        CTransition& tr = m_Transitions[static_cast<std::size_t>(t)];
        tr.m_Initial[0] = e;
        tr.m_Initial[1] = w;
        tr.CopyInitialToFinal();
    }
}

double CAtomData::ScanValue(const CTransition& tr, int k, const double* s,
                            const double* r) const {
    const int kind = ScanKind(tr, k);
    const double f = kind == SCAN_S ? *s : kind == SCAN_R ? *r : 0.0;
    // The ends return the stored numbers directly, free of rounding from a unit conversion; an
    // unscanned value has f = 0 and lands here.
    if (f == 0.0)
        return tr.m_Initial[k];
    if (f == 1.0)
        return tr.m_Final[k];
    const int unit = GetNibble(&tr.m_dwUnits, k);
    double a = tr.m_Initial[k];
    double b = tr.m_Final[k];
    if (k == 0) {
        // Linear in the display unit: a wavelength scan is linear in wavelength.
        ConvertEnergyUnit(&a, ENERGY_UNIT_MHZ, unit);
        ConvertEnergyUnit(&b, ENERGY_UNIT_MHZ, unit);
        // From 600 nm to 400 nm, f = 0.5 gives 500 nm; mixing in MHz would give 480 nm.
        double mix = (1.0 - f) * a + f * b;
        ConvertEnergyUnit(&mix, unit, ENERGY_UNIT_MHZ);
        return mix;
    }
    // A width is a difference of energies: it goes through the unit ratio at the initial
    // energy, as everywhere widths are shown.
    const double ref = tr.m_Initial[0];
    UnitRatio(&a, ENERGY_UNIT_MHZ, unit, ref);
    UnitRatio(&b, ENERGY_UNIT_MHZ, unit, ref);
    double mix = (1.0 - f) * a + f * b;
    UnitRatio(&mix, unit, ENERGY_UNIT_MHZ, ref);
    return mix;
}

void CAtomData::LevelValuesAt(const double* s, const double* r, double* sampled, double* nominal,
                              bool noWidth) const {
    const int n = std::clamp(m_nLevels, 0, 4);
    const int pairs = std::min(GetTransitionCount(), GetStoredCount());
    double energy[6] = {};
    double width[6] = {};
    const double zero = 0.0;
    // A null fraction means the start of the scan.
    if (!s)
        s = &zero;
    if (!r)
        r = &zero;
    for (int t = 0; t < pairs; ++t) {
        if (!IsTransitionDefined(t))
            continue;
        const CTransition& tr = m_Transitions[static_cast<std::size_t>(t)];
        energy[t] = ScanValue(tr, 0, s, r);
        width[t] = ScanValue(tr, 1, s, r);
    }
    // Only the first n elements are written; later ones keep what the caller had.
    for (int i = 0; i < n; ++i)
        sampled[i] = nominal[i] = 0.0;
    if (n < 2 || pairs < 1)
        return;
    // With an invalid set the unreachable levels stay at 0.
    WalkLevelTree(*this, n, pairs, [&](int t, int from, int to, double sign) {
        const double w = noWidth ? 0.0 : width[t];
        // The deviate is drawn even with noWidth, so both modes advance the random sequence
        // equally. Deviations add up along the path from level 1.
        sampled[to] = sampled[from] + sign * GaussianSample(energy[t], w);
        nominal[to] = nominal[from] + sign * energy[t];
    });
}

void CAtomData::MeanLevelEnergies(double* out, bool sScanned, bool rScanned) const {
    double A[4] = {};
    double B[4] = {};
    const double zero = 0.0;
    // A only receives the sampled values, which are not used, yet both calls consume deviates:
    // four in all for a valid three-level set.
    LevelValuesAt(&zero, &zero, A, B, true);
    const double sEnd = sScanned ? 1.0 : 0.0;
    const double rEnd = rScanned ? 1.0 : 0.0;
    LevelValuesAt(&sEnd, &rEnd, A, out, true);
    const int n = std::clamp(m_nLevels, 0, 4);
    // out holds the end values until this averages them in place: 100 at the start and 300 at the
    // end give 200.
    for (int i = 0; i < n; ++i)
        out[i] = 0.5 * (B[i] + out[i]);
}

// ---- single values ----

double CAtomData::ValueAt(int t, int k, int sel) const {
    const CTransition* tr = GetTransition(t);
    if (!tr)
        return 0.0;
    // k selects both the value and its scan kind: 0 energy, 1 width, 2 and 3 the decay times, 4
    // coherence. An S bit has no effect on an R scanned value.
    const int kind = ScanKind(*tr, k);
    if ((kind == SCAN_S && (sel & 2)) || (kind == SCAN_R && (sel & 4)))
        return tr->m_Final[k];
    return tr->m_Initial[k];
}

double CAtomData::GetEnergy(int t, int sel) const { return ValueAt(t, 0, sel); }
double CAtomData::GetFWHM(int t, int sel) const { return ValueAt(t, 1, sel); }

double CAtomData::GetDecayTime(int t, int sel) const {
    // The first matching bit wins. sel = 10 (8 + 2) reads the lower-to-upper time, at its end
    // value if it is S scanned.
    if (sel & 8)
        return ValueAt(t, 2, sel);
    if (sel & 16)
        return ValueAt(t, 3, sel);
    if (sel & 32)
        return ValueAt(t, 4, sel);
    return 0.0;
}

std::uint16_t CAtomData::GetScanFlags(int t) const {
    const CTransition* tr = GetTransition(t);
    return tr ? tr->m_wScanFlags : 0;
}

std::uint32_t CAtomData::GetUnitWord(int t) const {
    const CTransition* tr = GetTransition(t);
    return tr ? tr->m_dwUnits : 0;
}

// Sums the rates of all decays leaving either level and returns the inverse, a time. With two
// levels, 10 µs up and 40 µs down give 0.1 + 0.025 = 0.125 per µs, so 8 µs. Start values are used,
// whatever the scan.
double CAtomData::LevelDecayRate(int t) const {
    const int a = TransLowerLevel(t);
    const int b = TransUpperLevel(t);
    double sum = 0.0;
    const int n = std::min(GetTransitionCount(), GetStoredCount());
    for (int k = 0; k < n; ++k) {
        const CTransition& tr = m_Transitions[static_cast<std::size_t>(k)];
        const int p = TransLowerLevel(k);
        const int q = TransUpperLevel(k);
        double tpq = tr.m_Initial[2];
        ConvertTimeUnit(&tpq, GetNibble(&tr.m_dwUnits, 2), TIME_UNIT_US);
        // Value 2 empties the lower level of k and value 3 the upper one, so each is tested
        // against its own source level. The floor of 1e-300 keeps a zero time from dividing by
        // zero.
        if (p == a || p == b)
            sum += 1.0 / std::max(tpq, 1e-300);
        double tqp = tr.m_Initial[3];
        ConvertTimeUnit(&tqp, GetNibble(&tr.m_dwUnits, 3), TIME_UNIT_US);
        if (q == a || q == b)
            sum += 1.0 / std::max(tqp, 1e-300);
    }
    // With practically no decay the lifetime is given as 1e300 instead of infinity.
    return sum > 1e-300 ? 1.0 / sum : 1e300;
}
