#pragma once
#include "core/base/Types.h"

// The eight colour scales: palette ranges read forward or backward.
// k: 0/1 colour scale 12..91 and back, 2/3 dark scale 92..131, 4/5 grey ramp 132..171,
// 6/7 gradient 172..211; any other k reads as 0.
void ColourScaleRange(int k, int& first, int& last);

// The palette-index colour at position t of scale k (0 at the first entry, 1 at the last).
// The entry is truncated toward zero. t outside 0..1 is clamped and NaN reads as 0, so a
// value outside the figure's limits can never index past the scale.
COLORREF ColourScaleIndex(double t, int k);

// 4 (grey ramp) while grey output is set, otherwise k.
int ColourScaleForDevice(int k);
