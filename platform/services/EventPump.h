#pragma once
#include "core/document/CalcHost.h"

// The polling a long calculation does on the one user-interface thread: every waiting event is
// dispatched (window-system events, posted wx events and CallAfter calls), while an Escape
// key-down is taken out and reported, and a request to close the main window is taken out and
// kept as a pending quit. A pending quit is reported by every later pump until the program
// acts on it (TakeQuit), so it is never lost.
class CEventPump {
public:
    static ICalcHost::PumpResult Pump();

    // The keyboard poll of a long drawing: takes every waiting key event out of the queue
    // (they are discarded) and reports whether one of them was an Escape key-down. Nothing is
    // dispatched, so no window repaints meanwhile; other waiting events stay queued in order.
    static bool PollEscapeKey();

    // A request to end the program that arrived while a calculation runs.
    static void PostQuit();
    static bool IsQuitPending();
    // Returns whether a quit was pending and clears it.
    static bool TakeQuit();
};
