#include "platform/services/DrawingKeyPoll.h"

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

#include <wx/utils.h>

#include <vector>

bool CDrawingKeyPoll::DiscardKeysUntilEscape() {
    // The whole queue is taken out and the events that stay are put back in the same order:
    // the queue can only be appended to.
    std::vector<GdkEvent*> keep;
    bool escape = false;
    while (GdkEvent* e = gdk_event_get()) {
        const GdkEventType type = e->type;
        if (!escape && (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE)) {
            escape = type == GDK_KEY_PRESS && e->key.keyval == GDK_KEY_Escape;
            gdk_event_free(e);
            continue;
        }
        keep.push_back(e);
    }
    for (GdkEvent* e : keep) {
        gdk_event_put(e); // puts a copy
        gdk_event_free(e);
    }
    return escape;
}

void CDrawingKeyPoll::ShowWaitCursor(bool on) {
    if (on)
        wxBeginBusyCursor();
    else if (wxIsBusy())
        wxEndBusyCursor();
}

CDrawingKeyPoll& CDrawingKeyPoll::Shared() {
    static CDrawingKeyPoll poll;
    return poll;
}
