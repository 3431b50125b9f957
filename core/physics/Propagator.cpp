/*
 * Advances the density matrix of an atom with two to four levels in a rotating frame that follows
 * the light fields. The state is an array of 16 numbers: populations at i*i, coherences as pairs
 * of real and imaginary part. UpdateFrame belongs before Step when fields change, because it sets
 * the signs and frame frequencies that BuildHamiltonian reads. Step reuses the held step matrix or
 * lets Rebuild make one from Hamiltonian, generator, relaxation and matrix exponential, with a
 * hashed cache of earlier results. GetElement turns coherences into the output frame only while
 * reading, so the state stays in the calculation frame.
 */
#include "core/physics/Propagator.h"

#include "core/numbers/BitFields.h"
#include "core/physics/Double2.h"
#include "core/physics/TransitionLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Packed element ids of the populations of levels 0..3. The ids index the initial-value table and
// the 2-bit scan kinds, not m_State.
constexpr int kPopulationId[4] = {0, 1, 3, 6};
// Entry t is the id of the coherence of transition t. The pairs among the first n levels come
// first, so a smaller atom uses only the front of the list.
constexpr int kCoherenceId[6] = {2, 4, 5, 7, 8, 9};

using Complex = std::complex<double>;

// Number of level pairs: 1, 3 or 6 for 2, 3 or 4 levels.
int Transitions(int n) { return n * (n - 1) / 2; }

// An energy missing from the list counts as 0, so lists shorter than four levels can be passed.
double EnergyAt(const std::vector<double>& e, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < e.size() ? e[i] : 0.0;
}

bool LevelsValid(const CCouplingField& f) {
    return f.m_nLevel1 >= 0 && f.m_nLevel1 < 4 && f.m_nLevel2 >= 0 && f.m_nLevel2 < 4;
}

// An active field with levels in 0..3. A level the atom lacks lands on Hamiltonian entries
// beyond N², which the generator never reads, while its frame frequency still shifts the first
// level, as UpdateFrame rotated the coherences into that frame.
bool ActiveField(const CCouplingField& f) { return f.IsActive() && LevelsValid(f); }

std::unique_ptr<CSquareMatrix> MakeMatrix(int n) {
    switch (n) {
    case 3:
        return std::make_unique<CMatrix9>();
    case 4:
        return std::make_unique<CMatrix16>();
    default:
        return std::make_unique<CMatrix4>();
    }
}

// ElementIndex, inline for the generator's inner loops.
[[gnu::always_inline]] inline int PairIndex(int i, int j) {
    if (i == j)
        return i * i;
    // The real part goes to i² + j² + 1 and the imaginary part right after it. Pairs (1,2) and
    // (1,3) move up by one more, since 6 and 11 already hold the imaginary parts of (0,2) and
    // (0,3). The real parts thus lie at 2, 5, 7, 10, 12 and 14, the populations at 0, 1, 4 and 9,
    // and n levels fill exactly the first n² entries.
    const int m = i * i + j * j;
    return (m == 5 || m == 10) ? m + 2 : m + 1;
}

// Matrix entry K(u, v) of the Hermitian matrix stored in the state layout.
[[gnu::always_inline]] inline Complex EntryOf(const double* h, int u, int v) {
    if (u == v)
        return {h[u * u], 0.0};
    if (u < v) {
        const int p = PairIndex(u, v);
        return {h[p], h[p + 1]};
    }
    // Only pairs with u < v are stored; the other half is the complex conjugate, hence the minus
    // sign.
    const int p = PairIndex(v, u);
    return {h[p], -h[p + 1]};
}

// Adds coef·R(u, v) to the derivative of the stored element (m, n), m <= n: of the
// population when m == n (the real part only), else of both numbers of the coherence.
[[gnu::always_inline]] inline void AddTerm(double* l, int K, int m, int n, Complex coef, int u,
                                         int v) {
    const double a = coef.real();
    const double b = coef.imag();
    // The imaginary part may be dropped for a population: in the full sum each term meets its
    // conjugate partner, and the imaginary parts cancel.
    if (m == n) {
        double* row = l + m * m * K;
        if (u == v) {
            row[u * u] += a;
        } else if (u < v) { // Re(coef·(x + iy)) = a·x − b·y
            const int q = PairIndex(u, v);
            row[q] += a;
            row[q + 1] -= b;
        } else { // Re(coef·(x − iy)) = a·x + b·y
            const int q = PairIndex(v, u);
            row[q] += a;
            row[q + 1] += b;
        }
        return;
    }
    // A coherence owns two rows of the generator, one for the derivative of its real part and one
    // for that of its imaginary part.
    const int p = PairIndex(m, n);
    double* re = l + p * K;
    double* im = l + (p + 1) * K;
    if (u == v) {
        re[u * u] += a;
        im[u * u] += b;
    } else if (u < v) { // coef·(x + iy) = (a·x − b·y) + i(b·x + a·y)
        const int q = PairIndex(u, v);
        re[q] += a;
        re[q + 1] -= b;
        im[q] += b;
        im[q + 1] += a;
    } else { // coef·(x − iy) = (a·x + b·y) + i(b·x − a·y)
        const int q = PairIndex(v, u);
        re[q] += a;
        re[q + 1] += b;
        im[q] += b;
        im[q + 1] -= a;
    }
}

// The generator into the K×K row-major block l (K >= n²); n fixed at compile time where
// it can be, so that the loops unroll.
template <int N>
void BuildCoherentGeneratorOf(int n, const double h[16], double* l, int K) {
    // With N = 0 the level count of the call is used.
    if constexpr (N > 0)
        n = N;
    // AddTerm only adds, so the block must start from zero; it still holds the exponential of the
    // previous build.
    std::fill(l, l + K * K, 0.0);
    // dR(m, k)/dt = i·Σ_u (K(m, u)·R(u, k) − R(m, u)·K(u, k)) for every stored (m, k), m <= k.
    const Complex i1(0.0, 1.0);
    // For two levels with a real coupling c = K(0, 1), population 0 gets c twice in the column of
    // the imaginary part, once from each product: its derivative is 2c·Im R(0, 1). Population 1
    // gets the opposite, so the sum of populations stays constant.
    for (int k = 0; k < n; ++k) {
        for (int m = 0; m <= k; ++m) {
            for (int u = 0; u < n; ++u) {
                const Complex kmu = EntryOf(h, m, u);
                // Skipping zeros only saves work. NaN compares unequal to 0 and is therefore
                // carried into the generator.
                if (kmu != 0.0)
                    AddTerm(l, K, m, k, i1 * kmu, u, k);
                const Complex kuk = EntryOf(h, u, k);
                if (kuk != 0.0)
                    AddTerm(l, K, m, k, -i1 * kuk, m, u);
            }
        }
    }
}

} // namespace

// The result is the same for (i, j) and (j, i), so a caller with a reversed pair has to conjugate
// the value itself, as BuildHamiltonian does through the phase. The layout must stay equal to that
// of PairIndex, or the generator would read other entries than the ones filled in.
int ElementIndex(int i, int j) {
    if (i == j)
        return i * i;
    const int m = i * i + j * j;
    return (m == 5 || m == 10) ? m + 2 : m + 1;
}

// Kind 1 follows s and kind 2 follows r; with any other kind f stays 0 and the initial value
// holds. From 0.1 to 0.9 with kind 1 and s = 0.25 the result is 0.75 * 0.1 + 0.25 * 0.9 = 0.3.
double LerpScan(const double* initial, const double* final, const char* kind, const double* s,
                const double* r) {
    double f = 0.0;
    if (*kind == 1)
        f = *s;
    else if (*kind == 2)
        f = *r;
    return (1.0 - f) * *initial + f * *final;
}

void OutputFrameFrequencies(int mode, const std::vector<double>& levelEnergies,
                            std::vector<double>& out) {
    // Unknown modes and the laboratory frame keep these zeros. The list has four entries for every
    // mode, since SetOutputFrame copies all of it.
    out.assign(4, 0.0);
    if (mode >= 1 && mode <= 12) {
        // Modes 1..12 come in pairs for transitions 0..5: the odd one moves the lower level, the
        // even one the upper. Mode 4 gives t = 1 and shifts its upper level by el - eh. Either
        // choice brings the two levels to the same energy in the frame.
        const int t = (mode - 1) / 2;
        const int lo = TransLowerLevel(t);
        const int hi = TransUpperLevel(t);
        const double el = EnergyAt(levelEnergies, lo);
        const double eh = EnergyAt(levelEnergies, hi);
        if (mode % 2 == 1)
            out[lo] = eh - el;
        else
            out[hi] = el - eh;
    } else if (mode == FRAME_ALL_LEVELS) {
        for (int i = 0; i < 4; ++i)
            out[i] = -EnergyAt(levelEnergies, i);
    }
}

void DescribeFrame(int mode, std::string& out) {
    out.clear();
    if (mode == FRAME_LABORATORY) {
        out = "Laboratory reference frame";
        return;
    }
    // Any other mode leaves the text empty.
    if (mode < 1 || mode > 13)
        return;
    std::string items[4] = {"0", "0", "0", "0"};
    char buf[32];
    if (mode == FRAME_ALL_LEVELS) {
        for (unsigned i = 0; i < 4; ++i) {
            std::snprintf(buf, sizeof buf, "-<E%u>", i + 1);
            items[i] = buf;
        }
    } else {
        // The mode is decoded as in OutputFrameFrequencies; the two must agree, or the text would
        // describe a different frame. Level numbers are shown from 1.
        const int t = (mode - 1) / 2;
        const unsigned lo = static_cast<unsigned>(TransLowerLevel(t));
        const unsigned hi = static_cast<unsigned>(TransUpperLevel(t));
        if (mode % 2 == 1) {
            std::snprintf(buf, sizeof buf, "<E%u-E%u>", hi + 1, lo + 1);
            items[lo] = buf;
        } else {
            std::snprintf(buf, sizeof buf, "<E%u-E%u>", lo + 1, hi + 1);
            items[hi] = buf;
        }
    }
    out = "Rotating reference frame (" + items[0] + ", " + items[1] + ", " + items[2] + ", " +
          items[3] + ")";
}

void BuildCoherentGenerator(int n, const double h[16], CSquareMatrix& l) {
    // Rows are contiguous in every order, so the matrix is one block of numbers.
    const int order = l.GetOrder();
    // MakeMatrix produces these three pairings, which take the unrolled versions. Any other
    // pairing goes to the general one, where the order must be at least n² to keep the writes
    // inside the block.
    if (n == 2 && order == 4)
        BuildCoherentGeneratorOf<2>(n, h, l.Row(0), order);
    else if (n == 3 && order == 9)
        BuildCoherentGeneratorOf<3>(n, h, l.Row(0), order);
    else if (n == 4 && order == 16)
        BuildCoherentGeneratorOf<4>(n, h, l.Row(0), order);
    else
        BuildCoherentGeneratorOf<0>(n, h, l.Row(0), order);
}

// A level count outside 2..4 is replaced by 2, which keeps n² within the 16 entries of the state.
CPropagator::CPropagator(int n, unsigned ampKinds, unsigned phaseKinds,
                         const double table[10][4])
    : m_Kinds{ampKinds, phaseKinds}, m_nLevels(n >= 2 && n <= 4 ? n : 2) {
    for (int id = 0; id < 10; ++id)
        for (int c = 0; c < 4; ++c)
            m_InitTable[id][c] = table[id][c];
    m_pMatrix = MakeMatrix(m_nLevels);
    m_pMatrix->SetDiagonal(0.0);
    // Size in doubles of one cached step matrix: n² columns, each padded to the stride.
    m_nExpStride = m_nLevels * m_nLevels * PaddedStride(m_nLevels * m_nLevels);
    m_pExpKeys = std::make_unique<ExpKey[]>(kExpSlots);
    m_pExpHash = std::make_unique<std::uint64_t[]>(kExpSlots);
    // make_unique zeroes the array, so every slot starts out unused.
    m_pExpUsed = std::make_unique<unsigned char[]>(kExpSlots);
    m_pExpCache = std::make_unique<double[]>(static_cast<std::size_t>(kExpSlots) * m_nExpStride);
}

CPropagator::~CPropagator() = default;

void CPropagator::SetInitialState(const double* s, const double* r) {
    const int n = m_nLevels;
    double sum = 0.0;
    for (int i = 0; i < n - 1; ++i) {
        const int id = kPopulationId[i];
        // The first word of kinds serves populations and coherence amplitudes, the second one the
        // phases; both are indexed by element id.
        const char kind = static_cast<char>(Get2Bits(&m_Kinds[0], id));
        const double v = LerpScan(&m_InitTable[id][0], &m_InitTable[id][2], &kind, s, r);
        m_State[i * i] = v;
        sum += v;
    }
    // The last population is never read from the table but fills the sum up to 1: with 0.5 and 0.3
    // in a three-level atom it becomes 0.2. It is held at 0 when the others already exceed 1.
    m_State[(n - 1) * (n - 1)] = std::max(0.0, 1.0 - sum);
    for (int t = 0; t < Transitions(n); ++t) {
        const int id = kCoherenceId[t];
        const char ampKind = static_cast<char>(Get2Bits(&m_Kinds[0], id));
        const char phaseKind = static_cast<char>(Get2Bits(&m_Kinds[1], id));
        const double a = LerpScan(&m_InitTable[id][0], &m_InitTable[id][2], &ampKind, s, r);
        const double phi = LerpScan(&m_InitTable[id][1], &m_InitTable[id][3], &phaseKind, s, r);
        // The table gives amplitude and phase, the state holds real and imaginary part.
        m_State[m_CoherencePos[t]] = a * std::cos(phi);
        m_State[m_CoherencePos[t] + 1] = a * std::sin(phi);
    }
}

// The frame has to be the one in which the coherences of state are expressed, because the next
// UpdateFrame rotates them starting from it.
void CPropagator::SetState(const double state[16], const double frame[4]) {
    std::copy(state, state + 16, m_State);
    std::copy(frame, frame + 4, m_CalcFrame);
}

void CPropagator::CopyStateTo(std::vector<double>& out) const {
    out.assign(m_State, m_State + 16);
}

void CPropagator::CopyFrameTo(std::vector<double>& out) const {
    out.assign(m_CalcFrame, m_CalcFrame + 4);
}

void CPropagator::SetOutputFrame(int mode, const std::vector<double>& levelEnergies) {
    std::vector<double> g;
    OutputFrameFrequencies(mode, levelEnergies, g);
    std::copy(g.begin(), g.end(), m_OutputFrame);
}

void CPropagator::UpdateFrame(const std::vector<double>& frameEnergies, CCouplingField& a,
                              CCouplingField& b, const double* t) {
    double next[4] = {0.0, 0.0, 0.0, 0.0};
    auto apply = [&](CCouplingField& f) {
        // Levels outside the four that exist would index outside the frame.
        if (!LevelsValid(f))
            return;
        // With energies 0 and 100, level 1 below level 2 and a detuning of 5, d is -100, the sign
        // -1 and the frame frequency +105. Added to the energy of level 1 this gives 105 against
        // 100, so only the detuning remains between the levels.
        const double d = EnergyAt(frameEnergies, f.m_nLevel1) - EnergyAt(frameEnergies, f.m_nLevel2);
        f.m_nSign = d >= 0.0 ? 1 : -1;
        next[f.m_nLevel1] = -f.m_nSign * (std::fabs(d) + f.m_dDetuning);
    };
    apply(a);
    if (b.m_nLevel1 != a.m_nLevel1)
        apply(b);
    // An unchanged frame needs no rotation, and skipping it spares the coherences needless
    // rounding.
    if (std::equal(next, next + 4, m_CalcFrame))
        return;
    // The rotation needs both frames, so the old one may be overwritten only afterwards.
    RotateCoherences(m_CalcFrame, next, *t);
    std::copy(next, next + 4, m_CalcFrame);
}

// Re-expresses the coherences at time t in a new frame; populations do not depend on the frame.
// MHz times µs gives turns, and kTwoPi makes them radians. If the frequency difference of a pair
// grows by 0.25 at t = 1, theta is -π/2 and (0.5, 0) becomes (0, -0.5). The magnitude is kept.
void CPropagator::RotateCoherences(const double* oldFrame, const double* newFrame, double t) {
    for (int tr = 0; tr < Transitions(m_nLevels); ++tr) {
        const int l = TransLowerLevel(tr);
        const int h = TransUpperLevel(tr);
        const double theta =
            -kTwoPi * t * ((newFrame[h] - newFrame[l]) - (oldFrame[h] - oldFrame[l]));
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        double* z = m_State + m_CoherencePos[tr];
        // Both parts are copied first, because z[0] is overwritten before z[1] is computed.
        const double x = z[0];
        const double y = z[1];
        z[0] = x * c - y * s;
        z[1] = x * s + y * c;
    }
}

void CPropagator::BuildHamiltonian(const std::vector<double>& levelEnergies,
                                   const CCouplingField& a, const CCouplingField& b,
                                   double h[16]) const {
    const int n = m_nLevels;
    std::fill(h, h + 16, 0.0);
    for (int i = 0; i < n; ++i)
        h[i * i] = EnergyAt(levelEnergies, i);
    const bool activeA = ActiveField(a);
    const bool activeB = ActiveField(b);
    if (activeA)
        h[a.m_nLevel1 * a.m_nLevel1] += m_CalcFrame[a.m_nLevel1];
    if (activeB)
        h[b.m_nLevel1 * b.m_nLevel1] += m_CalcFrame[b.m_nLevel1];
    // K(level1, level2) = −(Ω/2)·e^(iσφ), stored for the ordered pair of levels.
    auto coupling = [h](const CCouplingField& f) {
        const int i = f.m_nLevel1;
        const int j = f.m_nLevel2;
        const int p = ElementIndex(i, j);
        // The entry is stored for the ordered pair, so a field whose first level is the higher one
        // contributes the conjugate, that is, the negated phase.
        const double phi = i < j ? f.m_dPhase : -f.m_dPhase;
        h[p] = -0.5 * f.m_dAmplitude * std::cos(phi);
        h[p + 1] = -0.5 * f.m_dAmplitude * f.m_nSign * std::sin(phi);
    };
    if (activeA)
        coupling(a);
    if (activeB)
        coupling(b);
    // A common shift of all levels drops out of the commutator, so the diagonal is centred on 0,
    // which keeps the numbers small before the exponential. Entries 105 and 100 become 2.5 and
    // -2.5.
    double mean = 0.0;
    for (int i = 0; i < n; ++i)
        mean += h[i * i];
    mean /= n;
    for (int i = 0; i < n; ++i)
        h[i * i] -= mean;
}

void CPropagator::AddRelaxation(const double timesA[6], const double timesB[6],
                                const double timesC[6]) {
    // A time not above 1e-300 µs (or NaN) counts as 1e-300.
    auto rate = [](double time) { return 1.0 / (time > 1e-300 ? time : 1e-300); };
    CSquareMatrix& l = *m_pMatrix;
    // Adds to the generator, so it has to run after BuildCoherentGenerator, which clears the
    // matrix, and before the scaling by the step.
    for (int t = 0; t < Transitions(m_nLevels); ++t) {
        const int lo = TransLowerLevel(t) * TransLowerLevel(t);
        const int hi = TransUpperLevel(t) * TransUpperLevel(t);
        const int p = m_CoherencePos[t];
        const double rA = rate(timesA[t]);
        const double rB = rate(timesB[t]);
        const double rC = rate(timesC[t]);
        // Row is the target and column the source: timesA moves population from the lower to the
        // upper level, timesB back. Each loss has an equal gain in the same column, so the total
        // population is conserved. A time of 2 µs gives a rate of 0.5 per µs.
        l.Row(lo)[lo] -= rA;
        l.Row(hi)[lo] += rA;
        l.Row(hi)[hi] -= rB;
        l.Row(lo)[hi] += rB;
        // Real and imaginary part decay at the same rate, which shrinks the coherence without
        // turning its phase.
        l.Row(p)[p] -= rC;
        l.Row(p + 1)[p + 1] -= rC;
    }
}

bool CPropagator::ExpKey::operator==(const ExpKey& o) const {
    // The comparison is bytewise, so 0.0 and -0.0 count as different. That costs at most an extra
    // build and never yields a wrong match.
    return relax == o.relax && std::memcmp(values, o.values, sizeof values) == 0;
}

void CPropagator::Rebuild(double dt, const std::vector<double>& levelEnergies,
                          const double timesA[6], const double timesB[6], const double timesC[6],
                          const CCouplingField& a, const CCouplingField& b, bool relax) {
    const int k = m_nLevels * m_nLevels;
    double h[16];
    BuildHamiltonian(levelEnergies, a, b, h);
    // From MHz to radians per µs, the unit the generator needs with a step in µs.
    for (int i = 0; i < k; ++i)
        h[i] *= kTwoPi;
    m_dCachedStep = dt;
    ++m_nRebuilds;

    // Everything the generator is made of; the decay times count only when they are used.
    ExpKey key;
    // Entries not filled below must be 0, since the comparison covers the whole array, including
    // the Hamiltonian entries a smaller atom lacks.
    std::memset(&key, 0, sizeof key);
    key.values[0] = dt;
    std::copy(h, h + k, key.values + 1);
    key.relax = relax ? 1 : 0;
    if (relax) {
        const int nt = Transitions(m_nLevels);
        // Entry 0 holds the step and 1..16 the Hamiltonian; the three sets of decay times follow
        // in blocks of six from 17, 23 and 29.
        std::copy(timesA, timesA + nt, key.values + 17);
        std::copy(timesB, timesB + nt, key.values + 23);
        std::copy(timesC, timesC + nt, key.values + 29);
    }
    const int stride = PaddedStride(k);
    const int used = k * stride;
    // The hash reads the entries in use only (the others are 0 in every key of this order).
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(key.relax);
    auto mix = [&hash](const double* v, int count) {
        for (int i = 0; i < count; ++i) {
            std::uint64_t bits;
            std::memcpy(&bits, v + i, sizeof bits);
            hash = (hash ^ bits) * 0xff51afd7ed558ccdull;
            hash ^= hash >> 29;
        }
    };
    mix(key.values, 1 + k);
    if (relax) {
        const int nt = Transitions(m_nLevels);
        mix(key.values + 17, nt);
        mix(key.values + 23, nt);
        mix(key.values + 29, nt);
    }
    // Masking in place of a remainder requires kExpSlots to be a power of two.
    const unsigned home = static_cast<unsigned>(hash) & (kExpSlots - 1);
    int freeSlot = -1;
    for (int probe = 0; probe < kExpProbes; ++probe) {
        const unsigned e = (home + probe) & (kExpSlots - 1);
        // An unused slot does not end the search; the first one found is remembered as the place
        // for a new entry.
        if (!m_pExpUsed[e]) {
            if (freeSlot < 0)
                freeSlot = static_cast<int>(e);
            continue;
        }
        // The hash only filters quickly. The full key decides, so two keys with equal hashes
        // cannot exchange their matrices.
        if (m_pExpHash[e] == hash && m_pExpKeys[e] == key) {
            const double* held = m_pExpCache.get() + static_cast<std::size_t>(e) * m_nExpStride;
            std::copy(held, held + used, m_StepT);
            ++m_nReusedExps;
            return;
        }
    }

    BuildCoherentGenerator(m_nLevels, h, *m_pMatrix);
    if (relax)
        AddRelaxation(timesA, timesB, timesC);
    // The exponential must be taken of generator times step, so the scaling comes first. Exp works
    // in place, and the matrix then holds the propagator of one step.
    m_pMatrix->Scale(dt);
    m_pMatrix->Exp();
    // Every entry the product reads is written; the padding rows stay 0 from construction.
    for (int i = 0; i < k; ++i) {
        const double* row = m_pMatrix->Row(i);
        // Stored transposed: the contributions of source element j lie together from j * stride
        // on.
        for (int j = 0; j < k; ++j)
            m_StepT[j * stride + i] = row[j];
    }

    // Without a free slot, a running counter picks the victim among the probed slots in turn. The
    // new entry thus stays within the range a later search for the same key visits.
    const unsigned slot = freeSlot >= 0 ? static_cast<unsigned>(freeSlot)
                                        : (home + m_nExpEvict++ % kExpProbes) & (kExpSlots - 1);
    m_pExpUsed[slot] = 1;
    m_pExpHash[slot] = hash;
    m_pExpKeys[slot] = key;
    std::copy(m_StepT, m_StepT + used, m_pExpCache.get() + static_cast<std::size_t>(slot) * m_nExpStride);
}

void CPropagator::Step(const double* dt, const std::vector<double>& levelEnergies,
                       const double timesA[6], const double timesB[6], const double timesC[6],
                       const CCouplingField& a, const CCouplingField& b, const int* noRelaxation,
                       const int* fieldsUnchanged) {
    // StepHeld is given only the step length and the flag, so a caller that has changed energies,
    // decay times or fields must pass 0 in fieldsUnchanged.
    if (StepHeld(*dt, *fieldsUnchanged != 0))
        return;
    // Rebuild prepares the step matrix but leaves the state alone, so ApplyHeld has to follow.
    Rebuild(*dt, levelEnergies, timesA, timesB, timesC, a, b, *noRelaxation == 0);
    ApplyHeld();
}

void CPropagator::GetElement(int id, std::complex<double>& out, const double* t) const {
    switch (id) {
    case 0:
    case 1:
    case 3:
    case 6: {
        const int level = id == 0 ? 0 : id == 1 ? 1 : id == 3 ? 2 : 3;
        out = {m_State[level * level], 0.0};
        return;
    }
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
        // The case labels are exactly the entries of kCoherenceId, so the search always succeeds.
        const int tr = static_cast<int>(std::find(kCoherenceId, kCoherenceId + 6, id) -
                                        kCoherenceId);
        const int l = TransLowerLevel(tr);
        const int h = TransUpperLevel(tr);
        const double* g = m_OutputFrame;
        const double* f = m_CalcFrame;
        // The same rotation as in RotateCoherences, from the calculation frame to the output
        // frame, but applied to a copy. When both frames give the pair the same difference, theta
        // is 0.
        const double theta = -kTwoPi * *t * ((g[h] - g[l]) - (f[h] - f[l]));
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const double x = m_State[m_CoherencePos[tr]];
        const double y = m_State[m_CoherencePos[tr] + 1];
        out = {x * c - y * s, y * c + x * s};
        return;
    }
    default:
        out = {0.0, 0.0};
    }
}

void CPropagator::GetElement(int id, CComplex& out, const double* t) const {
    std::complex<double> z;
    GetElement(id, z, t);
    out = CComplex(z.real(), z.imag());
}

