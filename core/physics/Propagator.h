#pragma once
#include "core/expr/Complex.h"
#include "core/physics/CouplingField.h"
#include "core/physics/Double2.h"
#include "core/physics/SquareMatrix.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// State layout of the density matrix of an N-level atom (N = 2..4): 16 real numbers, nested so
// that the first N² describe the atom:
//   ρ11, ρ22, Re c12, Im c12, ρ33, Re c13, Im c13, Re c23, Im c23,
//   ρ44, Re c14, Im c14, Re c24, Im c24, Re c34, Im c34.
// Element ids 0..9 (output functions, initial-state table) follow the same nesting:
// 0 ρ11, 1 ρ22, 2 c12, 3 ρ33, 4 c13, 5 c23, 6 ρ44, 7 c14, 8 c24, 9 c34.

// Reference-frame modes of the output frame: 0 laboratory, 1..12 rotating with one transition
// (odd: the lower level turns, even: the upper), 13 every level at its own energy.
constexpr int FRAME_LABORATORY = 0;
constexpr int FRAME_ALL_LEVELS = 13;

// Position in the state layout of ρ(i, j) for 0-based levels: the population when i == j, else
// the real part of the coherence (the imaginary part follows). Symmetric in i and j.
int ElementIndex(int i, int j);

// (1 - f)·initial + f·final with f = *s for kind 1 (S scan), *r for kind 2 (R scan), else 0.
double LerpScan(const double* initial, const double* final, const char* kind, const double* s,
                const double* r);

// The frequency (MHz) of each of the 4 levels in output-frame mode `mode`, from the level
// energies E (MHz; missing entries count as 0). out is sized to 4.
void OutputFrameFrequencies(int mode, const std::vector<double>& levelEnergies,
                            std::vector<double>& out);

// The name of reference-frame mode `mode` (empty for an unknown mode).
void DescribeFrame(int mode, std::string& out);

// The coherent part of the generator: the real N²×N² matrix of R ↦ i·(K·R − R·K) on states in
// the layout above, K being read from h in the same layout (h in radians per µs). L is
// overwritten.
void BuildCoherentGenerator(int n, const double h[16], CSquareMatrix& l);

// Column stride of the transposed step operator: K rounded up to a multiple of 4, so that the
// columns are whole vector widths (the padding rows hold zeros).
constexpr int PaddedStride(int k) { return (k + 3) & ~3; }

// state := M·state for the K×K step operator held transposed with a padded column stride; per
// row the sum starts at 0.0 and runs in increasing column order. Two rows share one register and
// the row pairs are unrolled (V...), so the accumulators stay in registers through the product.
template <int K, int... V>
inline void ApplyHeldStepUnrolled(const double* __restrict mt, double* __restrict state,
                                  std::integer_sequence<int, V...>) {
    constexpr int P = PaddedStride(K);
    Double2 acc[sizeof...(V)] = {};
    for (int j = 0; j < K; ++j) {
        const Double2 sj = {state[j], state[j]};
        const double* col = mt + j * P;
        ((acc[V] += Load2(col + 2 * V) * sj), ...);
    }
    if constexpr (K == P) {
        // No padding rows: the sums go straight into the state.
        __builtin_memcpy(state, acc, sizeof acc);
    } else {
        double out[P];
        __builtin_memcpy(out, acc, sizeof out);
        for (int i = 0; i < K; ++i)
            state[i] = out[i];
    }
}

template <int K>
inline void ApplyHeldStep(const double* __restrict mt, double* __restrict state) {
    ApplyHeldStepUnrolled<K>(mt, state, std::make_integer_sequence<int, PaddedStride(K) / 2>());
}

// The largest violation of density-matrix validity of an n-level state, raised into worst (see
// CPropagator::StateViolation).
template <int n>
inline void StateViolationOf(const double* state, double& worst) {
    // The loops are unrolled (pragmas), so that every index is a constant.
    double zero = 0.0;
#pragma GCC unroll 16
    for (int i = 0; i < n * n; ++i)
        zero += state[i] * 0.0;
    if (!(zero == 0.0)) {
        worst = HUGE_VAL;
        return;
    }
    double trace = 0.0;
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) {
        const double p = state[i * i];
        trace += p;
        if (p < 0.0)
            worst = std::max(worst, -p);
    }
#pragma GCC unroll 4
    for (int j = 1; j < n; ++j) {
#pragma GCC unroll 4
        for (int i = 0; i < j; ++i) {
            const int m = i * i + j * j;
            const int p = (m == 5 || m == 10) ? m + 2 : m + 1; // ElementIndex(i, j)
            const double x = state[p];
            const double y = state[p + 1];
            const double minor = state[i * i] * state[j * j] - x * x - y * y;
            if (minor < 0.0)
                worst = std::max(worst, -minor);
        }
    }
    worst = std::max(worst, std::fabs(trace - 1.0));
}

// Carries the density matrix of one atom through time: one step multiplies the state by
// exp(L·dt), L the real generator of the Hamiltonian and the relaxation in a rotating frame
// chosen from the fields (the calculation frame). exp(L·dt) is kept and reused while the caller
// reports the fields unchanged and dt is the same. Energies in MHz, times in µs, phases in
// radians.
class CPropagator {
public:
    // ampKinds/phaseKinds: 2-bit scan kind per element id (0 fixed, 1 S, 2 R, 3 fixed).
    // table[id] = initial amplitude, initial phase, final amplitude, final phase. An N other than
    // 2, 3, 4 is taken as 2.
    CPropagator(int n, unsigned ampKinds, unsigned phaseKinds, const double table[10][4]);
    CPropagator(const CPropagator&) = delete;
    CPropagator& operator=(const CPropagator&) = delete;
    virtual ~CPropagator();

    // The first N² state numbers from the table at the scan fractions *s and *r.
    void SetInitialState(const double* s, const double* r);
    // Resumes a suspended run: 16 state numbers and 4 calculation-frame frequencies.
    void SetState(const double state[16], const double frame[4]);
    void CopyStateTo(std::vector<double>& out) const;
    void CopyFrameTo(std::vector<double>& out) const;

    void SetOutputFrame(int mode, const std::vector<double>& levelEnergies);
    // Derives the calculation frame from the two fields (setting their m_nSign) and, when it
    // changed, rotates the stored coherences into it at time *t (µs).
    void UpdateFrame(const std::vector<double>& frameEnergies, CCouplingField& a,
                     CCouplingField& b, const double* t);
    // Advances the state by *dt µs. timesA/B/C: per transition, the population decay time lower
    // to upper, upper to lower, and the coherence decay time (µs).
    void Step(const double* dt, const std::vector<double>& levelEnergies, const double timesA[6],
              const double timesB[6], const double timesC[6], const CCouplingField& a,
              const CCouplingField& b, const int* noRelaxation, const int* fieldsUnchanged);
    // Makes and holds exp(L·dt) for the fields given, as Step would, without stepping.
    void Hold(const double* dt, const std::vector<double>& levelEnergies, const double timesA[6],
              const double timesB[6], const double timesC[6], const CCouplingField& a,
              const CCouplingField& b, const int* noRelaxation) {
        Rebuild(*dt, levelEnergies, timesA, timesB, timesC, a, b, *noRelaxation == 0);
    }
    // Step with the held exponential when Step would take it (fields unchanged, the same dt
    // within 1e-10 of it); false, with nothing done, when Step must build a new one.
    bool StepHeld(double dt, bool fieldsUnchanged) {
        if (!fieldsUnchanged || !(std::fabs(m_dCachedStep - dt) <= 1e-10 * dt))
            return false;
        ApplyHeld();
        return true;
    }
    // Element id at time *t in the output frame.
    void GetElement(int id, std::complex<double>& out, const double* t) const;
    void GetElement(int id, CComplex& out, const double* t) const;
    // Raises worst to the largest violation of density-matrix validity in the current state
    // (negative population, negative 2×2 minor, trace off 1); a NaN or infinite state number
    // makes it infinite.
    void StateViolation(double& worst) const {
        switch (m_nLevels) {
        case 2:
            StateViolationOf<2>(m_State, worst);
            return;
        case 3:
            StateViolationOf<3>(m_State, worst);
            return;
        default:
            StateViolationOf<4>(m_State, worst);
            return;
        }
    }

    int Levels() const { return m_nLevels; }
    const double* State() const { return m_State; }
    const double* CalcFrame() const { return m_CalcFrame; }
    const double* OutputFrame() const { return m_OutputFrame; }
    // How often Step built a new exponential (the expensive part).
    std::int64_t RebuildCount() const { return m_nRebuilds; }
    // How many of those took an exponential of bit-identical inputs from the recent ones.
    std::int64_t ReusedExpCount() const { return m_nReusedExps; }

    // Of coherence tr (0..5, transition order): the difference of its output-frame and
    // calculation-frame rates, d, and the element from the rotation c = cos θ, s = sin θ with
    // θ = -2π·t·d (as GetElement takes it).
    double FrameRateDifference(int tr) const {
        static constexpr int kLower[6] = {0, 0, 1, 0, 1, 2};
        static constexpr int kUpper[6] = {1, 2, 2, 3, 3, 3};
        const int l = kLower[tr];
        const int h = kUpper[tr];
        const double* g = m_OutputFrame;
        const double* f = m_CalcFrame;
        return (g[h] - g[l]) - (f[h] - f[l]);
    }
    void RotatedCoherence(int tr, double c, double s, CComplex& out) const {
        const double x = m_State[m_CoherencePos[tr]];
        const double y = m_State[m_CoherencePos[tr] + 1];
        out = CComplex(x * c - y * s, y * c + x * s);
    }

private:
    // The state times the held exponential, unrolled for the level count.
    void ApplyHeld() {
        switch (m_nLevels) {
        case 2:
            ApplyHeldStep<4>(m_StepT, m_State);
            break;
        case 3:
            ApplyHeldStep<9>(m_StepT, m_State);
            break;
        default:
            ApplyHeldStep<16>(m_StepT, m_State);
            break;
        }
    }
    void RotateCoherences(const double* oldFrame, const double* newFrame, double t);
    void BuildHamiltonian(const std::vector<double>& levelEnergies, const CCouplingField& a,
                          const CCouplingField& b, double h[16]) const;
    void AddRelaxation(const double timesA[6], const double timesB[6], const double timesC[6]);
    void Rebuild(double dt, const std::vector<double>& levelEnergies, const double timesA[6],
                 const double timesB[6], const double timesC[6], const CCouplingField& a,
                 const CCouplingField& b, bool relax);

    unsigned m_Kinds[2];
    double m_InitTable[10][4];
    int m_CoherencePos[6] = {2, 5, 7, 10, 12, 14};
    int m_nLevels;
    std::unique_ptr<CSquareMatrix> m_pMatrix; // the generator while built, then exp(L·dt)
    double m_CalcFrame[4] = {};               // calculation-frame frequency per level, MHz
    double m_OutputFrame[4] = {};             // output-frame frequency per level, MHz
    double m_State[16] = {};
    double m_dCachedStep = -1.0; // the dt of the held exponential; -1 when none
    std::int64_t m_nRebuilds = 0;
    std::int64_t m_nReusedExps = 0;

    // Exponentials already made, by their exact inputs (dt, the scaled Hamiltonian, the decay
    // rates and the relaxation switch): a generator that repeats bit for bit (a later interval,
    // a later ensemble atom without spread) takes the exponential already made, which is the
    // same number for number. A hash table of kExpSlots entries; a full probe run evicts.
    struct ExpKey {
        double values[1 + 16 + 18];
        int relax;
        bool operator==(const ExpKey& o) const;
    };
    static constexpr int kExpSlots = 1024;
    static constexpr int kExpProbes = 4;
    std::unique_ptr<ExpKey[]> m_pExpKeys;
    std::unique_ptr<std::uint64_t[]> m_pExpHash;
    std::unique_ptr<unsigned char[]> m_pExpUsed;
    std::unique_ptr<double[]> m_pExpCache; // kExpSlots transposed step operators
    int m_nExpStride = 0;                  // doubles per held operator
    unsigned m_nExpEvict = 0;
    // exp(L·dt) transposed (column j contiguous), so that the per-step product runs over
    // contiguous memory with the sums still taken in increasing j.
    alignas(64) double m_StepT[256] = {};
};
