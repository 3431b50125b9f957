/*
 * Makes colours palette-relative for drawing, grey on request; the one-argument overload takes its
 * choice from the flag SetGreyOutput stored last, false until the first call.
 */
#include "core/drawing/DeviceColour.h"

namespace {
bool g_greyOutput = false; // user-interface thread only
}

bool IsGreyOutput() { return g_greyOutput; }
void SetGreyOutput(bool grey) { g_greyOutput = grey; }

COLORREF OutputColor(COLORREF colour, bool grey) {
    if (!grey)
        return (colour & 0xFFFFFFu) | 0x02000000u;
    const unsigned g = (30 * GetRValue(colour) + 59 * GetGValue(colour) + 11 * GetBValue(colour)) / 100;
    return RGB(g, g, g) | 0x02000000u;
}

COLORREF OutputColor(COLORREF colour) { return OutputColor(colour, g_greyOutput); }
