#pragma once
#include "core/base/Types.h"

// Device kinds of a drawing target.
constexpr int DCK_SCREEN = 0;
constexpr int DCK_PRINTER = 1;
constexpr int DCK_PREVIEW = 2;

// The process-wide grey-output flag: set before each report or figure drawing while the target
// is the preview of a two-colour printer; drawing code then passes colours through
// OutputColor so that they come out grey.
bool IsGreyOutput();
void SetGreyOutput(bool grey);

// Without grey: the colour made palette-relative (0x02BBGGRR). With grey: the luminance
// g = (30 R + 59 G + 11 B) / 100 (integer division) as the palette-relative grey (g, g, g).
COLORREF OutputColor(COLORREF colour, bool grey);
// The same with the process-wide flag.
COLORREF OutputColor(COLORREF colour);
