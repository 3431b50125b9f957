/*
 * Holds the one process-wide drawing poll as a plain pointer, never deleted here.
 */
#include "figures/drawing/DrawingPoll.h"

namespace {

IDrawingPoll* g_pPoll = nullptr;

} // namespace

IDrawingPoll* SetDrawingPoll(IDrawingPoll* poll) {
    IDrawingPoll* old = g_pPoll;
    g_pPoll = poll;
    return old;
}

IDrawingPoll* GetDrawingPoll() {
    return g_pPoll;
}
