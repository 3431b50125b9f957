#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchive;

// One interval of the field sequence: from m_dStart for m_dWidth (µs; -1 marks the open end of
// the last interval), up to two coupling groups act on the atom. Group g occupies values
// 4g..4g+3 of m_Initial and m_Final: transition index (as a double), Rabi amplitude (MHz;
// 0 = no field), phase (radians), detuning (in the energy unit of unit field 3g+2).
class CInterval {
public:
    // Asked before the second of two groups on the same transition is dropped; the message
    // is shown with an OK button and true means OK. An empty callback counts as OK.
    using ConfirmFn = std::function<bool(const std::string& message)>;
    static const char* const kDuplicateCouplingMessage;

    CInterval();
    CInterval(double start, double width);
    CInterval(const CInterval&) = default;
    CInterval& operator=(const CInterval& other);
    virtual ~CInterval() = default;

    // Every field equal, the value arrays by ArraysEqual (a longer array's tail all zeros).
    bool operator==(const CInterval& o) const;
    // The undo test: start, width, variable types, and the groups' initial and end values
    // (as GetGroup gives them). Units and m_bReserved do not count.
    bool operator!=(const CInterval& o) const;

    void Reset();
    // All values but the first of each array become 0 and the variable types 0.
    void ClearValues();
    // Normal form: 0, 4 or 8 values; empty groups zeroed. False only when confirm refuses to
    // drop the second of two groups on the same transition (nothing more is changed then).
    bool CheckCouplings(const ConfirmFn& confirm = {});

    // mode 1: initial values; bit 1 (2) / bit 2 (4): end values of S / R variable quantities.
    void GetGroup(int g, int mode, int& transition, double& amplitude, double& phase,
                  double& detuning) const;
    // flags bit 0: into m_Initial, else into m_Final (grown to 4g+4 values first).
    void SetGroup(int g, int flags, int transition, double amplitude, double phase,
                  double detuning);
    // k: 0 amplitude, 1 phase, 2 detuning. SCAN_FIXED, SCAN_S or SCAN_R.
    int GetVarType(int g, int k) const;
    void SetVarType(int g, int k, int type);
    // OR of the variable types of the groups whose transition is below nTransitions; 0 with
    // out untouched when there are none at all.
    int GetVarTypes(int nTransitions, int& out) const;
    int GetTransition(int g) const;
    int GetDetuningUnit(int g) const;

    // Both value arrays (count and doubles), reserved byte, variable types, start, width, units.
    virtual void Serialize(CArchive& ar);

    std::vector<double> m_Initial;
    std::vector<double> m_Final;
    std::uint8_t m_bReserved;
    std::uint16_t m_wVarTypes;
    double m_dStart;   // µs
    double m_dWidth;   // µs, -1 open end
    std::uint32_t m_dwUnits;
};
