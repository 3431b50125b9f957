// The document's description texts: the atom's transitions, the field intervals and the
// initial state with time window, ensemble, axes and reference frame.
#include "core/document/QRTDoc.h"

#include "core/numbers/BitFields.h"
#include "core/numbers/NumberText.h"
#include "core/physics/Propagator.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"

#include <cstdio>

namespace {

// Indexed by unit code, so the order must follow the ENERGY_UNIT_ values. \xB5 is the micro sign
// as one Latin-1 byte; a hex escape swallows any hex digits after it, which the m here is not.
constexpr const char* kEnergyUnitNames[7] = {"nm", "\xB5m", "GHz", "MHz", "kHz", "1/cm", "eV"};
constexpr const char* kTimeUnitNames[11] = {"fs", "ps", "ns", "\xB5s", "ms", "s",
                                            "Hz", "kHz", "MHz", "GHz", "THz"};
// Packed order: each level's population, then its coherences with the lower levels, except that
// level 2's comes before the 1-2 coherence and so on up. The first n(n+1)/2 names therefore cover
// an n-level atom: 3 for two levels, 6 for three, 10 for four.
constexpr const char* kElementNames[10] = {
    "Level 1, population",    "Level 2, population",    "Levels 1-2, coherence",
    "Level 3, population",    "Levels 1-3, coherence",  "Levels 2-3, coherence",
    "Level 4, population",    "Levels 1-4, coherence",  "Levels 2-4, coherence",
    "Levels 3-4, coherence"};
constexpr double kDegreesPerRadian = 57.29577951308232;

const char* EnergyUnitName(int unit) {
    return unit >= 0 && unit < 7 ? kEnergyUnitNames[unit] : "";
}
const char* TimeUnitName(int unit) { return unit >= 0 && unit < 11 ? kTimeUnitNames[unit] : ""; }

// Transition parameters and field values: up to 15 significant digits.
std::string N1(double v) { return FormatNumber(v, 4, 15, 18, FMT_GENERAL); }
// Times and initial-state values: 5 significant digits.
std::string N2(double v) { return FormatNumber(v, 4, 5, 6, FMT_GENERAL); }

// Any kind other than 1 reads as R, so callers must rule out 0, the unscanned case, beforehand.
const char* ScanLetter(int kind) { return kind == 1 ? "S" : "R"; }

// A value followed by its unit (after fixedGap), or by "- end unit (S-type variable)" when it
// is scanned.
void AppendScanned(std::string& out, const std::string& value, const std::string& end,
                   int kind, const std::string& unit, const char* fixedGap) {
    out += value;
    if (kind != 0) {
        out += "- ";
        out += end;
        out += " ";
        out += unit;
        out += " (";
        out += ScanLetter(kind);
        out += "-type variable)";
    } else {
        out += fixedGap;
        out += unit;
    }
}

std::string Format(const char* format, int a) {
    char buf[64];
    // snprintf cuts the text at 63 characters plus the terminator, so a longer format would lose
    // its end without overrunning the buffer.
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

std::string Format(const char* format, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

} // namespace

// Appends to out without clearing it. A negative t describes every transition by calling itself
// with 0, 1, 2 and so on until the index runs past the last one and the call returns false; the
// negative call itself returns true even if nothing was added.
bool CQRTDoc::DescribeAtom(int t, std::string& out) const {
    if (t < 0) {
        for (int i = 0; DescribeAtom(i, out); ++i) {
        }
        return true;
    }
    const int n = m_Atom.m_nLevels;
    // n levels form n(n-1)/2 pairs, so a 3-level atom accepts t from 0 to 2 and a 4-level atom 0
    // to 5.
    if (t >= n * (n - 1) / 2)
        return false;
    const int a = TransLowerLevel(t) + 1;
    const int b = TransUpperLevel(t) + 1;
    out += "- Transition between levels " + Format("%d and %d", a, b) + "\n";

    // Both words are indexed by the same parameter number: 0 energy, 1 width, 2 and 3 population
    // decay, 4 coherence decay. Scan kinds take two bits each and units four, which is why five
    // units need the 32-bit word.
    const std::uint16_t scan = m_Atom.GetScanFlags(t);
    const std::uint32_t units = m_Atom.GetUnitWord(t);
    if (!m_Atom.IsTransitionDefined(t)) {
        out += "Transition energy determined through other transitions\n";
    } else {
        const int eu = GetNibble(&units, 0);
        out += (eu == ENERGY_UNIT_NM || eu == ENERGY_UNIT_UM) ? "Wavelength " : "Transition energy ";
        // Index 0 reads the value at the start of a scan and 6 the value at its end; the end is
        // printed only when the parameter is scanned.
        const double e0 = m_Atom.GetEnergy(t, 0);
        const double e1 = m_Atom.GetEnergy(t, 6);
        // Converts copies, because the width conversion below still needs e0 in MHz.
        double v0 = e0, v1 = e1;
        ConvertEnergyUnit(&v0, ENERGY_UNIT_MHZ, eu);
        ConvertEnergyUnit(&v1, ENERGY_UNIT_MHZ, eu);
        AppendScanned(out, N1(v0) + " ", N1(v1), Get2Bits16(&scan, 0), EnergyUnitName(eu), "");

        const double w0 = m_Atom.GetFWHM(t, 0);
        const double w1 = m_Atom.GetFWHM(t, 6);
        // The width is left out only if both ends are zero, so a scan starting from zero is still
        // described.
        if (w0 != 0.0 || w1 != 0.0) {
            const int wu = GetNibble(&units, 1);
            // Both widths are relative to the initial energy, as the transition dialog shows
            // and takes them.
            double x0 = w0, x1 = w1;
            UnitRatio(&x0, ENERGY_UNIT_MHZ, wu, e0);
            UnitRatio(&x1, ENERGY_UNIT_MHZ, wu, e0);
            out += ", spectral inhomogeneity (FWHM) ";
            AppendScanned(out, N1(x0) + " ", N1(x1), Get2Bits16(&scan, 1), EnergyUnitName(wu), "");
        }
        out += "\n";
    }

    if (!m_bNoDecay) {
        // Parameter 3: upper to lower level; 2: lower to upper; 4: coherence.
        auto time = [&](int param) {
            // Base selector for each parameter; the first two entries are fillers, as the lambda
            // is called with 2, 3 and 4 only. Adding 1 asks for the start value and 6 for the end,
            // so parameter 3 reads selectors 17 and 22.
            static constexpr int kSelector[5] = {0, 0, 8, 16, 32};
            const int kind = Get2Bits16(&scan, param);
            std::string text;
            AppendScanned(text, N1(m_Atom.GetDecayTime(t, kSelector[param] + 1)) + " ",
                          N1(m_Atom.GetDecayTime(t, kSelector[param] + 6)), kind,
                          TimeUnitName(GetNibble(&units, param)), "");
            return text;
        };
        out += "Population decay from level " + Format("%d", b) + " to level " + Format("%d", a) +
               "  " + time(3);
        out += ", population decay from level " + Format("%d", a) + " to level " +
               Format("%d", b) + "  " + time(2);
        out += ", coherence decay " + time(4);
        out += "\n";
    }
    return true;
}

// Bit 0 of flags picks the short form, without units or a line break, and bit 1 adds the coupled
// transitions. A negative i runs through the intervals until the call with i equal to the count
// returns false.
bool CQRTDoc::DescribeIntervals(int i, int flags, std::string& out,
                                const std::string& unitText) const {
    const int count = GetIntervalCount();
    if (i < 0) {
        for (int j = 0; DescribeIntervals(j, flags, out, unitText); ++j) {
        }
        return true;
    }
    if (i >= count)
        return false;
    // The last interval has no end. Its 0.0 is only a placeholder: the text uses kInfText instead
    // and the width is skipped.
    const bool last = i == count - 1;
    double start = GetIntervalStart(i);
    double end = last ? 0.0 : GetIntervalStart(i + 1);
    ConvertTimeUnit(&start, TIME_UNIT_US, m_nTimeUnit);
    ConvertTimeUnit(&end, TIME_UNIT_US, m_nTimeUnit);
    const std::string startText = N2(start);
    const std::string endText = last ? std::string(kInfText) : N2(end);

    if (flags & 1) {
        out += Format(" # %d (", i + 1) + startText + " - " + endText + ")";
    } else {
        out += Format("- Interval # %d (", i + 1) + startText + " " + unitText + " - " + endText;
        // The width is taken after conversion: starts of 0 and 2 \xB5s shown in ns give 0, 2000
        // and a width of 2000.
        if (!last)
            out += " " + unitText + ", width " + N2(end - start) + " " + unitText;
        out += ")\n";
    }

    if (flags & 2) {
        const int nTransitions = GetTransitionCount();
        const CInterval& interval = m_Intervals[static_cast<std::size_t>(i)];
        for (int g = 0; g < 2; ++g) {
            int t = 0, t1 = 0;
            double amp = 0, phase = 0, det = 0, amp1 = 0, phase1 = 0, det1 = 0;
            // Selector 1 fetches the group's values at the start of a scan and 6 those at its end.
            // The transition is taken from the first call; t1 only receives the second one's.
            GetIntervalGroup(i, g, 1, t, amp, phase, det);
            GetIntervalGroup(i, g, 6, t1, amp1, phase1, det1);
            // A group with zero amplitude at both ends is skipped along with its phase and
            // detuning. The range test on t also keeps invalid indices away from the level lookups
            // below.
            if ((amp == 0.0 && amp1 == 0.0) || t < 0 || t >= nTransitions)
                continue;
            out += Format("Coupled levels %d - %d", TransLowerLevel(t) + 1, TransUpperLevel(t) + 1);
            out += ", amplitude ";
            AppendScanned(out, N1(amp), N1(amp1), interval.GetVarType(g, 0), "MHz", " ");
            if (phase != 0.0 || phase1 != 0.0) {
                out += ", phase ";
                // Phases are held in radians and shown in degrees, so 1.5708 prints as about 90.
                AppendScanned(out, N1(phase * kDegreesPerRadian), N1(phase1 * kDegreesPerRadian),
                              interval.GetVarType(g, 1), "deg", " ");
            }
            if (det != 0.0 || det1 != 0.0) {
                out += ", detuning ";
                AppendScanned(out, N1(det), N1(det1), interval.GetVarType(g, 2),
                              EnergyUnitName(interval.GetDetuningUnit(g)), " ");
                if (interval.GetVarType(g, 2) != 0)
                    out += " ";
            }
            out += "\n";
        }
    }
    return true;
}

bool CQRTDoc::DescribeInitialState(std::string& out, const std::string& unitText) const {
    out += CheckInitialState() ? "Initial state:\n" : "Initial state not valid:\n";
    int n = m_Atom.m_nLevels;
    // An unsupported level count is treated as 2, which keeps the indexing of kPopulationRow and
    // kElementNames within their bounds.
    if (n < 2 || n > 4)
        n = 2;
    // Rows holding populations, by level; the remaining rows are coherences. For three levels
    // lastRow is 3 and the loop covers rows 0 to 5.
    static constexpr int kPopulationRow[4] = {0, 1, 3, 6};
    const int lastRow = kPopulationRow[n - 1];
    const std::uint32_t ampTypes = GetInitialVarTypes(0);
    const std::uint32_t phaseTypes = GetInitialVarTypes(1);
    for (int row = 0; row < n * (n + 1) / 2; ++row) {
        const bool coherence = row != 0 && row != 1 && row != 3 && row != 6;
        std::string line = std::string(kElementNames[row]) + " ";
        bool shown = false;
        if (row == lastRow) {
            // The last level's population is not stored: the rest of the unit trace.
            double rest = 1.0;
            // Only start values are subtracted, so the rest describes the beginning of a scan:
            // 0.25 and 0.5 leave 0.25.
            for (int l = 0; l < n - 1; ++l)
                rest -= GetInitialStateValue(kPopulationRow[l], 0);
            // Clears rounding residue, and also a negative rest when the stored populations exceed
            // 1; the row is then not shown.
            if (rest < 1e-14)
                rest = 0.0;
            shown = rest != 0.0;
            line += " " + N2(rest);
        } else {
            const double amp = GetInitialStateValue(row, 0);
            const double phase = GetInitialStateValue(row, 1);
            const double ampEnd = GetInitialStateValue(row, 2);
            const double phaseEnd = GetInitialStateValue(row, 3);
            const int ampKind = Get2Bits(&ampTypes, row);
            const int phaseKind = Get2Bits(&phaseTypes, row);
            // An end value counts only while its parameter is scanned, so a leftover end value
            // does not bring up an otherwise zero row.
            shown = amp != 0.0 || (ampKind != 0 && ampEnd != 0.0);
            if (coherence) {
                line += ", amplitude ";
                // A coherence with zero amplitude is still listed when its phase is nonzero or is
                // scanned to a nonzero end.
                shown = shown || phase != 0.0 || (phaseKind != 0 && phaseEnd != 0.0);
            }
            line += " " + N2(amp);
            if (ampEnd != amp && ampKind != 0)
                line += " - " + N2(ampEnd) + (ampKind == 1 ? " (S-type variable)" : " (R-type variable)");
            if (coherence) {
                line += ", phase  " + N2(phase * kDegreesPerRadian);
                if (phaseEnd != phase && phaseKind != 0)
                    line += " - " + N2(phaseEnd * kDegreesPerRadian) + " deg" +
                            (phaseKind == 1 ? " (S-type variable)" : " (R-type variable)");
                else
                    line += " deg";
            }
        }
        // The line is complete by now and is simply dropped for a row with nothing to show.
        if (shown)
            out += line + "\n";
    }

    const std::uint16_t axes = m_wAxes;
    const int points[3] = {GetAxisPoints(0), GetAxisPoints(1), GetAxisPoints(2)};
    if (axes & AXIS_TIME) {
        // Entries 0 and 1 of the time window bound a swept time axis; entry 2, used in the other
        // branch, is the single instant when time is not swept. An empty, reversed or negative
        // range produces no Time line.
        double start = GetTimeWindow(0), end = GetTimeWindow(1);
        ConvertTimeUnit(&start, TIME_UNIT_US, m_nTimeUnit);
        ConvertTimeUnit(&end, TIME_UNIT_US, m_nTimeUnit);
        if (end >= 0.0 && end > start)
            out += "Time: " + N2(start) + " - " + N2(end) + " " + unitText + "\n";
    } else {
        double instant = GetTimeWindow(2);
        ConvertTimeUnit(&instant, TIME_UNIT_US, m_nTimeUnit);
        if (instant >= 0.0)
            out += "Time: " + N2(instant) + " " + unitText + "\n";
    }
    // The fourth point count is the number of atoms; a shorter list means one atom, which is not
    // mentioned.
    const int atoms = m_AxisPoints.size() >= 4 ? m_AxisPoints[3] : 1;
    if (atoms > 1)
        out += Format("Number of atoms %d\n", atoms);

    out += "Axes:";
    static constexpr const char* kAxisItem[3] = {" Time (%d points)", " S-variable (%d points)",
                                                 " R-variable (%d points)"};
    bool first = true;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis needs both its bit and more than one point to be listed. With bits 0 and 2 set
        // and 101 and 11 points, time and R appear; if none qualifies, the line is just "Axes:".
        if (!(axes & (1u << axis)) || points[axis] <= 1)
            continue;
        if (!first)
            out += ", ";
        first = false;
        out += Format(kAxisItem[axis], points[axis]);
    }
    out += "\n";
    std::string frame;
    DescribeFrame(m_nFrame, frame);
    out += frame + "\n";
    return true;
}
