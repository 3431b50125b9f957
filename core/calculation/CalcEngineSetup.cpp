// Set-up of a calculation run: loop sizes, decay-time tables, dependency flags, level energies,
// interval boundaries and the coupling fields of the current interval.
#include "core/calculation/CalcEngine.h"

#include "core/records/AtomData.h"
#include "core/records/Interval.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/physics/TransitionLevels.h"
#include "core/numbers/Units.h"

#include <cmath>
#include <utility>

namespace {

// Selector bits of CAtomData::GetDecayTime: 8, 16, 32 pick the parameter (2, 3, 4); +1 the
// initial value, +6 the end value of an S- or R-scanned parameter.
constexpr int kDecaySelector[3] = {8, 16, 32};

double Fraction(int kind, const double* s, const double* r) {
    return kind == 1 ? *s : kind == 2 ? *r : 0.0;
}

} // namespace

double ErrorTolerance(int index) {
    static constexpr double kTolerance[6] = {0.1, 0.01, 0.001, 1e-6, 1e-9, 1e-12};
    return index >= 0 && index < 6 ? kTolerance[index] : 1e-6;
}

int ErrorCheckMode(int value) { return value == 1 || value == 2 ? value : 0; }

CCalcEngine::CCalcEngine(CQRTDoc* doc)
    : m_LevelEnergies(4, 0.0), m_NominalLevelEnergies(4, 0.0), m_MeanLevelEnergies(4, 0.0),
      m_pDoc(doc) {
    for (int t = 0; t < 6; ++t) {
        m_CohTime[t] = m_CohTimeInitial[t] = m_CohTimeFinal[t] = 1.0;
        m_UpTime[t] = m_UpTimeInitial[t] = m_UpTimeFinal[t] = 1.0;
        m_DownTime[t] = m_DownTimeInitial[t] = m_DownTimeFinal[t] = 1.0;
    }
    const int n = doc->m_Atom.m_nLevels;
    m_nLevels = (n == 3 || n == 4) ? n : 2;
    m_nTransitions = m_nLevels * (m_nLevels - 1) / 2;
    m_nIntervals = static_cast<int>(doc->m_Intervals.size());
    LoadTransitionTables();
    ComputeUpdateFlags();
    LoadTimeWindow();
}

void CCalcEngine::LoadTransitionTables() {
    const CAtomData& atom = m_pDoc->m_Atom;
    m_bNoRelaxation = m_pDoc->m_bNoDecay ? 1 : 0;
    m_wDefined = 0;
    double* initial[3] = {m_UpTimeInitial, m_DownTimeInitial, m_CohTimeInitial};
    double* final[3] = {m_UpTimeFinal, m_DownTimeFinal, m_CohTimeFinal};
    for (int t = 0; t < 6; ++t) {
        SetBit16(&m_wDefined, t, m_pDoc->IsTransitionDefined(t) ? 1 : 0);
        m_wScanFlags[t] = atom.GetScanFlags(t);
        m_dwUnits[t] = atom.GetUnitWord(t);
        for (int p = 0; p < 3; ++p) {
            initial[p][t] = atom.GetDecayTime(t, kDecaySelector[p] + 1);
            final[p][t] = Get2Bits16(&m_wScanFlags[t], p + 2) != 0
                              ? atom.GetDecayTime(t, kDecaySelector[p] + 6)
                              : initial[p][t];
        }
    }
}

void CCalcEngine::CountPoints() {
    const int atoms = m_pDoc->GetAxisPoints(3);
    m_nAtoms = atoms >= 2 ? atoms : 1;
    const WORD axes = m_pDoc->GetAxes();
    int* sizes[3] = {&m_nTimePoints, &m_nSPoints, &m_nRPoints};
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t points =
            static_cast<std::int64_t>(GetBit16(&axes, axis)) * m_pDoc->GetAxisPoints(axis);
        *sizes[axis] = points >= 2 ? static_cast<int>(points) : 1;
    }
    // At most two axes are swept at once.
    if (m_nTimePoints >= 2 && m_nSPoints >= 2 && m_nRPoints >= 2)
        m_nRPoints = 1;
}

void CCalcEngine::ComputeUpdateFlags() {
    CountPoints();
    m_bLevelsDependOnS = m_bLevelsDependOnR = 0;
    m_bTimesDependOnS = m_bTimesDependOnR = 0;
    unsigned defined = 0, all = 0;
    for (int t = 0; t < 6; ++t) {
        if (GetBit16(&m_wDefined, t))
            defined |= m_wScanFlags[t];
        all |= m_wScanFlags[t];
    }
    if (m_bNoRelaxation)
        all = 0;
    // Energy (field 0) or width (field 1) of a defined transition scanned along S (0x5) or R
    // (0xA); decay times are fields 2..4: S 0x150, R 0x2A0. An S flag makes the R flag
    // unnecessary, since the per-S recomputation uses both fractions.
    if ((defined & 0x5) != 0 && m_nSPoints >= 2)
        m_bLevelsDependOnS = 1;
    if ((defined & 0xA) != 0 && !m_bLevelsDependOnS && m_nRPoints >= 2)
        m_bLevelsDependOnR = 1;
    if ((all & 0x150) != 0 && m_nSPoints >= 2)
        m_bTimesDependOnS = 1;
    if ((all & 0x2A0) != 0 && !m_bTimesDependOnS && m_nRPoints >= 2)
        m_bTimesDependOnR = 1;
}

void CCalcEngine::LoadTimeWindow() {
    m_dStart = m_pDoc->GetTimeWindow(0);
    m_dEnd = m_pDoc->GetTimeWindow(1);
    const WORD axes = m_pDoc->GetAxes();
    if (!GetBit16(&axes, 0))
        m_dStart = m_dEnd = m_pDoc->GetTimeWindow(2); // the output instant
}

void CCalcEngine::UpdateTransitionTimes(const double* s, const double* r) {
    double* current[3] = {m_UpTime, m_DownTime, m_CohTime};
    const double* initial[3] = {m_UpTimeInitial, m_DownTimeInitial, m_CohTimeInitial};
    const double* final[3] = {m_UpTimeFinal, m_DownTimeFinal, m_CohTimeFinal};
    for (int t = 0; t < 6; ++t) {
        for (int p = 0; p < 3; ++p) {
            const double f = Fraction(Get2Bits16(&m_wScanFlags[t], p + 2), s, r);
            double v = (1.0 - f) * initial[p][t] + f * final[p][t];
            ConvertTimeUnit(&v, GetNibble(&m_dwUnits[t], p + 2), TIME_UNIT_US);
            current[p][t] = v;
        }
    }
}

void CCalcEngine::UpdateLevelValues(const double* s, const double* r) {
    m_pDoc->LevelValuesAt(s, r, m_LevelEnergies.data(), m_NominalLevelEnergies.data());
}

void CCalcEngine::ComputeMeanLevels() {
    // The nominal energies need no random numbers, but the atom's walk draws its deviates all
    // the same; the shared sequence is put back so that the ensemble draws of a resumed run go
    // on exactly where the suspended run stopped.
    CRandom& random = CRandom::Shared();
    const std::uint32_t state = random.State();
    m_pDoc->m_Atom.MeanLevelEnergies(m_MeanLevelEnergies.data(), m_nSPoints > 1,
                                     m_nRPoints > 1);
    random.Seed(state);
}

void CCalcEngine::RestoreLevelEnergies() {
    for (int i = 0; i < 4; ++i)
        m_LevelEnergies[i] = m_pDoc->GetResumeLevelEnergy(i);
}

double CCalcEngine::IntervalEnd(int i) const {
    if (i >= m_nIntervals - 1)
        return 1e103;
    if (i >= 0)
        return m_pDoc->GetIntervalStart(i + 1);
    return 0.0;
}

int CCalcEngine::IntervalAt(double t) const {
    if (m_nIntervals <= 0)
        return m_nIntervals - 1;
    for (int i = 0; i < m_nIntervals; ++i)
        if (IntervalEnd(i) >= t)
            return i;
    return m_nIntervals - 1;
}

void CCalcEngine::SetupIntervalFields(int* i, const double* s, const double* r) {
    m_FieldA.Clear();
    m_FieldB.Clear();
    if (*i < 0 || *i >= m_nIntervals)
        return;
    const CInterval& interval = m_pDoc->m_Intervals[static_cast<std::size_t>(*i)];
    CCouplingField* fields[2] = {&m_FieldA, &m_FieldB};
    int count = 0;
    for (int g = 0; g < 2; ++g) {
        CCouplingField& f = *fields[g];
        int transition = 0, finalTransition = 0;
        double initial[3], final[3];
        interval.GetGroup(g, 1, transition, initial[0], initial[1], initial[2]);
        interval.GetGroup(g, 6, finalTransition, final[0], final[1], final[2]);
        if (transition < 0 || transition >= m_nTransitions)
            continue;
        f.m_nTransition = transition;
        f.m_nLevel1 = TransLowerLevel(transition);
        f.m_nLevel2 = TransUpperLevel(transition);
        double values[3];
        for (int k = 0; k < 3; ++k) {
            const double frac = Fraction(interval.GetVarType(g, k), s, r);
            values[k] = (1.0 - frac) * initial[k] + frac * final[k];
        }
        // The detuning is stored in its own unit; as a width around the transition energy it
        // converts to MHz by the ratio at that energy. A zero stays zero in every unit.
        if (values[2] != 0.0)
            UnitRatio(&values[2], interval.GetDetuningUnit(g), ENERGY_UNIT_MHZ,
                      m_pDoc->m_Atom.GetNominalEnergy(transition));
        f.m_dAmplitude = values[0];
        f.m_dPhase = values[1];
        f.m_dDetuning = values[2];
        if (f.m_dAmplitude == 0.0)
            f.Clear();
        else
            ++count;
    }
    if (count == 2 && m_FieldA.m_nTransition == m_FieldB.m_nTransition) {
        m_FieldB.Clear();
        count = 1;
    }
    if (count == 1 && !m_FieldA.IsActive())
        std::swap(m_FieldA, m_FieldB);
    else if (count == 2 && m_FieldA.m_nTransition > m_FieldB.m_nTransition)
        std::swap(m_FieldA, m_FieldB);

    // Filler fields of zero amplitude on the transitions with the largest level gaps fix the
    // rotating frame of transitions that carry no field.
    unsigned mask = 0;
    if (m_FieldA.IsActive())
        mask |= 1u << m_FieldA.m_nTransition;
    if (m_FieldB.IsActive())
        mask |= 1u << m_FieldB.m_nTransition;
    const int wanted = m_nTransitions < 2 ? m_nTransitions : 2;
    bool firstFiller = true;
    while (count < wanted) {
        int best = -1;
        double bestGap = -1.0;
        for (int t = 0; t < m_nTransitions; ++t) {
            if (mask & (1u << t))
                continue;
            const double gap = std::fabs(m_LevelEnergies[TransLowerLevel(t)] -
                                         m_LevelEnergies[TransUpperLevel(t)]);
            if (gap > bestGap) {
                bestGap = gap;
                best = t;
            }
        }
        if (best < 0)
            break;
        mask |= 1u << best;
        CCouplingField& f = (firstFiller && m_nTransitions > 1) ? m_FieldB : m_FieldA;
        firstFiller = false;
        f.Clear();
        f.m_nTransition = best;
        f.m_nLevel1 = TransLowerLevel(best);
        f.m_nLevel2 = TransUpperLevel(best);
        ++count;
    }

    // Distinct frame levels: the level whose frequency each field sets must differ.
    if (count == 2) {
        auto oneOf = [](int level, const CCouplingField& f) {
            return level == f.m_nLevel1 || level == f.m_nLevel2;
        };
        if (oneOf(m_FieldA.m_nLevel1, m_FieldB))
            std::swap(m_FieldA.m_nLevel1, m_FieldA.m_nLevel2);
        if (oneOf(m_FieldB.m_nLevel1, m_FieldA))
            std::swap(m_FieldB.m_nLevel1, m_FieldB.m_nLevel2);
    }
}

CCalcEngine::~CCalcEngine() = default;

std::int64_t CCalcEngine::TotalPoints() const {
    return static_cast<std::int64_t>(m_nAtoms) * m_nRPoints * m_nSPoints * m_nTimePoints;
}
