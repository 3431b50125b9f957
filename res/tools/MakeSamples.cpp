// Builds the 24 built-in sample documents through the document model, calculates each one so
// that it opens with its figures filled, and writes them as res/samples/sample-NN.zkn.
//
//   zelkon_make_samples OUTPUT_FOLDER [--no-calc] [--only N]
//
// Not part of the program: the program carries the files this tool wrote (res/CMakeLists.txt
// compiles them in). Run it again after changing an experiment here and commit the files.
//
// Units as in the document: energies, widths, detunings and Rabi frequencies in MHz (a Rabi
// frequency Ω gives a full transfer after 1/(2Ω) µs), times in µs, phases in radians. Decay
// times are given in the display unit named beside them.

#include "core/records/AtomData.h"
#include "core/document/CalcHost.h"
#include "core/records/Interval.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "figures/data/Figure2D.h"
#include "figures/data/FigureData.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "report/data/Draw_Objct.h"
#include "report/page/ReportPage.h"
#include "res/Samples.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Transition indices (levels 1-2, 1-3, 2-3, 1-4, 2-4, 3-4).
constexpr int T12 = 0, T13 = 1, T23 = 2, T14 = 3, T24 = 4, T34 = 5;
// Transition parameters.
constexpr int P_ENERGY = 0, P_WIDTH = 1, P_UP = 2, P_DOWN = 3, P_COH = 4;

// A host that runs without windows and reports what a calculation complains about.
class CGeneratorHost : public CNullCalcHost {
public:
    void ShowCalcError(const std::string& message, int helpId) override {
        std::fprintf(stderr, "  calculation refused: %s (help %d)\n", message.c_str(), helpId);
        m_bFailed = true;
    }
    void ShowErrorValue(bool interrupted, double worst) override {
        std::fprintf(stderr, "  state error %g (%s)\n", worst, interrupted ? "stopped" : "warning");
        m_bFailed = true;
    }
    void ShowMessage(const std::string& message) override {
        std::fprintf(stderr, "  message: %s\n", message.c_str());
    }
    bool m_bFailed = false;
};

double FromUnit(double value, int unit) {
    ConvertEnergyUnit(&value, unit, ENERGY_UNIT_MHZ);
    return value;
}

void SetNibble(std::uint32_t& word, int field, int value) {
    word = (word & ~(0xFu << (4 * field))) | (static_cast<std::uint32_t>(value & 0xF) << (4 * field));
}

// ---- the atom ----

// Empties the atom, gives it n levels and clears every defined flag; the transitions keep the
// starting decay times (1 s) until set.
void NewAtom(CQRTDoc& doc, int n) {
    doc.m_Atom.SetLevelCount(0);
    doc.m_Atom.SetLevelCount(n);
    for (int t = 0; t < doc.m_Atom.GetStoredCount(); ++t)
        doc.m_Atom.SetDefinedFlag(t, 0);
}

CTransition& Tr(CQRTDoc& doc, int t) { return *doc.m_Atom.GetTransition(t); }

// A defined transition: energy in its display unit.
void Define(CQRTDoc& doc, int t, double energy, int unit) {
    CTransition& tr = Tr(doc, t);
    tr.m_Initial[P_ENERGY] = tr.m_Final[P_ENERGY] = FromUnit(energy, unit);
    SetNibble(tr.m_dwUnits, P_ENERGY, unit);
    SetNibble(tr.m_dwUnits, P_WIDTH, ENERGY_UNIT_MHZ);
    doc.m_Atom.SetDefinedFlag(t, 1);
}

// The energy of defined transition t swept along S by -range/2 .. +range/2 MHz around its
// value; shown in GHz so that the sweep is linear in frequency.
void SweepEnergyS(CQRTDoc& doc, int t, double range) {
    CTransition& tr = Tr(doc, t);
    const double centre = tr.m_Initial[P_ENERGY];
    tr.m_Initial[P_ENERGY] = centre - 0.5 * range;
    tr.m_Final[P_ENERGY] = centre + 0.5 * range;
    tr.m_wScanFlags = static_cast<std::uint16_t>((tr.m_wScanFlags & ~0x3u) | SCAN_S);
    SetNibble(tr.m_dwUnits, P_ENERGY, ENERGY_UNIT_GHZ);
}

// Inhomogeneous width (FWHM) of a defined transition, MHz.
void Width(CQRTDoc& doc, int t, double fwhm) {
    CTransition& tr = Tr(doc, t);
    tr.m_Initial[P_WIDTH] = tr.m_Final[P_WIDTH] = fwhm;
}

// Decay time k (P_UP lower -> upper level, P_DOWN upper -> lower, P_COH coherence) of
// transition t, in time unit `unit`.
void Decay(CQRTDoc& doc, int t, int k, double value, int unit) {
    CTransition& tr = Tr(doc, t);
    tr.m_Initial[k] = tr.m_Final[k] = value;
    SetNibble(tr.m_dwUnits, k, unit);
}

// ---- the field sequence ----

struct Field {
    int transition;
    double amplitude;  // MHz
    double detuning;   // MHz
    double phase = 0.0;
};

struct Step {
    double width;  // µs; the last step of a sequence is open whatever it says
    std::vector<Field> fields;
};

// Builds the interval sequence from the steps: each starts where the previous one ends, the
// last one is open.
void Sequence(CQRTDoc& doc, const std::vector<Step>& steps) {
    doc.m_Intervals.clear();
    double start = 0.0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        CInterval iv(start, last ? -1.0 : steps[i].width);
        for (std::size_t g = 0; g < steps[i].fields.size() && g < 2; ++g) {
            const Field& f = steps[i].fields[g];
            iv.SetGroup(static_cast<int>(g), 1, f.transition, f.amplitude, f.phase, f.detuning);
            iv.SetGroup(static_cast<int>(g), 0, f.transition, f.amplitude, f.phase, f.detuning);
        }
        iv.CheckCouplings();
        doc.m_Intervals.push_back(iv);
        start += steps[i].width;
    }
    doc.SaveIntervalsUndo();
}

// Quantity k (0 amplitude, 1 phase, 2 detuning) of group g of interval i runs along the S or
// R axis from `from` to `to`.
void SweepField(CQRTDoc& doc, int i, int g, int k, int kind, double from, double to) {
    CInterval& iv = doc.m_Intervals[static_cast<std::size_t>(i)];
    int t;
    double v[3], e[3];
    iv.GetGroup(g, 1, t, v[0], v[1], v[2]);
    iv.GetGroup(g, 6, t, e[0], e[1], e[2]);  // end values of quantities swept before
    v[k] = from;
    e[k] = to;
    iv.SetGroup(g, 1, t, v[0], v[1], v[2]);
    iv.SetGroup(g, 0, t, e[0], e[1], e[2]);
    iv.SetVarType(g, k, kind);
    iv.CheckCouplings();
    doc.SaveIntervalsUndo();
}

// ---- axes, state, program ----

struct Axes {
    std::uint16_t swept;
    int time, s, r, atoms;
    double start, end, instant;  // µs
};

void SetAxes(CQRTDoc& doc, const Axes& a) {
    doc.m_wAxes = a.swept;
    doc.m_AxisPoints = {a.time, a.s, a.r, a.atoms};
    doc.m_TimeWindow = {a.start, a.end, a.instant};
}

void AxisS(CQRTDoc& doc, const char* label, double min, double max) {
    std::string text = label;
    doc.AxisLabel(2, text);
    doc.AxisLimits(2, min, max);
    doc.AutoAxisLimits(2, false);
}

void AxisR(CQRTDoc& doc, const char* label, double min, double max) {
    std::string text = label;
    doc.AxisLabel(3, text);
    doc.AxisLimits(3, min, max);
    doc.AutoAxisLimits(3, false);
}

// Populations of the levels (the last level takes the rest).
void Populations(CQRTDoc& doc, std::initializer_list<double> pops) {
    static const int rows[] = {0, 1, 3, 6};
    int i = 0;
    for (double p : pops)
        doc.SetInitialStateValue(rows[i++], 0, p);
}

// ---- the experiments ----

// Optical transition wavelengths, nm.
constexpr double kVisible = 600.0;

// 0: a weak probe scanned across a homogeneously broadened line; the steady-state coherence
// in the frame of the field is the complex susceptibility: absorption (imaginary part) and
// dispersion (real part) of a Lorentzian 1/(π T2) = 32 MHz wide.
void SpectralLine(CQRTDoc& doc) {
    // This file keeps the three transition records of the new document's 3-level atom: the
    // atom is cut down to 2 levels, not emptied first.
    doc.m_Atom.SetLevelCount(2);
    for (int t = 0; t < doc.m_Atom.GetStoredCount(); ++t)
        doc.m_Atom.SetDefinedFlag(t, 0);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Decay(doc, T12, P_DOWN, 20.0, TIME_UNIT_NS);
    Decay(doc, T12, P_COH, 10.0, TIME_UNIT_NS);
    Sequence(doc, {{0.1, {{T12, 1.0, 0.0}}}, {0.0, {}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -200.0, 200.0);
    SetAxes(doc, {AXIS_S, 101, 127, 101, 1, 0.0, 0.1, 0.1});
    AxisS(doc, "Detuning, MHz", -200.0, 200.0);
    doc.m_nFrame = 1;
    doc.m_strOutputFunctions =
        "/* variables: */\nw=2*Pi*(-200+400*S())\nt=0.1*T()\n\n/* output: */\nCoh(1,2) * exp(i*w*t)\n";
}

// 1: steady state of a two-level atom (T1 = 50 ns, T2 = 100 ns) over detuning and field
// strength: the absorption dip deepens towards zero population difference and broadens as
// sqrt(1 + s) (power broadening).
void Saturation(CQRTDoc& doc) {
    NewAtom(doc, 2);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Decay(doc, T12, P_DOWN, 50.0, TIME_UNIT_NS);
    Decay(doc, T12, P_COH, 100.0, TIME_UNIT_NS);
    Sequence(doc, {{1.0, {{T12, 1.0, 0.0}}}, {0.0, {}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -25.0, 25.0);
    SweepField(doc, 0, 0, 0, SCAN_R, 0.0, 10.0);
    SetAxes(doc, {AXIS_S | AXIS_R, 101, 51, 51, 1, 0.0, 1.0, 1.0});
    AxisS(doc, "Detuning, MHz", -25.0, 25.0);
    AxisR(doc, "Rabi frequency, MHz", 0.0, 10.0);
    doc.m_strOutputFunctions = "Pop(1)-Pop(2)\n";
}

// 2: persistent hole burning. The S axis is the atom's own frequency offset (one frequency
// class of an inhomogeneous line per S point). Three burn pulses at -15, 0 and +15 MHz pump
// the resonant atoms through level 3 into the long-lived level 2; the holes stay after the
// burning.
void SpectralHoleBurning(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 10.0, ENERGY_UNIT_GHZ);  // ground-state splitting
    Define(doc, T13, kVisible, ENERGY_UNIT_NM);
    SweepEnergyS(doc, T13, 60.0);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T13, P_DOWN, 100.0, TIME_UNIT_NS);  // 3 -> 1
    Decay(doc, T23, P_DOWN, 100.0, TIME_UNIT_NS);  // 3 -> 2
    Decay(doc, T13, P_COH, 100.0, TIME_UNIT_NS);
    Decay(doc, T23, P_COH, 100.0, TIME_UNIT_NS);
    Decay(doc, T12, P_DOWN, 100.0, TIME_UNIT_MS);  // the shelf keeps its atoms
    Decay(doc, T12, P_COH, 1.0, TIME_UNIT_US);
    Sequence(doc, {{0.6, {{T13, 1.5, -15.0}}},
                   {0.4, {}},
                   {0.6, {{T13, 1.5, 0.0}}},
                   {0.4, {}},
                   {0.6, {{T13, 1.5, 15.0}}},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME | AXIS_S, 51, 51, 101, 1, 0.0, 3.0, 0.0});
    AxisS(doc, "Atom detuning, MHz", -30.0, 30.0);
    doc.m_strOutputFunctions = "Pop(1)-Pop(3)\n";
}

// 3: two-photon hole burning in a ladder 1-2-3 with a trap level 4. Two fields, each 50 MHz
// away from the intermediate level, are together resonant with 1-3; only atoms of the
// two-photon frequency class (S axis) are excited and fall from 3 into the trap.
void TwoPhotonHoleBurning(CQRTDoc& doc) {
    NewAtom(doc, 4);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Define(doc, T23, 800.0, ENERGY_UNIT_NM);
    // The trap, a long-lived sublevel 100 MHz above level 2. (No field sets a rotating frame
    // for it, so it must lie close to the levels that the fields hold.)
    Define(doc, T24, 100.0, ENERGY_UNIT_MHZ);
    SweepEnergyS(doc, T12, 20.0);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T12, P_DOWN, 20.0, TIME_UNIT_NS);   // 2 -> 1
    Decay(doc, T23, P_DOWN, 1.0, TIME_UNIT_US);    // 3 -> 2
    Decay(doc, T34, P_UP, 100.0, TIME_UNIT_NS);    // 3 -> 4 (level 3 is the lower index)
    Decay(doc, T14, P_DOWN, 1.0, TIME_UNIT_S);     // the trap holds
    Decay(doc, T12, P_COH, 20.0, TIME_UNIT_NS);
    Decay(doc, T13, P_COH, 120.0, TIME_UNIT_NS);
    Decay(doc, T23, P_COH, 20.0, TIME_UNIT_NS);
    Decay(doc, T14, P_COH, 10.0, TIME_UNIT_US);
    Decay(doc, T24, P_COH, 20.0, TIME_UNIT_NS);
    Decay(doc, T34, P_COH, 120.0, TIME_UNIT_NS);
    Sequence(doc, {{3.0, {{T12, 7.0, 50.0}, {T23, 7.0, -50.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_S, 51, 51, 101, 1, 0.0, 3.5, 3.5});
    AxisS(doc, "Atom detuning, MHz", -10.0, 10.0);
    doc.m_strOutputFunctions = "Pop(1) - Pop(3) - 1\n";
}

// A two-level atom on a visible line with long decay times.
void QuietTwoLevel(CQRTDoc& doc, double t1, double t2) {
    NewAtom(doc, 2);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Decay(doc, T12, P_DOWN, t1, TIME_UNIT_US);
    Decay(doc, T12, P_COH, t2, TIME_UNIT_US);
}

// 4: a resonant pulse of 0.5 µs whose Rabi frequency runs along S from 0 to 2 MHz: at 1 MHz
// the pulse area is π and the atom ends in level 2; at 2 MHz (2π) it is back in level 1.
void PiPulse(CQRTDoc& doc) {
    QuietTwoLevel(doc, 50.0, 100.0);
    Sequence(doc, {{0.5, {{T12, 1.0, 0.0}}}, {0.0, {}}});
    SweepField(doc, 0, 0, 0, SCAN_S, 0.0, 2.0);
    SetAxes(doc, {AXIS_TIME | AXIS_S, 51, 51, 101, 1, 0.0, 1.0, 0.0});
    AxisS(doc, "Rabi frequency, MHz", 0.0, 2.0);
    doc.m_strOutputFunctions = "Pop(1)\nPop(2)\nCoh(1,2)\n";
}

// 5: Rabi oscillations at 1 MHz with the detuning along S: off resonance they are faster,
// sqrt(Ω² + Δ²), and do not reach full inversion, Ω² / (Ω² + Δ²).
void RabiOscillations(CQRTDoc& doc) {
    QuietTwoLevel(doc, 4.0, 4.0);
    Sequence(doc, {{0.5, {}}, {4.0, {{T12, 1.0, 0.0}}}, {0.0, {}}});
    SweepField(doc, 1, 0, 2, SCAN_S, -3.0, 3.0);
    SetAxes(doc, {AXIS_TIME | AXIS_S, 101, 101, 101, 1, 0.0, 5.0, 0.0});
    AxisS(doc, "Detuning, MHz", -3.0, 3.0);
    doc.m_strOutputFunctions = "Pop(2)\n";
}

// An element figure of the document (number 0..9: a density-matrix element), filled by every
// run beside the output functions' figures.
void AddElementFigure(CQRTDoc& doc, int element, const char* title) {
    auto* figure = new CFigure2D;
    figure->GetData()->SetFigureNumber(element);
    figure->GetData()->SetLabel(0, title);
    figure->CreateFigureWindow();
    doc.m_Figures.Append(figure);
}

// 6: a resonant field switched on at 0.25 µs: the inversion nutates (damped Rabi
// oscillation, T1 = T2 = 0.5 µs) towards its steady state; when it is switched off the
// coherence (the element figure Coh(1,2)) radiates freely (free induction decay, T2) and the
// inversion relaxes with T1; the field comes back at 3.5 µs and the nutation starts again.
void NutationAndFID(CQRTDoc& doc) {
    NewAtom(doc, 2);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Decay(doc, T12, P_DOWN, 0.5, TIME_UNIT_US);
    Decay(doc, T12, P_COH, 0.5, TIME_UNIT_US);
    Sequence(doc, {{0.25, {}}, {2.0, {{T12, 2.0, 0.0}}}, {1.25, {}}, {0.0, {{T12, 2.0, 0.0}}}});
    SetAxes(doc, {AXIS_TIME, 501, 101, 101, 1, 0.0, 5.0, 0.0});
    AddElementFigure(doc, 2, " Levels 1-2, coherence");
    doc.m_strOutputFunctions = "Pop(2)-Pop(1)+1\n";
}

// 7: a V system whose upper levels 2 and 3 lie 20 MHz apart. One short pulse tuned between
// them excites both coherently; the total dipole Coh(1,2) + Coh(1,3) then beats at 20 MHz
// while it decays (T2 = 0.4 µs).
void QuantumBeats(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    Define(doc, T13, FromUnit(kVisible, ENERGY_UNIT_NM) + 20.0, ENERGY_UNIT_MHZ);
    SetNibble(Tr(doc, T13).m_dwUnits, P_ENERGY, ENERGY_UNIT_GHZ);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T12, P_DOWN, 0.2, TIME_UNIT_US);
    Decay(doc, T13, P_DOWN, 0.2, TIME_UNIT_US);
    Decay(doc, T12, P_COH, 0.4, TIME_UNIT_US);
    Decay(doc, T13, P_COH, 0.4, TIME_UNIT_US);
    Decay(doc, T23, P_COH, 0.2, TIME_UNIT_US);
    Sequence(doc, {{0.05, {}}, {0.025, {{T12, 10.0, 10.0}, {T13, 10.0, -10.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 501, 101, 101, 1, 0.0, 1.0, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2) + Coh(1,3)\n";
}

// 8: optical pumping of a three-level laser scheme: the pump lifts atoms from 1 to 3, which
// falls within 10 ns into the metastable level 2 (3 µs): level 2 holds more atoms than level 1.
void PopulationInversion(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 694.0, ENERGY_UNIT_NM);
    Define(doc, T13, 550.0, ENERGY_UNIT_NM);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T23, P_DOWN, 10.0, TIME_UNIT_NS);   // 3 -> 2
    Decay(doc, T13, P_DOWN, 0.5, TIME_UNIT_US);    // 3 -> 1
    Decay(doc, T12, P_DOWN, 3.0, TIME_UNIT_US);    // 2 -> 1
    Decay(doc, T13, P_COH, 15.0, TIME_UNIT_NS);
    Decay(doc, T23, P_COH, 15.0, TIME_UNIT_NS);
    Decay(doc, T12, P_COH, 3.0, TIME_UNIT_US);
    Sequence(doc, {{0.5, {}}, {2.5, {{T13, 3.0, 0.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 101, 101, 101, 1, 0.0, 6.0, 0.0});
    doc.m_strOutputFunctions = "Pop(2)-Pop(1)\n";
}

// 9: two π/2 pulses of 0.25 µs on the long-lived transition 1-3, 2 µs apart, with the
// detuning along S: fringes 1/(2.25 µs) = 0.44 MHz apart under the 4 MHz wide envelope of a
// single pulse. Level 2 looks on.
void RamseyFringes(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 1000.0, ENERGY_UNIT_INV_CM);
    Define(doc, T13, kVisible, ENERGY_UNIT_NM);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T13, P_DOWN, 1.0, TIME_UNIT_MS);
    Decay(doc, T13, P_COH, 1.0, TIME_UNIT_MS);
    Sequence(doc, {{0.25, {{T13, 1.0, 0.0}}}, {2.0, {}}, {0.25, {{T13, 1.0, 0.0}}}, {0.0, {}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -5.0, 5.0);
    SweepField(doc, 2, 0, 2, SCAN_S, -5.0, 5.0);
    SetAxes(doc, {AXIS_S, 101, 1111, 101, 1, 0.0, 2.5, 2.5});
    AxisS(doc, "Detuning, MHz", -5.0, 5.0);
    doc.m_strOutputFunctions = "Pop(3)-(Pop(1)+Pop(2))\n";
}

// Radio-frequency transitions, so that the laboratory frame shows the oscillations.
void SlowDecays(CQRTDoc& doc) {
    for (int t = 0; t < 3; ++t) {
        Decay(doc, t, P_DOWN, 5.0, TIME_UNIT_US);
        Decay(doc, t, P_COH, 2.0, TIME_UNIT_US);
    }
}

// 10: a ladder 1-2-3 at 20 and 30 MHz driven on both steps: the two-photon coherence 1-3
// oscillates at the sum frequency, 50 MHz (real parts shown), and goes on after the fields.
void SumFrequency(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 20.0, ENERGY_UNIT_MHZ);
    Define(doc, T23, 30.0, ENERGY_UNIT_MHZ);
    doc.m_Atom.UpdateDependentTransitions();
    SlowDecays(doc);
    Sequence(doc, {{0.6, {{T12, 3.0, 0.0}, {T23, 3.0, 0.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 1111, 51, 51, 1, 0.0, 1.0, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\nCoh(2,3)\nCoh(1,3)\n";
}

// 11: a Λ system with 1-3 at 50 MHz and 2-3 at 30 MHz driven on both legs: the coherence
// 1-2 oscillates at the difference frequency, 20 MHz.
void DifferenceFrequency(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T13, 50.0, ENERGY_UNIT_MHZ);
    Define(doc, T23, 30.0, ENERGY_UNIT_MHZ);
    doc.m_Atom.UpdateDependentTransitions();
    SlowDecays(doc);
    Sequence(doc, {{0.6, {{T13, 3.0, 0.0}, {T23, 3.0, 0.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 1111, 51, 51, 1, 0.0, 1.0, 0.0});
    doc.m_strOutputFunctions = "Coh(1,3)\nCoh(2,3)\nCoh(1,2)\n";
}

// A Λ system: two lower levels 1 and 2 (`split` MHz apart) and an upper level 3 at 600 nm
// that decays to both with `t1`.
void Lambda(CQRTDoc& doc, double split, int splitUnit, double t1, double t2Ground) {
    NewAtom(doc, 3);
    Define(doc, T12, split, splitUnit);
    Define(doc, T13, kVisible, ENERGY_UNIT_NM);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T13, P_DOWN, t1, TIME_UNIT_NS);
    Decay(doc, T23, P_DOWN, t1, TIME_UNIT_NS);
    Decay(doc, T13, P_COH, t1, TIME_UNIT_NS);
    Decay(doc, T23, P_COH, t1, TIME_UNIT_NS);
    Decay(doc, T12, P_DOWN, 100.0, TIME_UNIT_US);
    Decay(doc, T12, P_COH, t2Ground, TIME_UNIT_US);
}

// 12: two fields 100 MHz below the upper level of a Λ system; their frequency difference
// runs along S across the Raman resonance. The Raman coherence Coh(1,2), taken into the
// frame of the field difference, has a resonance 1/(π T2) = 1.6 MHz wide at zero Raman
// detuning, far narrower than the optical line.
void StimulatedRaman(CQRTDoc& doc) {
    Lambda(doc, 100.0, ENERGY_UNIT_MHZ, 50.0, 0.2);
    Sequence(doc, {{1.0, {{T13, 5.0, 100.0}, {T23, 5.0, 100.0}}}, {1.0, {}}, {0.0, {}}});
    SweepField(doc, 0, 0, 2, SCAN_S, 75.0, 125.0);
    SetAxes(doc, {AXIS_S, 51, 111, 101, 1, 0.0, 1.0, 1.0});
    AxisS(doc, "Raman detuning, MHz", -25.0, 25.0);
    doc.m_nFrame = 1;
    doc.m_strOutputFunctions =
        "/* variables: */\nw=2*Pi*(-25+50*S())\nt=T()\n\n/* output: */\nCoh(1,2) * exp(i*w*t)\n";
}

// 13: both legs of a Λ system driven at 2 MHz, the 1-3 field scanned: the upper level's
// population (the fluorescence) follows the optical line but drops to nearly zero in a
// narrow dark resonance where the atoms are trapped in a coherent superposition of 1 and 2.
void PopulationTrapping(CQRTDoc& doc) {
    Lambda(doc, 100.0, ENERGY_UNIT_MHZ, 50.0, 10.0);
    Sequence(doc, {{5.0, {{T13, 2.0, 0.0}, {T23, 2.0, 0.0}}}, {1.0, {}}, {0.0, {}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -10.0, 10.0);
    SetAxes(doc, {AXIS_S, 51, 511, 101, 1, 0.0, 5.0, 5.0});
    AxisS(doc, "Detuning of the 1-3 field, MHz", -10.0, 10.0);
    Populations(doc, {0.5, 0.5});
    doc.m_strOutputFunctions = "Pop(3)\n";
}

// 14: a weak probe on 1-3 scanned across the line while a 10 MHz coupling field holds 2-3:
// the probe coherence (its absorption and dispersion) vanishes at resonance between the two
// Autler-Townes peaks: the medium becomes transparent.
void InducedTransparency(CQRTDoc& doc) {
    Lambda(doc, 100.0, ENERGY_UNIT_MHZ, 50.0, 10.0);
    Sequence(doc, {{0.0, {{T13, 0.5, 0.0}, {T23, 10.0, 0.0}}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -20.0, 20.0);
    SetAxes(doc, {AXIS_S, 51, 111, 51, 1, 0.0, 2.0, 2.0});
    AxisS(doc, "Probe detuning, MHz", -20.0, 20.0);
    doc.m_nFrame = 3;
    doc.m_strOutputFunctions = "Coh(1,3)\n";
}

// 15: one laser drives both steps of a ladder whose steps differ by 100 MHz: 50 MHz away
// from the intermediate level it is resonant with the two-photon transition 1-3. At two-photon
// resonance (S axis: laser tuning) the atom oscillates between 1 and 3 at Ω1 Ω2 / (2 Δ)
// = 1 MHz; level 2 is hardly touched.
void TwoPhotonAbsorption(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 800.0, ENERGY_UNIT_NM);
    Define(doc, T23, FromUnit(800.0, ENERGY_UNIT_NM) - 100.0, ENERGY_UNIT_MHZ);
    SetNibble(Tr(doc, T23).m_dwUnits, P_ENERGY, ENERGY_UNIT_NM);
    doc.m_Atom.UpdateDependentTransitions();
    for (int t = 0; t < 3; ++t) {
        Decay(doc, t, P_DOWN, 20.0, TIME_UNIT_US);
        Decay(doc, t, P_COH, 10.0, TIME_UNIT_US);
    }
    Sequence(doc, {{0.0, {{T12, 10.0, -50.0}, {T23, 10.0, 50.0}}}});
    SweepField(doc, 0, 0, 2, SCAN_S, -51.5, -48.5);
    SweepField(doc, 0, 1, 2, SCAN_S, 48.5, 51.5);
    SetAxes(doc, {AXIS_TIME | AXIS_S, 51, 51, 51, 1, 0.0, 2.0, 0.0});
    AxisS(doc, "Laser detuning, MHz", -1.5, 1.5);
    doc.m_strOutputFunctions = "Pop(3)-Pop(1)+1\n";
}

// A Raman medium: lower level 1, Raman level 2 at 500 1/cm, a far upper level 3 (fields 200 MHz
// away from it).
void RamanMedium(CQRTDoc& doc) {
    Lambda(doc, 500.0, ENERGY_UNIT_INV_CM, 50.0, 2.0);
    Decay(doc, T12, P_DOWN, 10.0, TIME_UNIT_US);
}

// 16: the pump alone (0.2-1.2 µs) scatters only a little spontaneously into level 2; with the
// Stokes field added the stimulated Raman process moves the atom to level 2 and back at
// Ω1 Ω2 / (2 Δ) = 1 MHz.
void RamanStokes(CQRTDoc& doc) {
    RamanMedium(doc);
    Sequence(doc, {{0.2, {}},
                   {1.0, {{T13, 20.0, 200.0}}},
                   {2.0, {{T13, 20.0, 200.0}, {T23, 20.0, 200.0}}},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 1111, 51, 101, 1, 0.0, 4.0, 0.0});
    doc.m_strOutputFunctions = "Pop(2)-Pop(3)\n";
}

// 17: the atom starts in the Raman level 2; pump (on 2-3) and anti-Stokes field (on 1-3) take
// it down to level 1: the scattered light gains the Raman energy.
void RamanAntiStokes(CQRTDoc& doc) {
    RamanMedium(doc);
    Sequence(doc, {{0.2, {}}, {2.0, {{T23, 20.0, 200.0}, {T13, 20.0, 200.0}}}, {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 1111, 51, 101, 1, 0.0, 3.0, 0.0});
    Populations(doc, {0.0, 1.0});
    doc.m_strOutputFunctions = "Pop(1)-Pop(3)\n";
}

// An inhomogeneously broadened two-level ensemble.
void Ensemble(CQRTDoc& doc, double fwhm, double t1, double t2) {
    QuietTwoLevel(doc, t1, t2);
    Width(doc, T12, fwhm);
}

// Pulses of 20 MHz Rabi frequency, far wider in frequency than the 6 MHz of the line.
constexpr double kStrong = 20.0;
constexpr double kHalfPi = 1.0 / (4 * kStrong);  // µs
constexpr double kFullPi = 1.0 / (2 * kStrong);

// 18: π/2 at 0.1 µs, π at 1.0 µs on a line 6 MHz wide: the free induction decay dies within
// 0.15 µs, the echo returns at 1.92 µs, reduced by exp(-2τ/T2).
void TwoPulseEcho(CQRTDoc& doc) {
    Ensemble(doc, 6.0, 10.0, 2.0);
    Sequence(doc, {{0.1, {}},
                   {kHalfPi, {{T12, kStrong, 0.0}}},
                   {0.9 - kHalfPi, {}},
                   {kFullPi, {{T12, kStrong, 0.0}}},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 511, 5, 101, 1000, 0.0, 2.5, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\n";
}

// 19: three π/2 pulses at 0.1, 0.5 and 1.5 µs: a two-pulse echo at 0.91 µs and the stimulated
// echo at 1.91 µs, carried through the waiting time by the population grating (T1 = 5 µs).
void ThreePulseEcho(CQRTDoc& doc) {
    Ensemble(doc, 6.0, 5.0, 2.0);
    const std::vector<Field> halfPi = {{T12, kStrong, 0.0}};
    Sequence(doc, {{0.1, {}},
                   {kHalfPi, halfPi},
                   {0.4 - kHalfPi, {}},
                   {kHalfPi, halfPi},
                   {1.0 - kHalfPi, {}},
                   {kHalfPi, halfPi},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 511, 5, 101, 2500, 0.0, 2.5, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\n";
}

// 20: the Raman transition 1-2 of a Λ system is 3 MHz wide; Raman pulses (two fields of 40 MHz
// 100 MHz from level 3, effective Rabi frequency 8 MHz) π/2 at 0.1 µs and π at 1.0 and 2.5 µs:
// the Raman coherence dephases and rephases in echoes at 1.95 and 3.12 µs.
void RamanEcho(CQRTDoc& doc) {
    NewAtom(doc, 3);
    Define(doc, T12, 100.0, ENERGY_UNIT_MHZ);
    Define(doc, T13, kVisible, ENERGY_UNIT_NM);
    Width(doc, T12, 3.0);
    doc.m_Atom.UpdateDependentTransitions();
    Decay(doc, T13, P_DOWN, 100.0, TIME_UNIT_NS);
    Decay(doc, T23, P_DOWN, 100.0, TIME_UNIT_NS);
    Decay(doc, T13, P_COH, 100.0, TIME_UNIT_NS);
    Decay(doc, T23, P_COH, 100.0, TIME_UNIT_NS);
    Decay(doc, T12, P_DOWN, 100.0, TIME_UNIT_US);
    Decay(doc, T12, P_COH, 5.0, TIME_UNIT_US);
    const std::vector<Field> raman = {{T13, 40.0, 100.0}, {T23, 40.0, 100.0}};
    Sequence(doc, {{0.1, {}},
                   {0.03125, raman},
                   {0.86875, {}},
                   {0.0625, raman},
                   {1.4375, {}},
                   {0.0625, raman},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 1111, 101, 101, 10000, 0.0, 3.5, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\n";
}

// 21: four weak data pulses (0.1, 0.25, 0.35, 0.55 µs) on a 30 MHz wide line, rephased by a π
// pulse at 0.8 µs: the echoes come back in reverse order (1.05-1.5 µs); a second π pulse at
// 1.7 µs recalls them once more in the original order (1.9-2.37 µs).
void PhotonEchoMemory(CQRTDoc& doc) {
    Ensemble(doc, 30.0, 20.0, 10.0);
    const std::vector<Field> data = {{T12, 2.0, 0.0}};
    const std::vector<Field> pi = {{T12, 50.0, 0.0}};
    Sequence(doc, {{0.1, {}},  {0.03, data}, {0.12, {}}, {0.03, data}, {0.07, {}},
                   {0.03, data}, {0.17, {}}, {0.03, data}, {0.22, {}},  {0.01, pi},
                   {0.89, {}}, {0.01, pi},  {0.0, {}}});
    SetAxes(doc, {AXIS_TIME, 511, 101, 101, 20000, 0.0, 2.5, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\n";
}

// 22: a π/2 pulse at 0.1 µs and π pulses 0.25 µs after it and every 0.5 µs from then on: an
// echo between each pair of π pulses, whose heights fall with T2 = 3 µs. The pulses (50 MHz)
// are short against the 6 MHz line, so that their errors do not add up along the train.
void CarrPurcell(CQRTDoc& doc) {
    Ensemble(doc, 6.0, 10.0, 3.0);
    constexpr double rabi = 50.0, halfPi = 1.0 / (4 * rabi), fullPi = 1.0 / (2 * rabi);
    // Pulse centres: π/2 at 0.1 + halfPi / 2, π pulse k at that + 0.25 + 0.5 k.
    std::vector<Step> steps = {{0.1, {}},
                               {halfPi, {{T12, rabi, 0.0}}},
                               {0.25 - 0.5 * halfPi - 0.5 * fullPi, {}}};
    for (int k = 0; k < 8; ++k) {
        steps.push_back({fullPi, {{T12, rabi, 0.0}}});
        steps.push_back({k < 7 ? 0.5 - fullPi : 0.0, {}});
    }
    Sequence(doc, steps);
    SetAxes(doc, {AXIS_TIME, 1111, 101, 101, 1000, 0.0, 4.5, 0.0});
    doc.m_strOutputFunctions = "Coh(1,2)\n";
}

// 23: two π/2 pulses 0.5 µs apart; along S, the atom's own frequency offset: the second pulse
// leaves a population grating over frequency with a period of 1 / 0.5 µs = 2 MHz, which fades
// with T1 = 1.5 µs.
void SpectralGrating(CQRTDoc& doc) {
    NewAtom(doc, 2);
    Define(doc, T12, kVisible, ENERGY_UNIT_NM);
    SweepEnergyS(doc, T12, 10.0);
    Decay(doc, T12, P_DOWN, 1.5, TIME_UNIT_US);
    Decay(doc, T12, P_COH, 2.0, TIME_UNIT_US);
    Sequence(doc, {{0.1, {}},
                   {0.05, {{T12, 5.0, 0.0}}},
                   {0.45, {}},
                   {0.05, {{T12, 5.0, 0.0}}},
                   {0.0, {}}});
    SetAxes(doc, {AXIS_TIME | AXIS_S, 51, 51, 101, 1, 0.0, 3.0, 0.0});
    AxisS(doc, "Atom detuning, MHz", -5.0, 5.0);
    doc.m_strOutputFunctions = "Pop(1)-Pop(2)\n";
}

using Builder = void (*)(CQRTDoc&);

const Builder kBuilders[SAMPLE_COUNT] = {
    SpectralLine,       Saturation,          SpectralHoleBurning, TwoPhotonHoleBurning,
    PiPulse,            RabiOscillations,    NutationAndFID,      QuantumBeats,
    PopulationInversion, RamseyFringes,      SumFrequency,        DifferenceFrequency,
    StimulatedRaman,    PopulationTrapping,  InducedTransparency, TwoPhotonAbsorption,
    RamanStokes,        RamanAntiStokes,     TwoPulseEcho,        ThreePulseEcho,
    RamanEcho,          PhotonEchoMemory,    CarrPurcell,         SpectralGrating,
};

// Components shown by the 2D figures of a sample (bit c: component c); 0 for the rule below.
unsigned ShownComponents(int i) {
    switch (i) {
    case 0:
    case 12:
        return (1u << COMP_REAL) | (1u << COMP_IMAGINARY);  // dispersion and absorption
    case 10:
    case 11:
        return (1u << COMP_AMPLITUDE) | (1u << COMP_REAL);  // envelope and oscillation
    default:
        return 0;
    }
}

// The look of a calculated figure: coherences by their amplitude (their phase turns with the
// frame), populations and their combinations by the real part, so that a negative value is not
// folded up; the real part drawn as a line; no markers on dense curves.
void StyleFigure(int i, CFigureData& data) {
    std::string title;
    data.GetLabel(0, title);
    const bool coherence =
        title.find("Coh") != std::string::npos || title.find("coherence") != std::string::npos;
    if (data.GetDimension() == 2) {
        data.SetFlag(FIG3D_COMPONENT, coherence ? COMP_AMPLITUDE : COMP_REAL, FLAG_NIBBLE);
        return;
    }
    unsigned shown = ShownComponents(i);
    if (shown == 0)
        shown = 1u << (coherence ? COMP_AMPLITUDE : COMP_REAL);
    data.SetFlag(FIG2D_COMPONENTS, shown, FLAG_NIBBLE);
    // Every shown curve gets a line: the report's factory style draws the amplitude with
    // markers only, and the markers go below for long curves.
    for (int c = 0; c < 4; ++c)
        if (shown & (1u << c))
            data.SetFlag(FIG2D_LINE_STYLE + 4 * c, 1, FLAG_NIBBLE);
    if (data.GetPointCount() > 300)
        for (int c = 0; c < 4; ++c)
            data.SetFlag(FIG2D_MARKER_STYLE + 4 * c, 0, FLAG_NIBBLE);
}

// The older files carry the version word 1200 and schema 1200 in their class tags.
void MarkOlderVersion(std::vector<std::uint8_t>& bytes) {
    const auto put16 = [&](std::size_t at, unsigned v) {
        bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, 1200);
    for (const char* name : {"CFigure2D", "CFigure3D", "CDrawText", "CDrawFig2D", "CDrawFig3D",
                             "CDrawPageBrk"}) {
        const std::size_t len = std::strlen(name);
        for (std::size_t at = 0; at + 6 + len <= bytes.size(); ++at) {
            if (bytes[at] == 0xFF && bytes[at + 1] == 0xFF && bytes[at + 2] == (2200 & 0xFF) &&
                bytes[at + 3] == (2200 >> 8) && bytes[at + 4] == len && bytes[at + 5] == 0 &&
                std::memcmp(&bytes[at + 6], name, len) == 0)
                put16(at + 2, 1200);
        }
    }
}

bool Build(int i, bool calculate, const std::string& folder) {
    CGeneratorHost host;
    CQRTDoc doc(&host);
    doc.OnNewDocument();
    // The same ensemble draws every time the tool runs.
    CRandom::Shared().Seed(static_cast<unsigned>(1 + i));
    kBuilders[i](doc);
    doc.SaveAtomUndo();
    doc.m_strCaption = SampleTitle(i);
    std::printf("%2d %-44s", i, SampleTitle(i));
    if (calculate) {
        if (!doc.ValidateCalculation())
            return false;
        doc.Calculate();
        if (host.m_bFailed || doc.GetCalcState() != CALC_COMPLETE)
            return false;
        std::printf(" %3d s, error %.1e", doc.m_nCalcSeconds, doc.m_dMaxError);
        doc.m_nCalcSeconds = 0;
        doc.m_dMaxError = 0.0;
        for (CFigure* f : doc.GetFigureArray())
            StyleFigure(i, *f->GetData());
        // The report page as Generate Report lays it out: title, the description of the
        // experiment, and each figure with its caption; its figures show the same components.
        CReportPage page(doc);
        page.OnGenerateReport();
        page.DeleteUndoRecord();
        page.SelectAllObjects(false);
        for (const auto& object : doc.GetDrawObjects())
            if (CFigureData* data = object->GetFigureData())
                StyleFigure(i, *data);
    }
    std::vector<std::uint8_t> bytes = doc.SaveToBytes();
    if (SampleFileVersion(i) == 1200)
        MarkOlderVersion(bytes);
    char name[32];
    std::snprintf(name, sizeof name, "/sample-%02d.zkn", i);
    std::ofstream out(folder + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf(" %7zu bytes\n", bytes.size());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--no-calc] [--only N]\n", argv[0]);
        return 2;
    }
    bool calculate = true;
    int only = -1;
    for (int a = 2; a < argc; ++a) {
        if (std::strcmp(argv[a], "--no-calc") == 0)
            calculate = false;
        else if (std::strcmp(argv[a], "--only") == 0 && a + 1 < argc)
            only = std::atoi(argv[++a]);
    }
    bool ok = true;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        if (only >= 0 && i != only)
            continue;
        if (!Build(i, calculate, argv[1])) {
            std::fprintf(stderr, "sample %d failed\n", i);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
