// The document's calculation driver: checks before a run, the run with its elapsed time, the
// resume data of a suspended run and the reset.
#include "core/document/QRTDoc.h"

#include "core/calculation/CalcEngine.h"
#include "core/document/CalcHost.h"
#include "core/settings/Preferences.h"
#include "core/physics/Propagator.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Help topics of the calculation error dialog's Read More button.
constexpr int kHelpTransitions = 131202;
constexpr int kHelpInitialState = 66936;
constexpr int kHelpTimeLimits = 131275;
constexpr int kHelpDataPoints = 98505;

} // namespace

int MaxDataPoints(int option) {
    static constexpr int kLimit[9] = {-1, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000};
    return option >= 1 && option <= 8 ? kLimit[option] : -1;
}

bool CQRTDoc::CheckInitialState() const {
    const int n = m_Atom.m_nLevels;
    if (n < 2 || n > 4)
        return false;
    for (int m = 0; m < 4; ++m) {
        auto A = [&](int row) { return GetInitialAmplitude(row, m); };
        // Entered populations of levels 1..n-1 (rows 0, 1, 3): not negative, sum at most 1.
        static constexpr int kPopulationRow[3] = {0, 1, 3};
        double sum = 0.0;
        for (int l = 0; l < n - 1; ++l) {
            const double p = A(kPopulationRow[l]);
            if (p < 0.0)
                return false;
            sum += p;
        }
        if (sum > 1.0)
            return false;
        // Every 2×2 minor of the density matrix: Pi·Pj ≥ |Cij|², with a little slack.
        const double p1 = A(0);
        const double p2 = n > 2 ? A(1) : 1.0 - p1;
        const double p3 = n > 3 ? A(3) : 1.0 - p1 - A(1);
        const double p4 = 1.0 - p1 - A(1) - A(3);
        auto fails = [](double pi, double pj, double c) { return pi * pj < c * c - 1e-12; };
        if (fails(A(0), p2, A(2)))
            return false;
        if (n >= 3 && (fails(A(0), p3, A(4)) || fails(A(1), p3, A(5))))
            return false;
        if (n == 4 && (fails(A(0), p4, A(7)) || fails(A(1), p4, A(8)) || fails(A(3), p4, A(9))))
            return false;
    }
    return true;
}

bool CQRTDoc::ValidateCalculation() {
    ICalcHost& host = GetHost();
    auto refuse = [&](const std::string& text, int help) {
        host.ShowCalcError(text, help);
        return false;
    };

    // 1. The defined transitions must form a spanning tree of the levels. The Atom Editor
    // reports it for its list; without one the atom itself is asked, since the level walk of
    // the run needs a valid set.
    std::string text;
    if (host.GetTransitionError(text) && !text.empty())
        return refuse(text, kHelpTransitions);
    if (m_Atom.ValidateDefinedSet() != 1) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Please check %d transitions in the list of Atom Editor.\n",
                      m_Atom.m_nLevels - 1);
        return refuse(buf, kHelpTransitions);
    }
    // 2.
    if (!CheckInitialState())
        return refuse("Please enter a valid initial state.", kHelpInitialState);
    // 3.
    if ((m_wAxes & AXIS_TIME) && GetAxisPoints(0) > 1 && !(GetTimeWindow(1) > GetTimeWindow(0)))
        return refuse("Please specify time limits.", kHelpTimeLimits);
    // 4. One or two swept axes.
    int swept = 0;
    for (int axis = 0; axis < 3; ++axis)
        if ((m_wAxes & (1u << axis)) && GetAxisPoints(axis) > 1)
            ++swept;
    if (swept != 1 && swept != 2)
        return refuse("Please enter the number of data points.", kHelpTimeLimits);
    // 5. The point count, in 64 bits: never more than INT_MAX points, whatever the limit.
    std::int64_t p[2] = {0, 0};
    int found = 0;
    for (int axis = 0; axis < 3 && found < 2; ++axis) {
        const std::int64_t v = ((m_wAxes >> axis) & 1) * static_cast<std::int64_t>(GetAxisPoints(axis));
        if (v > 0)
            p[found++] = v;
    }
    std::int64_t total = swept == 1 ? p[0] : p[0] * p[1];
    std::int64_t limit = MaxDataPoints(host.GetPrefNibble(NIB_FIGURE_POINTS));
    if (limit <= 0 || limit > INT_MAX)
        limit = INT_MAX;
    // An axis switched on with a single point can stand among the two counted ones and hide a
    // swept axis from the limit; the points of the swept axes themselves must still fit the
    // figures' 32-bit indices, or the run could not start.
    std::int64_t q[2] = {1, 1};
    found = 0;
    for (int axis = 0; axis < 3 && found < 2; ++axis)
        if ((m_wAxes & (1u << axis)) && GetAxisPoints(axis) > 1)
            q[found++] = GetAxisPoints(axis);
    if (total <= limit && q[0] * q[1] > INT_MAX) {
        limit = INT_MAX;
        p[0] = q[0];
        p[1] = q[1];
        total = q[0] * q[1];
    }
    if (total > limit) {
        char buf[200];
        if (swept == 1)
            std::snprintf(buf, sizeof buf,
                          "Please specify up to %lld data points.\nCurrently %lld points.\n",
                          static_cast<long long>(limit), static_cast<long long>(p[0]));
        else
            std::snprintf(buf, sizeof buf,
                          "Please specify up to %lld data points.\nCurrently %lld * %lld = %lld "
                          "points.\n",
                          static_cast<long long>(limit), static_cast<long long>(p[0]),
                          static_cast<long long>(p[1]), static_cast<long long>(total));
        return refuse(buf, kHelpDataPoints);
    }
    // 6. The figures must hold the points of one sweep; a run the memory cannot hold is refused
    // here, before anything of the document changes.
    std::string program = m_strOutputFunctions;
    OutputProgram functions;
    ::CompileOutputFunctions(program, functions);
    const std::int64_t perSweep = q[0] * q[1];
    if (!m_Figures.HoldsRunData(true, static_cast<int>(perSweep), HasTwoAxes(),
                                static_cast<int>(functions.size())))
        return refuse(FigureMemoryText(perSweep), kHelpFigureMemory);
    return true;
}

void CQRTDoc::SaveResumeData(int ct, int cs, int cr, int ca,
                             const std::vector<double>& levelEnergies,
                             const CPropagator& propagator, bool keep) {
    const int k = keep ? 1 : 0;
    m_ResumeCounters.assign({ct * k, cs * k, cr * k, ca * k});
    m_ResumeLevels.clear();
    m_ResumeState.clear();
    m_ResumeFrame.clear();
    if (keep) {
        m_ResumeLevels = levelEnergies;
        propagator.CopyStateTo(m_ResumeState);
        propagator.CopyFrameTo(m_ResumeFrame);
    }
}

void CQRTDoc::Calculate() {
    SetModifiedFlag(true);
    ICalcHost& host = GetHost();
    const bool resume = m_nCalcState == CALC_INTERRUPTED;
    if (!resume)
        m_nCalcSeconds = 0;
    const std::int64_t started = host.Seconds();
    {
        CCalcEngine engine(this);
        engine.Run(GetResumeCounter(0), GetResumeCounter(1), GetResumeCounter(2),
                   GetResumeCounter(3), resume);
    }
    m_nCalcSeconds += static_cast<int>(host.Seconds() - started);
    // A request to close or replace the document that came while the run polled events was
    // held back until now.
    host.RunDeferredRequest();
}

void CQRTDoc::ResetCalculation() {
    m_ResumeCounters.assign(4, 0);
    AddAveragingCount(0);
}
