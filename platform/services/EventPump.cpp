/*
 * Lets a long calculation keep the interface alive and learn of Escape or a close request. Pump
 * dispatches waiting events under a temporary filter that picks out both, while PollEscapeKey
 * works on the raw GDK queue and dispatches nothing. Quit requests from the filter and from
 * PostQuit share g_quitPending, which stays set until TakeQuit clears it.
 */
#include "platform/services/EventPump.h"

#include <gtk/gtk.h>

#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

namespace {

bool g_quitPending = false;

class CPumpFilter : public wxEventFilter {
public:
    bool escape = false;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
            if (static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
                escape = true;
                return Event_Processed;
            }
        } else if (type == wxEVT_CLOSE_WINDOW) {
            wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
            // Close events of other windows go on to their own handlers.
            if (top && event.GetEventObject() == top) {
                g_quitPending = true;
                return Event_Processed;
            }
        }
        return Event_Skip;
    }
};

} // namespace

ICalcHost::PumpResult CEventPump::Pump() {
    static bool pumping = false;
    if (pumping) // a handler that pumps again gets nothing new
        return g_quitPending ? ICalcHost::PumpResult::quit : ICalcHost::PumpResult::idle;
    pumping = true;
    CPumpFilter filter;
    wxEvtHandler::AddFilter(&filter);
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        while (loop->Pending())
            loop->Dispatch();
    } else {
        // Without an active wx loop GTK's queue is run directly; FALSE makes an iteration return
        // instead of waiting for an event.
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    // Run while the filter is still installed, so that an Escape or close request among the posted
    // events is caught too.
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    wxEvtHandler::RemoveFilter(&filter);
    pumping = false;
    // Quit outranks Escape: if both came in one pump, the caller sees quit.
    if (g_quitPending)
        return ICalcHost::PumpResult::quit;
    return filter.escape ? ICalcHost::PumpResult::escape : ICalcHost::PumpResult::idle;
}

bool CEventPump::PollEscapeKey() {
    bool escape = false;
    std::vector<GdkEvent*> kept;
    // The queue is emptied before anything is put back; putting an event back inside this loop
    // would fetch it again without end.
    while (GdkEvent* event = gdk_event_get()) {
        const GdkEventType type = event->type;
        if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE) {
            if (type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Escape)
                escape = true;
            gdk_event_free(event);
        } else {
            kept.push_back(event);
        }
    }
    for (GdkEvent* event : kept) {
        gdk_event_put(event);
        gdk_event_free(event);
    }
    return escape;
}

void CEventPump::PostQuit() { g_quitPending = true; }

bool CEventPump::IsQuitPending() { return g_quitPending; }

bool CEventPump::TakeQuit() {
    const bool was = g_quitPending;
    g_quitPending = false;
    return was;
}
