/*
 * Works out which tick indices cover an axis, using a sign test to tell whether a value lies
 * between two others.
 */
#include "figures/DrawingToolkit.h"

#include "core/BitFields.h"

#include <algorithm>
#include <cmath>

bool IsBetween(const double* a, const double* b, const double* c) {
    return (*a - *c) * (*b - *c) <= 0;
}

bool TickIndexRange(const double* a, const double* b, const double* step, int* kMin, int* kMax) {
    const double lo = std::min(*a, *b), hi = std::max(*a, *b);
    const double s = *step;
    if (!(std::fabs(s) >= 1e-300))
        return false;
    // Indices beyond the int range (a damaged file, an absurd step) cannot be drawn.
    constexpr double kIndexLimit = 2.0e9;
    // Written as a negated test so that NaN fails it too.
    if (!(std::fabs(lo / s) < kIndexLimit && std::fabs(hi / s) < kIndexLimit))
        return false;
    // The inner bounds lie a thousandth of a step inside, so a tick on an axis end needs no extra
    // index: 0..3 with step 1 gives 0..3, while 0.5..3.2 gives 0..4.
    const double loInner = lo + 0.001 * s, hiInner = hi - 0.001 * s;
    *kMin = TruncToInt(lo / s);
    double v = *kMin * s;
    if (IsBetween(&loInner, &hi, &v))
        --*kMin;
    *kMax = TruncToInt(hi / s);
    v = *kMax * s;
    if (IsBetween(&lo, &hiInner, &v))
        ++*kMax;
    double vMin = *kMin * s, vMax = *kMax * s;
    if (IsBetween(&loInner, &hi, &vMin) || IsBetween(&lo, &hiInner, &vMax))
        return false;
    return true;
}
