#pragma once
#include "core/base/Types.h"

// The start screen's timetable: one tick every 200 ms. Each thumbnail changes every 24 ticks
// (4.8 s), the second 12 ticks after the first; the second thumbnail appears with its first
// change; the title flashes (its pushed picture for one tick) every 6 ticks; the screen closes
// at tick 256 (51.2 s).
constexpr int kStartScreenTickMs = 200;
constexpr int kStartScreenCloseTick = 256;
constexpr int kStartScreenFigurePeriod = 24;
constexpr int kStartScreenSecondOffset = 12;
constexpr int kStartScreenFlashPeriod = 6;

enum class CTitleFlash { Keep, Push, Release };

// What the screen does at one tick.
struct CStartScreenStep {
    bool close = false;      // end the screen (as with OK)
    int changeFigure = 0;    // 0 none, 1 the first thumbnail, 2 the second
    bool showSecond = false; // make the second thumbnail visible (it stays so)
    CTitleFlash flash = CTitleFlash::Keep;
};

// The step of tick number tick (1 for the first tick); titlePushed is whether the title shows
// its pushed picture before this tick.
CStartScreenStep StartScreenStep(int tick, bool titlePushed);

// Whether a press at pt (client pixels) lies in the bottom-left 100 x 50 pixels of the client
// rectangle, the place that opens the getting-started help.
bool InGettingStartedCorner(CPoint pt, const CRect& client);

// Help topics of the start screen.
constexpr unsigned kGettingStartedHelp = 0x1059A;
