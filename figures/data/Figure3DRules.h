#pragma once
#include "core/numbers/BitFields.h"
#include "core/base/Types.h"

#include <string>

class CFigureData3D;

// The rules of the 3D figure window and its Edit Figure dialog, kept apart from the windows so
// that they can be checked without a display. Angles are in degrees.

// The sense of a turn about the vertical axis: 1 while the surface is seen from above
// (|angle B| <= 90), -1 from below, so that left and right keep their on-screen sense.
int TurnSense(int angleB);

// Arrow keys of the 3D window.
enum class CArrowKey { left, right, up, down };
// The turn of one arrow-key press (15 degrees): relative changes of angles A and B.
void ArrowKeyTurn(CArrowKey key, int angleB, int* dA, int* dB);

// The turn of a drag from down to up (client pixels) in a client area of the given size: A
// changes by s * trunc(90 * dx / width) and B by trunc(90 * dy / height), with width and
// height at least 10. False (no turn) when the release lies within 4 pixels of the press in
// both directions.
bool DragTurn(CPoint down, CPoint up, CSize client, int angleB, int* dA, int* dB);

// The controls of the 3D Edit Figure dialog as read from (and written into) the two style
// words.
struct CEditFig3DFields {
    int component = 0;    // bits 0-1
    int plotStyle = 0;    // bits 4-5 (0 surface, 1 and 2 cross-sections); above 2 loads as 0
    int step1 = 0;        // nibble 2: sketch grid step of the first argument - 1
    int step2 = 0;        // nibble 3
    int axisLine = 0;     // nibble 4
    bool scale = false;   // bit 20
    bool labels = false;  // bit 21
    int plotSize = 0;     // nibble 6 (slider 0..10)
    int colourScale = 0;  // nibble 7
    int tickSize = 0;     // nibble 8 (slider 0..15)
    bool sketch = false;  // bit 36
    int surfaceStyle = 0; // nibble 10 (3 bits); above 4 loads as 0
    int meshLine = 0;     // nibble 13
};
CEditFig3DFields LoadEditFig3DFields(const DWORD words[2]);
// Both words rebuilt from the fields alone: every bit the dialog does not show is 0.
void StoreEditFig3DFields(const CEditFig3DFields& f, DWORD words[2]);

// The value limits 0 and 1 of a 3D figure: when both are manual and less than 1e-300 apart
// they become -1 and 1, both automatic.
void FixEqualValueLimits(CFigureData3D& data);

// "%d deg" of an angle slider's position.
std::string AngleLabel(int degrees);
