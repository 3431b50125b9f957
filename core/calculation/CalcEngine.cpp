// The run loop of a calculation: ensemble atoms, R points, S points, time points.
#include "core/calculation/CalcEngine.h"

#include "core/document/CalcHost.h"
#include "core/physics/Propagator.h"
#include "core/document/QRTDoc.h"
#include "core/expr/ExprNode.h"
#include "core/settings/Preferences.h"
#include "core/expr/OutputFunction.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Per element id: the level of a population (0..3), or -1 for a coherence.
constexpr int kPopulationLevel[10] = {0, 1, -1, 2, -1, -1, 3, -1, -1, -1};
// Per element id: the transition of a coherence (0..5), or -1 for a population.
constexpr int kCoherenceTransition[10] = {-1, -1, 0, -1, 1, 2, -1, 3, 4, 5};
// Per transition: the place of its coherence in the state, its lower and its upper level.
constexpr int kCoherencePos[6] = {2, 5, 7, 10, 12, 14};
constexpr int kLowerLevel[6] = {0, 0, 1, 0, 1, 2};
constexpr int kUpperLevel[6] = {1, 2, 2, 3, 3, 3};

// The smallest point count p (0..n) whose fraction p / n, in doubles, is above x; n + 1 when
// there is none. The fraction grows with p, so this is the first point at which a test
// "p / n > x" after each point comes out true.
std::int64_t FirstPointAbove(double x, std::int64_t n) {
    const double nd = static_cast<double>(n);
    const double guess = std::floor(x * nd);
    std::int64_t p = !(guess > 2.0) ? 0 : guess > nd ? n : static_cast<std::int64_t>(guess) - 2;
    while (p <= n && !(static_cast<double>(p) / nd > x))
        ++p;
    while (p > 0 && static_cast<double>(p - 1) / nd > x)
        --p;
    return p;
}

} // namespace

void CCalcEngine::Run(int cTime, int cS, int cR, int cAtom, bool resume) {
    CQRTDoc& doc = *m_pDoc;
    ICalcHost& host = doc.GetHost();
    // Counters that do not name a point of this run cannot be resumed from.
    if (resume && (cTime < 0 || cTime >= m_nTimePoints || cS < 0 || cS >= m_nSPoints ||
                   cR < 0 || cR >= m_nRPoints || cAtom < 0 || cAtom >= m_nAtoms))
        resume = false;
    if (!resume) {
        cTime = cS = cR = cAtom = 0;
        doc.m_dMaxError = 0.0;
        // A fresh run starts the figures afresh too, even when the document was suspended.
        if (doc.GetCalcState() == CALC_INTERRUPTED)
            doc.SetCalcStateValue(CALC_RESET);
    }
    const double sSteps = std::max(1, m_nSPoints - 1);
    const double rSteps = std::max(1, m_nRPoints - 1);
    const double tSteps = std::max(1, m_nTimePoints - 1);
    const double dt = std::fabs((m_dEnd - m_dStart) / tSteps);

    double worst = doc.m_dMaxError;
    const double tolerance = ErrorTolerance(host.GetPrefNibble(NIB_ERROR_TOLERANCE));
    const int checkMode = ErrorCheckMode(host.GetPrefNibble(NIB_ERROR_CHECK));

    m_dwUsedElements = doc.CompileOutputFunctions();
    const int firstAxisPoints =
        m_nTimePoints > 1 ? m_nTimePoints : m_nSPoints > 1 ? m_nSPoints : m_nRPoints;
    // Points of one sweep: the checks before a run keep them within 32 bits.
    const std::int64_t perSweep = static_cast<std::int64_t>(m_nTimePoints) * m_nRPoints * m_nSPoints;
    if (perSweep > INT_MAX) {
        doc.ClearOutputFunctions();
        return;
    }
    FigureSetResult figures = FigureSetResult::ok;
    doc.CreateFigures(true, static_cast<int>(perSweep), firstAxisPoints, &figures);
    if (figures == FigureSetResult::dataTooLarge) {
        // The memory does not hold the points (reported already): the run does not start.
        doc.ClearOutputFunctions();
        return;
    }
    m_nFunctions = doc.GetOutputFunctionCount();
    CollectTargets();
    m_Context.fill(CComplex());
    PrepareRotations(perSweep);

    double table[10][4];
    for (int e = 0; e < 10; ++e)
        for (int c = 0; c < 4; ++c)
            table[e][c] = doc.GetInitialStateValue(e, c);
    CPropagator prop(m_nLevels, doc.GetInitialVarTypes(0), doc.GetInitialVarTypes(1), table);
    m_pProp = &prop;

    ComputeMeanLevels();
    prop.SetOutputFrame(doc.m_nFrame, m_MeanLevelEnergies);

    const std::int64_t nTotal = TotalPoints();
    SetState(CALC_CALCULATING);
    const double zero = 0.0;
    UpdateTransitionTimes(&zero, &zero);

    std::int64_t nextRefresh = host.Seconds() + 2;
    const bool updateFigures = host.GetPrefOption(OPT_UPDATE_FIGURES);
    double firstRefresh = -1.0;
    std::int64_t p = 0;
    double frac = 0.0;
    double nextPoll = 0.01;
    // The done fraction p / nTotal is taken only where it is used: the polls come at the first
    // point whose fraction is above nextPoll, found once per poll.
    const double totalPoints = static_cast<double>(nTotal);
    std::int64_t pollAt = FirstPointAbove(nextPoll, nTotal);
    bool stop = false; // an error stop in check mode 0: leave every loop after this point

    for (int a = cAtom; a < m_nAtoms && !stop; ++a) {
        // A resumed point takes the saved level energies; no new atom is drawn for it, so the
        // random sequence goes on as in a run that was never suspended.
        if (!resume)
            UpdateLevelValues(&zero, &zero);
        for (int r = cR; r < m_nRPoints && !stop; ++r) {
            const double rFrac = r / rSteps;
            if (m_bLevelsDependOnR && !resume)
                UpdateLevelValues(&zero, &rFrac);
            if (m_bTimesDependOnR)
                UpdateTransitionTimes(&zero, &rFrac);
            for (int s = cS; s < m_nSPoints && !stop; ++s) {
                const double sFrac = s / sSteps;
                if (m_bLevelsDependOnS && !resume)
                    UpdateLevelValues(&sFrac, &rFrac);
                if (m_bTimesDependOnS)
                    UpdateTransitionTimes(&sFrac, &rFrac);

                prop.SetInitialState(&sFrac, &rFrac);
                double tCur = 0.0;
                int i = 0;
                if (resume) {
                    tCur = cTime * dt + m_dStart;
                    i = IntervalAt(tCur);
                    p = ((static_cast<std::int64_t>(cAtom) * m_nRPoints + cR) * m_nSPoints + cS) *
                            m_nTimePoints +
                        cTime;
                    RestoreLevelEnergies();
                    double state[16], frame[4];
                    for (int j = 0; j < 16; ++j)
                        state[j] = doc.GetResumeState(j);
                    for (int j = 0; j < 4; ++j)
                        frame[j] = doc.GetResumeFrame(j);
                    prop.SetState(state, frame);
                }
                SetupIntervalFields(&i, &sFrac, &rFrac);
                int fieldsUnchanged = 0;
                prop.UpdateFrame(m_MeanLevelEnergies, m_FieldA, m_FieldB, &tCur);
                if (resume) {
                    // The uninterrupted run may go on with an exponential made for a step a
                    // little different from the next one (reused within 1e-10); the resumed
                    // run makes that same one, so that it continues number for number.
                    double held = 0.0;
                    if (HeldStepAt(cTime, dt, &held)) {
                        prop.Hold(&held, m_LevelEnergies, m_UpTime, m_DownTime, m_CohTime,
                                  m_FieldA, m_FieldB, &m_bNoRelaxation);
                        fieldsUnchanged = 1;
                    }
                }

                // The end of interval i, read again whenever i changes or a poll may have
                // changed the document.
                double e = IntervalEnd(i);
                for (int k = cTime; k < m_nTimePoints; ++k) {
                    const double tk = k * dt + m_dStart;
                    // Cross the interval boundaries before t_k; the last interval lasts for
                    // ever, so crossing stops there whatever t_k is.
                    int crossed = 0;
                    while (e < tk && i < m_nIntervals - 1) {
                        // Many intervals between two points: look at the events meanwhile.
                        if (crossed == 0 && k > 0) {
                            m_pProp->CopyStateTo(m_PointState);
                            m_pProp->CopyFrameTo(m_PointFrame);
                        }
                        if (++crossed % kCrossingsPerPoll == 0 && PollWhileCrossing(k, s, r, a)) {
                            doc.m_dMaxError = worst;
                            m_pProp = nullptr;
                            return;
                        }
                        const double step = e - tCur;
                        if (step != 0.0)
                            prop.Step(&step, m_LevelEnergies, m_UpTime, m_DownTime, m_CohTime,
                                      m_FieldA, m_FieldB, &m_bNoRelaxation, &fieldsUnchanged);
                        tCur = e;
                        ++i;
                        fieldsUnchanged = 0;
                        e = IntervalEnd(i);
                        SetupIntervalFields(&i, &sFrac, &rFrac);
                        prop.UpdateFrame(m_MeanLevelEnergies, m_FieldA, m_FieldB, &tCur);
                    }
                    const double step = tk - tCur;
                    if (step != 0.0) {
                        if (!prop.StepHeld(step, fieldsUnchanged != 0))
                            prop.Step(&step, m_LevelEnergies, m_UpTime, m_DownTime, m_CohTime,
                                      m_FieldA, m_FieldB, &m_bNoRelaxation, &fieldsUnchanged);
                        fieldsUnchanged = 1;
                    }
                    tCur = tk;
                    const std::int64_t q =
                        (static_cast<std::int64_t>(r) * m_nSPoints + s) * m_nTimePoints + k;

                    bool errorStop = false;
                    if (checkMode != 2) {
                        prop.StateViolation(worst);
                        if (checkMode == 0 && worst > tolerance) {
                            host.ShowErrorValue(true, worst);
                            errorStop = true;
                        }
                    }
                    if (resume) {
                        // The point at which the run was suspended: already stored.
                        resume = false;
                        cTime = cS = cR = cAtom = 0;
                    } else {
                        StoreOutputs(q, k, tCur, a + 1, sFrac, rFrac);
                    }
                    ++p;
                    if (m_nAtoms == 1) {
                        frac = static_cast<double>(p) / totalPoints;
                        const int pos = static_cast<int>(frac * 1000.0);
                        if (pos % 20 == 0)
                            host.SetProgressPos(pos);
                    }
                    if (errorStop) {
                        FlushOutputs();
                        // The point was finished with its real counters; now every loop ends.
                        stop = true;
                        break;
                    }
                    // p >= pollAt: the done fraction p / nTotal is above nextPoll
                    if (p >= pollAt || m_bStopPending) {
                        frac = static_cast<double>(p) / totalPoints;
                        FlushOutputs();
                        nextPoll = frac + 0.01;
                        pollAt = FirstPointAbove(nextPoll, nTotal);
                        if (PumpMessages(k, s, r, a)) {
                            doc.m_dMaxError = worst;
                            m_pProp = nullptr;
                            return;
                        }
                        host.RestoreWaitCursor();
                        host.SetStatusText(CALC_CALCULATING);
                        e = IntervalEnd(i);
                    }
                }
                FlushOutputs();
                cTime = 0;
            }
            cS = 0;
        }
        cR = 0;
        frac = static_cast<double>(p) / totalPoints;
        if (1.0 - frac > firstRefresh && host.Seconds() > nextRefresh) {
            if (firstRefresh < 0)
                firstRefresh = frac;
            if (updateFigures)
                doc.ShowFigures(1, true);
            host.SetProgressPos(static_cast<int>(frac * 1000.0));
            nextRefresh = host.Seconds() + 2;
        }
    }

    Finish(CALC_COMPLETE, 0, 0, 0, m_nAtoms - 1);
    if (checkMode == 1 && worst > tolerance)
        host.ShowErrorValue(false, worst);
    doc.m_dMaxError = worst;
    doc.ClearOutputFunctions();
    m_pProp = nullptr;
}

bool CCalcEngine::HeldStepAt(int cTime, double dt, double* held) const {
    // The time loop of a row from its start to time point cTime, with the steps' lengths and
    // the propagator's choice between a new exponential and the held one, and nothing else.
    double tCur = 0.0;
    int i = 0;
    int unchanged = 0;
    double cached = -1.0;
    auto step = [&](double length) {
        if (length == 0.0)
            return false;
        if (!(unchanged != 0 && std::fabs(cached - length) <= 1e-10 * length))
            cached = length;
        return true;
    };
    double e = IntervalEnd(i);
    for (int k = 0; k <= cTime; ++k) {
        const double tk = k * dt + m_dStart;
        while (e < tk && i < m_nIntervals - 1) {
            step(e - tCur);
            tCur = e;
            ++i;
            unchanged = 0;
            e = IntervalEnd(i);
        }
        if (step(tk - tCur))
            unchanged = 1;
        tCur = tk;
    }
    *held = cached;
    return unchanged != 0;
}

void CCalcEngine::CollectTargets() {
    m_Targets.clear();
    CQRTDoc& doc = *m_pDoc;
    for (CFigure* fig : doc.GetFigureArray()) {
        if (fig == nullptr)
            continue;
        const int number = fig->GetFigureNumber();
        if (number >= 0 && number <= 9) {
            m_Targets.push_back({fig, number, fig->GetData(), number, false, nullptr});
            // A figure of one matrix element (from a file) needs that element read at every
            // point even when no output function uses it.
            m_dwUsedElements |= 1u << number;
        }
    }
    // A function's figure counts only while the document still holds it: a figure window
    // closed while the run polled is gone, and its function is skipped from then on.
    const std::vector<CFigure*>& figures = doc.GetFigureArray();
    for (int i = 0; i < m_nFunctions; ++i) {
        CFigure* fig = doc.GetOutputFunctionFigure(i);
        if (fig != nullptr && std::find(figures.begin(), figures.end(), fig) != figures.end()) {
            const COutputFunction* function =
                doc.m_OutputFunctions[static_cast<std::size_t>(i)].get();
            bool conjugate = false;
            const int element = function->SingleElement(&conjugate);
            m_Targets.push_back({fig, 100 + i, fig->GetData(), element, conjugate, function});
        }
    }
    const std::size_t buffered = m_Targets.size() * static_cast<std::size_t>(m_nTimePoints);
    if (m_BufferRe.size() < buffered) {
        m_BufferRe.resize(buffered);
        m_BufferIm.resize(buffered);
    }
    const int nElements = m_nLevels * (m_nLevels + 1) / 2;
    m_nUsedElements = 0;
    for (int e = 0; e < nElements; ++e) {
        if (!(m_dwUsedElements & (1u << e)))
            continue;
        ElementPlan& plan = m_ElementPlan[m_nUsedElements];
        const int level = kPopulationLevel[e];
        const int tr = kCoherenceTransition[e];
        plan = level >= 0 ? ElementPlan{e, level * level, -1, -1}
                          : ElementPlan{e, kCoherencePos[tr], kLowerLevel[tr], kUpperLevel[tr]};
        m_UsedElements[m_nUsedElements++] = e;
    }
}

namespace {

constexpr double kTwoPi = 6.283185307179586;


bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

void CCalcEngine::PrepareRotations(std::int64_t perSweep) {
    // Only a later ensemble atom meets a point again; the table is kept within bounds.
    m_nRotationSlots = 0;
    m_Rotations.clear();
    m_RotationKnown.clear();
    if (m_nAtoms < 2)
        return;
    int slots = 0;
    for (int i = 0; i < m_nUsedElements; ++i) {
        const int e = m_UsedElements[i];
        if (kCoherenceTransition[e] >= 0)
            m_RotationSlot[e] = slots++;
    }
    constexpr std::int64_t kMaxEntries = 1 << 20;
    if (slots == 0 || perSweep * slots > kMaxEntries)
        return;
    m_nRotationSlots = slots;
    m_Rotations.resize(static_cast<std::size_t>(perSweep * slots));
    m_RotationKnown.assign(static_cast<std::size_t>(perSweep * slots), 0);
}

void CCalcEngine::StoreOutputs(std::int64_t q, int k, double t, int count, double sFrac,
                               double rFrac) {
    ElementContext& context = m_Context;
    const double* state = m_pProp->State();
    const double* g = m_pProp->OutputFrame();
    const double* f = m_pProp->CalcFrame();
    const int slots = m_nRotationSlots;
    Rotation* rotations = slots > 0 ? m_Rotations.data() + q * slots : nullptr;
    unsigned char* known = slots > 0 ? m_RotationKnown.data() + q * slots : nullptr;
    // The coherences take the slots in the order of the used elements; an entry holds the
    // rotation of its exact t and d, so any coherence may take any slot.
    int slot = 0;
    for (int i = 0; i < m_nUsedElements; ++i) {
        const ElementPlan& plan = m_ElementPlan[i];
        CComplex& out = context[static_cast<std::size_t>(plan.id)];
        if (plan.lower < 0) {
            out = CComplex(state[plan.pos], 0.0);
            continue;
        }
        // As CPropagator::FrameRateDifference and RotatedCoherence take it.
        const double d = (g[plan.upper] - g[plan.lower]) - (f[plan.upper] - f[plan.lower]);
        double c, s;
        if (slot < slots) {
            Rotation& r = rotations[slot];
            if (known[slot] && SameBits(r.t, t) && SameBits(r.d, d)) {
                c = r.c;
                s = r.s;
            } else {
                const double theta = -kTwoPi * t * d;
                c = std::cos(theta);
                s = std::sin(theta);
                r = {t, d, c, s};
                known[slot] = 1;
            }
            ++slot;
        } else {
            const double theta = -kTwoPi * t * d;
            c = std::cos(theta);
            s = std::sin(theta);
        }
        const double x = state[plan.pos];
        const double y = state[plan.pos + 1];
        out = CComplex(x * c - y * s, y * c + x * s);
    }
    if ((m_dwUsedElements & (1u << 10)) && m_dEnd > 1e-50)
        context[10] = CComplex(t / m_dEnd, 0.0);
    if (m_dwUsedElements & (1u << 11))
        context[11] = CComplex(sFrac, 0.0);
    if (m_dwUsedElements & (1u << 12))
        context[12] = CComplex(rFrac, 0.0);
    if (m_nBuffered == 0) {
        m_nBufferFirstQ = q;
        m_nBufferFirstK = k;
        m_nBufferCount = count;
    }
    const std::size_t nT = static_cast<std::size_t>(m_nTimePoints);
    double* re = m_BufferRe.data() + k;
    double* im = m_BufferIm.data() + k;
    const Target* targets = m_Targets.data();
    const std::size_t nTargets = m_Targets.size();
    for (std::size_t ti = 0; ti < nTargets; ++ti) {
        const Target& target = targets[ti];
        CComplex value;
        if (target.element >= 0) {
            value = context[static_cast<std::size_t>(target.element)];
            if (target.conjugate)
                value = value.Conj();
        } else {
            value = target.function->Evaluate(context);
        }
        re[ti * nT] = value.m_Re;
        im[ti * nT] = value.m_Im;
    }
    ++m_nBuffered;
}

void CCalcEngine::FlushOutputs() {
    if (m_nBuffered == 0)
        return;
    const std::size_t nT = static_cast<std::size_t>(m_nTimePoints);
    for (std::size_t ti = 0; ti < m_Targets.size(); ++ti) {
        CFigureData* data = m_Targets[ti].data;
        if (data == nullptr)
            continue;
        // Points beyond the figure's own are not kept.
        const std::int64_t points =
            static_cast<std::int64_t>(std::min(data->m_Re.size(), data->m_Im.size()));
        const std::int64_t n = std::min<std::int64_t>(m_nBuffered, points - m_nBufferFirstQ);
        if (n <= 0)
            continue;
        const std::size_t from = ti * nT + static_cast<std::size_t>(m_nBufferFirstK);
        data->AddRangeToMean(static_cast<std::size_t>(m_nBufferFirstQ), &m_BufferRe[from],
                             &m_BufferIm[from], static_cast<std::size_t>(n),
                             static_cast<double>(data->m_nAverages + m_nBufferCount));
    }
    m_nBuffered = 0;
}

bool CCalcEngine::PollWhileCrossing(int k, int s, int r, int a) {
    if (m_bStopPending)
        return false;
    // The figures may be looked at, or the run end, during the poll.
    FlushOutputs();
    switch (m_pDoc->GetHost().PumpEvents()) {
    case ICalcHost::PumpResult::idle:
        CollectTargets();
        return false;
    case ICalcHost::PumpResult::escape:
    case ICalcHost::PumpResult::close:
    case ICalcHost::PumpResult::quit:
        break;
    }
    if (k == 0) {
        // No point of this sweep is done yet: the run stops once point 0 is.
        m_bStopPending = true;
        return false;
    }
    // The run stops at the point before, with that point's state, as if it had been stopped
    // there; the crossing is done again on resuming.
    const double* state = m_PointState.data();
    const double* frame = m_PointFrame.data();
    m_pProp->SetState(state, frame);
    Finish(CALC_INTERRUPTED, k - 1, s, r, a);
    return true;
}

bool CCalcEngine::PumpMessages(int k, int s, int r, int a) {
    ICalcHost& host = m_pDoc->GetHost();
    if (m_bStopPending) {
        // A stop asked for while the intervals before this point were crossed.
        m_bStopPending = false;
        Finish(CALC_INTERRUPTED, k, s, r, a);
        return true;
    }
    switch (host.PumpEvents()) {
    case ICalcHost::PumpResult::idle:
        // Figure windows may have been closed meanwhile.
        CollectTargets();
        return false;
    case ICalcHost::PumpResult::escape:
    case ICalcHost::PumpResult::close:
    case ICalcHost::PumpResult::quit:
        // A quit or a request to close the document suspends like ESC, so the document stays
        // consistent (resumable) whatever follows; the host carries out the request later.
        Finish(CALC_INTERRUPTED, k, s, r, a);
        return true;
    }
    return false;
}

void CCalcEngine::SetState(int state) {
    // The document keeps the state even when no main frame shows it.
    m_pDoc->SetCalcStateValue(state);
    m_pDoc->GetHost().SetCalcState(state);
}

void CCalcEngine::Finish(int state, int cTime, int cS, int cR, int cAtom) {
    CQRTDoc& doc = *m_pDoc;
    SetState(state);
    doc.SaveResumeData(cTime, cS, cR, cAtom, m_LevelEnergies, *m_pProp,
                       state != CALC_COMPLETE);
    doc.ShowFigures(1, true);
    if (state == CALC_COMPLETE)
        doc.AddAveragingCount(cAtom + 1);
}
