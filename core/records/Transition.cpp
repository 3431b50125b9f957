/*
 * Holds the five parameters of one transition and moves them between memory, the editor and an
 * archive. In memory, energy and width stay in MHz, and the unit word only says how they are
 * displayed. Exchange is therefore the one method here that converts, while Serialize, SameAs and
 * the copy operations take the numbers as they are. Scan kinds and units are packed by parameter
 * index k, so the order of k ties the arrays and both words together.
 */
#include "core/records/Transition.h"

#include <algorithm>

#include "core/base/Archive.h"
#include "core/numbers/BitFields.h"
#include "core/numbers/Units.h"

namespace {
// In the order of k: energy 1, width 0 and the three decay times 1, used for both initial and end
// values.
constexpr double kDefaultValues[CTransition::kParams] = {1.0, 0.0, 1.0, 1.0, 1.0};
// Energy and width in nm, the three decay times in s.
constexpr std::uint32_t kDefaultUnits = 0x55500;
}  // namespace

CTransition::CTransition()
    : m_wScanFlags(0), m_dwUnits(kDefaultUnits), m_bFlags(0) {
    std::copy(std::begin(kDefaultValues), std::end(kDefaultValues), m_Initial);
    std::copy(std::begin(kDefaultValues), std::end(kDefaultValues), m_Final);
}

CTransition& CTransition::operator=(const CTransition& other) {
    if (this != &other) {
        std::copy(std::begin(other.m_Initial), std::end(other.m_Initial), m_Initial);
        std::copy(std::begin(other.m_Final), std::end(other.m_Final), m_Final);
        m_wScanFlags = other.m_wScanFlags;
        m_dwUnits = other.m_dwUnits;
        m_bFlags = other.m_bFlags;
    }
    return *this;
}

// The mask clears the 2-bit fields of k = 0 and 1 and keeps the decay times' kinds: 0x0155 becomes
// 0x0150.
void CTransition::CopyInitialToFinal() {
    m_Final[0] = m_Initial[0];
    m_Final[1] = m_Initial[1];
    m_wScanFlags = static_cast<std::uint16_t>(m_wScanFlags & ~0x000Fu);
}

void CTransition::Exchange(std::vector<double>& values, std::vector<std::uint32_t>& units,
                           std::uint16_t& scan, std::uint8_t& flags, bool toEditor) {
    if (toEditor) {
        values.resize(10, 0.0);
        units.resize(5, 0);
        const int energyUnit = GetNibble(&m_dwUnits, 0);
        const int widthUnit = GetNibble(&m_dwUnits, 1);
        values[0] = m_Initial[0];
        values[1] = m_Final[0];
        ConvertEnergyUnit(&values[0], ENERGY_UNIT_MHZ, energyUnit);
        ConvertEnergyUnit(&values[1], ENERGY_UNIT_MHZ, energyUnit);
        values[2] = m_Initial[1];
        values[3] = m_Final[1];
        // A width in a unit such as nm depends on the energy it belongs to, so the initial energy
        // in MHz goes along as the reference, for the end width too.
        UnitRatio(&values[2], ENERGY_UNIT_MHZ, widthUnit, m_Initial[0]);
        UnitRatio(&values[3], ENERGY_UNIT_MHZ, widthUnit, m_Initial[0]);
        for (int k = 2; k < kParams; ++k) {
            values[2 * k] = m_Initial[k];
            values[2 * k + 1] = m_Final[k];
        }
        for (int k = 0; k < kParams; ++k)
            units[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(GetNibble(&m_dwUnits, k));
        scan = m_wScanFlags;
        flags = m_bFlags;
        return;
    }
    if (values.size() < 10 || units.size() < 5)
        return;
    const int energyUnit = static_cast<int>(units[0] & 0xF);
    const int widthUnit = static_cast<int>(units[1] & 0xF);
    m_Initial[0] = values[0];
    m_Final[0] = values[1];
    ConvertEnergyUnit(&m_Initial[0], energyUnit, ENERGY_UNIT_MHZ);
    ConvertEnergyUnit(&m_Final[0], energyUnit, ENERGY_UNIT_MHZ);
    m_Initial[1] = values[2];
    m_Final[1] = values[3];
    // The energy has to be converted before this point, since m_Initial[0] serves here as the
    // reference in MHz. Converting the widths first would use an energy still in the editor's
    // unit.
    UnitRatio(&m_Initial[1], widthUnit, ENERGY_UNIT_MHZ, m_Initial[0]);
    UnitRatio(&m_Final[1], widthUnit, ENERGY_UNIT_MHZ, m_Initial[0]);
    for (int k = 2; k < kParams; ++k) {
        m_Initial[k] = values[2 * k];
        m_Final[k] = values[2 * k + 1];
    }
    // The word is rebuilt from zero, so bits above the five nibbles end up clear.
    m_dwUnits = 0;
    for (int k = 0; k < kParams; ++k)
        SetNibble(&m_dwUnits, k, static_cast<int>(units[static_cast<std::size_t>(k)] & 0xF));
    m_wScanFlags = scan;
    m_bFlags = flags;
}

void CTransition::Serialize(CArchive& ar) {
    // Ten doubles, a byte, a word and a double word make 80 + 1 + 2 + 4 = 87 bytes. The reading
    // branch must follow the same order, including the 1, 0, 2, 3 sequence of k.
    if (ar.IsStoring()) {
        ar.WriteDouble(m_Initial[4]);
        ar.WriteDouble(m_Final[4]);
        ar.WriteByte(m_bFlags);
        for (int k : {1, 0, 2, 3}) {
            ar.WriteDouble(m_Initial[k]);
            ar.WriteDouble(m_Final[k]);
        }
        ar.WriteWord(m_wScanFlags);
        ar.WriteDWord(m_dwUnits);
        return;
    }
    // Read into a scratch record so that a truncated record leaves this one as it was.
    CTransition in;
    in.m_Initial[4] = ar.ReadDouble();
    in.m_Final[4] = ar.ReadDouble();
    in.m_bFlags = ar.ReadByte();
    for (int k : {1, 0, 2, 3}) {
        in.m_Initial[k] = ar.ReadDouble();
        in.m_Final[k] = ar.ReadDouble();
    }
    in.m_wScanFlags = ar.ReadWord();
    in.m_dwUnits = ar.ReadDWord();
    *this = in;
}

// Values are compared with ==, so a record that holds a NaN is not even the same as itself.
bool CTransition::SameAs(const CTransition& o) const {
    return std::equal(std::begin(m_Initial), std::end(m_Initial), o.m_Initial) &&
           std::equal(std::begin(m_Final), std::end(m_Final), o.m_Final) &&
           m_wScanFlags == o.m_wScanFlags && m_dwUnits == o.m_dwUnits && m_bFlags == o.m_bFlags;
}

// Unlike a newly constructed record, a cleared one has energy and decay times 0 instead of 1.
void CTransition::Clear() {
    std::fill(std::begin(m_Initial), std::end(m_Initial), 0.0);
    std::fill(std::begin(m_Final), std::end(m_Final), 0.0);
    m_wScanFlags = 0;
    m_dwUnits = 0;
    m_bFlags = 0;
}
