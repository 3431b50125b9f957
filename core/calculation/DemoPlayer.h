#pragma once
#include <vector>

class CDemoFrames;
class CFigure;
class ICalcHost;

// How a run of the 3D demo ended.
enum class CDemoEnd {
    notStarted, // no figure or no frame in use
    escape,     // the user pressed Escape while it waited: the figures show their own views
    refused,    // a figure could not show a frame (its drawing was interrupted): restored
    quit,       // the program is to end: nothing restored, the quit request stays pending
};

// Random turn of a demo step: trunc(r / 32767 * 360 - 180) degrees, in -180..180, for a
// value r of the 15-bit generator.
int DemoRandomAngle(int r);

// Plays the demo frames on the figures: every frame in use (1..10, over and over) is shown on
// every figure in turn (ApplyDemoFrame), one step every 3 whole seconds of the host's clock,
// with random turns about the vertical (frame 1's flag bit 30) and the horizontal (bit 31)
// axis. The host's event pump runs all the while; the calculation state shows 24 (demo) and
// the idle prompt after Escape or a refused frame. The shared random generator is seeded from
// the clock. figures is read afresh at every step (it may be the document's live array).
CDemoEnd PlayDemoFrames(ICalcHost& host, const std::vector<CFigure*>& figures,
                        CDemoFrames& frames);
