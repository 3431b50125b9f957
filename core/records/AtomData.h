#pragma once
#include <cstdint>
#include <vector>

#include "core/records/Transition.h"

class CArchive;

// mean + fwhm / sqrt(8 ln 2) × a standard normal deviate; the deviate is drawn even for a zero
// width, so every sample advances the shared random sequence.
double GaussianSample(double mean, double fwhm);

// The atom: 2 to 4 levels and one transition record per pair of levels, in the order 1-2, 1-3,
// 2-3, 1-4, 2-4, 3-4. The user defines the energies of a spanning tree of the levels; level
// energies (MHz, level 1 at 0) and the other transitions follow from them.
class CAtomData {
public:
    CAtomData();
    CAtomData(const CAtomData&) = default;
    CAtomData& operator=(const CAtomData& other);
    virtual ~CAtomData() = default;

    // Differ in level count, in a missing record, or in any compared value of the atom's
    // transitions (energy and width of defined ones, the decay times, flags, scan kinds), or in
    // m_nReserved. Display units do not count.
    bool operator!=(const CAtomData& o) const;
    bool operator==(const CAtomData& o) const { return !(*this != o); }

    // Level count (32 bits), transition count and 87-byte records, m_nReserved (32 bits).
    // A stored level count outside 2..4 or fewer records than it needs cannot be read.
    void Serialize(CArchive& ar);

    // n = 0 empties the atom. Otherwise the array grows to n(n-1)/2 records (never shrinks),
    // new records get their starting values and the derived transitions are updated. A level
    // count outside 0 and 2..4 is ignored.
    void SetLevelCount(int n);
    int GetLevelCount() const { return m_nLevels; }
    // n(n-1)/2 for the current level count (0 while empty).
    int GetTransitionCount() const;
    int GetStoredCount() const { return static_cast<int>(m_Transitions.size()); }
    // Record t, or null beyond the stored records.
    CTransition* GetTransition(int t);
    const CTransition* GetTransition(int t) const;

    // CTransition::Exchange of record t; ignored beyond the stored records.
    void ExchangeTransition(int t, std::vector<double>& values, std::vector<std::uint32_t>& units,
                            std::uint16_t& scan, std::uint8_t& flags, bool toEditor);

    // ---- the defined set ----
    int IsTransitionDefined(int t) const;
    int GetDefinedFlag(int t) const;
    void SetDefinedFlag(int t, int v);
    // Bit t of mask: transition t defined. 1 a spanning tree, 0 too few, -1 too many or a loop.
    int CheckDefinedSet(unsigned mask) const;
    int ValidateDefinedSet() const;
    // An over-determined set (-1) loses every defined flag; returns the class, or the number of
    // records cleared.
    int EnforceDefinedSet();

    // ---- energies (MHz) ----
    double DefinedTransitionEnergy(int t, bool random, bool final) const;
    // Fills E[0..3] and returns 1; -1 and E untouched when the defined set is not valid.
    int ComputeLevelEnergies(bool random, bool final, double E[4]) const;
    double TransitionEnergy(int t, bool random, bool final) const;
    double GetNominalEnergy(int t) const { return TransitionEnergy(t, false, false); }
    // Own width of a defined transition; a derived one: sqrt(8 ln 2) × the RMS deviation of
    // its energy over 1000 ensemble draws (Monte Carlo).
    double DerivedFWHM(int t, bool final) const;
    void UpdateDependentTransitions();
    // Level energies at scan fractions *s and *r: sampled (ensemble draw of every defined
    // transition, no width when noWidth) and nominal. Both arrays hold at least n values.
    void LevelValuesAt(const double* s, const double* r, double* sampled, double* nominal,
                       bool noWidth) const;
    // Mean of the nominal level energies at the start and at the end of the scan.
    void MeanLevelEnergies(double* out, bool sScanned, bool rScanned) const;

    // ---- single values of record t; sel bit 1 / bit 2: end value of an S / R scanned one ----
    double GetEnergy(int t, int sel) const;
    double GetFWHM(int t, int sel) const;
    // sel bit 3: decay lower->upper, else bit 4: upper->lower, else bit 5: coherence; in the
    // record's display unit.
    double GetDecayTime(int t, int sel) const;
    std::uint16_t GetScanFlags(int t) const;
    std::uint32_t GetUnitWord(int t) const;
    // Combined population lifetime of the two levels of t, µs.
    double LevelDecayRate(int t) const;

    int m_nLevels;
    std::vector<CTransition> m_Transitions;
    int m_nReserved;

private:
    double ValueAt(int t, int k, int sel) const;
    // E_t or W_t of record t at the scan position (k = 0 energy, 1 width).
    double ScanValue(const CTransition& tr, int k, const double* s, const double* r) const;
};
