/*
 * Keeps the view and scale of figure data on a two-argument grid. The view angles and the style
 * words decide how the surface looks, and the methods that change the view drop the cached screen
 * picture when the look changes. ComputeAutoLimits joins the numeric parts: ComponentValue scans
 * the chosen component for the value limits, and GridSize splits the flat point list into the two
 * directions that set the argument ranges. Loading repairs a short style and an unusable grid
 * count.
 */
#include "figures/data/FigureData3D.h"

#include "core/base/Archive.h"
#include "core/base/ObjectFactory.h"
#include "figures/data/FigureDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

const CObjectFactory::Registrar s_register("CFigureData3D",
                                           [] { return std::make_unique<CFigureData3D>(); });

constexpr unsigned kStyleWords = 2;
constexpr unsigned kStyleBits = 32 * kStyleWords;

int WrapAngle(long long a) {
    // Reduce first so that a huge relative turn does not loop for long.
    if (a > 180 || a < -180) {
        // The remainder keeps the sign of its operand and lies in -359..359, so one correction is
        // enough: 190 becomes -170 and -190 becomes 170. Both 180 and -180 are left as they are.
        a %= 360;
        if (a > 180)
            a -= 360;
        else if (a < -180)
            a += 360;
    }
    return static_cast<int>(a);
}

}  // namespace

// Dimension 2 makes the base class allocate the larger parameter set, which has room for the
// second argument and the grid count.
CFigureData3D::CFigureData3D() : CFigureData(0, 2, 1) {
    m_Style.assign(kStyleWords, 0);
    m_bUseBitmap = false;
}

CFigureData3D::CFigureData3D(const CFigureData3D& src)
    : CFigureData(src), m_nAngleA(src.m_nAngleA), m_nAngleB(src.m_nAngleB) {}

CFigureData3D& CFigureData3D::operator=(const CFigureData3D& src) {
    if (&src == this)
        return *this;
    CFigureData::operator=(src);
    m_nAngleA = src.m_nAngleA;
    m_nAngleB = src.m_nAngleB;
    return *this;
}

unsigned CFigureData3D::GetFlag(unsigned bit, unsigned kind) const {
    return GetStyleFlag(bit, kind, kStyleBits);
}

void CFigureData3D::SetFlag(unsigned bit, unsigned value, unsigned kind) {
    SetStyleFlag(bit, value, kind, kStyleBits);
}

void CFigureData3D::LoadDefaultStyle() {
    m_Style.assign(kStyleWords, 0);
    FactoryFigureStyle3D(m_Style.data());
}

int CFigureData3D::ViewAngle(int value, unsigned flags) {
    int& angle = (flags & VIEW_ANGLE_B) ? m_nAngleB : m_nAngleA;
    // Reading takes precedence over the other flags, and value is then ignored. Without
    // VIEW_ANGLE_B the angle is A, whether or not VIEW_ANGLE_A is given.
    if (flags & VIEW_ANGLE_READ)
        return angle;
    // The sum is formed in 64 bits, so a large relative turn cannot overflow an int before it is
    // wrapped.
    long long a = (flags & VIEW_ANGLE_RELATIVE) ? static_cast<long long>(angle) + value : value;
    int wrapped = WrapAngle(a);
    // Compares after wrapping, so a full turn such as 30 + 360 comes back to 30 and keeps the
    // picture.
    if (wrapped != angle) {
        angle = wrapped;
        InvalidateCache();
    }
    return angle;
}

bool CFigureData3D::SetSketchMode(bool on) {
    bool was = IsSketchMode();
    SetFlag(FIG3D_SKETCH_MODE, on ? 1 : 0, 0);
    if (was != on)
        InvalidateCache();
    return was;
}

void CFigureData3D::ToggleSketchMode() {
    SetFlag(FIG3D_SKETCH_MODE, IsSketchMode() ? 0 : 1, 0);
    InvalidateCache();
}

void CFigureData3D::ApplyView(const CFigureData3D& src) {
    if (&src == this)
        return;
    // Has to come before the assignments below, since afterwards both sides would be equal and a
    // stale picture would stay.
    if (m_nAngleA != src.m_nAngleA || m_nAngleB != src.m_nAngleB ||
        GetStyleWord(0) != src.GetStyleWord(0) || GetStyleWord(1) != src.GetStyleWord(1))
        InvalidateCache();
    m_nAngleA = src.m_nAngleA;
    m_nAngleB = src.m_nAngleB;
    if (m_Style.size() < kStyleWords)
        m_Style.resize(kStyleWords, 0);
    m_Style[0] = src.GetStyleWord(0);
    m_Style[1] = src.GetStyleWord(1);
    // Only the two value limits are taken. The argument limits are left out because
    // ComputeAutoLimits derives them from this object's own grid.
    for (int i = 0; i < 2; ++i) {
        if (src.GetAutoBit(i)) {
            SetAutoBit(i, 1);
        } else {
            SetAutoBit(i, 0);
            SetLimit(i, src.GetLimit(i));
        }
    }
}

double CFigureData3D::ComponentValue(int i, double* pMin, double* pMax, unsigned mode) const {
    const int c = static_cast<int>(GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE));
    const int n = GetPointCount();
    if (mode & 1u) {
        *pMin = 1e300;
        *pMax = -1e300;
        for (int k = 0; k < n; ++k) {
            // The 4-bit field can hold 4..15, which name no component; such a choice counts as 0
            // at every point and so gives the range -1..1.
            double v = c > 3 ? 0.0 : Component(m_Re[static_cast<size_t>(k)],
                                               m_Im[static_cast<size_t>(k)], c);
            // Values that are not finite (a damaged file) leave the scale alone.
            if (!std::isfinite(v))
                continue;
            if (v < *pMin)
                *pMin = v;
            if (v > *pMax)
                *pMax = v;
        }
        // Equal values of 5 become 4..6. When no finite value was found, the seeds are too large
        // for the 1 to alter them, so the minimum stays above the maximum, which ComputeAutoLimits
        // uses as its sign of an empty scan.
        if (*pMax - *pMin < 1e-300) {
            *pMin -= 1;
            *pMax += 1;
        }
    }
    if (!(mode & 2u) || i < 0 || i >= n || c > 3)
        return 0.0;
    return Component(m_Re[static_cast<size_t>(i)], m_Im[static_cast<size_t>(i)], c);
}

void CFigureData3D::GridSize(int* n1, int* n2) const {
    const int n = GetPointCount();
    if (n < 1) {
        *n1 = *n2 = 0;
        return;
    }
    int c = TruncToInt(GetParam(AXP_COUNT | AXP_ARG1));
    // A count of at least 1 keeps the division valid, and one of at most n leaves at least one
    // row. Points beyond the last full row are outside the grid: 10 points with count 3 give 3 by
    // 3.
    ClampToRange(&c, 1, n);
    *n1 = c;
    *n2 = n / c;
}

void CFigureData3D::ComputeAutoLimits() {
    const bool autoLo = GetAutoBit(0), autoHi = GetAutoBit(1);
    if (autoLo || autoHi) {
        double lo = 0, hi = 0;
        ComponentValue(0, &lo, &hi, 1);
        if (lo > hi) {
            // Nothing to scan (no finite value).
            lo = -1;
            hi = 1;
        }
        AutoAxisRange(&lo, &hi, true, false, false);
        // Widening to round axis numbers can carry the phase past the angles it can take, so both
        // ends are cut back to the half turn.
        if (GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE) == 1) {
            if (lo <= -180)
                lo = -180;
            if (hi >= 180)
                hi = 180;
        }
        if (autoLo)
            SetValueLimit(AXP_VALUE_MIN, lo);
        if (autoHi)
            SetValueLimit(AXP_VALUE_MAX, hi);
    }
    int n1 = 0, n2 = 0;
    GridSize(&n1, &n2);
    // Ignores any earlier view limits: start 0, step 0.5 and count 21 always give 0..10. Without
    // points the count is 0 and the end lies one step before the start.
    for (int arg : {AXP_ARG1, AXP_ARG2}) {
        const int count = arg == AXP_ARG1 ? n1 : n2;
        const double start = GetParam(AXP_START | arg);
        SetParam(AXP_VIEW_MIN | arg, start);
        SetParam(AXP_VIEW_MAX | arg, start + (count - 1) * GetParam(AXP_STEP | arg));
    }
    // Comes after the automatic choice, so it also catches fixed limits that coincide, and
    // overwrites them.
    if (std::fabs(GetValueLimit(AXP_VALUE_MAX) - GetValueLimit(AXP_VALUE_MIN)) < 1e-300) {
        SetValueLimit(AXP_VALUE_MIN, 0);
        SetValueLimit(AXP_VALUE_MAX, 1);
    }
}

void CFigureData3D::Serialize(CArchive& ar) {
    CFigureData::Serialize(ar);
    // The angles follow the base data, A before B; this order is the archive layout and must be
    // the same for saving and loading.
    ar.Io(m_nAngleA);
    ar.Io(m_nAngleB);
    if (ar.IsLoading()) {
        if (m_Style.size() < kStyleWords)
            LoadDefaultStyle();
        // Keep the grid count usable: every reader divides the point count by it.
        const int n = GetPointCount();
        double& count = m_Params[15];
        // The negated test also turns a NaN count into 1. The upper bound is itself at least 1, so
        // data without points ends with count 1, not 0.
        if (!(count >= 1))
            count = 1;
        else if (count > std::max(n, 1))
            count = std::max(n, 1);
    }
}
