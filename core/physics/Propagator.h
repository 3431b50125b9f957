#pragma once
#include "core/expr/Complex.h"
#include "core/physics/CouplingField.h"
#include "core/physics/SquareMatrix.h"

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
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
    // Element id at time *t in the output frame.
    void GetElement(int id, std::complex<double>& out, const double* t) const;
    void GetElement(int id, CComplex& out, const double* t) const;
    // Raises worst to the largest violation of density-matrix validity in the current state
    // (negative population, negative 2×2 minor, trace off 1); a NaN or infinite state number
    // makes it infinite.
    void StateViolation(double& worst) const;

    int Levels() const { return m_nLevels; }
    const double* State() const { return m_State; }
    const double* CalcFrame() const { return m_CalcFrame; }
    // How often Step built a new exponential (the expensive part).
    std::int64_t RebuildCount() const { return m_nRebuilds; }

private:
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
    // exp(L·dt) transposed (column j contiguous), so that the per-step product runs over
    // contiguous memory with the sums still taken in increasing j.
    alignas(64) double m_StepT[256] = {};
};
