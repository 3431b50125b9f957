// The document's output functions and figure windows.
#include "core/document/CalcHost.h"
#include "core/document/ComboFillers.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Units.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"

#include <algorithm>

namespace {

constexpr const char* kTimeLabel = "Time";
constexpr const char* kAxisNameS = "S-Axis";
constexpr const char* kAxisNameR = "R-Axis";

}  // namespace

std::uint32_t CQRTDoc::CompileOutputFunctions() {
    // The leading :: is required. Inside the class the plain name finds this member, which hides
    // the free function of the same name; the next two methods rely on the same qualifier.
    return ::CompileOutputFunctions(m_strOutputFunctions, m_OutputFunctions);
}

CComplex CQRTDoc::EvaluateOutputFunction(CComplex& result, int i, const ElementContext& context,
                                         double& re, double& im) const {
    result = ::EvaluateOutputFunction(m_OutputFunctions, i, context, re, im);
    return result;
}

CFigure* CQRTDoc::GetOutputFunctionFigure(int i) const {
    return ::GetOutputFunctionFigure(m_OutputFunctions, i);
}

// Swept axes fill the slots in order: with S and R swept, first is S and second is R. A slot
// without an axis keeps its has-flag unset, and a third swept axis is left out.
CFigureAxes CQRTDoc::FigureAxes(bool twoAxes) const {
    CFigureAxes axes;
    // The swept axes in the order time, S, R.
    int swept[3];
    int n = 0;
    for (int a = 0; a < 3; ++a)
        if (m_wAxes & (1u << a))
            swept[n++] = a;
    auto argument = [this](int a) {
        CFigureAxis arg;
        // Counts the steps between points, not the points: 101 points over 0 to 50 give 100 steps
        // of 0.5. The floor of 1 keeps a single-point axis from dividing by zero.
        const int points = std::max(1, GetAxisPoints(a) - 1);
        if (a == 0) {
            double start = GetTimeWindow(0), end = GetTimeWindow(1);
            double step = (end - start) / points;
            ConvertTimeUnit(&start, TIME_UNIT_US, m_nTimeUnit);
            ConvertTimeUnit(&step, TIME_UNIT_US, m_nTimeUnit);
            arg.start = start;
            arg.step = step;
            arg.label = std::string(kTimeLabel) + ", " + TimeUnitName(m_nTimeUnit);
            return arg;
        }
        const std::size_t k = a == 2 ? 1 : 0;  // S or R
        const bool autoLimits = a == 2 ? m_bAutoLimitsR : m_bAutoLimitsS;
        if (autoLimits) {
            // The point index.
            arg.start = 0.0;
            arg.step = 1.0;
        } else {
            double lo = 0.0, hi = 0.0;
            // Limits lie in pairs, S at 0 and 1, R at 2 and 3, so R needs at least four entries.
            // With a shorter list both limits stay 0 and so does the step.
            if (m_AxisLimits.size() > 2 * k + 1) {
                lo = m_AxisLimits[2 * k];
                hi = m_AxisLimits[2 * k + 1];
            }
            arg.start = lo;
            arg.step = (hi - lo) / points;
        }
        if (m_AxisLabels.size() > k)
            arg.label = m_AxisLabels[k];
        // The built-in name stands in only for an axis that counts point indices; one with
        // explicit limits keeps its empty label.
        if (arg.label.empty() && autoLimits)
            arg.label = a == 2 ? kAxisNameR : kAxisNameS;
        return arg;
    };
    if (n >= 1) {
        axes.hasFirst = true;
        axes.first = argument(swept[0]);
    }
    if (twoAxes && n >= 2) {
        axes.hasSecond = true;
        axes.second = argument(swept[1]);
    }
    return axes;
}

void CQRTDoc::PrepareFigureData(CFigureData* data, bool twoAxes) const {
    CFigureList::PrepareFigureData(data, FigureAxes(twoAxes));
}

bool CQRTDoc::CreateFigures(bool create, int count1, int count2, FigureSetResult* result) {
    const bool twoAxes = HasTwoAxes();
    const FigureSetResult r =
        m_Figures.CreateFigures(create, count1, count2, twoAxes, FigureAxes(twoAxes),
                                m_nCalcState == CALC_INTERRUPTED, m_OutputFunctions);
    if (r == FigureSetResult::allocationFailed)
        m_pHost->ShowMessage(kFailedToCreateFigures);
    if (r == FigureSetResult::dataTooLarge)
        m_pHost->ShowCalcError(FigureMemoryText(count1), kHelpFigureMemory);
    // The caller may pass null for result. The return value is true for ok alone, so telling the
    // other outcomes apart takes this output.
    if (result)
        *result = r;
    return r == FigureSetResult::ok;
}

void CQRTDoc::UpdateFigureAxes() {
    const bool twoAxes = HasTwoAxes();
    m_Figures.UpdateFigureAxes(FigureAxes(twoAxes), twoAxes);
}
