/*
 * Turns a position between 0 and 1 on one of eight scales into a palette-index colour, by
 * interpolating between the scale's first and last palette entries.
 */
#include "core/drawing/ColourScale.h"

#include "core/drawing/DeviceColour.h"

#include <cmath>

void ColourScaleRange(int k, int& first, int& last) {
    static constexpr int kRanges[8][2] = {{12, 91},   {91, 12},   {92, 131},  {131, 92},
                                          {132, 171}, {171, 132}, {172, 211}, {211, 172}};
    if (k < 0 || k > 7)
        k = 0;
    first = kRanges[k][0];
    last = kRanges[k][1];
}

COLORREF ColourScaleIndex(double t, int k) {
    int first = 0;
    int last = 0;
    ColourScaleRange(k, first, last);
    if (!(t >= 0.0)) // also NaN
        t = 0.0;
    else if (t > 1.0)
        t = 1.0;
    // A backward range needs no special case: scale 1 at 0.5 gives (12 - 91) * 0.5 + 91 = 51.5, so
    // entry 51.
    const int entry = static_cast<int>(std::trunc((last - first) * t + first));
    return 0x01000000u | (static_cast<unsigned>(entry) & 0xFFFFu);
}

int ColourScaleForDevice(int k) { return IsGreyOutput() ? 4 : k; }
