/*
 * Maps a tick number and the title's picture to the actions due then; nothing is kept between
 * calls.
 */
#include "core/editing/StartScreenTicks.h"

CStartScreenStep StartScreenStep(int tick, bool titlePushed) {
    CStartScreenStep step;
    step.close = tick >= kStartScreenCloseTick;
    if (tick % kStartScreenFigurePeriod == 0) {
        step.changeFigure = 1;
    } else if ((tick + kStartScreenSecondOffset) % kStartScreenFigurePeriod == 0) {
        // Offset 12 in period 24: ticks 12, 36 and 60 come here.
        step.changeFigure = 2;
        step.showSecond = true;
    }
    if (titlePushed)
        step.flash = CTitleFlash::Release;
    else if (tick % kStartScreenFlashPeriod == 0)
        step.flash = CTitleFlash::Push;
    return step;
}

bool InGettingStartedCorner(CPoint pt, const CRect& client) {
    return pt.x < 100 && client.bottom - pt.y < 50;
}
