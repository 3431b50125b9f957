#pragma once
#include "figures/drawing/DrawingPoll.h"

// The keyboard poll of long figure drawings on this window system: takes the waiting events
// out of the display's queue one by one, throws away key presses and releases up to and
// including an Escape press, and puts every other event back in its order, so that nothing is
// dispatched while a picture is drawn (a repaint in the middle would draw into the picture
// being made). The wait cursor is the application's busy cursor.
class CDrawingKeyPoll : public IDrawingPoll {
public:
    bool DiscardKeysUntilEscape() override;
    void ShowWaitCursor(bool on) override;

    // The program's poll, installed once at start-up with
    // SetDrawingPoll(&CDrawingKeyPoll::Shared()).
    static CDrawingKeyPoll& Shared();
};
