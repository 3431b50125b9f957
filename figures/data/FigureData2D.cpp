/*
 * Prepares the values of a one-argument figure for drawing as curves and looks after its style
 * bits and selected point. ComputeAutoLimits does the main work: it settles the argument range,
 * asks VisibleIndexRange which points to use, scans their components for value limits and stores
 * the results as parameters of the object. PhaseBand reads those stored limits and needs the value
 * tick step, so it belongs after ComputeAutoLimits. ApplyStyleFrom drops the cached screen picture
 * when the style words differ.
 */
#include "figures/data/FigureData2D.h"

#include "core/base/Archive.h"
#include "core/base/ObjectFactory.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/FigureDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

const CObjectFactory::Registrar s_register("CFigureData2D",
                                           [] { return std::make_unique<CFigureData2D>(); });

constexpr unsigned kStyleWords = 4;
constexpr unsigned kStyleBits = 32 * kStyleWords;

// Phase shown together with any other component: the phase gets its own scale.
bool PhaseHasOwnBand(unsigned shown) { return (shown & 2u) && (shown & 0xDu); }

}  // namespace

// Starts with four zero words, not the factory style; a caller that wants the factory style has to
// call LoadDefaultStyle.
CFigureData2D::CFigureData2D() : CFigureData(0, 1, 1) { m_Style.assign(kStyleWords, 0); }

CFigureData2D::CFigureData2D(const CFigureData2D& src) : CFigureData(src) {
    m_nSelPoint = src.m_nSelPoint;
}

CFigureData2D& CFigureData2D::operator=(const CFigureData2D& src) {
    if (&src == this)
        return *this;
    CFigureData::operator=(src);
    m_nSelPoint = src.m_nSelPoint;
    return *this;
}

unsigned CFigureData2D::GetFlag(unsigned bit, unsigned kind) const {
    return GetStyleFlag(bit, kind, kStyleBits);
}

void CFigureData2D::SetFlag(unsigned bit, unsigned value, unsigned kind) {
    SetStyleFlag(bit, value, kind, kStyleBits);
}

void CFigureData2D::LoadDefaultStyle() {
    // Sizes the vector to exactly four words first, because the next call gets only a raw pointer
    // to fill.
    m_Style.assign(kStyleWords, 0);
    FactoryFigureStyle2D(m_Style.data());
}

void CFigureData2D::Serialize(CArchive& ar) {
    CFigureData::Serialize(ar);
    if (ar.IsLoading()) {
        // A loaded style with too few words is replaced as a whole, not padded. The selection is
        // not archived, so loading clears it rather than keep an index into the previous data.
        if (m_Style.size() < kStyleWords)
            LoadDefaultStyle();
        m_nSelPoint = -1;
    }
}

// An index outside the data clears the selection instead of being clamped to the nearest point.
void CFigureData2D::SelectPoint(int i) {
    m_nSelPoint = (i >= 0 && i < GetPointCount()) ? i : -1;
}

void CFigureData2D::ApplyStyleFrom(const CFigureData2D& src) {
    if (&src == this)
        return;
    bool differ = false;
    for (unsigned i = 0; i < kStyleWords; ++i)
        differ = differ || GetStyleWord(i) != src.GetStyleWord(i);
    // The vector is assigned directly below, bypassing SetStyleWord and its dropping of the
    // picture, so that is done here, while the old words can still be compared.
    if (differ)
        InvalidateCache();
    m_Style = src.m_Style;
    for (int i = 0; i < 4; ++i) {
        // For an automatic limit only the bit is taken, and this object's number stays until the
        // next automatic choice. A fixed limit brings its number along.
        if (src.GetAutoBit(i)) {
            SetAutoBit(i, 1);
        } else {
            SetAutoBit(i, 0);
            SetLimit(i, src.GetLimit(i));
        }
    }
}

void CFigureData2D::ComponentName(int c, int form, std::string& out) {
    static const char* const kNames[4][3] = {
        {"A", "Ampl", "Amplitude"},
        {"P", "Phase", "Phase"},
        {"R", "Real", "Real Part"},
        {"I", "Imag", "Imaginary Part"},
    };
    if (c < 0 || c > 3 || form < 0 || form > 2)
        return;
    out = kNames[c][form];
}

bool CFigureData2D::VisibleIndexRange(int argument, int* first, int* last) const {
    const int n = GetPointCount();
    if (n < 1)
        return false;
    *first = *last = 0;
    const int arg = argument == 2 ? AXP_ARG2 : AXP_ARG1;
    const double step = GetParam(AXP_STEP | arg);
    const double start = GetParam(AXP_START | arg);
    const double viewMin = GetParam(AXP_VIEW_MIN | arg);
    const double viewMax = GetParam(AXP_VIEW_MAX | arg);
    // The negated comparison also catches a NaN step, which would pass a plain "less than" test
    // and reach the divisions below.
    if (!(std::fabs(step) >= 1e-300)) {
        // Every point shares the argument start.
        return IsBetween(&viewMin, &viewMax, &start);
    }
    // Saturating truncation: a far-off or non-finite range never overflows an int.
    *first = TruncToInt((viewMin - start) / step);
    *last = TruncToInt((viewMax - start) / step);
    ClampToRange(first, 0, n - 1);
    ClampToRange(last, 0, n - 1);
    if (*first > *last)
        std::swap(*first, *last);
    return true;
}

// The order of the steps matters: the view limits are stored before VisibleIndexRange reads them
// back, and the value tick step is taken from the final value limits.
void CFigureData2D::ComputeAutoLimits(int* first, int* last, double* valueStep, double* argStep) {
    const int n = GetPointCount();
    const double start = GetParam(AXP_START | AXP_ARG1);
    const double step = GetParam(AXP_STEP | AXP_ARG1);
    const double end = start + (n - 1) * step;

    // 1. Shown argument range.
    const bool autoMin = GetAutoBit(2), autoMax = GetAutoBit(3);
    double viewMin = GetParam(AXP_VIEW_MIN | AXP_ARG1);
    double viewMax = GetParam(AXP_VIEW_MAX | AXP_ARG1);
    if (autoMin && autoMax) {
        viewMin = start;
        viewMax = end;
    } else if (autoMin) {
        // With one end fixed, the automatic end becomes the data end farther from it. For data
        // 0..10 and a fixed maximum of 8, the distances are 2 to the end and 8 to the start, so
        // the minimum becomes 0.
        viewMin = std::fabs(viewMax - end) <= std::fabs(viewMax - start) ? start : end;
    } else if (autoMax) {
        // The same choice can reverse the axis: for data 0..10 and a fixed minimum of 9, the
        // maximum becomes 0. On a tie the start serves as minimum and the end as maximum.
        viewMax = std::fabs(viewMin - end) < std::fabs(viewMin - start) ? start : end;
    }
    SetParam(AXP_VIEW_MIN | AXP_ARG1, viewMin);
    SetParam(AXP_VIEW_MAX | AXP_ARG1, viewMax);

    // 2. Argument tick step (on copies: without adjust only the step is wanted).
    {
        double lo = viewMin, hi = viewMax;
        *argStep = AutoAxisRange(&lo, &hi, false, false, true);
    }

    // 3. Points inside the shown range.
    int f = 0, l = 0;
    // By now the view limits and argStep are already written; the value limits stay as they were.
    if (!VisibleIndexRange(1, &f, &l))
        return;

    // 4. Value limits from the shown components over the visible points.
    const bool autoLo = GetAutoBit(0), autoHi = GetAutoBit(1);
    double vMin = GetValueLimit(AXP_VALUE_MIN);
    double vMax = GetValueLimit(AXP_VALUE_MAX);
    if (autoLo || autoHi) {
        unsigned taken = GetFlag(FIG2D_COMPONENTS, FLAG_NIBBLE);
        // Phase values in degrees would stretch the scale of the other curves, so they are left
        // out here and PhaseBand gives them a place. A phase shown alone still sets the scale.
        if (PhaseHasOwnBand(taken))
            taken &= ~2u;
        double lo = 1e300, hi = -1e300;
        bool any = false;
        if (taken) {
            for (int i = std::min(f, l); i <= std::max(f, l); ++i) {
                for (int c = 0; c < 4; ++c) {
                    if (!(taken & (1u << c)))
                        continue;
                    double v = Component(m_Re[static_cast<size_t>(i)],
                                         m_Im[static_cast<size_t>(i)], c);
                    // Values that are not finite (a damaged file) leave the scale alone.
                    if (!std::isfinite(v))
                        continue;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                    any = true;
                }
            }
        }
        if (any) {
            AutoAxisRange(&lo, &hi, true, false, true);
        } else {
            // With no component shown or no finite value, the seeds 1e300 and -1e300 are still in
            // place and must not reach the axis, hence -1..1.
            lo = -1;
            hi = 1;
        }
        if (autoLo && autoHi) {
            vMin = lo;
            vMax = hi;
        } else if (autoLo) {
            // Works like the argument range above, with the farther end of the scanned range
            // chosen: a fixed maximum of 5 over a range 0..10 is a tie and gives minimum 0.
            vMin = std::fabs(vMax - hi) <= std::fabs(vMax - lo) ? lo : hi;
        } else {
            vMax = std::fabs(vMin - hi) < std::fabs(vMin - lo) ? lo : hi;
        }
        SetValueLimit(AXP_VALUE_MIN, vMin);
        SetValueLimit(AXP_VALUE_MAX, vMax);
    }

    // 5. Value tick step.
    {
        double lo = vMin, hi = vMax;
        *valueStep = AutoAxisRange(&lo, &hi, false, false, true);
    }

    // 6. The curves run on to the edges of the plot.
    *first = f - 1;
    *last = l + 1;
    ClampToRange(first, 0, n - 1);
    ClampToRange(last, 0, n - 1);
}

bool CFigureData2D::PhaseBand(const double* valueStep, int* kLo, int* kHi, double* lo,
                              double* hi) const {
    *kLo = *kHi = 0;
    *lo = *hi = 0.0;
    if (!PhaseHasOwnBand(GetFlag(FIG2D_COMPONENTS, FLAG_NIBBLE)))
        return false;
    const double vMin = GetValueLimit(AXP_VALUE_MIN);
    const double vMax = GetValueLimit(AXP_VALUE_MAX);
    if (!TickIndexRange(&vMin, &vMax, valueStep, kLo, kHi))
        return false;
    // The number of tick intervals, which is trimmed to place the band on tick values. One or two
    // intervals stay, 3 becomes 2, 4 becomes 2 and 5 becomes 4.
    const int d = *kHi - *kLo;
    bool ok = true;
    if (d == 0) {
        // A single tick gives a band without height, so the result is false although the outputs
        // are filled in.
        ok = false;
    } else if (d == 3 || d == 5) {
        --*kHi;
    } else if (d == 4) {
        ++*kLo;
        --*kHi;
    } else if (d > 5) {
        // One interval goes at each end, and an odd rest of 7 or more loses another at the top:
        // ticks -5..5 become -4..4, while 0..9 becomes 1..8 and then 1..7.
        ++*kLo;
        --*kHi;
        int e = *kHi - *kLo;
        if (e >= 7 && e % 2 != 0)
            --*kHi;
    }
    *lo = *kLo * *valueStep;
    *hi = *kHi * *valueStep;
    return ok;
}
