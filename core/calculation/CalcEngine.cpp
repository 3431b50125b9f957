// The run loop of a calculation: ensemble atoms, R points, S points, time points.
#include "core/calculation/CalcEngine.h"

#include "core/document/CalcHost.h"
#include "core/physics/Propagator.h"
#include "core/document/QRTDoc.h"
#include "core/expr/ExprNode.h"
#include "core/settings/Preferences.h"
#include "figures/data/Figure.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

                for (int k = cTime; k < m_nTimePoints; ++k) {
                    const double tk = k * dt + m_dStart;
                    // Cross the interval boundaries before t_k; the last interval lasts for
                    // ever, so crossing stops there whatever t_k is.
                    double e = IntervalEnd(i);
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
                        StoreOutputs(q, tCur, a + 1, sFrac, rFrac);
                    }
                    ++p;
                    frac = static_cast<double>(p) / static_cast<double>(nTotal);
                    if (m_nAtoms == 1) {
                        const int pos = static_cast<int>(frac * 1000.0);
                        if (pos % 20 == 0)
                            host.SetProgressPos(pos);
                    }
                    if (errorStop) {
                        // The point was finished with its real counters; now every loop ends.
                        stop = true;
                        break;
                    }
                    if (frac > nextPoll || m_bStopPending) {
                        nextPoll = frac + 0.01;
                        if (PumpMessages(k, s, r, a)) {
                            doc.m_dMaxError = worst;
                            m_pProp = nullptr;
                            return;
                        }
                        host.RestoreWaitCursor();
                        host.SetStatusText(CALC_CALCULATING);
                    }
                }
                cTime = 0;
            }
            cS = 0;
        }
        cR = 0;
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

void CCalcEngine::CollectTargets() {
    m_Targets.clear();
    CQRTDoc& doc = *m_pDoc;
    for (CFigure* fig : doc.GetFigureArray()) {
        if (fig == nullptr)
            continue;
        const int number = fig->GetFigureNumber();
        if (number >= 0 && number <= 9) {
            m_Targets.push_back({fig, number});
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
        if (fig != nullptr && std::find(figures.begin(), figures.end(), fig) != figures.end())
            m_Targets.push_back({fig, 100 + i});
    }
}

void CCalcEngine::StoreOutputs(std::int64_t q, double t, int count, double sFrac, double rFrac) {
    ElementContext context{};
    const int nElements = m_nLevels * (m_nLevels + 1) / 2;
    for (int e = 0; e < nElements; ++e)
        if (m_dwUsedElements & (1u << e))
            m_pProp->GetElement(e, context[e], &t);
    if ((m_dwUsedElements & (1u << 10)) && m_dEnd > 1e-50)
        context[10] = CComplex(t / m_dEnd, 0.0);
    if (m_dwUsedElements & (1u << 11))
        context[11] = CComplex(sFrac, 0.0);
    if (m_dwUsedElements & (1u << 12))
        context[12] = CComplex(rFrac, 0.0);
    const int index = static_cast<int>(q);
    for (const Target& target : m_Targets) {
        const CComplex value = target.source < 100
                                   ? context[static_cast<std::size_t>(target.source)]
                                   : m_pDoc->m_OutputFunctions[static_cast<std::size_t>(
                                                                   target.source - 100)]
                                         ->Evaluate(context);
        const double v[2] = {value.m_Re, value.m_Im};
        target.figure->AccumulateMean(index, v, &count);
    }
}

bool CCalcEngine::PollWhileCrossing(int k, int s, int r, int a) {
    if (m_bStopPending)
        return false;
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
