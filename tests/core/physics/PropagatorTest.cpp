#include "core/physics/Propagator.h"

#include "core/physics/TransitionLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.141592653589793;

const double kLongTimes[6] = {1e30, 1e30, 1e30, 1e30, 1e30, 1e30};
const int kNoRelax = 1;
const int kRelax = 0;
const int kUnchanged = 1;
const int kChanged = 0;

// An initial-state table; all zeros unless a test fills it.
struct InitTable {
    double v[10][4] = {};
};

CCouplingField Field(int level1, int level2, double amplitude, double phase = 0,
                     double detuning = 0) {
    CCouplingField f;
    f.m_nTransition = 0;
    f.m_nLevel1 = level1;
    f.m_nLevel2 = level2;
    f.m_dAmplitude = amplitude;
    f.m_dPhase = phase;
    f.m_dDetuning = detuning;
    return f;
}

// A propagator of n levels with all population in level 1 (index 0).
std::unique_ptr<CPropagator> MakeInLevel1(int n) {
    InitTable t;
    t.v[0][0] = 1.0; // level 1 population
    const double zero = 0;
    auto p = std::make_unique<CPropagator>(n, 0, 0, t.v);
    p->SetInitialState(&zero, &zero);
    return p;
}

} // namespace

template <int N>
struct Levels {
    static constexpr int n = N;
};

template <class L>
class PropagatorTyped : public ::testing::Test {};
using LevelCounts = ::testing::Types<Levels<2>, Levels<3>, Levels<4>>;
TYPED_TEST_SUITE(PropagatorTyped, LevelCounts);

// Resonant drive of 1-2 from level 1: ρ22 = sin²(π·Ω·t) (Ω in MHz, t in µs), whatever the
// number of further (empty, uncoupled) levels. The further levels sit at the energy of level 2
// so that the generator stays small: the squarings of the exponential multiply its rounding,
// and the tolerance here is 1e-12.
TYPED_TEST(PropagatorTyped, ResonantRabiOscillation) {
    constexpr int n = TypeParam::n;
    auto holder = MakeInLevel1(n);
    CPropagator& p = *holder;
    std::vector<double> energies = {0, 1000, 1000, 1000};
    CCouplingField a = Field(0, 1, 1.3, 0.7);
    CCouplingField b;
    const double t0 = 0;
    p.UpdateFrame(energies, a, b, &t0);
    double t = 0;
    const double steps[] = {0.05, 0.05, 0.11, 0.3, 0.3, 0.0123, 0.5};
    int unchanged = kChanged;
    for (double dt : steps) {
        p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax, &unchanged);
        unchanged = kUnchanged;
        t += dt;
        const double s = std::sin(kPi * 1.3 * t);
        EXPECT_NEAR(p.State()[1], s * s, 1e-12) << t;
        EXPECT_NEAR(p.State()[0], 1 - s * s, 1e-12) << t;
        double worst = 0;
        p.StateViolation(worst);
        EXPECT_LT(worst, 1e-12);
    }
    EXPECT_EQ(p.RebuildCount(), 5); // dt changed five times, the repeats reused the exponential
}

// Two fields and relaxation on every transition: the trace stays 1 and the state stays a
// density matrix.
TYPED_TEST(PropagatorTyped, TraceAndPositivityKeptWithRelaxation) {
    constexpr int n = TypeParam::n;
    auto holder = MakeInLevel1(n);
    CPropagator& p = *holder;
    // 1-2 and, from three levels on, 3-2; level 4 uncoupled at the energy of level 2.
    std::vector<double> energies = {0, 1000, 1700, 1000};
    CCouplingField a = Field(0, 1, 2.0, 0.3, 0.4);
    CCouplingField b = n >= 3 ? Field(2, 1, 1.5, -1.1, -0.2) : CCouplingField();
    const double t0 = 0;
    p.UpdateFrame(energies, a, b, &t0);
    const double tA[6] = {5, 7, 3, 9, 4, 6};
    const double tB[6] = {1, 2, 0.5, 1.5, 0.8, 1.2};
    const double tC[6] = {0.5, 1, 0.3, 0.7, 0.4, 0.6};
    const double dt = 0.037;
    int unchanged = kChanged;
    for (int k = 0; k < 200; ++k) {
        p.Step(&dt, energies, tA, tB, tC, a, b, &kRelax, &unchanged);
        unchanged = kUnchanged;
    }
    EXPECT_EQ(p.RebuildCount(), 1);
    double trace = 0;
    for (int i = 0; i < n; ++i)
        trace += p.State()[i * i];
    EXPECT_NEAR(trace, 1.0, 1e-12);
    double worst = 0;
    p.StateViolation(worst);
    EXPECT_LT(worst, 1e-12);
    for (int i = n * n; i < 16; ++i)
        EXPECT_EQ(p.State()[i], 0.0); // numbers beyond N² are untouched
}

// The generator against the commutator map R ↦ i(KR − RK) applied to every unit vector, with
// small integer entries so that both sides are exact.
TYPED_TEST(PropagatorTyped, GeneratorEqualsCommutatorMap) {
    constexpr int n = TypeParam::n;
    constexpr int k = n * n;
    double h[16] = {};
    for (int i = 0; i < k; ++i)
        h[i] = static_cast<double>((i * 7 + 3) % 11) - 5.0;
    auto toMatrix = [](const double* v, Complex m[4][4]) {
        for (int i = 0; i < n; ++i) {
            m[i][i] = v[i * i];
            for (int j = i + 1; j < n; ++j) {
                const int p = ElementIndex(i, j);
                m[i][j] = Complex(v[p], v[p + 1]);
                m[j][i] = std::conj(m[i][j]);
            }
        }
    };
    Complex K[4][4];
    toMatrix(h, K);
    CMatrixN<k> l;
    BuildCoherentGenerator(n, h, l);
    for (int c = 0; c < k; ++c) {
        double e[16] = {};
        e[c] = 1.0;
        // A unit vector in the layout stands for a Hermitian R (a unit real or imaginary part).
        Complex R[4][4] = {};
        for (int i = 0; i < n; ++i) {
            R[i][i] = e[i * i];
            for (int j = i + 1; j < n; ++j) {
                const int p = ElementIndex(i, j);
                R[i][j] = Complex(e[p], e[p + 1]);
                R[j][i] = std::conj(R[i][j]);
            }
        }
        Complex D[4][4] = {};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                Complex s = 0;
                for (int u = 0; u < n; ++u)
                    s += K[i][u] * R[u][j] - R[i][u] * K[u][j];
                D[i][j] = Complex(0, 1) * s;
            }
        double col[16] = {};
        for (int i = 0; i < n; ++i) {
            col[i * i] = D[i][i].real();
            EXPECT_EQ(D[i][i].imag(), 0.0);
            for (int j = i + 1; j < n; ++j) {
                const int p = ElementIndex(i, j);
                col[p] = D[i][j].real();
                col[p + 1] = D[i][j].imag();
            }
        }
        for (int r = 0; r < k; ++r)
            EXPECT_EQ(l(r, c), col[r]) << "row " << r << " column " << c;
    }
}

TEST(Propagator, TwoLevelGeneratorTable) {
    // h = (K11, K22, Re K12, Im K12); a = Re K12, b = Im K12, d = K11 − K22.
    const double h[16] = {3, -2, 5, 7};
    const double a = 5, b = 7, d = 5;
    const double expected[4][4] = {
        {0, 0, -2 * b, 2 * a}, {0, 0, 2 * b, -2 * a}, {b, -b, 0, -d}, {-a, a, d, 0}};
    CMatrix4 l;
    BuildCoherentGenerator(2, h, l);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(l(i, j), expected[i][j]) << i << "," << j;
}

TEST(Propagator, ElementIndexLayout) {
    EXPECT_EQ(ElementIndex(0, 0), 0);
    EXPECT_EQ(ElementIndex(1, 1), 1);
    EXPECT_EQ(ElementIndex(2, 2), 4);
    EXPECT_EQ(ElementIndex(3, 3), 9);
    const int coherence[6] = {2, 5, 7, 10, 12, 14};
    for (int t = 0; t < 6; ++t) {
        const int l = TransLowerLevel(t), h = TransUpperLevel(t);
        EXPECT_EQ(ElementIndex(l, h), coherence[t]);
        EXPECT_EQ(ElementIndex(h, l), coherence[t]);
    }
}

// The worked example: N = 2, ρ11 = 1, Ω = 1 MHz on 1-2, level and frame energies (0, 1000).
TEST(Propagator, WorkedExampleAndReuseOfTheExponential) {
    auto holder = MakeInLevel1(2);
    CPropagator& p = *holder;
    std::vector<double> energies = {0, 1000, 0, 0};
    CCouplingField a = Field(0, 1, 1.0);
    CCouplingField b;
    const double t0 = 0;
    p.UpdateFrame(energies, a, b, &t0);
    EXPECT_EQ(p.CalcFrame()[0], 1000.0);
    EXPECT_EQ(p.CalcFrame()[1], 0.0);
    EXPECT_EQ(p.CalcFrame()[2], 0.0);
    EXPECT_EQ(p.CalcFrame()[3], 0.0);
    EXPECT_EQ(a.m_nSign, -1);
    EXPECT_EQ(b.m_nSign, 1);

    const double dt = 0.25;
    p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax, &kChanged);
    const double half[4] = {0.5, 0.5, 0, 0.5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(p.State()[i], half[i], 1e-12) << i;
    EXPECT_EQ(p.RebuildCount(), 1);

    p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax, &kUnchanged);
    const double full[4] = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(p.State()[i], full[i], 1e-12) << i;
    EXPECT_EQ(p.RebuildCount(), 1);
}

TEST(Propagator, ReuseNeedsUnchangedFieldsAndTheSameStep) {
    auto holder = MakeInLevel1(3);
    CPropagator& p = *holder;
    std::vector<double> energies = {0, 1000, 1500, 0};
    CCouplingField a = Field(0, 1, 1.0), b = Field(2, 1, 0.5);
    const double t0 = 0;
    p.UpdateFrame(energies, a, b, &t0);
    struct Case {
        double dt;
        int unchanged;
        std::int64_t rebuilds;
    } cases[] = {
        {0.1, kChanged, 1},
        {0.1, kUnchanged, 1},
        {0.1 * (1 + 0.5e-10), kUnchanged, 1}, // within 1e-10 relative
        {0.1 * (1 + 3e-10), kUnchanged, 2},   // beyond it
        {0.1 * (1 + 3e-10), kChanged, 3},     // fields changed
        {-0.1, kUnchanged, 4},
        {-0.1, kUnchanged, 5}, // a negative step never passes the test
    };
    for (const Case& c : cases) {
        p.Step(&c.dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax, &c.unchanged);
        EXPECT_EQ(p.RebuildCount(), c.rebuilds) << c.dt;
    }
}

// Detuned drive (frame energies = level energies, detuning Δ in the field):
// ρ22 = Ω²/(Ω²+Δ²)·sin²(π·√(Ω²+Δ²)·t), whatever the phase.
TEST(Propagator, DetunedRabiOscillation) {
    struct Case {
        double omega, delta, phase, dt;
    } cases[] = {{1, 1, 0, 0.3}, {1, 1, 2.1, 0.3}, {2, -0.7, -0.4, 0.17}, {0.5, 3, 1, 0.05}};
    for (const Case& c : cases) {
        auto holder = MakeInLevel1(2);
        CPropagator& p = *holder;
        std::vector<double> energies = {0, 1000, 0, 0};
        CCouplingField a = Field(0, 1, c.omega, c.phase, c.delta), b;
        const double t0 = 0;
        p.UpdateFrame(energies, a, b, &t0);
        const double w2 = c.omega * c.omega + c.delta * c.delta;
        double t = 0;
        for (int k = 0; k < 6; ++k) {
            p.Step(&c.dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax,
                   k == 0 ? &kChanged : &kUnchanged);
            t += c.dt;
            const double s = std::sin(kPi * std::sqrt(w2) * t);
            EXPECT_NEAR(p.State()[1], c.omega * c.omega / w2 * s * s, 1e-12)
                << c.omega << " " << c.delta << " " << c.phase << " t " << t;
        }
    }
    // The figure of the worked example: Ω = Δ = 1 MHz, one step of 0.3 µs.
    auto holder = MakeInLevel1(2);
    CPropagator& p = *holder;
    std::vector<double> energies = {0, 1000, 0, 0};
    CCouplingField a = Field(0, 1, 1, 0, 1), b;
    const double t0 = 0, dt = 0.3;
    p.UpdateFrame(energies, a, b, &t0);
    p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax, &kChanged);
    EXPECT_NEAR(p.State()[1], 0.47222443937669617, 1e-12);
}

// Relaxation alone: with rates rA (1 → 2) and rB (2 → 1), ρ22 relaxes to rA/(rA+rB) at the
// rate rA + rB; the coherence decays as e^(−t/T2).
TEST(Propagator, PopulationAndCoherenceDecay) {
    struct Case {
        double tA, tB, tC;
    } cases[] = {{1e30, 2.0, 0.7}, {3.0, 1.5, 0.4}};
    for (const Case& c : cases) {
        InitTable table;
        table.v[0][0] = 0.0;  // ρ11 = 0, so ρ22 = 1
        table.v[2][0] = 0.3;  // |c12|
        table.v[2][1] = 0.25; // its phase
        CPropagator p(2, 0, 0, table.v);
        const double zero = 0;
        p.SetInitialState(&zero, &zero);
        EXPECT_EQ(p.State()[1], 1.0);
        std::vector<double> energies = {0, 1000, 0, 0};
        CCouplingField a = Field(0, 1, 0.0), b; // no amplitude: the frame follows 1-2
        const double t0 = 0;
        p.UpdateFrame(energies, a, b, &t0);
        const double tA[6] = {c.tA}, tB[6] = {c.tB}, tC[6] = {c.tC};
        const double dt = 0.1;
        const double rA = 1 / c.tA, rB = 1 / c.tB;
        const double inf = rA / (rA + rB);
        for (int k = 1; k <= 20; ++k) {
            p.Step(&dt, energies, tA, tB, tC, a, b, &kRelax, k == 1 ? &kChanged : &kUnchanged);
            const double t = k * dt;
            const double rho22 = inf + (1 - inf) * std::exp(-(rA + rB) * t);
            EXPECT_NEAR(p.State()[1], rho22, 1e-12) << t;
            EXPECT_NEAR(p.State()[0], 1 - rho22, 1e-12) << t;
            const double amp = 0.3 * std::exp(-t / c.tC);
            EXPECT_NEAR(p.State()[2], amp * std::cos(0.25), 1e-12);
            EXPECT_NEAR(p.State()[3], amp * std::sin(0.25), 1e-12);
        }
    }
}

// Decay times of 0, below 1e-300, negative or NaN count as 1e-300 µs: the decay is immediate
// and the state stays finite.
TEST(Propagator, VanishingDecayTimesAreClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double tiny : {0.0, 1e-320, -3.0, nan}) {
        InitTable table;
        table.v[2][0] = 0.4;
        CPropagator p(2, 0, 0, table.v);
        const double zero = 0;
        p.SetInitialState(&zero, &zero);
        std::vector<double> energies = {0, 1000, 0, 0};
        CCouplingField a, b;
        const double t0 = 0, dt = 0.01;
        p.UpdateFrame(energies, a, b, &t0);
        const double tA[6] = {1e30}, tB[6] = {tiny}, tC[6] = {tiny};
        p.Step(&dt, energies, tA, tB, tC, a, b, &kRelax, &kChanged);
        EXPECT_NEAR(p.State()[0], 1.0, 1e-12) << tiny;
        EXPECT_NEAR(p.State()[1], 0.0, 1e-12) << tiny;
        EXPECT_NEAR(p.State()[2], 0.0, 1e-12) << tiny;
        EXPECT_NEAR(p.State()[3], 0.0, 1e-12) << tiny;
    }
}

TEST(Propagator, InitialStateFromTheTable) {
    InitTable table;
    table.v[0][0] = 0.7; // ρ11, fixed
    table.v[1][0] = 0.2; // ρ22 from 0.2 ...
    table.v[1][2] = 0.5; // ... to 0.5 along S
    table.v[2][0] = 0.1; // |c12| from 0.1 ...
    table.v[2][2] = 0.3; // ... to 0.3 along R
    table.v[2][1] = 0.0; // phase from 0 ...
    table.v[2][3] = 1.0; // ... to 1 rad along S
    table.v[4][0] = 0.05; // |c13| fixed, phase fixed
    table.v[4][1] = -0.5;
    table.v[3][0] = 99;   // the last level's row is never read
    unsigned amp = 0, phase = 0;
    amp |= 1u << (2 * 1);  // id 1: S
    amp |= 2u << (2 * 2);  // id 2: R
    phase |= 1u << (2 * 2); // phase of id 2: S
    amp |= 3u << (2 * 4);  // kind 3 counts as fixed
    CPropagator p(3, amp, phase, table.v);

    const double s = 0.5, r = 0.25;
    p.SetInitialState(&s, &r);
    EXPECT_DOUBLE_EQ(p.State()[0], 0.7);
    EXPECT_DOUBLE_EQ(p.State()[1], 0.35);
    EXPECT_DOUBLE_EQ(p.State()[4], 0.0); // 1 - 1.05 is negative: 0, not -0.05
    EXPECT_DOUBLE_EQ(p.State()[2], 0.15 * std::cos(0.5));
    EXPECT_DOUBLE_EQ(p.State()[3], 0.15 * std::sin(0.5));
    EXPECT_DOUBLE_EQ(p.State()[5], 0.05 * std::cos(-0.5));
    EXPECT_DOUBLE_EQ(p.State()[6], 0.05 * std::sin(-0.5));

    const double s0 = 0;
    p.SetInitialState(&s0, &s0);
    EXPECT_NEAR(p.State()[4], 0.1, 1e-15);
}

TEST(Propagator, LerpScanKinds) {
    const double a = 2, b = 6, s = 0.25, r = 0.75;
    const char kinds[] = {0, 1, 2, 3};
    const double expected[] = {2, 3, 5, 2};
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(LerpScan(&a, &b, &kinds[k], &s, &r), expected[k]);
}

TEST(Propagator, InvalidLevelCountFallsBackToTwo) {
    InitTable table;
    for (int n : {0, 1, 5, -3}) {
        CPropagator p(n, 0, 0, table.v);
        EXPECT_EQ(p.Levels(), 2);
    }
}

TEST(Propagator, SuspendAndResumeState) {
    InitTable table;
    CPropagator p(4, 0, 0, table.v);
    double state[16], frame[4] = {1, 2, 3, 4};
    for (int i = 0; i < 16; ++i)
        state[i] = i * 0.5;
    p.SetState(state, frame);
    std::vector<double> s, f;
    p.CopyStateTo(s);
    p.CopyFrameTo(f);
    EXPECT_EQ(s, std::vector<double>(state, state + 16));
    EXPECT_EQ(f, std::vector<double>(frame, frame + 4));
}

// Changing the frame at time t rotates the stored coherences, so the laboratory value is
// continuous; in the laboratory output frame a free coherence oscillates at the transition
// frequency: c12(t) = c12(0)·e^(−2πi·(E2 − E1)·t).
TEST(Propagator, OutputFrameShowsTheLaboratoryValue) {
    InitTable table;
    table.v[0][0] = 0.5;
    table.v[2][0] = 0.5;
    CPropagator p(2, 0, 0, table.v);
    const double zero = 0;
    p.SetInitialState(&zero, &zero);
    std::vector<double> energies = {0, 1000, 0, 0};
    p.SetOutputFrame(FRAME_LABORATORY, energies);
    CCouplingField a = Field(0, 1, 0.0), b;
    p.UpdateFrame(energies, a, b, &zero);
    const double dt = 0.000137;
    double t = 0;
    for (int k = 0; k < 5; ++k) {
        p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax,
               k == 0 ? &kChanged : &kUnchanged);
        t += dt;
        Complex c;
        p.GetElement(2, c, &t);
        const Complex expected = 0.5 * std::exp(Complex(0, -2 * kPi * 1000 * t));
        EXPECT_NEAR(c.real(), expected.real(), 1e-12) << t;
        EXPECT_NEAR(c.imag(), expected.imag(), 1e-12) << t;
        CComplex cc;
        p.GetElement(2, cc, &t);
        EXPECT_EQ(cc.m_Re, c.real());
        EXPECT_EQ(cc.m_Im, c.imag());
        // The stored value in the rotating calculation frame stands still.
        EXPECT_NEAR(p.State()[2], 0.5, 1e-12);
    }
    // Switching the calculation frame to the laboratory at time t keeps the laboratory value.
    CCouplingField none;
    p.UpdateFrame(energies, none, b, &t);
    EXPECT_EQ(p.CalcFrame()[0], 0.0);
    const Complex lab = 0.5 * std::exp(Complex(0, -2 * kPi * 1000 * t));
    EXPECT_NEAR(p.State()[2], lab.real(), 1e-12);
    EXPECT_NEAR(p.State()[3], lab.imag(), 1e-12);
    Complex pop;
    p.GetElement(1, pop, &t);
    EXPECT_EQ(pop, Complex(0.5, 0.0));
    Complex other;
    p.GetElement(10, other, &t);
    EXPECT_EQ(other, Complex(0.0, 0.0));
}

TEST(Propagator, SecondFieldOnTheSameFirstLevelIsIgnoredByTheFrame) {
    InitTable table;
    CPropagator p(3, 0, 0, table.v);
    std::vector<double> energies = {0, 1000, 3000, 0};
    CCouplingField a = Field(0, 1, 1.0, 0, 2.0);
    CCouplingField b = Field(0, 2, 1.0);
    b.m_nSign = 7;
    const double t0 = 0;
    p.UpdateFrame(energies, a, b, &t0);
    EXPECT_EQ(p.CalcFrame()[0], 1002.0);
    EXPECT_EQ(b.m_nSign, 7); // left unchanged

    CCouplingField c = Field(2, 1, 1.0, 0, -1.0); // level 3 above level 2: sign +1
    p.UpdateFrame(energies, a, c, &t0);
    EXPECT_EQ(c.m_nSign, 1);
    EXPECT_EQ(p.CalcFrame()[2], -1999.0);
}

TEST(Propagator, OutputFrameFrequencies) {
    const std::vector<double> e = {10, 100, 1000, 10000};
    struct Case {
        int mode;
        std::vector<double> out;
    } cases[] = {
        {0, {0, 0, 0, 0}},        {1, {90, 0, 0, 0}},      {2, {0, -90, 0, 0}},
        {3, {990, 0, 0, 0}},      {4, {0, 0, -990, 0}},    {5, {0, 900, 0, 0}},
        {6, {0, 0, -900, 0}},     {7, {9990, 0, 0, 0}},    {8, {0, 0, 0, -9990}},
        {9, {0, 9900, 0, 0}},     {10, {0, 0, 0, -9900}},  {11, {0, 0, 9000, 0}},
        {12, {0, 0, 0, -9000}},   {13, {-10, -100, -1000, -10000}},
        {14, {0, 0, 0, 0}},       {-1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<double> out = {5, 5};
        OutputFrameFrequencies(c.mode, e, out);
        EXPECT_EQ(out, c.out) << c.mode;
    }
}

TEST(Propagator, DescribeFrame) {
    const char* expected[] = {
        "Laboratory reference frame",
        "Rotating reference frame (<E2-E1>, 0, 0, 0)",
        "Rotating reference frame (0, <E1-E2>, 0, 0)",
        "Rotating reference frame (<E3-E1>, 0, 0, 0)",
        "Rotating reference frame (0, 0, <E1-E3>, 0)",
        "Rotating reference frame (0, <E3-E2>, 0, 0)",
        "Rotating reference frame (0, 0, <E2-E3>, 0)",
        "Rotating reference frame (<E4-E1>, 0, 0, 0)",
        "Rotating reference frame (0, 0, 0, <E1-E4>)",
        "Rotating reference frame (0, <E4-E2>, 0, 0)",
        "Rotating reference frame (0, 0, 0, <E2-E4>)",
        "Rotating reference frame (0, 0, <E4-E3>, 0)",
        "Rotating reference frame (0, 0, 0, <E3-E4>)",
        "Rotating reference frame (-<E1>, -<E2>, -<E3>, -<E4>)",
    };
    for (int mode = 0; mode <= 13; ++mode) {
        std::string text = "old";
        DescribeFrame(mode, text);
        EXPECT_EQ(text, expected[mode]) << mode;
    }
    for (int mode : {14, -1, 100}) {
        std::string text = "old";
        DescribeFrame(mode, text);
        EXPECT_EQ(text, "") << mode;
    }
}

TEST(Propagator, StateViolation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double state[4];
        double before;
        double after;
    } cases[] = {
        {"valid", {0.6, 0.4, 0.3, -0.2}, 0.0, 0.0},
        {"valid keeps a larger old value", {0.6, 0.4, 0.3, -0.2}, 0.7, 0.7},
        {"negative population", {1.1, -0.1, 0, 0}, 0.0, 0.11}, // minor 1.1·(−0.1) = −0.11
        {"negative minor", {0.5, 0.5, 0.4, 0.4}, 0.0, 0.07},    // 0.25 − 0.32
        {"trace", {0.5, 0.3, 0, 0}, 0.0, 0.2},
        {"NaN", {nan, 0.5, 0, 0}, 0.0, inf},
        {"NaN coherence", {0.5, 0.5, 0, nan}, 0.0, inf},
        {"infinity", {0.5, 0.5, -inf, 0}, 0.0, inf},
    };
    for (const Case& c : cases) {
        InitTable table;
        CPropagator p(2, 0, 0, table.v);
        double state[16] = {c.state[0], c.state[1], c.state[2], c.state[3]};
        const double frame[4] = {};
        p.SetState(state, frame);
        double worst = c.before;
        p.StateViolation(worst);
        if (std::isinf(c.after))
            EXPECT_TRUE(std::isinf(worst)) << c.what;
        else
            EXPECT_NEAR(worst, c.after, 1e-15) << c.what;
    }
}

TEST(Propagator, StateViolationLooksOnlyAtTheAtomsLevels) {
    InitTable table;
    CPropagator p(3, 0, 0, table.v);
    double state[16] = {0.5, 0.3, 0, 0, 0.2};
    state[9] = -5; // ρ44 is no part of a 3-level atom
    state[12] = std::numeric_limits<double>::quiet_NaN();
    const double frame[4] = {};
    p.SetState(state, frame);
    double worst = 0;
    p.StateViolation(worst);
    EXPECT_NEAR(worst, 0.0, 1e-15);
}

// The phase of a field: in the calculation frame K(lower, upper) = −(Ω/2)·e^(−iφ), taking
// "lower" and "upper" by energy, whichever level carries the frame (the field's first level)
// and whichever label the lower level has. Resonant drive from the lower level then gives
// R(lower, upper) = (i/2)·sin(2πΩt)·e^(−iφ) (closed form of exp(2πi·K·t) for the 2×2 K with a
// zero diagonal: cos(πΩt)·1 + i·sin(πΩt)·K/(Ω/2)), and ρ(upper) = sin²(πΩt).
TEST(Propagator, PhaseOfTheFieldInEitherLevelOrder) {
    struct Case {
        const char* what;
        int level1, level2;
        std::vector<double> energies;
    } cases[] = {
        {"frame on level 1, level 1 lower", 0, 1, {0, 1000, 0, 0}},
        {"frame on level 2, level 1 lower", 1, 0, {0, 1000, 0, 0}},
        {"frame on level 1, level 1 upper", 0, 1, {1000, 0, 0, 0}},
        {"frame on level 2, level 1 upper", 1, 0, {1000, 0, 0, 0}},
    };
    const double omega = 0.8, phi = 0.9;
    for (const Case& c : cases) {
        const int lower = c.energies[0] < c.energies[1] ? 0 : 1;
        InitTable table;
        table.v[0][0] = lower == 0 ? 1.0 : 0.0; // all population in the lower level
        CPropagator p(2, 0, 0, table.v);
        const double zero = 0;
        p.SetInitialState(&zero, &zero);
        CCouplingField a = Field(c.level1, c.level2, omega, phi), b;
        p.UpdateFrame(c.energies, a, b, &zero);
        const double dt = 0.07;
        for (int k = 1; k <= 6; ++k) {
            p.Step(&dt, c.energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax,
                   k == 1 ? &kChanged : &kUnchanged);
            const double t = k * dt;
            const Complex rLowUp =
                Complex(0, 0.5 * std::sin(2 * kPi * omega * t)) * std::exp(Complex(0, -phi));
            const Complex c12 = lower == 0 ? rLowUp : std::conj(rLowUp); // R(0, 1)
            const double s = std::sin(kPi * omega * t);
            EXPECT_NEAR(p.State()[1 - lower], s * s, 1e-12) << c.what << " t " << t;
            EXPECT_NEAR(p.State()[2], c12.real(), 1e-12) << c.what << " t " << t;
            EXPECT_NEAR(p.State()[3], c12.imag(), 1e-12) << c.what << " t " << t;
        }
    }
}

// Two fields sharing one level, both resonant (each field's frame set from its own first
// level): from level `start`, the three-level chain start – hub – end has the closed form
//   ρ(hub) = (Ωa/Ω)²·sin²(πΩt), ρ(start) = ((Ωb² + Ωa²·cos πΩt)/Ω²)²,
//   ρ(end) = (Ωa·Ωb·(1 − cos πΩt)/Ω²)², Ω² = Ωa² + Ωb²,
// (the start level couples to the hub through the bright state only), whatever the phases.
// Ladder 1-2-3 (the engine gives the second field level 3 as its first level) and lambda
// 1-3, 2-3; on four levels level 4 is uncoupled and sits at the chain's frame energy.
template <class L>
class TwoFieldChain : public ::testing::Test {};
using ThreeAndFourLevels = ::testing::Types<Levels<3>, Levels<4>>;
TYPED_TEST_SUITE(TwoFieldChain, ThreeAndFourLevels);

TYPED_TEST(TwoFieldChain, ResonantChainsFollowTheClosedForm) {
    constexpr int n = TypeParam::n;
    struct Case {
        const char* what;
        std::vector<double> energies;
        int a1, a2, b1, b2; // levels of the two fields (first level first)
        int start, hub, end;
    } cases[] = {
        {"ladder", {0, 1000, 2500, 1000}, 0, 1, 2, 1, 0, 1, 2},
        {"lambda", {0, 300, 1000, 1000}, 0, 2, 1, 2, 0, 2, 1},
    };
    const double oa = 1.2, ob = 0.7, w = std::sqrt(oa * oa + ob * ob);
    for (const Case& c : cases) {
        InitTable table;
        table.v[0][0] = 1.0;
        CPropagator p(n, 0, 0, table.v);
        const double zero = 0;
        p.SetInitialState(&zero, &zero);
        CCouplingField a = Field(c.a1, c.a2, oa, 0.4), b = Field(c.b1, c.b2, ob, -1.3);
        p.UpdateFrame(c.energies, a, b, &zero);
        const double dt = 0.09;
        for (int k = 1; k <= 8; ++k) {
            p.Step(&dt, c.energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax,
                   k == 1 ? &kChanged : &kUnchanged);
            const double t = k * dt;
            const double s = std::sin(kPi * w * t), co = std::cos(kPi * w * t);
            const double hub = oa * oa / (w * w) * s * s;
            const double st = std::pow((ob * ob + oa * oa * co) / (w * w), 2);
            const double en = std::pow(oa * ob * (1 - co) / (w * w), 2);
            EXPECT_NEAR(p.State()[c.hub * c.hub], hub, 1e-12) << c.what << " t " << t;
            EXPECT_NEAR(p.State()[c.start * c.start], st, 1e-12) << c.what << " t " << t;
            EXPECT_NEAR(p.State()[c.end * c.end], en, 1e-12) << c.what << " t " << t;
        }
    }
}

// A field that names a level the atom lacks still sets the frame of its first level (the frame
// is derived from the two fields alone) and couples nothing; the laboratory value of a free
// coherence stays c12(0)·e^(−2πi·(E2 − E1)·t) however the frame was chosen.
TEST(Propagator, FieldOnALevelBeyondTheAtomKeepsTheLaboratoryValue) {
    InitTable table;
    table.v[0][0] = 0.5;
    table.v[2][0] = 0.5;
    CPropagator p(2, 0, 0, table.v);
    const double zero = 0;
    p.SetInitialState(&zero, &zero);
    const std::vector<double> energies = {0, 1000, 2500, 0};
    p.SetOutputFrame(FRAME_LABORATORY, energies);
    CCouplingField a = Field(0, 2, 1.0, 0.3, 0.5), b; // transition 1-3 on a 2-level atom
    p.UpdateFrame(energies, a, b, &zero);
    EXPECT_EQ(p.CalcFrame()[0], 2500.5);
    const double dt = 0.000173;
    for (int k = 1; k <= 4; ++k) {
        p.Step(&dt, energies, kLongTimes, kLongTimes, kLongTimes, a, b, &kNoRelax,
               k == 1 ? &kChanged : &kUnchanged);
        const double t = k * dt;
        Complex c;
        p.GetElement(2, c, &t);
        const Complex expected = 0.5 * std::exp(Complex(0, -2 * kPi * 1000 * t));
        EXPECT_NEAR(c.real(), expected.real(), 1e-12) << t;
        EXPECT_NEAR(c.imag(), expected.imag(), 1e-12) << t;
        EXPECT_NEAR(p.State()[0], 0.5, 1e-12);
    }
}
