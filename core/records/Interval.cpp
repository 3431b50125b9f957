/*
 * Keeps up to two coupling groups in two flat arrays, one for initial and one for end values, with
 * scan kinds and units packed into bit fields. SetGroup fills one array at a time; GetGroup reads
 * both back and picks the initial or end value of each quantity by its variable type.
 * CheckCouplings evens out the array lengths and drops empty or duplicate groups, so it belongs
 * after such edits. Serialize stores the fields as they stand, without that normalising.
 */
#include "core/records/Interval.h"

#include <algorithm>

#include "core/base/Archive.h"
#include "core/numbers/BitFields.h"
#include "core/numbers/Units.h"

const char* const CInterval::kDuplicateCouplingMessage =
    "The coupling field was entered twice for a transition. The second field will be "
    "discarded.\n";

namespace {
// Both detuning unit fields (2 and 5) in MHz.
constexpr std::uint32_t kDefaultUnits =
    (static_cast<std::uint32_t>(ENERGY_UNIT_MHZ) << 8) |
    (static_cast<std::uint32_t>(ENERGY_UNIT_MHZ) << 20);
}  // namespace

CInterval::CInterval() : CInterval(0.0, 0.0) {}

CInterval::CInterval(double start, double width)
    : m_bReserved(0), m_wVarTypes(0), m_dStart(start), m_dWidth(width),
      m_dwUnits(kDefaultUnits) {}

CInterval& CInterval::operator=(const CInterval& other) {
    if (this != &other) {
        m_Initial = other.m_Initial;
        m_Final = other.m_Final;
        m_bReserved = other.m_bReserved;
        m_wVarTypes = other.m_wVarTypes;
        m_dStart = other.m_dStart;
        m_dWidth = other.m_dWidth;
        m_dwUnits = other.m_dwUnits;
    }
    return *this;
}

bool CInterval::operator==(const CInterval& o) const {
    return m_dStart == o.m_dStart && m_dWidth == o.m_dWidth && m_wVarTypes == o.m_wVarTypes &&
           m_dwUnits == o.m_dwUnits && m_bReserved == o.m_bReserved &&
           ArraysEqual(m_Initial, o.m_Initial) && ArraysEqual(m_Final, o.m_Final);
}

// Not the negation of operator==: two intervals that differ just in m_dwUnits give false from both
// operators, so neither can be written in terms of the other.
bool CInterval::operator!=(const CInterval& o) const {
    if (m_dStart != o.m_dStart || m_dWidth != o.m_dWidth || m_wVarTypes != o.m_wVarTypes)
        return true;
    for (int g = 0; g < 2; ++g) {
        // Mode 1 gives the initial values, mode 6 (2 + 4) the end values of quantities scanned
        // along S or R. A fixed quantity reads as its initial value in both, so a leftover number
        // in m_Final does not count as a change.
        for (int mode : {1, 6}) {
            int ta, tb;
            double a[3], b[3];
            GetGroup(g, mode, ta, a[0], a[1], a[2]);
            o.GetGroup(g, mode, tb, b[0], b[1], b[2]);
            if (ta != tb || a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
                return true;
        }
    }
    return false;
}

void CInterval::Reset() {
    m_Initial.clear();
    m_Final.clear();
    m_bReserved = 0;
    m_wVarTypes = 0;
    m_dStart = 0.0;
    m_dWidth = 0.0;
    m_dwUnits = 0;
}

void CInterval::ClearValues() {
    // This also zeroes value 4, the transition index of group 1; array lengths, times and units
    // stay.
    for (auto* a : {&m_Initial, &m_Final})
        for (std::size_t i = 1; i < a->size(); ++i)
            (*a)[i] = 0.0;
    m_wVarTypes = 0;
}

bool CInterval::CheckCouplings(const ConfirmFn& confirm) {
    if (m_Initial.size() < 8)
        m_Initial.resize(8, 0.0);
    if (m_Final.size() < 8)
        m_Final.resize(8, 0.0);

    bool empty[2];
    for (int g = 0; g < 2; ++g) {
        const std::size_t base = 4 * static_cast<std::size_t>(g);
        // A group counts as empty only if both its amplitudes are 0. One that starts at 0 and ends
        // at 5 MHz is kept, as it may be scanned up from nothing.
        empty[g] = m_Initial[base + 1] == 0.0 && m_Final[base + 1] == 0.0;
        if (empty[g]) {
            std::fill_n(m_Initial.begin() + static_cast<std::ptrdiff_t>(base), 4, 0.0);
            std::fill_n(m_Final.begin() + static_cast<std::ptrdiff_t>(base), 4, 0.0);
            for (int i = 0; i < 4; ++i)
                Set2Bits16(&m_wVarTypes, 4 * g + i, 0);
            SetNibble(&m_dwUnits, 3 * g + 2, ENERGY_UNIT_MHZ);
        }
    }

    // Empty groups have just been zeroed and would both show transition 0, so the indices are
    // compared only when both groups are in use.
    if (m_Initial[0] == m_Initial[4] && !empty[0] && !empty[1]) {
        if (confirm && !confirm(kDuplicateCouplingMessage))
            return false;
        std::fill(m_Initial.begin() + 4, m_Initial.begin() + 8, 0.0);
        std::fill(m_Final.begin() + 4, m_Final.begin() + 8, 0.0);
        empty[1] = true;
    }

    // With group 1 in use all 8 values stay, even if group 0 is empty, because a group is found by
    // its position in the arrays.
    if (!empty[1])
        return true;

    m_Initial.resize(4);
    m_Final.resize(4);
    // The low byte holds the four 2-bit fields of group 0, the high byte those of group 1.
    m_wVarTypes = static_cast<std::uint16_t>(m_wVarTypes & 0x00FFu);
    SetNibble(&m_dwUnits, 5, ENERGY_UNIT_MHZ);
    if (empty[0]) {
        m_Initial.clear();
        m_Final.clear();
        m_wVarTypes = 0;
        SetNibble(&m_dwUnits, 2, ENERGY_UNIT_MHZ);
    }
    return true;
}

void CInterval::GetGroup(int g, int mode, int& transition, double& amplitude, double& phase,
                         double& detuning) const {
    transition = 0;
    amplitude = phase = detuning = 0.0;
    if (g < 0 || g > 1)
        return;
    const std::size_t base = 4 * static_cast<std::size_t>(g);
    if (m_Initial.size() >= base + 4) {
        transition = TruncToInt(m_Initial[base]);
        amplitude = m_Initial[base + 1];
        phase = m_Initial[base + 2];
        detuning = m_Initial[base + 3];
    }
    if (m_Final.size() >= base + 4) {
        double* out[3] = {&amplitude, &phase, &detuning};
        for (int k = 0; k < 3; ++k) {
            const int v = GetVarType(g, k);
            // The initial value is already in place, whatever the mode, and is replaced only if
            // the type and its mode bit agree. Mode 2 with an S-scanned amplitude and an R-scanned
            // phase gives the end amplitude but the initial phase.
            if ((v == 1 && (mode & 2)) || (v == 2 && (mode & 4)))
                *out[k] = m_Final[base + 1 + static_cast<std::size_t>(k)];
        }
    }
}

void CInterval::SetGroup(int g, int flags, int transition, double amplitude, double phase,
                         double detuning) {
    if (g < 0 || g > 1)
        return;
    // Setting group 1 in an empty array creates 8 values, and the zeros of group 0 read as no
    // field. The other array keeps its length.
    std::vector<double>& a = (flags & 1) ? m_Initial : m_Final;
    const std::size_t base = 4 * static_cast<std::size_t>(g);
    if (a.size() < base + 4)
        a.resize(base + 4, 0.0);
    a[base] = transition;
    a[base + 1] = amplitude;
    a[base + 2] = phase;
    a[base + 3] = detuning;
}

int CInterval::GetVarType(int g, int k) const { return Get2Bits16(&m_wVarTypes, 4 * g + k + 1); }

void CInterval::SetVarType(int g, int k, int type) {
    Set2Bits16(&m_wVarTypes, 4 * g + k + 1, type);
}

int CInterval::GetVarTypes(int nTransitions, int& out) const {
    if (m_wVarTypes == 0)
        return 0;
    out = 0;
    for (int g = 0; g < 2; ++g) {
        // The unsigned comparison also skips negative indices: -1 becomes 4294967295. A group that
        // is not stored reads as transition 0, but its type bits normally are 0 as well.
        if (static_cast<unsigned>(GetTransition(g)) >= static_cast<unsigned>(nTransitions))
            continue;
        for (int k = 0; k < 3; ++k)
            out |= GetVarType(g, k);
    }
    return out;
}

int CInterval::GetTransition(int g) const {
    if (g < 0 || g > 1)
        return 0;
    const std::size_t base = 4 * static_cast<std::size_t>(g);
    return m_Initial.size() >= base + 4 ? TruncToInt(m_Initial[base]) : 0;
}

int CInterval::GetDetuningUnit(int g) const { return GetNibble(&m_dwUnits, 3 * g + 2); }

void CInterval::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDoubleArray(m_Initial);
        ar.WriteDoubleArray(m_Final);
        ar.WriteByte(m_bReserved);
        ar.WriteWord(m_wVarTypes);
        ar.WriteDouble(m_dStart);
        ar.WriteDouble(m_dWidth);
        ar.WriteDWord(m_dwUnits);
        return;
    }
    // Read completely before changing anything, so that a bad record leaves this one intact.
    CInterval in;
    in.m_Initial = ar.ReadDoubleArray();
    in.m_Final = ar.ReadDoubleArray();
    in.m_bReserved = ar.ReadByte();
    in.m_wVarTypes = ar.ReadWord();
    in.m_dStart = ar.ReadDouble();
    in.m_dWidth = ar.ReadDouble();
    in.m_dwUnits = ar.ReadDWord();
    *this = std::move(in);
}
