// End-to-end physics of whole calculations (validate, then CQRTDoc::Calculate): closed-form
// results of the optical Bloch equations in the rotating-wave approximation, reached through
// the set-up of the fields, the frames, the ensemble and the decay-time units.
#include "core/numbers/BitFields.h"
#include "core/calculation/CalcEngine.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "tests/core/ScriptedCalcHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.141592653589793;

class CalcPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // A 2-level atom with a 1-2 transition of `energy` MHz (shown in MHz), no relaxation,
    // one field interval from 0 on and the time axis over [0, end] µs with `points` points.
    void MakeTwoLevel(double energy, double end, int points) {
        doc.m_Atom.SetLevelCount(2);
        CTransition& tr = doc.m_Atom.m_Transitions[0];
        tr.m_Initial[0] = tr.m_Final[0] = energy;
        tr.m_Initial[1] = tr.m_Final[1] = 0.0;
        DWORD units = tr.m_dwUnits;
        SetNibble(&units, 0, ENERGY_UNIT_MHZ);
        SetNibble(&units, 1, ENERGY_UNIT_MHZ);
        tr.m_dwUnits = units;
        doc.m_bNoDecay = true;
        doc.m_Intervals.assign(1, CInterval(0.0, -1.0));
        doc.m_wAxes = AXIS_TIME;
        doc.m_AxisPoints = {points, 1, 1, 1};
        doc.m_TimeWindow = {0.0, end, 0.0};
    }

    void Calculate() {
        ASSERT_TRUE(doc.ValidateCalculation()) << (host.m_Messages.empty() ? "" : host.m_Messages.back());
        doc.Calculate();
        ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
    }

    std::complex<double> Value(int figure, int k) const {
        const CFigureData* data = doc.GetFigure(figure)->GetData();
        return {data->m_Re[static_cast<std::size_t>(k)], data->m_Im[static_cast<std::size_t>(k)]};
    }

    CScriptedCalcHost host;
    CQRTDoc doc{&host};
};

// Rabi oscillation off resonance: ρ22 = Ω²/W² · sin²(π W t), W = √(Ω² + Δ²) (MHz, µs), for any
// phase of the field; the detuning is entered in kHz and in GHz.
TEST_F(CalcPhysicsTest, DetunedRabiOscillation) {
    const struct {
        int unit;
        double detuning; // in `unit`
        double mhz;
    } cases[] = {{ENERGY_UNIT_KHZ, 750.0, 0.75}, {ENERGY_UNIT_GHZ, -0.0013, -1.3}};
    for (const auto& c : cases) {
        SetUp();
        MakeTwoLevel(1000.0, 2.0, 41);
        CInterval& field = doc.m_Intervals[0];
        field.SetGroup(0, 1, 0, 1.0, 0.7, c.detuning);
        SetNibble(&field.m_dwUnits, 2, c.unit);
        doc.m_strOutputFunctions = "Pop(2)";
        Calculate();
        const double w = std::sqrt(1.0 + c.mhz * c.mhz);
        for (int k = 0; k < 41; ++k) {
            const double t = 0.05 * k;
            const double s = std::sin(kPi * w * t);
            EXPECT_NEAR(Value(0, k).real(), s * s / (w * w), 1e-9) << c.unit << " t = " << t;
        }
    }
}

// The line shape of a fixed pulse: the detuning runs from -3 to 3 MHz along S and the
// population is read at the output instant 0.5 µs (a π pulse on resonance for Ω = 1 MHz).
TEST_F(CalcPhysicsTest, PulseSpectrumAlongAScannedDetuning) {
    MakeTwoLevel(1000.0, 1.0, 1);
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints = {1, 13, 1, 1};
    doc.m_TimeWindow[2] = 0.5;
    CInterval& field = doc.m_Intervals[0];
    field.SetGroup(0, 1, 0, 1.0, 0.0, -3.0);
    field.SetGroup(0, 0, 0, 1.0, 0.0, 3.0);
    field.SetVarType(0, 2, SCAN_S);
    doc.m_strOutputFunctions = "Pop(2)";
    Calculate();
    for (int s = 0; s < 13; ++s) {
        const double delta = -3.0 + 0.5 * s;
        const double w2 = 1.0 + delta * delta;
        const double x = std::sin(kPi * std::sqrt(w2) * 0.5);
        EXPECT_NEAR(Value(0, s).real(), x * x / w2, 1e-9) << "detuning " << delta;
    }
}

// Free induction decay of an inhomogeneously broadened line: every atom starts in the same
// superposition, its own transition energy is a Gaussian draw of FWHM w, and the mean
// coherence in the frame of the line centre is the Fourier transform of the line,
// 0.5·exp(−2π²σ²t²) with σ = w / √(8 ln 2). 4000 atoms: the sampling noise of the mean is
// below 0.5/√(2·4000) ≈ 0.006.
TEST_F(CalcPhysicsTest, FreeInductionDecayOfAGaussianLine) {
    MakeTwoLevel(1000.0, 1.0, 11);
    doc.m_Atom.m_Transitions[0].m_Initial[1] = 1.0; // FWHM, MHz
    doc.m_Atom.m_Transitions[0].m_Final[1] = 1.0;
    doc.m_AxisPoints[3] = 4000;
    doc.SetInitialStateValue(0, 0, 0.5); // ρ11
    doc.SetInitialStateValue(2, 0, 0.5); // |c12|, phase 0
    doc.m_nFrame = 1;                    // rotating with transition 1-2
    doc.m_strOutputFunctions = "Coh(1,2)\nPop(1)";
    CRandom::Shared().Seed(11);
    Calculate();
    const double sigma = 1.0 / std::sqrt(8.0 * std::log(2.0));
    for (int k = 0; k <= 10; ++k) {
        const double t = 0.1 * k;
        const double expected = 0.5 * std::exp(-2.0 * kPi * kPi * sigma * sigma * t * t);
        EXPECT_NEAR(Value(0, k).real(), expected, 0.02) << "t = " << t;
        EXPECT_NEAR(Value(0, k).imag(), 0.0, 0.02) << "t = " << t;
        EXPECT_NEAR(Value(1, k).real(), 0.5, 1e-12) << "t = " << t;
    }
    // The decay is real: at 1 µs the mean is well below its starting value.
    EXPECT_LT(std::abs(Value(0, 10)), 0.05);
    EXPECT_EQ(doc.GetFigure(0)->GetData()->GetAverages(), 4000);
}

// Two-pulse (photon) echo: a π/2 pulse, free dephasing of the inhomogeneous line, a π pulse,
// and the coherence comes back at the mirror time. Pulses of 100 MHz are hard for a line of
// 10 MHz FWHM (the detuning changes their areas by (δ/Ω)² ≈ 1e-3), centred at 0.00125 and
// 0.5025 µs: the echo is at 1.00375 µs with nearly the full magnitude 0.5
// (0.5·exp(−2π²σ²Δt²) ≥ 0.49 within 0.00625 µs of it), and between the pulses and after the
// echo the coherence has decayed as in the free induction decay (below 1e-3 0.1 µs away).
TEST_F(CalcPhysicsTest, TwoPulseEcho) {
    MakeTwoLevel(1000.0, 1.2, 121);
    doc.m_Atom.m_Transitions[0].m_Initial[1] = 10.0;
    doc.m_Atom.m_Transitions[0].m_Final[1] = 10.0;
    doc.m_AxisPoints[3] = 1000;
    doc.m_Intervals = {CInterval(0.0, 0.0025), CInterval(0.0025, 0.4975), CInterval(0.5, 0.005),
                       CInterval(0.505, -1.0)};
    doc.m_Intervals[0].SetGroup(0, 1, 0, 100.0, 0.0, 0.0);
    doc.m_Intervals[2].SetGroup(0, 1, 0, 100.0, 0.0, 0.0);
    doc.m_nFrame = 1;
    // The mean coherence over the atoms (the magnitude of each atom's own stays 0.5).
    doc.m_strOutputFunctions = "Coh(1,2)\nPop(2)";
    CRandom::Shared().Seed(5);
    Calculate();
    auto coherence = [&](int k) { return std::abs(Value(0, k)); };
    const double sigma = 10.0 / std::sqrt(8.0 * std::log(2.0));
    auto envelope = [&](double dt) { return 0.5 * std::exp(-2.0 * kPi * kPi * sigma * sigma * dt * dt); };
    for (int k : {1, 2, 3})     // free induction decay after the π/2 pulse
        EXPECT_NEAR(coherence(k), envelope(0.01 * k - 0.00125), 0.01) << k;
    for (int k : {98, 99, 100, 101, 102, 103}) // the echo
        EXPECT_NEAR(coherence(k), envelope(0.01 * k - 1.00375), 0.01) << k;
    for (int k : {20, 40, 60, 76, 90, 115, 120})
        EXPECT_LT(coherence(k), 0.03) << k;
    EXPECT_NEAR(Value(1, 40).real(), 0.5, 0.01); // populations stay through the dephasing
    EXPECT_NEAR(Value(1, 76).real(), 0.5, 0.01);
}

// A free coherence seen from the laboratory turns at the transition frequency,
// c12 = 0.5·exp(−2πi·E·t), and stands still in every frame that rotates with the transition.
TEST_F(CalcPhysicsTest, FreeCoherenceInEachOutputFrame) {
    for (int frame : {0, 1, 2, 13}) {
        SetUp();
        MakeTwoLevel(3.0, 1.0, 21);
        doc.SetInitialStateValue(0, 0, 0.5);
        doc.SetInitialStateValue(2, 0, 0.5);
        doc.SetInitialStateValue(2, 1, 0.4); // phase, radians
        doc.m_nFrame = frame;
        doc.m_strOutputFunctions = "Coh(1,2)";
        Calculate();
        for (int k = 0; k <= 20; ++k) {
            const double t = 0.05 * k;
            const double phase = 0.4 - (frame == 0 ? 2.0 * kPi * 3.0 * t : 0.0);
            const std::complex<double> v = Value(0, k);
            EXPECT_NEAR(v.real(), 0.5 * std::cos(phase), 1e-9) << frame << " t = " << t;
            EXPECT_NEAR(v.imag(), 0.5 * std::sin(phase), 1e-9) << frame << " t = " << t;
        }
    }
}

// Population and coherence decay with the decay times in their display units: the upper level
// empties as exp(−t/T1) and the coherence shrinks as exp(−t/T2). 250 ns, 0.25 µs and 2 MHz
// (half the period of a 2 MHz oscillation) are all T1 = 0.25 µs.
TEST_F(CalcPhysicsTest, DecayTimesInTheirUnits) {
    const struct {
        double t1;
        int unit;
    } cases[] = {{250.0, TIME_UNIT_NS}, {0.25, TIME_UNIT_US}, {2.0, TIME_UNIT_MHZ}};
    for (const auto& c : cases) {
        SetUp();
        MakeTwoLevel(1000.0, 1.0, 11);
        doc.m_bNoDecay = false;
        CTransition& tr = doc.m_Atom.m_Transitions[0];
        tr.m_Initial[2] = tr.m_Final[2] = 1e30; // lower to upper: never
        tr.m_Initial[3] = tr.m_Final[3] = c.t1; // upper to lower
        tr.m_Initial[4] = tr.m_Final[4] = 0.5;  // coherence, µs
        DWORD units = tr.m_dwUnits;
        SetNibble(&units, 2, TIME_UNIT_S);
        SetNibble(&units, 3, c.unit);
        SetNibble(&units, 4, TIME_UNIT_US);
        tr.m_dwUnits = units;
        doc.SetInitialStateValue(0, 0, 0.4);
        doc.SetInitialStateValue(2, 0, 0.3);
        doc.m_nFrame = 1;
        doc.m_strOutputFunctions = "Pop(2)\nabs(Coh(1,2))";
        Calculate();
        for (int k = 0; k <= 10; ++k) {
            const double t = 0.1 * k;
            EXPECT_NEAR(Value(0, k).real(), 0.6 * std::exp(-t / 0.25), 1e-9) << c.unit << " " << t;
            EXPECT_NEAR(Value(1, k).real(), 0.3 * std::exp(-t / 0.5), 1e-9) << c.unit << " " << t;
        }
    }
}

// Stimulated Raman transfer in a Λ atom (levels 1 and 2 below 3): fields on 1-3 and 2-3 of
// equal Rabi frequency, both detuned by Δ, are in two-photon resonance. The dark state
// (Ω2|1⟩ − Ω1|2⟩)/Ω stands still and the bright state is a two-level system with coupling
// Ω = √(Ω1² + Ω2²) and detuning Δ: with b(t) = e^{iπΔt}(cos πWt − i(Δ/W) sin πWt),
// W = √(Δ² + Ω²), ρ11 = |(1 + b)/2|², ρ22 = |(b − 1)/2|² (Ω1 = Ω2).
TEST_F(CalcPhysicsTest, RamanTransferInALambdaAtom) {
    doc.m_bNoDecay = true;
    doc.m_Intervals.assign(1, CInterval(0.0, -1.0));
    CInterval& field = doc.m_Intervals[0];
    field.SetGroup(0, 1, 1, 2.0, 0.0, 5.0); // 1-3
    field.SetGroup(1, 1, 2, 2.0, 0.0, 5.0); // 2-3
    doc.m_wAxes = AXIS_TIME;
    doc.m_AxisPoints = {61, 1, 1, 1};
    doc.m_TimeWindow = {0.0, 3.0, 0.0};
    doc.m_strOutputFunctions = "Pop(1)\nPop(2)\nPop(3)";
    Calculate();
    const double delta = 5.0;
    const double w = std::sqrt(delta * delta + 8.0);
    for (int k = 0; k <= 60; ++k) {
        const double t = 0.05 * k;
        const std::complex<double> b =
            std::polar(1.0, kPi * delta * t) *
            std::complex<double>(std::cos(kPi * w * t), -delta / w * std::sin(kPi * w * t));
        const double p1 = std::norm((1.0 + b) / 2.0);
        const double p2 = std::norm((b - 1.0) / 2.0);
        EXPECT_NEAR(Value(0, k).real(), p1, 1e-8) << "t = " << t;
        EXPECT_NEAR(Value(1, k).real(), p2, 1e-8) << "t = " << t;
        EXPECT_NEAR(Value(2, k).real(), 1.0 - p1 - p2, 1e-8) << "t = " << t;
    }
    // Most of the population reaches level 2 near t = 1/(2·Ω1Ω2/(2Δ)) = 1.25 µs.
    EXPECT_GT(Value(1, 25).real(), 0.8);
}

// Resonant Rabi flopping on transition 1-N of the N-level atom of a new document (for 4
// levels 1-4 is a derived transition): ρNN = sin²(πΩt), the other levels stay empty while
// zero-amplitude fields only fix the frame of the transitions without a field. Two fields fix
// the frame of two levels only, so in a 4-level atom one level keeps its laboratory frequency
// (tens of THz here) and each step's exponential turns through some 1e7 radians: about 1e-8
// of rounding, against 1e-12 for 2 and 3 levels.
TEST_F(CalcPhysicsTest, ResonantRabiOnTheOuterTransitionForEachLevelCount) {
    const struct {
        int levels;
        int transition;
        const char* program;
        double tolerance;
    } cases[] = {{2, 0, "Pop(2)\nPop(1)+Pop(2)-1", 1e-9},
                 {3, 1, "Pop(3)\nPop(2)", 1e-9},
                 {4, 3, "Pop(4)\nPop(2)+Pop(3)", 1e-7}};
    for (const auto& c : cases) {
        SetUp();
        doc.m_Atom.SetLevelCount(c.levels);
        doc.m_bNoDecay = true;
        doc.m_Intervals.assign(1, CInterval(0.0, -1.0));
        doc.m_Intervals[0].SetGroup(0, 1, c.transition, 1.5, 0.3, 0.0);
        doc.m_AxisPoints = {31, 1, 1, 1};
        doc.m_TimeWindow = {0.0, 1.5, 0.0};
        doc.m_strOutputFunctions = c.program;
        Calculate();
        for (int k = 0; k <= 30; ++k) {
            const double t = 0.05 * k;
            const double s = std::sin(kPi * 1.5 * t);
            EXPECT_NEAR(Value(0, k).real(), s * s, c.tolerance) << c.levels << " levels, t = " << t;
            EXPECT_NEAR(Value(1, k).real(), 0.0, c.tolerance) << c.levels << " levels, t = " << t;
        }
    }
}

// A resonant ladder 1 -> 3 -> 4 in the 4-level atom with equal Rabi frequencies Ω (and any
// phases): with the eigenvalues 0, ±Ω/√2 of the coupling, ρ11 = cos⁴(πΩt/√2),
// ρ44 = sin⁴(πΩt/√2) and ρ33 = sin²(√2·πΩt)/2. The shared level 3 makes the two fields set
// the frame of different levels; level 2 keeps its laboratory frequency (rounding as above).
TEST_F(CalcPhysicsTest, ResonantLadderInAFourLevelAtom) {
    doc.m_Atom.SetLevelCount(4);
    doc.m_bNoDecay = true;
    doc.m_Intervals.assign(1, CInterval(0.0, -1.0));
    doc.m_Intervals[0].SetGroup(0, 1, 1, 2.0, 0.5, 0.0); // 1-3
    doc.m_Intervals[0].SetGroup(1, 1, 5, 2.0, -1.1, 0.0); // 3-4
    doc.m_AxisPoints = {41, 1, 1, 1};
    doc.m_TimeWindow = {0.0, 1.0, 0.0};
    doc.m_strOutputFunctions = "Pop(1)\nPop(3)\nPop(4)\nPop(2)";
    Calculate();
    for (int k = 0; k <= 40; ++k) {
        const double t = 0.025 * k;
        const double x = kPi * 2.0 * t / std::sqrt(2.0);
        EXPECT_NEAR(Value(0, k).real(), std::pow(std::cos(x), 4), 1e-7) << "t = " << t;
        EXPECT_NEAR(Value(1, k).real(), std::pow(std::sin(2.0 * x), 2) / 2.0, 1e-7) << "t = " << t;
        EXPECT_NEAR(Value(2, k).real(), std::pow(std::sin(x), 4), 1e-7) << "t = " << t;
        EXPECT_NEAR(Value(3, k).real(), 0.0, 1e-7) << "t = " << t;
    }
}

// A time window that starts before the initial state's t = 0 is reached by stepping backwards
// with the first interval's field: resonant flopping is symmetric, ρ22 = sin²(πΩt) for t < 0
// too.
TEST_F(CalcPhysicsTest, TimesBeforeZeroAreReachedBackwards) {
    MakeTwoLevel(1000.0, 0.5, 11);
    doc.m_TimeWindow[0] = -0.5;
    doc.m_Intervals[0].SetGroup(0, 1, 0, 1.0, 0.0, 0.0);
    doc.m_strOutputFunctions = "Pop(2)";
    Calculate();
    for (int k = 0; k <= 10; ++k) {
        const double t = -0.5 + 0.1 * k;
        const double s = std::sin(kPi * t);
        EXPECT_NEAR(Value(0, k).real(), s * s, 1e-9) << "t = " << t;
    }
}

// The initial state along both scan axes, read at the output instant 0: the population of
// level 1 runs from 0.5 to 0.9 along S and the phase of the coherence from 0 to 180 degrees
// along R; point (s, r) is number r·nS + s of the 3D figure.
TEST_F(CalcPhysicsTest, InitialStateAlongTheScanAxes) {
    MakeTwoLevel(1000.0, 1.0, 1);
    doc.m_wAxes = AXIS_S | AXIS_R;
    doc.m_AxisPoints = {1, 5, 3, 1};
    doc.m_TimeWindow[2] = 0.0;
    doc.SetInitialStateValue(0, 0, 0.5);
    doc.SetInitialStateValue(0, 2, 0.9);
    doc.SetInitialStateValue(2, 0, 0.25);
    doc.SetInitialStateValue(2, 1, 0.0);
    doc.SetInitialStateValue(2, 3, kPi);
    doc.SetInitialVarTypes(0, SCAN_S);      // element 0 amplitude along S
    doc.SetInitialVarTypes(1, SCAN_R << 4); // element 2 phase along R
    doc.m_nFrame = 1;
    doc.m_strOutputFunctions = "Pop(1)\nCoh(1,2)";
    Calculate();
    for (int r = 0; r < 3; ++r) {
        for (int s = 0; s < 5; ++s) {
            const int q = r * 5 + s;
            const std::complex<double> c = std::polar(0.25, kPi * r / 2.0);
            EXPECT_NEAR(Value(0, q).real(), 0.5 + 0.1 * s, 1e-12) << s << ", " << r;
            EXPECT_NEAR(Value(1, q).real(), c.real(), 1e-12) << s << ", " << r;
            EXPECT_NEAR(Value(1, q).imag(), c.imag(), 1e-12) << s << ", " << r;
        }
    }
}

// A population decay time scanned along S or R beside the time axis: every row decays with
// its own T1 = 0.2 .. 0.6 µs (interpolated in ns), ρ22 = 0.6·exp(−t/T1).
TEST_F(CalcPhysicsTest, DecayTimeScannedBesideTheTimeAxis) {
    for (int kind : {SCAN_S, SCAN_R}) {
        SetUp();
        MakeTwoLevel(1000.0, 1.0, 11);
        doc.m_bNoDecay = false;
        doc.m_wAxes = AXIS_TIME | (kind == SCAN_S ? AXIS_S : AXIS_R);
        doc.m_AxisPoints = {11, kind == SCAN_S ? 3 : 1, kind == SCAN_R ? 3 : 1, 1};
        CTransition& tr = doc.m_Atom.m_Transitions[0];
        tr.m_Initial[2] = tr.m_Final[2] = 1e30;
        tr.m_Initial[3] = 200.0;
        tr.m_Final[3] = 600.0;
        tr.m_Initial[4] = tr.m_Final[4] = 1.0;
        tr.m_wScanFlags = static_cast<std::uint16_t>(kind << 6); // parameter 3
        DWORD units = tr.m_dwUnits;
        SetNibble(&units, 2, TIME_UNIT_S);
        SetNibble(&units, 3, TIME_UNIT_NS);
        tr.m_dwUnits = units;
        doc.SetInitialStateValue(0, 0, 0.4);
        doc.m_strOutputFunctions = "Pop(2)";
        Calculate();
        for (int row = 0; row < 3; ++row) {
            const double t1 = 0.2 + 0.2 * row;
            for (int k = 0; k <= 10; ++k) {
                const double t = 0.1 * k;
                EXPECT_NEAR(Value(0, row * 11 + k).real(), 0.6 * std::exp(-t / t1), 1e-9)
                    << kind << " row " << row << " t = " << t;
            }
        }
    }
}

// A spectral line: the transition energy runs from E − 3 to E + 3 MHz along S while the field
// keeps the frequency of the mean energy E (the frame energies are the mean of the scan's two
// ends), so each S point sees the detuning −(E_s − E): ρ22 = Ω²/W² · sin²(πW·0.5 µs).
TEST_F(CalcPhysicsTest, LineShapeAlongAScannedTransitionEnergy) {
    MakeTwoLevel(1000.0, 1.0, 1);
    CTransition& tr = doc.m_Atom.m_Transitions[0];
    tr.m_Initial[0] = 997.0;
    tr.m_Final[0] = 1003.0;
    tr.m_wScanFlags = SCAN_S;
    doc.m_wAxes = AXIS_S;
    doc.m_AxisPoints = {1, 13, 1, 1};
    doc.m_TimeWindow[2] = 0.5;
    doc.m_Intervals[0].SetGroup(0, 1, 0, 1.0, 0.0, 0.0);
    doc.m_strOutputFunctions = "Pop(2)";
    Calculate();
    for (int s = 0; s < 13; ++s) {
        const double delta = -3.0 + 0.5 * s;
        const double w2 = 1.0 + delta * delta;
        const double x = std::sin(kPi * std::sqrt(w2) * 0.5);
        EXPECT_NEAR(Value(0, s).real(), x * x / w2, 1e-9) << "detuning " << delta;
    }
}

} // namespace
