#pragma once
#include <cstdint>
#include <vector>

class CArchive;

// One optical transition between two levels: five parameters, each with an initial value, an
// end value (used when it is scanned along S or R), a scan kind and a display unit.
//   k = 0 transition energy (as a frequency), MHz
//   k = 1 inhomogeneous width (FWHM) of that energy, MHz
//   k = 2 population decay time lower -> upper level, in its own display time unit
//   k = 3 population decay time upper -> lower level, in its own display time unit
//   k = 4 coherence decay time, in its own display time unit
class CTransition {
public:
    static constexpr int kParams = 5;
    // Size of the stored record in bytes.
    static constexpr int kRecordBytes = 87;
    // Bit 0 of m_bFlags: the user gave this transition's energy.
    static constexpr std::uint8_t kDefined = 0x01;

    CTransition();
    CTransition(const CTransition&) = default;
    CTransition& operator=(const CTransition& other);
    virtual ~CTransition() = default;

    // End value := initial value for energy and width, and their scan kinds become fixed
    // (bits 0-3); the decay times are untouched.
    void CopyInitialToFinal();

    // Moves the record to (toEditor) or from the Edit Transition dialog's working copy:
    // values[10] = {energy initial/end, width initial/end, decay 2, 3, 4 initial/end} in the
    // display units, units[5] the display unit of each parameter. Energy and width are
    // converted to and from MHz; the width relative to the initial energy. From the editor, the
    // arrays must hold 10 and 5 elements (shorter arrays change nothing).
    void Exchange(std::vector<double>& values, std::vector<std::uint32_t>& units,
                  std::uint16_t& scan, std::uint8_t& flags, bool toEditor);

    // The 87-byte record: decay 4 pair, flags, width pair, energy pair, decay 2 pair, decay 3
    // pair, scan word, unit word. No conversion either way.
    void Serialize(CArchive& ar);

    // Field-by-field equality (every value exactly, units and flags too).
    bool SameAs(const CTransition& o) const;

    // Zeroes values, scan flags, units and flag byte (an element removed from the array).
    void Clear();

    double m_Initial[kParams];
    double m_Final[kParams];
    std::uint16_t m_wScanFlags;  // 2 bits per parameter: SCAN_FIXED, SCAN_S, SCAN_R
    std::uint32_t m_dwUnits;     // 4 bits per parameter: ENERGY_UNIT_* or TIME_UNIT_*
    std::uint8_t m_bFlags;       // kDefined
};
